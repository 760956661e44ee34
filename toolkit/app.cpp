// The application: starting the toolkit, its main loop and idle time, calls from the toolkit's
// side (CallAfter, CallLater), the message box, and the teardown before the interpreter ends.
#include "toolkit/app.h"

#include <memory>
#include <vector>

#include "common/call.h"
#include "toolkit/convert.h"
#include "toolkit/errors.h"
#include "toolkit/events.h"
#include "toolkit/guard.h"
#include "toolkit/module.h"
#include "toolkit/window.h"

namespace toolkit {
namespace {

class ToolkitApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

// The toolkit starts with the first App and is shut down once, before the interpreter ends.
enum class AppState { NotStarted, Running, Finished };
AppState appState = AppState::NotStarted;

// A toolkit assertion becomes the Python exception of the call that made it, and is not lost
// when it happens outside any call: then it is reported as a handler's exception is.
void onAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
              const wxString& msg) {
    wxString text = wxString::Format("C++ assertion \"%s\" failed at %s(%d) in %s(): %s", cond,
                                     file, line, func, msg);
    if (!PyErr_Occurred()) PyErr_SetString(AssertionError, text.utf8_str());
}

// One-shot timers of CallLater, kept until the teardown.
class LaterCall : public wxTimer {
  public:
    LaterCall(common::Ref callable, common::Ref args, common::Ref kwargs)
        : callable_(std::move(callable)), args_(std::move(args)), kwargs_(std::move(kwargs)) {}
    void Notify() override {
        common::Ref callable = std::exchange(callable_, common::Ref());
        common::Ref args = std::exchange(args_, common::Ref());
        common::Ref kwargs = std::exchange(kwargs_, common::Ref());
        if (callable) callFromToolkit(callable.get(), args.get(), kwargs.get());
    }
    bool done() const { return !callable_ && !IsRunning(); }

  private:
    common::Ref callable_;
    common::Ref args_;
    common::Ref kwargs_;
};
std::vector<std::unique_ptr<LaterCall>> laterCalls;

// Registered with the interpreter's atexit: everything of the toolkit goes while the interpreter
// can still release the Python objects that windows, handlers and timers hold. The toolkit's
// cleanup deletes the top-level windows still there, pending or not.
PyObject* teardown(PyObject*, PyObject*) {
    if (appState == AppState::Running) {
        appState = AppState::Finished;
        laterCalls.clear();
        wxEntryCleanup();
        reportHandlerError();
    }
    return common::none().release();
}
PyMethodDef teardownDef = {"_teardown", guardedPlain<teardown>, METH_NOARGS, nullptr};

const common::Name kRegister{"register"};
const common::Name kOnInit{"OnInit"};

bool start() {
    static int argc = 1;
    static char program[] = "python";
    static char* argv[] = {program, nullptr};
    wxApp::SetInstance(new ToolkitApp);
    if (!wxEntryStart(argc, argv)) {
        PyErr_SetString(PyExc_SystemExit,
                        "Unable to access the X Display, is $DISPLAY set properly?");
        return false;
    }
    wxSetAssertHandler(onAssert);
    // Errors such as an unreadable image go to the standard error, not to a window of their own.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    wxTheApp->CallOnInit();
    Ref atexit = Ref::steal(PyImport_ImportModule("atexit"));
    if (!atexit) return false;
    Ref function = Ref::steal(PyCFunction_New(&teardownDef, nullptr));
    if (!function) return false;
    Ref registered = common::callMethod(atexit.get(), kRegister, {function.get()});
    if (!registered) return false;
    appState = AppState::Running;
    return true;
}

// ---------------------------------------------------------------------------------------------
// App(redirect=False, filename=None, useBestVisual=False, clearSigInt=True)

int app_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"redirect", "filename", "useBestVisual", "clearSigInt", nullptr};
    PyObject* ignored[4] = {};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|OOOO:App", const_cast<char**>(names),
                                     &ignored[0], &ignored[1], &ignored[2], &ignored[3]))
        return -1;
    if (appState == AppState::Finished) {
        PyErr_SetString(NoAppError, "the toolkit has been shut down");
        return -1;
    }
    if (appState == AppState::NotStarted && !start()) return -1;
    return common::callMethod(self, kOnInit) ? 0 : -1;
}

PyObject* OnInit(PyObject*, PyObject*) {
    return common::boolean(true).release();
}

