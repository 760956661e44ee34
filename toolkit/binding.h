// The toolkit binding `wx`: a small Python 2.7 binding over wxWidgets 3.2, for the tests and the
// preview of the naming dialog. Only what the dialog and the host's widget classes use.
//
// Lifetime. A window made from Python is one of our `Linked` C++ windows: it holds a strong
// reference to its Python object for as long as it lives, so a frame nobody names stays alive
// with its fields until the toolkit destroys it. Its destructor detaches the Python object first
// (its `window` becomes null), empties its fields, then lets it go. As in the classic binding,
// the host's, a dead window is false, reading any of its attributes raises PyDeadObjectError, and
// passing it to the toolkit raises TypeError.
// Sizers are not windows: the Python object owns its sizer until a window or another sizer takes
// it over, and whichever of the two goes first detaches the other.
#pragma once

#include <Python.h>

#include <wx/wx.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

// ------------------------------------------------------------------------------------------
// Windows

struct WindowObject {
    PyObject_HEAD
    wxWindow* window;  // null before __init__ made it and after the toolkit destroyed it
    bool made;         // __init__ made a window (so a null window means it is gone)
    PyObject* weakrefs;
};

// What each of our C++ windows carries: the link back to its Python object.
class Link {
  public:
    explicit Link(WindowObject* self) noexcept;
    virtual ~Link();
    // The Python object (borrowed), or null once detached.
    WindowObject* self() const noexcept { return self_; }
    void forget() noexcept { self_ = nullptr; }

  private:
    WindowObject* self_;
};

// Link is the last base, so its destructor runs first: the Python object is detached before the
// toolkit's own destructors run (and delete the children).
template <class Base>
class Linked : public Base, public Link {
  public:
    explicit Linked(WindowObject* self) noexcept : Link(self) {}
};

// The frame keeps the disabler of its modal state (MakeModal); Link last, as in Linked.
class FrameWindow : public wxFrame, public Link {
  public:
    explicit FrameWindow(WindowObject* self) noexcept : Link(self) {}
    ~FrameWindow() override { disabler.reset(); }
    std::unique_ptr<wxWindowDisabler> disabler;
};

extern PyTypeObject WindowType, FrameType, StaticTextType, TextCtrlType, BitmapButtonType;
bool readyWindowTypes(PyObject* module);

// The live window of a Python window object, of the C++ class wanted; null with
// PyDeadObjectError (or TypeError) set otherwise.
wxWindow* liveWindow(PyObject* self);
// The same for a window passed as an argument: a dead one is a TypeError.
wxWindow* windowArgument(PyObject* obj);
template <class W>
W* live(PyObject* self) {
    wxWindow* window = liveWindow(self);
    if (window == nullptr) {
        return nullptr;
    }
    W* wanted = dynamic_cast<W*>(window);
    if (wanted == nullptr) {
        // The toolkit's own name of the class, as the classic binding names it: wxTextCtrl.
        const wxString name = wxCLASSINFO(W)->GetClassName();
        PyErr_Format(PyExc_TypeError, "not a %s", name.utf8_str().data());
    }
    return wanted;
}
// Methods without arguments, one short function each over the live object of the class it
// takes, `Ref op(W* object)`: by default a window; `Live` finds it (null with the exception set).
template <auto Op>
struct TakenBy;
template <class W, class... Rest, Ref (*Op)(W*, Rest...)>
struct TakenBy<Op> {
    using type = W;
};
template <auto Op, auto Live = &live<typename TakenBy<Op>::type>>
PyObject* noArguments(PyObject* self, PyObject* args, PyObject* kwargs) {
    if (!PyArg_ParseTuple(args, ":method") || (kwargs && PyDict_Size(kwargs) != 0)) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_TypeError, "the method takes no arguments");
        }
        return nullptr;
    }
    auto* object = Live(self);
    return object ? Op(object).release() : nullptr;
}
// Methods of one positional argument, converted by `Convert` into `T`, then `Op` on the live
// window of the class it takes: `Ref op(W* window, T value)`.
template <class T, int (*Convert)(PyObject*, void*), auto Op>
PyObject* oneArgument(PyObject* self, PyObject* args, PyObject* kwargs) {
    T value{};
    if (!PyArg_ParseTuple(args, "O&:method", Convert, &value) ||
        (kwargs && PyDict_Size(kwargs) != 0)) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_TypeError, "the method takes one positional argument");
        }
        return nullptr;
    }
    auto* window = live<typename TakenBy<Op>::type>(self);
    return window ? Op(window, value).release() : nullptr;
}
// Finishes the __init__ of a window object: `window` has been made for `self`.
int adopt(PyObject* self, wxWindow* window, bool created);
// Checks that __init__ may make a window for `self` (once only, after the application).
bool mayMake(PyObject* self);
// A new reference to the Python object of one of our windows, or None.
Ref objectOf(wxWindow* window);

