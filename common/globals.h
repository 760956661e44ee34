// Looking names up as the interpreter's own code does, at the moment of each use.
#pragma once

#include "common/constants.h"
#include "common/ref.h"

namespace common {

// The builtins' part of `loadGlobal`, once the name is not among the globals: a new reference,
// or null with the NameError (or the lookup's own exception) set.
PyObject* loadBuiltin(PyObject* globals, PyObject* key, const char* text);

// The entry for an interned name in a dictionary, as the interpreter's LOAD_GLOBAL looks it up:
// the dictionary's own lookup, called with the name's hash, which an interned name always has.
// Borrowed, or null when missing; null with `failed` set, and the exception standing, when a
// comparison in the lookup raised (a key of the dictionary's own with the same hash).
[[gnu::always_inline]] inline PyObject* findName(PyObject* dict, PyObject* key, bool& failed) {
    failed = false;
    const long hash = reinterpret_cast<PyStringObject*>(key)->ob_shash;
    if (!PyDict_Check(dict) || hash == -1) return PyDict_GetItem(dict, key);
    auto* d = reinterpret_cast<PyDictObject*>(dict);
    if (PyDictEntry* entry = d->ma_lookup(d, key, hash)) return entry->me_value;
    failed = true;
    return nullptr;
}

// PyDict_GetItem(dict, key) for an interned name, as the attribute lookup uses it: a lookup
// that fails counts as missing.
[[gnu::always_inline]] inline PyObject* lookupName(PyObject* dict, PyObject* key) {
    bool failed;
    PyObject* value = findName(dict, key, failed);
    if (failed) PyErr_Clear();
    return value;
}

// A name read inside a function: the module's globals, then the module's builtins (NameError
// "global name 'X' is not defined"). As in LOAD_GLOBAL, a lookup that raises stops there with
// its exception.
[[gnu::always_inline]] inline Ref loadGlobal(PyObject* globals, const Name& name) {
    PyObject* key = name.get();
    if (key == nullptr || globals == nullptr) return {};
    bool failed;
    if (PyObject* value = findName(globals, key, failed)) return Ref::borrow(value);
    if (failed) return {};
    return Ref::steal(loadBuiltin(globals, key, name.text()));
}
// A name read inside a class body: the class namespace, the module's globals, then the
// module's builtins (NameError "name 'X' is not defined").
Ref loadName(PyObject* locals, PyObject* globals, const Name& name);
// The same for a name known only as a C string (module bodies, at import).
Ref loadName(PyObject* locals, PyObject* globals, const char* name);
// Binds a module global (or a class-namespace entry); false with the exception set on failure.
bool store(PyObject* namespaceDict, const Name& name, PyObject* value);
// The same under a name known only as a C string (module bodies, at import), interned as the
// interpreter interns the names it binds.
bool store(PyObject* namespaceDict, const char* name, PyObject* value);
// The builtins that code of the module with these globals sees, as the interpreter finds them
// when it makes a frame of that code: the globals' `__builtins__`, a dictionary or a module's
// dictionary, or a new empty one where there is neither (no name is then a builtin). Not the
// builtins of the code running now: those are the caller's, which may be a sandbox's own. Held,
// as a frame holds its builtins: looking a name up in them may run a key's comparison, which may
// take them out of the globals.
Ref builtinsOf(PyObject* globals);

}  // namespace common
