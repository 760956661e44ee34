// Functions written in C++ that behave as the interpreter's own functions do.
//
// Read from an instance they bind to it, read from a class they give an unbound method, as a
// Python 2 `def` does. They report `__name__`, `__qualname__`, `__module__`, `__doc__` (None) and
// `__defaults__`, take part in garbage collection, and bind their arguments by the rules of a
// `def` with the same parameters (positional or keyword, defaults, `**kwargs`), raising the
// interpreter's own TypeError messages before the body runs.
#pragma once

#include <array>
#include <cstddef>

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

    // The first `N` values, for a body that names its parameters at once:
    // `const auto [self, event] = frame.values<2>();`
    template <std::size_t N>
    std::array<PyObject*, N> values() const {
        std::array<PyObject*, N> named;
        for (std::size_t i = 0; i < N; ++i) named[i] = arg[i];
        return named;
    }
};

// Returns the result, or an empty Ref with the exception set.
using NativeBody = Ref (*)(const CallFrame& frame);

// One parameter of a function and, for the last ones, the default a call may leave it to.
// `makeDefault` is run once, when the function is made, as a `def` evaluates its defaults: what
// it makes (a dictionary, say) is shared by every call.
struct Parameter {
    const char* name = nullptr;
    Ref (*makeDefault)() = nullptr;
};

// A function's fixed part: its bare name, its parameters in order (those with a default last)
// and whether `**kwargs` follows them, and its body. Kept in static storage by the module that
// defines it.
struct FunctionSpec {
    const char* name;
    Parameter parameters[kMaxParameters];
    bool keywords = false;  // takes **kwargs
    NativeBody body = nullptr;
};

// How many parameters a function takes: its table ends at the first unnamed entry.
constexpr int parameterCount(const FunctionSpec& spec) {
    int count = 0;
    while (count < kMaxParameters && spec.parameters[count].name != nullptr) ++count;
    return count;
}

// Defaults that a `def` would write: `None`, `u''`, `False`.
Ref noneDefault();
Ref emptyTextDefault();
Ref falseDefault();

struct FunctionNames {
    const char* module;           // `__module__`
    const char* qualname;         // `__qualname__`, or its last part under `outer`
    const char* outer = nullptr;  // the class a method is made in: `outer.qualname`
};

// function(*args) for a function of this type, as its call slot runs it (the same binding,
// messages and traceback entries) without the argument tuple when the plain binding takes it.
Ref callFunction(PyObject* function, PyObject* const* args, Py_ssize_t count);

// A new function object, its `__defaults__` made now from its parameter table. `globals` is the
// module's globals, kept alive by the function; `data` is handed to every call of the body.
Ref newFunction(const FunctionSpec& spec, const FunctionNames& names, PyObject* globals,
                const void* data = nullptr);

// The type of those objects, ready for use; null with the exception set if it cannot be readied.
PyTypeObject* functionType();

// The type object itself, readied or not: only `functionType()` readies it.
extern PyTypeObject functionTypeObject;

// Whether `obj` is one of those functions exactly. Before the type is readied there is none, and
// the answer is false without it.
inline bool isNativeFunction(PyObject* obj) {
    return Py_TYPE(obj) == &functionTypeObject;
}

}  // namespace common
