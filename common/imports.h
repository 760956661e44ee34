// The module body's import statements, with Python 2's rules: each goes through the builtins'
// `__import__` with the importing module's globals and the default level, so a module of the
// same name inside the importing module's package is tried before a top-level one.
#pragma once

#include <initializer_list>
#include <span>

#include "common/ref.h"

namespace common {

// `import dotted` (binds the top-level package under its name), or with `bindAs`,
// `import dotted as bindAs` (binds the last component).
bool importModule(PyObject* globals, const char* dotted, const char* bindAs = nullptr);

// `from dotted import a, b, ...`: each name is read as an attribute of the imported module and
// bound under the same name, in order; a missing one raises ImportError "cannot import name X".
bool importFrom(PyObject* globals, const char* dotted, std::span<const char* const> names);

// One import statement of a module body: `import module`, `import module as bindAs`, or, with
// names, `from module import names...`.
struct Import {
    const char* module;
    std::initializer_list<const char*> names = {};
    const char* bindAs = nullptr;
};

// A module body's import statements, in order; false with the exception set at the first that
// fails, the later ones not run.
bool importAll(PyObject* globals, std::initializer_list<Import> imports);

}  // namespace common
