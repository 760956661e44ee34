// Events: the binders EVT_BUTTON and EVT_CLOSE, Bind of Python handlers, and the event object a
// handler receives.
#include "toolkit/events.h"

#include "common/call.h"
#include "toolkit/convert.h"
#include "toolkit/errors.h"
#include "toolkit/guard.h"
#include "toolkit/methods.h"
#include "toolkit/module.h"
#include "toolkit/window.h"

namespace toolkit {

// The toolkit has nobody to hand a handler's exception to: it is printed through
// sys.excepthook (where tests look for it), without keeping the traceback in sys.last_*.
void reportHandlerError() {
    if (PyErr_Occurred()) PyErr_PrintEx(0);
}

void callFromToolkit(PyObject* callable, PyObject* args, PyObject* kwargs) {
    reportHandlerError();  // a toolkit assertion since the last call, not this call's
    Ref result = Ref::steal(PyObject_Call(callable, args, kwargs));
    if (!result) reportHandlerError();
}

namespace {

// ---------------------------------------------------------------------------------------------
// Event: the toolkit's own while its handler runs. Kept past it, a copy of its values, without
// the window it came from (which may go first): the classic binding raises nothing there either
// (it reads memory freed by then).

wxEvent* liveEvent(PyObject* self) {
    wxEvent* event = reinterpret_cast<EventObject*>(self)->event;
    if (event == nullptr) PyErr_SetString(DeadObjectError, "the event is no longer being handled");
    return event;
}

PyObject* Skip(PyObject* self, PyObject* args, PyObject* kwargs) {
    int flag = optionalFlag(args, kwargs, "skip", true);
    wxEvent* event = flag < 0 ? nullptr : liveEvent(self);
    if (event == nullptr) return nullptr;
    event->Skip(flag != 0);
    return common::none().release();
}

Ref doGetSkipped(wxEvent* event) {
    return common::boolean(event->GetSkipped());
}
Ref doGetId(wxEvent* event) {
    return Ref::steal(PyInt_FromLong(event->GetId()));
}
Ref doGetEventType(wxEvent* event) {
    return Ref::steal(PyInt_FromLong(event->GetEventType()));
}
Ref doGetEventObject(wxEvent* event) {
    return objectOf(dynamic_cast<wxWindow*>(event->GetEventObject()));
}
Ref doIsCommandEvent(wxEvent* event) {
    return common::boolean(event->IsCommandEvent());
}

wxCloseEvent* liveClose(PyObject* self) {
    wxEvent* event = liveEvent(self);
    auto* close = dynamic_cast<wxCloseEvent*>(event);
    if (event != nullptr && close == nullptr) PyErr_SetString(PyExc_TypeError, "not a close event");
    return close;
}
Ref doCanVeto(wxCloseEvent* event) {
    return common::boolean(event->CanVeto());
}
Ref doGetVeto(wxCloseEvent* event) {
    return common::boolean(event->GetVeto());
}

PyObject* Veto(PyObject* self, PyObject* args, PyObject* kwargs) {
    int flag = optionalFlag(args, kwargs, "veto", true);
    wxCloseEvent* event = flag < 0 ? nullptr : liveClose(self);
    if (event == nullptr) return nullptr;
    if (!event->CanVeto()) {
        PyErr_SetString(AssertionError, "this close event cannot be vetoed");
        return nullptr;
    }
    event->Veto(flag != 0);
    return common::none().release();
}

PyMethodDef eventMethods[] = {
    TOOLKIT_METHOD("Skip", Skip, "Skip(skip=True): let the next handler run too"),
    TOOLKIT_METHOD("GetSkipped", (noArguments<doGetSkipped, liveEvent>), nullptr),
    TOOLKIT_METHOD("GetId", (noArguments<doGetId, liveEvent>), nullptr),
    TOOLKIT_METHOD("GetEventType", (noArguments<doGetEventType, liveEvent>), nullptr),
    TOOLKIT_METHOD("GetEventObject", (noArguments<doGetEventObject, liveEvent>), nullptr),
    TOOLKIT_METHOD("IsCommandEvent", (noArguments<doIsCommandEvent, liveEvent>), nullptr),
    TOOLKIT_METHOD("CanVeto", (noArguments<doCanVeto, liveClose>), nullptr),
    TOOLKIT_METHOD("GetVeto", (noArguments<doGetVeto, liveClose>), nullptr),
    TOOLKIT_METHOD("Veto", Veto, "Veto(veto=True)"),
    {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// PyEventBinder: what Bind takes; `typeId` is the toolkit's event type.

PyObject* binder_repr(PyObject* self) {
    return PyString_FromFormat("wx.%s", reinterpret_cast<BinderObject*>(self)->name);
}

PyObject* binder_type(PyObject* self, void*) {
    return PyInt_FromLong(reinterpret_cast<BinderObject*>(self)->type);
}

PyGetSetDef binderGetSet[] = {{const_cast<char*>("typeId"), binder_type, nullptr, nullptr, nullptr},
                              {nullptr, nullptr, nullptr, nullptr, nullptr}};

// A Python handler as the toolkit's functor: the event goes to it in an event object that
// lives as long as the call; the event counts as handled unless the handler skips it.
struct PythonHandler {
    Ref callable;

    void operator()(wxEvent& event) const {
        reportHandlerError();  // a toolkit assertion since the last call, not this handler's
        Ref obj = Ref::steal(PyType_GenericAlloc(&EventType, 0));
        if (!obj) {
            reportHandlerError();
            return;
        }
        reinterpret_cast<EventObject*>(obj.get())->event = &event;
        // Our own reference: a handler that destroys the window it is bound to deletes this
        // functor, and with it `callable`, while the call still runs.
        Ref handler = callable;
        // failure-rule: whatever the call did, the event object lets go of the event first.
        Ref result = common::call(handler.get(), {obj.get()});
        auto* kept = reinterpret_cast<EventObject*>(obj.get());
        kept->event = nullptr;
        if (Py_REFCNT(obj.get()) > 1) {
            kept->event = event.Clone();
            kept->event->SetEventObject(nullptr);
            kept->copy = true;
        }
        if (!result) reportHandlerError();
    }
};

void event_dealloc(PyObject* self) {
    auto* obj = reinterpret_cast<EventObject*>(self);
    if (obj->copy) delete obj->event;
    Py_TYPE(self)->tp_free(self);
}

}  // namespace

PyTypeObject EventType = [] {
    PyTypeObject type = newType({.name = "wx.Event",
                                 .size = sizeof(EventObject),
                                 .methods = eventMethods,
                                 .subclassable = false});
    type.tp_dealloc = event_dealloc;
    return type;
}();

PyTypeObject BinderType = [] {
    PyTypeObject type =
        newType({.name = "wx.PyEventBinder", .size = sizeof(BinderObject), .subclassable = false});
    type.tp_repr = binder_repr;
    type.tp_getset = binderGetSet;
    return type;
}();

Ref newBinder(int type, const char* name) {
    Ref obj = Ref::steal(PyType_GenericAlloc(&BinderType, 0));
    if (obj) {
        reinterpret_cast<BinderObject*>(obj.get())->type = type;
        reinterpret_cast<BinderObject*>(obj.get())->name = name;
    }
    return obj;
}

// window.Bind(event, handler, source=None, id=-1, id2=-1)
Ref bindHandler(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"event", "handler", "source", "id", "id2", nullptr};
    PyObject* binder = nullptr;
    PyObject* handler = nullptr;
    PyObject* source = Py_None;
    int id = wxID_ANY;
    int id2 = wxID_ANY;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!O|Oii:Bind", const_cast<char**>(names),
                                     &BinderType, &binder, &handler, &source, &id, &id2))
        return Ref();
    if (!PyCallable_Check(handler)) {
        PyErr_Format(PyExc_TypeError, "the handler is not callable: %.200s",
                     Py_TYPE(handler)->tp_name);
        return Ref();
    }
    wxWindow* window = liveWindow(self);
    if (window == nullptr) return Ref();
    if (source != Py_None) {
        wxWindow* from = windowArgument(source);
        if (from == nullptr) return Ref();
        id = from->GetId();
    }
    window->Bind(wxEventTypeTag<wxEvent>(reinterpret_cast<BinderObject*>(binder)->type),
                 PythonHandler{Ref::borrow(handler)}, id, id2);
    return common::none();
}

bool readyEventTypes(PyObject* module) {
    if (!addTypes(module, {{"Event", &EventType}, {"PyEventBinder", &BinderType}})) return false;
    Ref button = newBinder(wxEVT_BUTTON, "EVT_BUTTON");
    if (!button || PyModule_AddObject(module, "EVT_BUTTON", button.release()) != 0) return false;
    Ref close = newBinder(wxEVT_CLOSE_WINDOW, "EVT_CLOSE");
    if (!close || PyModule_AddObject(module, "EVT_CLOSE", close.release()) != 0) return false;
    return PyModule_AddIntConstant(module, "wxEVT_COMMAND_BUTTON_CLICKED", wxEVT_BUTTON) == 0 &&
           PyModule_AddIntConstant(module, "wxEVT_CLOSE_WINDOW", wxEVT_CLOSE_WINDOW) == 0;
}

}  // namespace toolkit
