// Events: the binders, Bind of Python handlers, the event object a handler receives, and calls
// from the toolkit's side.
#pragma once

#include <Python.h>

#include <wx/wx.h>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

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

extern PyTypeObject BinderType, EventType;
bool readyEventTypes(PyObject* module);
Ref newBinder(int type, const char* name);

// Runs `callable(*args, **kwargs)` from the toolkit's side (CallAfter, a timer); `kwargs` may be
// null. An exception is reported through sys.excepthook, as for a handler, and does not stop the
// toolkit.
void callFromToolkit(PyObject* callable, PyObject* args, PyObject* kwargs);
void reportHandlerError();
Ref bindHandler(PyObject* self, PyObject* args, PyObject* kwargs);

}  // namespace toolkit
