#include "common/super.h"

#include <cstring>

#include "common/call.h"
#include "common/fast_paths.h"

namespace common {

namespace {

// The dictionary the super object looks in for one entry of an MRO: a type's, a classic class's,
// or none for anything else.
PyObject* ownDictionary(PyObject* entry) {
    if (PyType_Check(entry)) return reinterpret_cast<PyTypeObject*>(entry)->tp_dict;
    if (PyClass_Check(entry)) return reinterpret_cast<PyClassObject*>(entry)->cl_dict;
    return nullptr;
}

// What the super object of `obj` (an instance) after `cls` finds for `name` in the classes of
// type(obj)'s MRO that follow `cls`, bound to `obj` as it binds it; empty with no exception when
// none of them has it. The MRO is held: a key's comparison may run code that replaces it.
Ref findAfter(PyObject* cls, PyObject* obj, PyObject* name) {
    PyTypeObject* start = Py_TYPE(obj);
    const Ref mro = Ref::borrow(start->tp_mro);
    if (!mro) return {};
    const Py_ssize_t count = PyTuple_GET_SIZE(mro.get());
    Py_ssize_t i = 0;
    while (i < count && PyTuple_GET_ITEM(mro.get(), i) != cls) ++i;
    for (++i; i < count; ++i) {
        // Held: a name of a str subclass compares by its own `__eq__`, which may replace a
        // classic class's `__dict__`.
        const Ref dict = Ref::borrow(ownDictionary(PyTuple_GET_ITEM(mro.get(), i)));
        if (!dict) continue;
        Ref found = Ref::borrow(PyDict_GetItem(dict.get(), name));
        if (!found) continue;
        descrgetfunc bind = Py_TYPE(found.get())->tp_descr_get;
        if (bind == nullptr) return found;
        return Ref::steal(bind(found.get(), obj, reinterpret_cast<PyObject*>(start)));
    }
    return {};
}

bool isClassName(PyObject* name) {
    return PyString_GET_SIZE(name) == 9 && std::strcmp(PyString_AS_STRING(name), "__class__") == 0;
}

}  // namespace

Ref superAttr(PyObject* super, PyObject* cls, PyObject* obj, PyObject* name) {
    if (super == nullptr || cls == nullptr || obj == nullptr || name == nullptr) return {};
    // Fast path, the super object's own case: an instance of `cls` that is neither None (which
    // makes an unbound super object) nor itself a class (a class would be its own starting
    // type), and a name other than `__class__`, which the super object answers for itself.
    const bool own =
        kInterpreterFastPaths && super == reinterpret_cast<PyObject*>(&PySuper_Type) &&
        PyType_Check(cls) && obj != Py_None && !PyType_Check(obj) && PyString_Check(name) &&
        PyType_IsSubtype(Py_TYPE(obj), reinterpret_cast<PyTypeObject*>(cls)) && !isClassName(name);
    if (own) {
        Ref found = findAfter(cls, obj, name);
        if (found || PyErr_Occurred()) return found;
    }
    // Anything else, and a name that none of the following classes has (the super object's own
    // attributes, or its AttributeError), through the super object itself.
    Ref made = call(super, {cls, obj});
    if (!made) return {};
    return Ref::steal(PyObject_GetAttr(made.get(), name));
}

}  // namespace common
