// Test controls (not toolkit API): what a test does that a user would do with the mouse and the
// keyboard, through the toolkit's own event path, and counts of what is alive.
//
//   click(button)          the pointer moved onto the button and clicked there, through the X
//                          server (XTest): GTK's "clicked", then the toolkit's EVT_BUTTON; the
//                          toolkit is not let go idle (Yield does that)
//   close_box(frame)       the close request a window manager sends when the close box is pressed;
//                          GTK delivers it from its loop, so this yields (idle time included)
//   message_box()          (title, text, (x, y, width, height)) of the message box shown, or None
//   answer_message_box()   presses its OK button; returns what message_box() gave
//   live_objects()         {'windows': ..., 'window objects': ..., 'sizers': ..., 'sizer objects':
//   ...}
//
// click and close_box raise RuntimeError where a user could not reach the window: disabled,
// hidden or being destroyed.
#include "toolkit/testing.h"

#include <wx/stopwatch.h>

#include "common/ref.h"
#include "toolkit/app.h"
#include "toolkit/guard.h"
#include "toolkit/module.h"
#include "toolkit/window.h"

// After the toolkit's headers: X11's own define names (None, Above...) that they use.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace toolkit {

LiveCounts& liveCounts() {
    static LiveCounts counts;
    return counts;
}

namespace {

wxWindow* reachable(PyObject* obj) {
    wxWindow* window = liveWindow(obj);
    if (window == nullptr) return nullptr;
    const char* why = window->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(window)
                          ? "is being destroyed"
                      : !window->IsEnabled()       ? "is disabled"
                      : !window->IsShownOnScreen() ? "is not shown"
                                                   : nullptr;
    if (why != nullptr) {
        PyErr_Format(PyExc_RuntimeError, "the %.200s %s: the user cannot reach it",
                     Py_TYPE(obj)->tp_name, why);
        return nullptr;
    }
    return window;
}

void countClick(GtkButton*, gpointer clicks) {
    ++*static_cast<int*>(clicks);
}

// Returns once GTK has taken the click and the toolkit's handlers have run (a message box they
// show runs its own loop inside).
PyObject* click(PyObject*, PyObject* args, PyObject*) {
    PyObject* obj = nullptr;
    if (!PyArg_ParseTuple(args, "O!:click", &BitmapButtonType, &obj)) return nullptr;
    wxWindow* button = reachable(obj);
    if (button == nullptr) return nullptr;
    Ref keep = Ref::borrow(obj);
    int clicks = 0;
    GtkWidget* widget = button->GetHandle();
    gulong counter = g_signal_connect_after(widget, "clicked", G_CALLBACK(countClick), &clicks);
    const wxRect rect = button->GetScreenRect();
    Display* display = gdk_x11_display_get_xdisplay(gtk_widget_get_display(widget));
    XTestFakeMotionEvent(display, -1, rect.x + rect.width / 2, rect.y + rect.height / 2, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    // GTK's events only: idle time, in which destroyed windows go, comes after them.
    const wxStopWatch watch;
    while (clicks == 0 && watch.Time() < 5000)
        if (!gtk_main_iteration_do(FALSE)) wxMilliSleep(1);
    // A button deleted by its handler took its signal connections with it.
    if (reinterpret_cast<WindowObject*>(obj)->window == button)
        g_signal_handler_disconnect(widget, counter);
    if (clicks == 0) {
        PyErr_SetString(PyExc_RuntimeError, "the click did not reach the button");
        return nullptr;
    }
    return common::none().release();
}

PyObject* close_box(PyObject*, PyObject* args, PyObject*) {
    PyObject* obj = nullptr;
    if (!PyArg_ParseTuple(args, "O!:close_box", &FrameType, &obj)) return nullptr;
    wxWindow* frame = reachable(obj);
    if (frame == nullptr) return nullptr;
    // GTK delivers the request from its loop, as it does the window manager's.
    gtk_window_close(GTK_WINDOW(frame->GetHandle()));
    wxTheApp->Yield(false);
    return common::none().release();
}

GtkWindow* shownMessageBox() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget))
            found = GTK_WINDOW(widget);
    }
    g_list_free(windows);
    return found;
}

Ref utf8Text(const char* text) {
    return Ref::steal(PyUnicode_DecodeUTF8(
        text ? text : "", text ? static_cast<Py_ssize_t>(strlen(text)) : 0, "replace"));
}

Ref describe(GtkWindow* box) {
    g_autofree gchar* text = nullptr;
    g_object_get(G_OBJECT(box), "text", &text, nullptr);
    int x = 0;
    int y = 0;
    gtk_window_get_position(box, &x, &y);
    GtkAllocation area;
    gtk_widget_get_allocation(GTK_WIDGET(box), &area);
    Ref caption = utf8Text(gtk_window_get_title(box));
    if (!caption) return Ref();
    Ref message = utf8Text(text);
    if (!message) return Ref();
    return Ref::steal(
        Py_BuildValue("(OO(iiii))", caption.get(), message.get(), x, y, area.width, area.height));
}

PyObject* message_box(PyObject*, PyObject*) {
    if (!applicationReady()) return nullptr;
    GtkWindow* box = shownMessageBox();
    return box ? describe(box).release() : common::none().release();
}

PyObject* answer_message_box(PyObject*, PyObject*) {
    if (!applicationReady()) return nullptr;
    GtkWindow* box = shownMessageBox();
    if (box == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "no message box is shown");
        return nullptr;
    }
    Ref seen = describe(box);
    if (!seen) return nullptr;
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    return seen.release();
}

PyObject* live_objects(PyObject*, PyObject*) {
    const LiveCounts& counts = liveCounts();
    return Py_BuildValue("{s:l,s:l,s:l,s:l}", "windows", counts.windows, "window objects",
                         counts.windowObjects, "sizers", counts.sizers, "sizer objects",
                         counts.sizerObjects);
}

PyMethodDef controls[] = {
    TOOLKIT_METHOD("click", click, "click(button): the user clicks the button"),
    TOOLKIT_METHOD("close_box", close_box, "close_box(frame): the user presses the close box"),
    {"message_box", message_box, METH_NOARGS,
     "(title, text, rect) of the shown message box, or None"},
    {"answer_message_box", answer_message_box, METH_NOARGS, "presses OK in the shown message box"},
    {"live_objects", live_objects, METH_NOARGS, "counts of live windows and sizers"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool readyTestControls(PyObject* module) {
    return addFunctions(module, controls);
}

}  // namespace toolkit
