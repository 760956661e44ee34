// How the binding's types and functions are made and put into the module.
#pragma once

#include <Python.h>

#include <initializer_list>
#include <utility>

namespace toolkit {

// The start of each of the binding's types; the caller fills in the slots of its own.
struct TypeStart {
    const char* name;
    Py_ssize_t size;
    PyMethodDef* methods = nullptr;
    bool subclassable = true;  // from Python
};
inline PyTypeObject newType(const TypeStart& start) {
    PyTypeObject type{PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = start.name;
    type.tp_basicsize = start.size;
    type.tp_flags = Py_TPFLAGS_DEFAULT | (start.subclassable ? Py_TPFLAGS_BASETYPE : 0);
    type.tp_methods = start.methods;
    return type;
}

// Adds types and functions to the module; false with the exception set.
bool addTypes(PyObject* module, std::initializer_list<std::pair<const char*, PyTypeObject*>> types);
bool addFunctions(PyObject* module, PyMethodDef* functions);

}  // namespace toolkit
