// Making a class as a class statement does, with one difference the host can see: the most
// derived metaclass of the bases is called itself, rather than `type(bases[0])` handing over to
// it, so that the metaclass's own metaclass sees the call.
#pragma once

#include <span>

#include "common/function.h"
#include "common/globals.h"
#include "common/ref.h"

namespace common {

// What a class statement puts in the namespace before its body runs.
struct ClassHeader {
    const char* name;      // the class's own name
    const char* module;    // `__module__`
    const char* qualname;  // `__qualname__`
    const char* doc;       // `__doc__` (a byte string, as in a class statement), or nullptr
};

// A new class namespace holding `__module__`, `__qualname__` and, where there is one, `__doc__`.
Ref classNamespace(const ClassHeader& header);

// The metaclass to call: a `__metaclass__` entry of the namespace, else the most derived
// metaclass of the bases (TypeError for a conflict, worded as the interpreter words it).
Ref metaclassFor(PyObject* bases, PyObject* ns);

// Calls the metaclass with name, bases and namespace.
Ref makeClass(const char* name, PyObject* bases, PyObject* ns);

// A method of a class body: `def` of a native function, or `@property` over one.
struct MethodSpec {
    const FunctionSpec* function;
    bool property = false;  // a read-only property made with the builtin `property`
};

// Enters the method in the class namespace under its name. Its `__module__` is the class's and
// its `__qualname__` the class's followed by a point and its name; `data` is handed to every
// call of its body. `property` is looked up as a class body looks names up, before the function
// is made (as the decorator is evaluated first).
bool defineMethod(PyObject* ns, PyObject* globals, const ClassHeader& header,
                  const MethodSpec& method, const void* data = nullptr);

// The whole statement: namespace, body (a callable `bool(PyObject* ns)` that enters the class's
// attributes in declaration order and returns false with the exception set on failure), then
// the metaclass call. `bases` must already have been evaluated, as a class statement does first.
template <class Body>
Ref buildClass(const ClassHeader& header, PyObject* bases, Body&& body) {
    if (bases == nullptr) return {};
    Ref ns = classNamespace(header);
    if (!ns || !body(ns.get())) return {};
    return makeClass(header.name, bases, ns.get());
}

// The bases of a class statement at module level, read as module-level names in order when the
// statement starts.
Ref basesByName(PyObject* globals, std::span<const char* const> names);

// A class statement at module level: the bases by name, the class built, then bound as a
// module global under its name.
template <class Body>
bool classStatement(PyObject* globals, const ClassHeader& header,
                    std::span<const char* const> baseNames, Body&& body) {
    Ref bases = basesByName(globals, baseNames);
    Ref cls = buildClass(header, bases.get(), body);
    if (!cls) return false;
    return store(globals, header.name, cls.get());
}

}  // namespace common
