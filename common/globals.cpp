#include "common/globals.h"

#include "common/text.h"

namespace common {

namespace {

const Name kBuiltins{"__builtins__"};

// PyDict_GetItem, as the interpreter's own name lookups use it (a key whose comparison fails
// counts as missing there too).
Ref loadFrom(PyObject* locals, PyObject* globals, PyObject* key, const char* text,
             const char* message) {
    if (key == nullptr || globals == nullptr) return {};
    if (locals != nullptr) {
        if (PyObject* value = PyDict_GetItem(locals, key)) return Ref::borrow(value);
    }
    if (PyObject* value = PyDict_GetItem(globals, key)) return Ref::borrow(value);
    const Ref builtins = builtinsOf(globals);
    if (!builtins) return {};
    if (PyObject* value = PyDict_GetItem(builtins.get(), key)) return Ref::borrow(value);
    PyErr_Format(PyExc_NameError, message, text);
    return {};
}

}  // namespace

Ref builtinsOf(PyObject* globals) {
    PyObject* key = kBuiltins.get();
    if (key == nullptr) return {};
    // PyFrame_New's own steps: a lookup that fails counts as missing; anything but a dictionary
    // or a module counts as no builtins, and the frame gets a dictionary of its own.
    PyObject* found = lookupName(globals, key);
    if (found != nullptr && PyModule_Check(found)) found = PyModule_GetDict(found);
    if (found != nullptr && PyDict_Check(found)) return Ref::borrow(found);
    return Ref::steal(PyDict_New());
}

PyObject* loadBuiltin(PyObject* globals, PyObject* key, const char* text) {
    const Ref builtins = builtinsOf(globals);
    if (!builtins) return nullptr;
    bool failed;
    if (PyObject* value = findName(builtins.get(), key, failed))
        return Ref::borrow(value).release();
    if (failed) return nullptr;
    PyErr_Format(PyExc_NameError, "global name '%.200s' is not defined", text);
    return nullptr;
}

Ref loadName(PyObject* locals, PyObject* globals, const Name& name) {
    return loadFrom(locals, globals, name.get(), name.text(), "name '%.200s' is not defined");
}

Ref loadName(PyObject* locals, PyObject* globals, const char* name) {
    Ref key = internedName(name);
    // If interning fails, the null key makes `loadFrom` return empty before any lookup.
    return loadFrom(locals, globals, key.get(), name, "name '%.200s' is not defined");
}

bool store(PyObject* namespaceDict, const Name& name, PyObject* value) {
    PyObject* key = name.get();
    if (namespaceDict == nullptr || key == nullptr || value == nullptr) return false;
    // The dictionary adds its own references, so the caller still owns `value`.
    return PyDict_SetItem(namespaceDict, key, value) == 0;
}

bool store(PyObject* namespaceDict, const char* name, PyObject* value) {
    // A null `value` from a failed expression ends here, before the name is interned.
    if (namespaceDict == nullptr || value == nullptr) return false;
    Ref key = internedName(name);
    if (!key) return false;
    return PyDict_SetItem(namespaceDict, key.get(), value) == 0;
}

}  // namespace common
