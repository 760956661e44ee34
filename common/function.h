// Functions written in C++ that behave as the interpreter's own functions do.
//
// Read from an instance they bind to it, read from a class they give an unbound method, as a
// Python 2 `def` does. They report `__name__`, `__qualname__`, `__module__`, `__doc__` (None) and
// `__defaults__`, take part in garbage collection, and bind their arguments by the rules of a
// `def` with the same parameters (positional or keyword, defaults, `**kwargs`), raising the
// interpreter's own TypeError messages before the body runs.
#pragma once

#include <array>

#include "common/ref.h"

namespace common {

inline constexpr int kMaxParameters = 8;

// What a body receives: one bound value per parameter (never null), the fresh `**kwargs`
// dictionary (null when the function has none), the module's globals and the data attached to
// the function when it was made.
struct CallFrame {
    PyObject* const* arg;
    PyObject* kwargs;
    PyObject* globals;
    const void* data;
};

// Returns the result, or an empty Ref with the exception set.
using NativeBody = Ref (*)(const CallFrame& frame);

// A function's fixed part: its bare name, its parameters in order and whether `**kwargs`
// follows them, and its body. Kept in static storage by the module that defines it.
struct FunctionSpec {
    const char* name;
    std::array<const char*, kMaxParameters> parameters;
    bool keywords;  // takes **kwargs
    NativeBody body;
};

struct FunctionNames {
    const char* module;    // `__module__`
    const char* qualname;  // `__qualname__`
};

// A new function object. `defaults` (a tuple for the last parameters, or null for none) is
// borrowed; `globals` is the module's globals, kept alive by the function; `data` is handed to
// every call of the body.
Ref newFunction(const FunctionSpec& spec, const FunctionNames& names, PyObject* globals,
                PyObject* defaults = nullptr, const void* data = nullptr);

// The type of those objects, ready for use; null with the exception set if it cannot be readied.
PyTypeObject* functionType();

}  // namespace common
