// The base type of every window, `wx.Window`: the link between a C++ window and its Python
// object, and the operations all windows share.
#include "toolkit/window.h"

#include <wx/tooltip.h>

#include "common/call.h"
#include "toolkit/app.h"
#include "toolkit/convert.h"
#include "toolkit/errors.h"
#include "toolkit/events.h"
#include "toolkit/guard.h"
#include "toolkit/methods.h"
#include "toolkit/module.h"
#include "toolkit/sizer.h"
#include "toolkit/testing.h"
#include "toolkit/values.h"

namespace toolkit {

// The window holds a strong reference to its Python object, so the object stays alive while the
// window does, even when no Python variable names it. The destructor gives the reference back.
Link::Link(WindowObject* self) noexcept : self_(self) {
    Py_INCREF(self);
    ++liveCounts().windows;
}

// Runs before the toolkit's own destructors: from here on the Python object is dead, its fields
// go, then it is let go (both may run Python code; it finds the window already gone).
Link::~Link() {
    --liveCounts().windows;
    WindowObject* self = std::exchange(self_, nullptr);
    if (self != nullptr) {
        self->window = nullptr;
        PyObject** fields = _PyObject_GetDictPtr(reinterpret_cast<PyObject*>(self));
        if (fields != nullptr && *fields != nullptr) PyDict_Clear(*fields);
        Ref::steal(reinterpret_cast<PyObject*>(self)).reset();
    }
}

wxWindow* liveWindow(PyObject* self) {
    if (!PyObject_TypeCheck(self, &WindowType)) {
        PyErr_Format(PyExc_TypeError, "a wx.Window is required, not %.200s",
                     Py_TYPE(self)->tp_name);
        return nullptr;
    }
    auto* obj = reinterpret_cast<WindowObject*>(self);
    // A null window has two causes, told apart by made: true means the window existed and is gone,
    // false that __init__() has not succeeded. In both cases the caller gets nullptr with an
    // exception set.
    if (obj->window == nullptr) {
        if (obj->made) {
            PyErr_Format(DeadObjectError,
                         "The C++ part of the %.200s object has been deleted, attribute access "
                         "no longer allowed.",
                         Py_TYPE(self)->tp_name);
        } else {
            PyErr_Format(PyExc_RuntimeError,
                         "super-class __init__() of type %.200s was never called",
                         Py_TYPE(self)->tp_name);
        }
    }
    return obj->window;
}

wxWindow* windowArgument(PyObject* obj) {
    auto* window = reinterpret_cast<WindowObject*>(obj);
    if (PyObject_TypeCheck(obj, &WindowType) && window->window == nullptr && window->made) {
        PyErr_Format(PyExc_TypeError, "a live wx.Window is required, not a deleted %.200s",
                     Py_TYPE(obj)->tp_name);
        return nullptr;
    }
    return liveWindow(obj);
}

Ref objectOf(wxWindow* window) {
    Link* link = dynamic_cast<Link*>(window);
    if (link == nullptr || link->self() == nullptr) return common::none();
    return Ref::borrow(reinterpret_cast<PyObject*>(link->self()));
}

bool mayMake(PyObject* self) {
    if (!applicationReady()) return false;
    if (reinterpret_cast<WindowObject*>(self)->made) {
        PyErr_SetString(PyExc_RuntimeError, "the window has already been made");
        return false;
    }
    return true;
}

int adopt(PyObject* self, wxWindow* window, bool created) {
    if (!created) {
        delete window;  // detaches and lets `self` go again
        if (!PyErr_Occurred())
            PyErr_SetString(AssertionError, "the toolkit could not make the window");
        return -1;
    }
    auto* obj = reinterpret_cast<WindowObject*>(self);
    obj->window = window;
    obj->made = true;
    return 0;
}

namespace {

PyObject* window_new(PyTypeObject* type, PyObject*, PyObject*) {
    PyObject* self = type->tp_alloc(type, 0);
    // The fields need a defined state before __init__(), which a subclass may forget to call: a
    // null window with made false is how liveWindow recognises that. Only a successful allocation
    // is counted, to balance window_dealloc.
    if (self != nullptr) {
        auto* obj = reinterpret_cast<WindowObject*>(self);
        obj->window = nullptr;
        obj->made = false;
        obj->weakrefs = nullptr;
        ++liveCounts().windowObjects;
    }
    return self;
}

void window_dealloc(PyObject* self) {
    auto* obj = reinterpret_cast<WindowObject*>(self);
    --liveCounts().windowObjects;
    if (obj->weakrefs != nullptr) PyObject_ClearWeakRefs(self);
    // A live window holds its object, so it is gone by now; never leave it pointing here.
    if (Link* link = dynamic_cast<Link*>(obj->window)) link->forget();
    Py_TYPE(self)->tp_free(self);
}

// Gives `if window:` a meaning: false before the window is made and after it is destroyed. It
// raises nothing, unlike a method that goes through liveWindow.
int window_nonzero(PyObject* self) {
    return reinterpret_cast<WindowObject*>(self)->window != nullptr;
}

// Of a dead window only the special attributes (__class__, __dict__...) can be read.
PyObject* window_getattro(PyObject* self, PyObject* name) {
    auto* obj = reinterpret_cast<WindowObject*>(self);
    if (obj->window == nullptr && obj->made && PyString_Check(name) &&
        strncmp(PyString_AS_STRING(name), "__", 2) != 0) {
        liveWindow(self);
        return nullptr;
    }
    return PyObject_GenericGetAttr(self, name);
}

PyObject* window_repr(PyObject* self) {
    auto* obj = reinterpret_cast<WindowObject*>(self);
    if (obj->window == nullptr && obj->made)
        return PyString_FromFormat("<deleted %s object>", Py_TYPE(self)->tp_name);
    return PyString_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
}

PyObject* flagResult(bool value) {
    return common::boolean(value).release();
}

// Show(show=True), Enable(enable=True), Close(force=False): one truth argument each.
struct FlagOp {
    const char* name;
    bool byDefault;
    bool (*apply)(wxWindow*, bool);
};
constexpr FlagOp kShow{
    .name = "show", .byDefault = true, .apply = [](wxWindow* w, bool f) { return w->Show(f); }};
constexpr FlagOp kEnable{
    .name = "enable", .byDefault = true, .apply = [](wxWindow* w, bool f) { return w->Enable(f); }};
constexpr FlagOp kClose{
    .name = "force", .byDefault = false, .apply = [](wxWindow* w, bool f) { return w->Close(f); }};

template <const FlagOp& Op>
PyObject* flagMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    int flag = optionalFlag(args, kwargs, Op.name, Op.byDefault);
    // The flag is read before the window is looked up, since its truth test may run Python code
    // that destroys the window, and a pointer fetched earlier would dangle.
    wxWindow* window = flag < 0 ? nullptr : liveWindow(self);
    return window ? flagResult(Op.apply(window, flag != 0)) : nullptr;
}

// Methods without arguments (noArguments): one line each over the live window.
Ref doHide(wxWindow* w) {
    return common::boolean(w->Hide());
}
Ref doDisable(wxWindow* w) {
    return common::boolean(w->Disable());
}
Ref doIsShown(wxWindow* w) {
    return common::boolean(w->IsShown());
}
Ref doIsEnabled(wxWindow* w) {
    return common::boolean(w->IsEnabled());
}
Ref doIsThisEnabled(wxWindow* w) {
    return common::boolean(w->IsThisEnabled());
}
Ref doIsTopLevel(wxWindow* w) {
    return common::boolean(w->IsTopLevel());
}
Ref doIsBeingDeleted(wxWindow* w) {
    return common::boolean(w->IsBeingDeleted());
}
// Top-level windows go when the toolkit is next idle, others at once.
Ref doDestroy(wxWindow* w) {
    return common::boolean(w->Destroy());
}
Ref doGetId(wxWindow* w) {
    return Ref::steal(PyInt_FromLong(w->GetId()));
}
Ref doGetParent(wxWindow* w) {
    return objectOf(w->GetParent());
}
Ref doGetSize(wxWindow* w) {
    return newSize(w->GetSize());
}
Ref doGetClientSize(wxWindow* w) {
    return newSize(w->GetClientSize());
}
Ref doGetRect(wxWindow* w) {
    return rectangle(w->GetRect());
}
Ref doGetScreenRect(wxWindow* w) {
    return rectangle(w->GetScreenRect());
}
Ref doGetLabel(wxWindow* w) {
    return fromText(w->GetLabel());
}
Ref doGetToolTipText(wxWindow* w) {
    return fromText(w->GetToolTipText());
}
Ref doGetToolTip(wxWindow* w) {
    const wxToolTip* tip = w->GetToolTip();
    if (tip == nullptr) return common::none();
    Ref text = fromText(tip->GetTip());
    return text ? common::call(reinterpret_cast<PyObject*>(&ToolTipType), {text.get()}) : Ref();
}
Ref doGetFont(wxWindow* w) {
    return newFont(w->GetFont());
}
Ref doGetWindowStyle(wxWindow* w) {
    return Ref::steal(PyInt_FromLong(w->GetWindowStyleFlag()));
}
Ref doGetChildren(wxWindow* w) {
    Ref list = Ref::steal(PyList_New(0));
    if (!list) return Ref();
    for (wxWindow* child : w->GetChildren()) {
        Ref obj = objectOf(child);
        if (!obj || PyList_Append(list.get(), obj.get()) < 0) return Ref();
    }
    return list;
}
Ref doLayout(wxWindow* w) {
    return common::boolean(w->Layout());
}
Ref doCentre(wxWindow* w) {
    w->Centre();
    return common::none();
}
Ref doRaise(wxWindow* w) {
    w->Raise();
    return common::none();
}
Ref doUpdate(wxWindow* w) {
    w->Refresh();
    w->Update();
    return common::none();
}

// Methods of one argument (oneArgument).
Ref doSetSize(wxWindow* w, const wxSize& size) {
    w->SetSize(size);
    return common::none();
}
Ref doSetLabel(wxWindow* w, const wxString& label) {
    w->SetLabel(label);
    return common::none();
}

// An "O&" converter: 1 for success, 0 with an exception set. A ToolTip is unwrapped to the object
// it was given, which then takes the same path as a bare text.
int toTip(PyObject* obj, void* out) {
    if (PyObject_TypeCheck(obj, &ToolTipType)) {
        PyObject* tip = reinterpret_cast<ToolTipObject*>(obj)->tip;
        if (tip == nullptr) {
            PyErr_Format(PyExc_RuntimeError,
                         "super-class __init__() of type %.200s was never called",
                         Py_TYPE(obj)->tp_name);
            return 0;
        }
        obj = tip;
    }
    return toText(obj, out);
}
// The window keeps a tooltip of its own with the same text.
Ref doSetToolTip(wxWindow* w, const wxString& tip) {
    w->SetToolTip(tip);
    return common::none();
}

// Hands out a pointer into the Font object, not a copy, so it is good only while that object
// lives. font_new has already stored a value, so a Font whose __init__() was skipped gives an
// empty wxFont, not null.
int toFont(PyObject* obj, void* out) {
    if (!PyObject_TypeCheck(obj, &FontType)) {
        PyErr_Format(PyExc_TypeError, "a wx.Font is required, not %.200s", Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<const wxFont**>(out) = reinterpret_cast<FontObject*>(obj)->font;
    return 1;
}
Ref doSetFont(wxWindow* w, const wxFont* font) {
    return common::boolean(w->SetFont(*font));
}

PyObject* SetSizer(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"sizer", "deleteOld", nullptr};
    PyObject* sizer = nullptr;
    PyObject* deleteOld = Py_True;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:SetSizer", const_cast<char**>(names),
                                     &sizer, &deleteOld))
        return nullptr;
    // The truth value first: it may run Python code, which may destroy the window.
    int flag = PyObject_IsTrue(deleteOld);
    wxWindow* window = flag < 0 ? nullptr : liveWindow(self);
    if (window == nullptr) return nullptr;
    if (sizer == Py_None) {
        window->SetSizer(nullptr, flag != 0);
        return common::none().release();
    }
    if (!PyObject_TypeCheck(sizer, &BoxSizerType)) {
        PyErr_Format(PyExc_TypeError, "a wx.BoxSizer is required, not %.200s",
                     Py_TYPE(sizer)->tp_name);
        return nullptr;
    }
    auto* obj = reinterpret_cast<SizerObject*>(sizer);
    if (obj->sizer == nullptr || !obj->owned) {
        PyErr_SetString(AssertionError, obj->sizer == nullptr
                                            ? "the sizer has been deleted"
                                            : "the sizer already belongs to a window or sizer");
        return nullptr;
    }
    window->SetSizer(obj->sizer, flag != 0);
    obj->owned = false;
    return common::none().release();
}