// Runs the main loop: it returns when the last top-level window has gone (or ExitMainLoop).
PyObject* MainLoop(PyObject*, PyObject*) {
    if (!applicationReady()) return nullptr;
    // As the toolkit does when it runs its own loop: the last top-level window gone ends it.
    wxTheApp->SetExitOnFrameDelete(true);
    int code = wxTheApp->MainLoop();
    if (PyErr_Occurred()) reportHandlerError();
    return PyInt_FromLong(code);
}

PyObject* ExitMainLoop(PyObject*, PyObject*) {
    if (!applicationReady()) return nullptr;
    wxTheApp->ExitMainLoop();
    return common::none().release();
}

// A top-level window's Destroy only schedules it: it goes when the toolkit is next idle.
PyObject* IsScheduledForDestruction(PyObject*, PyObject* args) {
    PyObject* obj = nullptr;
    if (!PyArg_ParseTuple(args, "O!:IsScheduledForDestruction", &WindowType, &obj)) return nullptr;
    wxWindow* window = applicationReady() ? windowArgument(obj) : nullptr;
    return window ? common::boolean(wxTheApp->IsScheduledForDestruction(window)).release()
                  : nullptr;
}

PyMethodDef appMethods[] = {
    {"IsScheduledForDestruction", guardedPlain<IsScheduledForDestruction>, METH_VARARGS, nullptr},
    {"OnInit", OnInit, METH_NOARGS, nullptr},
    {"MainLoop", guardedPlain<MainLoop>, METH_NOARGS, nullptr},
    {"ExitMainLoop", guardedPlain<ExitMainLoop>, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr}};

PyTypeObject AppType = [] {
    PyTypeObject type =
        newType({.name = "wx.App", .size = sizeof(PyObject), .methods = appMethods});
    type.tp_init = guardedInit<app_init>;
    type.tp_new = PyType_GenericNew;
    return type;
}();

// ---------------------------------------------------------------------------------------------
// Module functions

// Yield(): handles the pending events and then idle time once, in which top-level windows
// destroyed before are deleted.
PyObject* Yield(PyObject*, PyObject*, PyObject*) {
    if (!applicationReady()) return nullptr;
    wxTheApp->Yield(false);
    return common::boolean(true).release();
}

// SafeYield(win=None, onlyIfNeeded=False): as Yield, with the other windows disabled meanwhile.
PyObject* SafeYield(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"win", "onlyIfNeeded", nullptr};
    PyObject* win = Py_None;
    PyObject* onlyIfNeeded = Py_False;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|OO:SafeYield", const_cast<char**>(names), &win,
                                     &onlyIfNeeded))
        return nullptr;
    // The truth value before the window: it may run Python code, which may destroy the window.
    int flag = PyObject_IsTrue(onlyIfNeeded);
    wxWindow* window = nullptr;
    if (flag < 0 || !toParent(win, &window) || !applicationReady()) return nullptr;
    return common::boolean(wxSafeYield(window, flag != 0)).release();
}

// CallAfter(callable, *args, **kwargs): called from the main loop once pending events are
// handled. The keywords are the call's own copy (guarded), kept for the later call.
PyObject* CallAfter(PyObject*, PyObject* args, PyObject* kwargs) {
    if (PyTuple_GET_SIZE(args) < 1 || !PyCallable_Check(PyTuple_GET_ITEM(args, 0))) {
        PyErr_SetString(PyExc_TypeError, "CallAfter(callable, *args): a callable is required");
        return nullptr;
    }
    if (!applicationReady()) return nullptr;
    Ref callable = Ref::borrow(PyTuple_GET_ITEM(args, 0));
    Ref rest = Ref::steal(PyTuple_GetSlice(args, 1, PyTuple_GET_SIZE(args)));
    if (!rest) return nullptr;
    Ref keywords = Ref::borrow(kwargs);
    wxTheApp->CallAfter([callable, rest, keywords] {
        callFromToolkit(callable.get(), rest.get(), keywords.get());
    });
    return common::none().release();
}