// ------------------------------------------------------------------------------------------
// Values

struct SizeObject {
    PyObject_HEAD
    int width;
    int height;
};
struct BitmapObject {
    PyObject_HEAD
    wxBitmap* bitmap;
};
struct FontObject {
    PyObject_HEAD
    wxFont* font;
};
struct ToolTipObject {
    PyObject_HEAD
    PyObject* tip;
};
struct SizerObject {
    PyObject_HEAD
    wxSizer* sizer;
    bool owned;  // this object deletes the sizer; false once a window or sizer took it
};
struct BinderObject {
    PyObject_HEAD
    int type;
    const char* name;
};
struct EventObject {
    PyObject_HEAD
    wxEvent* event;  // the toolkit's while its handler runs, then a copy of it if kept
    bool copy;       // `event` is the object's own copy
};

extern PyTypeObject SizeType, BitmapType, FontType, ToolTipType, BoxSizerType, BinderType,
    EventType;
bool readyValueTypes(PyObject* module);
bool readySizerType(PyObject* module);
bool readyEventTypes(PyObject* module);

Ref newSize(const wxSize& size);
Ref newBitmap(const wxBitmap& bitmap);
Ref newFont(const wxFont& font);
Ref newBinder(int type, const char* name);

// ------------------------------------------------------------------------------------------
// Conversions for PyArg_ParseTupleAndKeywords' "O&" (1 done, 0 with the exception set).

int toText(PyObject* obj, void* out);    // unicode or str (UTF-8) -> wxString
int toSize(PyObject* obj, void* out);    // wx.Size or a (width, height) pair -> wxSize
int toPoint(PyObject* obj, void* out);   // a (x, y) pair -> wxPoint
int toParent(PyObject* obj, void* out);  // None or a live window -> wxWindow*
int toBitmap(PyObject* obj, void* out);  // wx.Bitmap -> const wxBitmap*
Ref fromText(const wxString& text);
Ref rectangle(const wxRect& rect);  // (x, y, width, height)

// The one optional truth argument of Show(show=True), Enable, Close, MakeModal, Skip, Veto...:
// 1 or 0 by its truth value, -1 with the exception set.
int optionalFlag(PyObject* args, PyObject* kwargs, const char* name, bool byDefault);

// The arguments every window's __init__ takes, in the toolkit's order: parent, id, the window's
// own content (title, label, value or bitmap), pos, size, style, validator (for controls that
// take one; only None) and name.
struct WindowArguments {
    wxWindow* parent = nullptr;
    int id = wxID_ANY;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    wxString name;
};
struct WindowSignature {
    const char* type;                  // for messages
    const char* content;               // keyword of the content
    int (*convert)(PyObject*, void*);  // into `content`
    bool validator;
};
// Parses them into `content` and `out` (which hold the defaults) and checks that `self` may
// make its window; false with the exception set.
bool parseWindow(PyObject* self, PyObject* args, PyObject* kwargs, const WindowSignature& signature,
                 void* content, WindowArguments& out);

