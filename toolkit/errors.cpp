// The binding's exception classes.
#include "toolkit/errors.h"

#include <cstring>

#include "common/ref.h"

namespace toolkit {

PyObject* DeadObjectError = nullptr;
PyObject* AssertionError = nullptr;
PyObject* NoAppError = nullptr;

namespace {

// The exception class `wx.<name>`, kept in `error` and added to the module as `<name>`; false
// with the exception set.
bool readyError(PyObject* module, PyObject*& error, const char* dotted, PyObject* base) {
    const char* name = std::strchr(dotted, '.') + 1;
    error = PyErr_NewException(const_cast<char*>(dotted), base, nullptr);
    return error != nullptr &&
           PyModule_AddObject(module, name, common::Ref::borrow(error).release()) == 0;
}

}  // namespace

bool readyErrors(PyObject* module) {
    // As in the toolkit's classic binding: a dead window's attribute is an AttributeError.
    return readyError(module, DeadObjectError, "wx.PyDeadObjectError", PyExc_AttributeError) &&
           readyError(module, AssertionError, "wx.PyAssertionError", PyExc_AssertionError) &&
           readyError(module, NoAppError, "wx.PyNoAppError", PyExc_RuntimeError);
}

}  // namespace toolkit
