#include "common/class_builder.h"

#include "common/call.h"
#include "common/constants.h"
#include "common/globals.h"
#include "common/text.h"

namespace common {

namespace {

const Name propertyName{"property"};
const Name moduleKey{"__module__"};
const Name qualnameKey{"__qualname__"};
const Name docKey{"__doc__"};

}  // namespace

Ref classNamespace(const ClassHeader& header) {
    Ref ns = Ref::steal(PyDict_New());
    if (!ns) return {};
    Ref module = bytes(header.module);
    if (!module || !store(ns.get(), moduleKey, module.get())) return {};
    Ref qualname = bytes(header.qualname);
    if (!qualname || !store(ns.get(), qualnameKey, qualname.get())) return {};
    if (header.doc != nullptr) {
        Ref doc = bytes(header.doc);
        if (!doc || !store(ns.get(), docKey, doc.get())) return {};
    }
    return ns;
}

// The function keeps the addresses of `*method.function` and `data`, so both must outlive it; the
// header's strings are copied.
bool defineMethod(PyObject* ns, PyObject* globals, const ClassHeader& header,
                  const MethodSpec& method, const void* data) {
    Ref property;
    if (method.property && !(property = loadName(ns, globals, propertyName))) return false;
    Ref function = newFunction(
        *method.function,
        {.module = header.module, .qualname = method.function->name, .outer = header.qualname},
        globals, data);
    // If making the function failed, `call` sees the null argument and returns empty, so the check
    // below covers both failures.
    if (method.property) function = call(property.get(), {function.get()});
    // Interned, as the names a class statement stores are.
    return function && store(ns, method.function->name, function.get());
}

Ref metaclassFor(PyObject* bases, PyObject* ns) {
    // An explicit entry wins outright, with no conflict check against the bases.
    if (PyObject* explicitMeta = PyDict_GetItemString(ns, "__metaclass__"))
        return Ref::borrow(explicitMeta);
    // As the interpreter's type_new settles it: classic classes take no part; each other base's
    // type must be a subclass of the winner or the winner of it.
    PyTypeObject* winner = nullptr;
    const Py_ssize_t count = PyTuple_GET_SIZE(bases);
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyTypeObject* meta = Py_TYPE(PyTuple_GET_ITEM(bases, i));
        if (meta == &PyClass_Type) continue;
        // With M derived from type, metaclasses (type, M) move the winner to M, and (M, type) keep
        // M through the next check; two unrelated ones reach the error.
        if (winner == nullptr || PyType_IsSubtype(meta, winner)) {
            winner = meta;
            continue;
        }
        if (PyType_IsSubtype(winner, meta)) continue;
        PyErr_SetString(PyExc_TypeError,
                        "metaclass conflict: the metaclass of a derived class must be a "
                        "(non-strict) subclass of the metaclasses of all its bases");
        return {};
    }
    // No winner means no bases, which gives type, or only classic ones, which give the classic
    // class type.
    if (winner == nullptr) winner = count > 0 ? &PyClass_Type : &PyType_Type;
    return Ref::borrow(reinterpret_cast<PyObject*>(winner));
}

Ref basesByName(PyObject* globals, std::span<const char* const> names) {
    Ref tuple = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    if (!tuple) return {};
    Py_ssize_t i = 0;
    for (const char* name : names) {
        Ref base = loadName(nullptr, globals, name);
        if (!base) return {};
        // The tuple takes over the released reference, and frees those already placed if a later
        // lookup fails.
        PyTuple_SET_ITEM(tuple.get(), i++, base.release());
    }
    return tuple;
}

namespace {

// The class statement's help for a TypeError of the metaclass call (a base that is no class, a
// metaclass conflict): a message that is still a plain text, as an error set from C leaves it,
// is put under "Error when calling the metaclass bases", as build_class puts it. An exception
// already made is left as it is.
void explainMetaclassError() {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) return;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    if (value != nullptr && PyString_Check(value)) {
        if (PyObject* message = PyString_FromFormat(
                "Error when calling the metaclass bases\n    %s", PyString_AS_STRING(value)))
            Py_SETREF(value, message);
    }
    PyErr_Restore(type, value, traceback);
}

Ref callMetaclass(const char* name, PyObject* bases, PyObject* ns) {
    // Settling the metaclass is the metaclass's own first step in the interpreter, inside the
    // call: a conflict raises from there.
    Ref meta = metaclassFor(bases, ns);
    if (!meta) return {};
    // The class statement passes its name as a constant of the code, interned like every name.
    Ref className = internedName(name);
    if (!className) return {};
    return Ref::steal(
        PyObject_CallFunctionObjArgs(meta.get(), className.get(), bases, ns, nullptr));
}

}  // namespace

Ref makeClass(const char* name, PyObject* bases, PyObject* ns) {
    Ref cls = callMetaclass(name, bases, ns);
    if (!cls) explainMetaclassError();
    return cls;
}

}  // namespace common
