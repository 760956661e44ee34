// Looking names up as the interpreter's own code does, at the moment of each use.
#pragma once

#include "common/ref.h"
#include "common/text.h"

namespace common {

// The builtins' part of `loadGlobal`, once the name is not among the globals: a new reference,
// or null with the NameError set.
PyObject* loadBuiltin(PyObject* key, const char* text);

// PyDict_GetItem(dict, key) for an interned name, as the interpreter's own name lookup inlines
// it: the dictionary's lookup called with the name's hash, which an interned name always has.
// Borrowed, or null when missing; a lookup that fails counts as missing, as in PyDict_GetItem.
[[gnu::always_inline]] inline PyObject* lookupName(PyObject* dict, PyObject* key) {
    const long hash = reinterpret_cast<PyStringObject*>(key)->ob_shash;
    if (!PyDict_Check(dict) || hash == -1) return PyDict_GetItem(dict, key);
    auto* d = reinterpret_cast<PyDictObject*>(dict);
    if (PyDictEntry* entry = d->ma_lookup(d, key, hash)) return entry->me_value;
    PyErr_Clear();
    return nullptr;
}

// A name read inside a function: the module's globals, then the builtins
// (NameError "global name 'X' is not defined").
[[gnu::always_inline]] inline Ref loadGlobal(PyObject* globals, const Name& name) {
    PyObject* key = name.get();
    if (key == nullptr || globals == nullptr) return {};
    if (PyObject* value = lookupName(globals, key)) return Ref::borrow(value);
    return Ref::steal(loadBuiltin(key, name.text()));
}
// A name read inside a class body: the class namespace, the module's globals, then the
// builtins (NameError "name 'X' is not defined").
Ref loadName(PyObject* locals, PyObject* globals, const Name& name);
// The same for a name known only as a C string (module bodies, at import).
Ref loadName(PyObject* locals, PyObject* globals, const char* name);
// Binds a module global (or a class-namespace entry); false with the exception set on failure.
bool store(PyObject* namespaceDict, const Name& name, PyObject* value);
// The same under a name known only as a C string (module bodies, at import), interned as the
// interpreter interns the names it binds.
bool store(PyObject* namespaceDict, const char* name, PyObject* value);
// The builtins that code running now sees, borrowed.
PyObject* builtins();

}  // namespace common