// The start of each of the binding's types: name, size, methods; subclassable from Python unless
// said otherwise. The caller fills in the slots of its own.
inline PyTypeObject newType(const char* name, Py_ssize_t size, PyMethodDef* methods,
                            bool subclassable = true) {
    PyTypeObject type{PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    type.tp_basicsize = size;
    type.tp_flags = Py_TPFLAGS_DEFAULT | (subclassable ? Py_TPFLAGS_BASETYPE : 0);
    type.tp_methods = methods;
    return type;
}

// Adds types and functions to the module; false with the exception set.
bool addTypes(PyObject* module, std::initializer_list<std::pair<const char*, PyTypeObject*>> types);
bool addFunctions(PyObject* module, PyMethodDef* functions);

// ------------------------------------------------------------------------------------------
// Errors, the application, events

extern PyObject* DeadObjectError;
extern PyObject* AssertionError;
extern PyObject* NoAppError;
bool readyErrors(PyObject* module);

// True once the application started; else false with PyNoAppError set.
bool applicationReady();
bool readyApplication(PyObject* module);

// Runs `callable(*args, **kwargs)` from the toolkit's side (CallAfter, a timer); `kwargs` may be
// null. An exception is reported through sys.excepthook, as for a handler, and does not stop the
// toolkit.
void callFromToolkit(PyObject* callable, PyObject* args, PyObject* kwargs);
void reportHandlerError();
Ref bindHandler(PyObject* self, PyObject* args, PyObject* kwargs);

// Counters of what is alive, for the tests (`wx.live_objects`).
struct LiveCounts {
    long windows = 0;        // our C++ windows
    long windowObjects = 0;  // their Python objects
    long sizers = 0;         // our C++ sizers
    long sizerObjects = 0;   // their Python objects
};
LiveCounts& liveCounts();

bool readyTestControls(PyObject* module);

// From inside a catch block: the C++ exception being handled as the interpreter's exception.
inline void raiseCxxException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unexpected C++ exception in the toolkit binding");
    }
}

// The keyword arguments a body parses are borrowed from the dictionary it is given, which is
// the caller's own for `f(**d)`: code the call runs (a conversion's __int__, a truth value) may
// empty it and free them. The body gets a copy, which holds them until it returns; false with
// the exception set.
inline bool copyKeywords(PyObject* kwargs, Ref& copy) {
    if (kwargs != nullptr) {
        copy = Ref::steal(PyDict_Copy(kwargs));
        return bool(copy);
    }
    return true;
}

// Wraps a method body so that no C++ exception leaves it and a toolkit assertion raised during
// the call becomes the call's exception.
template <PyObject* (*Body)(PyObject*, PyObject*, PyObject*)>
PyObject* guarded(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    try {
        Ref keywords;
        if (!copyKeywords(kwargs, keywords)) {
            return nullptr;
        }
        Ref result = Ref::steal(Body(self, args, keywords.get()));
        if (result && PyErr_Occurred()) {
            return nullptr;
        }
        return result.release();
    } catch (...) {
        raiseCxxException();
        return nullptr;
    }
}
// The same for a METH_NOARGS or METH_VARARGS function.
template <PyObject* (*Body)(PyObject*, PyObject*)>
PyObject* withoutKeywords(PyObject* self, PyObject* args, PyObject*) {
    return Body(self, args);
}
template <PyObject* (*Body)(PyObject*, PyObject*)>
PyObject* guardedPlain(PyObject* self, PyObject* args) noexcept {
    return guarded<withoutKeywords<Body>>(self, args, nullptr);
}
// The same for the __init__ of a type (tp_init): 0 done, -1 with the exception set.
template <int (*Body)(PyObject*, PyObject*, PyObject*)>
int guardedInit(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    try {
        Ref keywords;
        if (!copyKeywords(kwargs, keywords)) {
            return -1;
        }
        int result = Body(self, args, keywords.get());
        return result == 0 && PyErr_Occurred() ? -1 : result;
    } catch (...) {
        raiseCxxException();
        return -1;
    }
}
#define TOOLKIT_METHOD(name, body, doc)                                   \
    {                                                                     \
        name,                                                             \
            reinterpret_cast<PyCFunction>(                                \
                reinterpret_cast<void (*)()>(&::toolkit::guarded<body>)), \
            METH_VARARGS | METH_KEYWORDS, doc                             \
    }

}  // namespace toolkit
