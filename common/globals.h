// Looking names up as the interpreter's own code does, at the moment of each use.
#pragma once

#include "common/ref.h"
#include "common/text.h"

namespace common {

// A name read inside a function: the module's globals, then the builtins
// (NameError "global name 'X' is not defined").
Ref loadGlobal(PyObject* globals, const Name& name);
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
