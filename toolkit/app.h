// The application: whether the toolkit runs, and the module's App and functions.
#pragma once

#include <Python.h>

namespace toolkit {

// True once the application started; else false with PyNoAppError set.
bool applicationReady();
bool readyApplication(PyObject* module);

}  // namespace toolkit
