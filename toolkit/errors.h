// The binding's exception classes, as the classic binding names them.
#pragma once

#include <Python.h>

namespace toolkit {

extern PyObject* DeadObjectError;  // wx.PyDeadObjectError: a dead window's attribute
extern PyObject* AssertionError;   // wx.PyAssertionError: a toolkit assertion
extern PyObject* NoAppError;       // wx.PyNoAppError: no application (yet, or any more)
bool readyErrors(PyObject* module);

}  // namespace toolkit