PyObject* Bind(PyObject* self, PyObject* args, PyObject* kwargs) {
    return bindHandler(self, args, kwargs).release();
}

PyMethodDef windowMethods[] = {
    TOOLKIT_METHOD("Show", flagMethod<kShow>, "Show(show=True)"),
    TOOLKIT_METHOD("Hide", noArguments<doHide>, nullptr),
    TOOLKIT_METHOD("IsShown", noArguments<doIsShown>, nullptr),
    TOOLKIT_METHOD("Enable", flagMethod<kEnable>, "Enable(enable=True)"),
    TOOLKIT_METHOD("Disable", noArguments<doDisable>, nullptr),
    TOOLKIT_METHOD("IsEnabled", noArguments<doIsEnabled>, nullptr),
    TOOLKIT_METHOD("IsThisEnabled", noArguments<doIsThisEnabled>, nullptr),
    TOOLKIT_METHOD("IsTopLevel", noArguments<doIsTopLevel>, nullptr),
    TOOLKIT_METHOD("IsBeingDeleted", noArguments<doIsBeingDeleted>, nullptr),
    TOOLKIT_METHOD("Close", flagMethod<kClose>, "Close(force=False)"),
    TOOLKIT_METHOD("Destroy", noArguments<doDestroy>, nullptr),
    TOOLKIT_METHOD("GetId", noArguments<doGetId>, nullptr),
    TOOLKIT_METHOD("GetParent", noArguments<doGetParent>, nullptr),
    TOOLKIT_METHOD("GetChildren", noArguments<doGetChildren>, nullptr),
    TOOLKIT_METHOD("GetSize", noArguments<doGetSize>, nullptr),
    TOOLKIT_METHOD("SetSize", (oneArgument<wxSize, toSize, doSetSize>), nullptr),
    TOOLKIT_METHOD("GetClientSize", noArguments<doGetClientSize>, nullptr),
    TOOLKIT_METHOD("GetRect", noArguments<doGetRect>, "(x, y, width, height) in the parent"),
    TOOLKIT_METHOD("GetScreenRect", noArguments<doGetScreenRect>,
                   "(x, y, width, height) on the screen"),
    TOOLKIT_METHOD("Centre", noArguments<doCentre>, nullptr),
    TOOLKIT_METHOD("Center", noArguments<doCentre>, nullptr),
    TOOLKIT_METHOD("Raise", noArguments<doRaise>, nullptr),
    TOOLKIT_METHOD("Update", noArguments<doUpdate>, "repaints the window now"),
    TOOLKIT_METHOD("Layout", noArguments<doLayout>, nullptr),
    TOOLKIT_METHOD("SetSizer", SetSizer, "SetSizer(sizer, deleteOld=True)"),
    TOOLKIT_METHOD("GetLabel", noArguments<doGetLabel>, nullptr),
    TOOLKIT_METHOD("SetLabel", (oneArgument<wxString, toText, doSetLabel>), nullptr),
    TOOLKIT_METHOD("SetToolTip", (oneArgument<wxString, toTip, doSetToolTip>),
                   "SetToolTip(tip): a wx.ToolTip or a text"),
    TOOLKIT_METHOD("GetToolTip", noArguments<doGetToolTip>, "a wx.ToolTip, or None"),
    TOOLKIT_METHOD("GetToolTipText", noArguments<doGetToolTipText>, nullptr),
    TOOLKIT_METHOD("SetFont", (oneArgument<const wxFont*, toFont, doSetFont>), nullptr),
    TOOLKIT_METHOD("GetFont", noArguments<doGetFont>, nullptr),
    TOOLKIT_METHOD("GetWindowStyle", noArguments<doGetWindowStyle>, nullptr),
    TOOLKIT_METHOD("GetWindowStyleFlag", noArguments<doGetWindowStyle>, nullptr),
    TOOLKIT_METHOD("Bind", Bind, "Bind(event, handler, source=None, id=-1, id2=-1)"),
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

PyNumberMethods windowNumber = [] {
    PyNumberMethods methods{};
    methods.nb_nonzero = window_nonzero;
    return methods;
}();

PyTypeObject WindowType = [] {
    PyTypeObject type =
        newType({.name = "wx.Window", .size = sizeof(WindowObject), .methods = windowMethods});
    type.tp_dealloc = window_dealloc;
    type.tp_repr = window_repr;
    type.tp_as_number = &windowNumber;
    type.tp_getattro = window_getattro;
    type.tp_weaklistoffset = offsetof(WindowObject, weakrefs);
    type.tp_new = window_new;
    return type;
}();

}  // namespace toolkit
