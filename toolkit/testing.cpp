// Test controls (not toolkit API): what a test does that a user would do with the mouse and the
// keyboard, through the toolkit's own event path, and counts of what is alive.
//
//   click(button)          the button's own "clicked" signal: the toolkit then sends EVT_BUTTON
//   close_box(frame)       the close request a window manager sends when the close box is pressed
//   message_box()          (title, text, (x, y, width, height)) of the message box shown, or None
//   answer_message_box()   presses its OK button; returns what message_box() gave
//   live_objects()         {'windows': ..., 'window objects': ..., 'sizers': ..., 'sizer objects':
//   ...}
//
// click and close_box raise RuntimeError where a user could not reach the window: disabled,
// hidden or being destroyed.
#include <gtk/gtk.h>

#include "toolkit/binding.h"

namespace toolkit {
namespace {

wxWindow* reachable(PyObject* obj) {
    wxWindow* window = liveWindow(obj);
    if (window == nullptr) {
        return nullptr;
    }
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

PyObject* click(PyObject*, PyObject* args, PyObject*) {
    PyObject* obj = nullptr;
    if (!PyArg_ParseTuple(args, "O!:click", &BitmapButtonType, &obj)) {
        return nullptr;
    }
    wxWindow* button = reachable(obj);
    if (button == nullptr) {
        return nullptr;
    }
    gtk_button_clicked(GTK_BUTTON(button->GetHandle()));
    return common::none().release();
}

PyObject* close_box(PyObject*, PyObject* args, PyObject*) {
    PyObject* obj = nullptr;
    if (!PyArg_ParseTuple(args, "O!:close_box", &FrameType, &obj)) {
        return nullptr;
    }
    wxWindow* frame = reachable(obj);
    if (frame == nullptr) {
        return nullptr;
    }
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
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget)) {
            found = GTK_WINDOW(widget);
        }
    }
    g_list_free(windows);
    return found;
}

Ref describe(GtkWindow* box) {
    gchar* text = nullptr;
    g_object_get(G_OBJECT(box), "text", &text, nullptr);
    const gchar* title = gtk_window_get_title(box);
    int x = 0;
    int y = 0;
    gtk_window_get_position(box, &x, &y);
    GtkAllocation area;
    gtk_widget_get_allocation(GTK_WIDGET(box), &area);
    Ref result = Ref::steal(Py_BuildValue(
        "(N N (iiii))",
        PyUnicode_DecodeUTF8(title ? title : "", title ? strlen(title) : 0, "replace"),
        PyUnicode_DecodeUTF8(text ? text : "", text ? strlen(text) : 0, "replace"), x, y,
        area.width, area.height));
    g_free(text);
    return result;
}

PyObject* message_box(PyObject*, PyObject*) {
    if (!applicationReady()) {
        return nullptr;
    }
    GtkWindow* box = shownMessageBox();
    return box ? describe(box).release() : common::none().release();
}

PyObject* answer_message_box(PyObject*, PyObject*) {
    if (!applicationReady()) {
        return nullptr;
    }
    GtkWindow* box = shownMessageBox();
    if (box == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "no message box is shown");
        return nullptr;
    }
    Ref seen = describe(box);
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
