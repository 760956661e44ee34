// The binding's bodies behind the interpreter's slots: no C++ exception leaves them, a toolkit
// assertion raised during a call becomes the call's exception, and a body parses keyword
// arguments that code it runs cannot free.
#pragma once

#include <Python.h>

#include <new>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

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
        if (!copyKeywords(kwargs, keywords)) return nullptr;
        Ref result = Ref::steal(Body(self, args, keywords.get()));
        if (result && PyErr_Occurred()) return nullptr;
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
        if (!copyKeywords(kwargs, keywords)) return -1;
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
