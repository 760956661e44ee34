#include "common/super.h"

#include <cstring>

#include "common/call.h"

namespace common {

namespace {

// The attribute found along the method resolution order after `cls`, bound to `obj`; empty
// with no exception set when no class there has it (the super object then answers for itself).
Ref lookAfter(PyTypeObject* start, PyObject* cls, PyObject* obj, PyObject* key) {
    const Ref mro = Ref::borrow(start->tp_mro);
    if (!mro) return {};
    const Py_ssize_t count = PyTuple_GET_SIZE(mro.get());
    Py_ssize_t i = 0;
    while (i < count && PyTuple_GET_ITEM(mro.get(), i) != cls) ++i;
    for (++i; i < count; ++i) {
        PyObject* base = PyTuple_GET_ITEM(mro.get(), i);
        PyObject* dict = PyType_Check(base)    ? reinterpret_cast<PyTypeObject*>(base)->tp_dict
                         : PyClass_Check(base) ? reinterpret_cast<PyClassObject*>(base)->cl_dict
                                               : nullptr;
        if (dict == nullptr) continue;
        PyObject* found = PyDict_GetItem(dict, key);
        if (found == nullptr) continue;
        Ref attribute = Ref::borrow(found);
        descrgetfunc bind = Py_TYPE(found)->tp_descr_get;
        if (bind == nullptr) return attribute;
        return Ref::steal(bind(found, obj, reinterpret_cast<PyObject*>(start)));
    }
    return {};
}

}  // namespace

Ref superAttr(PyObject* super_, PyObject* cls, PyObject* obj, const Name& name) {
    PyObject* key = name.get();
    if (super_ == nullptr || cls == nullptr || obj == nullptr || key == nullptr) return {};
    // `__class__` of a super object is its own class: only the general path knows it.
    const bool plain = super_ == reinterpret_cast<PyObject*>(&PySuper_Type) && PyType_Check(cls) &&
                       !PyType_Check(obj) &&
                       PyType_IsSubtype(Py_TYPE(obj), reinterpret_cast<PyTypeObject*>(cls)) &&
                       std::strcmp(name.text(), "__class__") != 0;
    if (plain) {
        const Ref start = Ref::borrow(reinterpret_cast<PyObject*>(Py_TYPE(obj)));
        Ref attribute = lookAfter(Py_TYPE(obj), cls, obj, key);
        if (attribute || PyErr_Occurred()) return attribute;
    }
    Ref proxy = call(super_, {cls, obj});
    return getAttr(proxy.get(), name);
}

}  // namespace common
