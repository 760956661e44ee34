// Calling interpreter objects and reading or writing their attributes.
//
// Arguments are borrowed pointers. A null argument stands for a value whose making failed with
// the exception set: the call is then not made and the result is empty.
//
// The one rule for the failure paths of code written with these calls: nest a call in another
// only when its result feeds that one (`getAttr(getAttr(os, path), join)`, `call(f, {g(x)})`);
// otherwise write one statement per Python step, each followed by its `if (!x) return {};`, so
// that no step runs once an earlier one has failed.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>

#include "common/constants.h"
#include "common/ref.h"

namespace common {

// One keyword argument of a call: its interned name (null when the name could not be made,
// with the exception set) and its value. Laid out as the interpreter's own calls take keyword
// arguments, name then value, so that a call's list of them is the pairs the calls below take,
// in place: no copy of them sits on the stack of every call.
struct Kw {
    Kw(const Name& name, PyObject* value) noexcept : name(name.get()), value(value) {}
    PyObject* name;
    PyObject* value;
};
static_assert(sizeof(Kw) == 2 * sizeof(PyObject*) && offsetof(Kw, value) == sizeof(PyObject*));

// What a call is given: its positional values and its keyword arguments, in order. Code writes
// them as lists, `call(f, {a, b}, {{kId, id}})`; a caller that has them in arrays of its own
// (a count known only when it runs) passes those, both.
using Arguments = std::span<PyObject* const>;
using Keywords = std::span<const Kw>;
using ArgumentList = std::initializer_list<PyObject*>;
using KeywordList = std::initializer_list<Kw>;

// The keywords as (name, value, name, value, ...).
inline PyObject* const* keywordPairs(Keywords kwargs) noexcept {
    return kwargs.empty() ? nullptr : &kwargs.front().name;
}

// The calls below, once every argument is there: `invoke` calls `callable(self, *args,
// **kwargs)` (without `self` when it is null) with the keywords as name/value pairs, and
// `invokeMethod` calls `obj.<key>(*args, **kwargs)`. Each returns a new reference, or null with
// the exception set.
PyObject* invoke(PyObject* callable, PyObject* self, PyObject* const* args, Py_ssize_t count,
                 PyObject* const* pairs, Py_ssize_t keywords);
PyObject* invokeMethod(PyObject* obj, PyObject* key, PyObject* const* args, Py_ssize_t count,
                       Keywords kwargs);

// `obj.name` read for a call made later, once the arguments are evaluated, as Python evaluates
// `obj.name(args)`. Fast path: where the attribute lookup would bind a plain function found on
// the type to `obj`, the function and `obj` are kept as the bound method would keep them,
// without making it; any other attribute (every one, with the fast paths off) is kept as read.
// Empty when the lookup failed, with the exception set.
class Method {
  public:
    Method() noexcept = default;
    Method(Ref callable, Ref self) noexcept
        : callable_(std::move(callable)), self_(std::move(self)) {}

    explicit operator bool() const noexcept { return bool(callable_); }
    // The function (or the attribute read), and the instance that goes first, or null.
    PyObject* callable() const noexcept { return callable_.get(); }
    PyObject* self() const noexcept { return self_.get(); }

  private:
    Ref callable_;
    Ref self_;
};

// The out-of-line part of `getMethod`, once `obj` and `key` are there.
Method lookupMethod(PyObject* obj, PyObject* key);

[[gnu::always_inline]] inline bool anyMissing(Arguments args, Keywords kwargs) {
    for (PyObject* arg : args)
        if (arg == nullptr) return true;
    for (const Kw& kw : kwargs)
        if (kw.name == nullptr || kw.value == nullptr) return true;
    return false;
}

// callable(*args, **kwargs), keyword arguments in the order given. A Python function, or a
// bound method of one, is bound by the interpreter's own binding with the arguments in place, as
// its call from Python code binds them, so no argument tuple or keyword dictionary is built for
// it; anything else gets them, through its own call slot.
[[gnu::always_inline]] inline Ref call(PyObject* callable, Arguments args, Keywords kwargs) {
    if (callable == nullptr || anyMissing(args, kwargs)) return {};
    return Ref::steal(invoke(callable, nullptr, args.data(), static_cast<Py_ssize_t>(args.size()),
                             keywordPairs(kwargs), static_cast<Py_ssize_t>(kwargs.size())));
}
[[gnu::always_inline]] inline Ref call(PyObject* callable, ArgumentList args = {},
                                       KeywordList kwargs = {}) {
    return call(callable, Arguments(args.begin(), args.size()),
                Keywords(kwargs.begin(), kwargs.size()));
}
// method(*args, **kwargs), for a method read with `getMethod`.
[[gnu::always_inline]] inline Ref call(const Method& method, Arguments args, Keywords kwargs) {
    if (!method || anyMissing(args, kwargs)) return {};
    return Ref::steal(invoke(method.callable(), method.self(), args.data(),
                             static_cast<Py_ssize_t>(args.size()), keywordPairs(kwargs),
                             static_cast<Py_ssize_t>(kwargs.size())));
}
[[gnu::always_inline]] inline Ref call(const Method& method, ArgumentList args = {},
                                       KeywordList kwargs = {}) {
    return call(method, Arguments(args.begin(), args.size()),
                Keywords(kwargs.begin(), kwargs.size()));
}
// callable(**kwargs) with an existing dictionary (not copied: the callee gets its own).
Ref callWithKeywords(PyObject* callable, PyObject* kwargs);
// obj.name(*args, **kwargs); with a null argument the method is not looked up either. Fast
// path: where the attribute lookup would find a plain function on the type (and no instance
// attribute of that name hides it), the function is called with `obj` first, as the bound method
// would call it, without making the bound method; every other attribute is read and called.
[[gnu::always_inline]] inline Ref callMethod(PyObject* obj, const Name& name, Arguments args,
                                             Keywords kwargs) {
    // An argument that failed stops the statement before the method is even looked up.
    if (anyMissing(args, kwargs)) return {};
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    return Ref::steal(
        invokeMethod(obj, key, args.data(), static_cast<Py_ssize_t>(args.size()), kwargs));
}

[[gnu::always_inline]] inline Ref callMethod(PyObject* obj, const Name& name,
                                             ArgumentList args = {}, KeywordList kwargs = {}) {
    return callMethod(obj, name, Arguments(args.begin(), args.size()),
                      Keywords(kwargs.begin(), kwargs.size()));
}

// obj.name, read by PyObject_GetAttr.
[[gnu::always_inline]] inline Ref getAttr(PyObject* obj, const Name& name) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    return Ref::steal(PyObject_GetAttr(obj, key));
}
// obj.name, read to be called: see `Method`.
[[gnu::always_inline]] inline Method getMethod(PyObject* obj, const Name& name) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    return lookupMethod(obj, key);
}
// obj.name = value; false with the exception set on failure.
[[gnu::always_inline]] inline bool setAttr(PyObject* obj, const Name& name, PyObject* value) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr || value == nullptr) return false;
    return PyObject_SetAttr(obj, key, value) == 0;
}

// Truth value as the interpreter's `if` takes it: 1 true, 0 false, -1 exception set.
inline int truth(PyObject* obj) {
    return obj == nullptr ? -1 : PyObject_IsTrue(obj);
}
// The interpreter's `a == b` / `a != b`, then its truth value: 1, 0, or -1 with the exception set.
int compare(PyObject* a, PyObject* b, int op);

}  // namespace common
