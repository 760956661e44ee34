#include "common/call.h"

namespace common {

namespace {

bool anyMissing(std::initializer_list<PyObject*> args, std::initializer_list<Kw> kwargs) {
    for (PyObject* arg : args)
        if (arg == nullptr) return true;
    for (const Kw& kw : kwargs)
        if (kw.value == nullptr) return true;
    return false;
}

Ref tupleOf(std::initializer_list<PyObject*> args) {
    Ref tuple = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(args.size())));
    if (!tuple) return {};
    Py_ssize_t i = 0;
    for (PyObject* arg : args) {
        Py_INCREF(arg);
        PyTuple_SET_ITEM(tuple.get(), i++, arg);
    }
    return tuple;
}

Ref dictOf(std::initializer_list<Kw> kwargs) {
    if (kwargs.size() == 0) return {};
    Ref dict = Ref::steal(PyDict_New());
    if (!dict) return {};
    for (const Kw& kw : kwargs) {
        PyObject* key = kw.name.get();
        if (key == nullptr || PyDict_SetItem(dict.get(), key, kw.value) < 0) return {};
    }
    return dict;
}

}  // namespace

Ref call(PyObject* callable, std::initializer_list<PyObject*> args,
         std::initializer_list<Kw> kwargs) {
    if (callable == nullptr || anyMissing(args, kwargs)) return {};
    Ref tuple = tupleOf(args);
    if (!tuple) return {};
    Ref dict;
    if (kwargs.size() != 0) {
        dict = dictOf(kwargs);
        if (!dict) return {};
    }
    return Ref::steal(PyObject_Call(callable, tuple.get(), dict.get()));
}

Ref callWithKeywords(PyObject* callable, PyObject* kwargs) {
    if (callable == nullptr || kwargs == nullptr) return {};
    Ref tuple = Ref::steal(PyTuple_New(0));
    if (!tuple) return {};
    return Ref::steal(PyObject_Call(callable, tuple.get(), kwargs));
}

Ref callMethod(PyObject* obj, const Name& name, std::initializer_list<PyObject*> args,
               std::initializer_list<Kw> kwargs) {
    // An argument that failed stops the statement before the method is even looked up.
    if (anyMissing(args, kwargs)) return {};
    Ref method = getAttr(obj, name);
    return call(method.get(), args, kwargs);
}

Ref getAttr(PyObject* obj, const Name& name) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    return Ref::steal(PyObject_GetAttr(obj, key));
}

bool setAttr(PyObject* obj, const Name& name, PyObject* value) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr || value == nullptr) return false;
    return PyObject_SetAttr(obj, key, value) == 0;
}

int compare(PyObject* a, PyObject* b, int op) {
    if (a == nullptr || b == nullptr) return -1;
    // The comparison's result object, then its truth: the interpreter's `if a == b` does both,
    // and either may raise.
    Ref result = Ref::steal(PyObject_RichCompare(a, b, op));
    return truth(result.get());
}

}  // namespace common