// CallLater(milliseconds, callable, *args, **kwargs): called once by a timer, also inside the
// modal loop of a message box.
PyObject* CallLater(PyObject*, PyObject* args, PyObject* kwargs) {
    if (PyTuple_GET_SIZE(args) < 2 || !PyCallable_Check(PyTuple_GET_ITEM(args, 1))) {
        PyErr_SetString(PyExc_TypeError,
                        "CallLater(milliseconds, callable, *args): a callable is required");
        return nullptr;
    }
    long milliseconds = PyInt_AsLong(PyTuple_GET_ITEM(args, 0));
    if ((milliseconds == -1 && PyErr_Occurred()) || !applicationReady()) return nullptr;
    Ref rest = Ref::steal(PyTuple_GetSlice(args, 2, PyTuple_GET_SIZE(args)));
    if (!rest) return nullptr;
    std::erase_if(laterCalls, [](const auto& call) { return call->done(); });
    laterCalls.push_back(std::make_unique<LaterCall>(Ref::borrow(PyTuple_GET_ITEM(args, 1)),
                                                     std::move(rest), Ref::borrow(kwargs)));
    laterCalls.back()->StartOnce(static_cast<int>(milliseconds));
    return common::none().release();
}

// MessageBox(message, caption=u'Message', style=OK|CENTRE, parent=None, x=-1, y=-1): the
// toolkit's own message box; returns when the user answers it.
PyObject* MessageBox(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"message", "caption", "style", "parent", "x", "y", nullptr};
    wxString message;
    wxString caption = wxMessageBoxCaptionStr;
    long style = wxOK | wxCENTRE;
    PyObject* parentObject = Py_None;
    int x = -1;
    int y = -1;
    // The parent is taken after x and y, whose conversion may run Python code that destroys it.
    wxWindow* parent = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&|O&lOii:MessageBox",
                                     const_cast<char**>(names), toText, &message, toText, &caption,
                                     &style, &parentObject, &x, &y) ||
        !toParent(parentObject, &parent) || !applicationReady())
        return nullptr;
    return PyInt_FromLong(wxMessageBox(message, caption, style, parent, x, y));
}

PyObject* IsRunning(PyObject*, PyObject*) {
    return common::boolean(appState == AppState::Running).release();
}

// What GetTopLevelWindows returns: a list in which, as in the classic binding's WindowList,
// `window in` takes only a window (or None), and refuses a deleted one with TypeError.
int windowList_contains(PyObject* self, PyObject* item) {
    if (item != Py_None && windowArgument(item) == nullptr) return -1;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(self); ++i)
        if (PyList_GET_ITEM(self, i) == item) return 1;
    return 0;
}

PySequenceMethods windowListSequence = [] {
    PySequenceMethods methods{};
    methods.sq_contains = windowList_contains;
    return methods;
}();

PyTypeObject WindowListType = [] {
    PyTypeObject type =
        newType({.name = "wx.WindowList", .size = sizeof(PyListObject), .subclassable = false});
    type.tp_base = &PyList_Type;
    type.tp_as_sequence = &windowListSequence;
    return type;
}();

PyObject* GetTopLevelWindows(PyObject*, PyObject*) {
    Ref list =
        Ref::steal(PyObject_CallObject(reinterpret_cast<PyObject*>(&WindowListType), nullptr));
    if (!list) return nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        Ref obj = objectOf(window);
        if (!obj || (obj.get() != Py_None && PyList_Append(list.get(), obj.get()) < 0))
            return nullptr;
    }
    return list.release();
}

PyMethodDef functions[] = {
    TOOLKIT_METHOD("Yield", Yield, "Yield(): pending events, then idle time once"),
    TOOLKIT_METHOD("SafeYield", SafeYield, "SafeYield(win=None, onlyIfNeeded=False)"),
    TOOLKIT_METHOD("CallAfter", CallAfter, "CallAfter(callable, *args, **kwargs)"),
    TOOLKIT_METHOD("CallLater", CallLater, "CallLater(milliseconds, callable, *args, **kwargs)"),
    TOOLKIT_METHOD(
        "MessageBox", MessageBox,
        "MessageBox(message, caption=u'Message', style=OK|CENTRE, parent=None, x=-1, y=-1)"),
    {"IsRunning", IsRunning, METH_NOARGS, "whether the application runs (not toolkit API)"},
    {"GetTopLevelWindows", GetTopLevelWindows, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

bool applicationReady() {
    if (appState != AppState::Running) {
        PyErr_SetString(NoAppError, appState == AppState::Finished
                                        ? "the toolkit has been shut down"
                                        : "The wx.App object must be created first!");
        return false;
    }
    return true;
}

bool readyApplication(PyObject* module) {
    return addTypes(module, {{"App", &AppType}, {"WindowList", &WindowListType}}) &&
           addFunctions(module, functions);
}

}  // namespace toolkit
