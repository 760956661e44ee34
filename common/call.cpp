#include "common/call.h"

#include <code.h>

#include "common/fast_paths.h"
#include "common/function.h"
#include "common/globals.h"

namespace common {

namespace {

// Calls with more positional values than this (the instance included) go through a tuple. Kept
// small: the array sits on the stack of every call, deep recursions included.
constexpr Py_ssize_t kMaxArguments = 8;

// Every step below takes a call's arguments as the interpreter's own calls pass them: an
// instance to put first (or null), the positional values, then the keyword names and values in
// pairs. Everything is borrowed from the caller, who holds it for the length of the call. Each
// returns a new reference, or null with the exception set, as the C API does, and is kept out of
// line, so that `invoke` stays a few tests that end in a jump to one of them.

const Name kInit{"__init__"};

// The positional values as a tuple, with the instance first where there is one.
Ref argumentTuple(PyObject* self, PyObject* const* args, Py_ssize_t count) {
    const Py_ssize_t first = self != nullptr ? 1 : 0;
    Ref tuple = Ref::steal(PyTuple_New(first + count));
    if (!tuple) return {};
    if (self != nullptr) PyTuple_SET_ITEM(tuple.get(), 0, Ref::borrow(self).release());
    for (Py_ssize_t i = 0; i < count; ++i)
        PyTuple_SET_ITEM(tuple.get(), first + i, Ref::borrow(args[i]).release());
    return tuple;
}

// The keywords as a dictionary, in their order: `made` stays empty, and true, when there are
// none; false with the exception set when it cannot be made.
bool keywordDictionary(PyObject* const* pairs, Py_ssize_t keywords, Ref& made) {
    if (keywords == 0) return true;
    made = Ref::steal(PyDict_New());
    if (!made) return false;
    for (Py_ssize_t i = 0; i < keywords; ++i)
        if (PyDict_SetItem(made.get(), pairs[2 * i], pairs[2 * i + 1]) < 0) return false;
    return true;
}

// The plain call, and the only one with the fast paths off: the positional values in a tuple and
// the keywords in a dictionary, in their order, as the interpreter's own call from Python code
// gathers them for a callee that is not a def. A def, or one of our functions (each stands for
// one), is then called through its own call slot: the interpreter's call of a def written out
// in Python code counts only the def's frame against the recursion limit, where PyObject_Call
// would count the call as well. Anything else goes through PyObject_Call, counted there.
[[gnu::noinline]] PyObject* callSlot(PyObject* callable, PyObject* self, PyObject* const* args,
                                     Py_ssize_t count, PyObject* const* pairs,
                                     Py_ssize_t keywords) {
    Ref tuple = argumentTuple(self, args, count);
    if (!tuple) return nullptr;
    Ref dict;
    if (!keywordDictionary(pairs, keywords, dict)) return nullptr;
    if (PyFunction_Check(callable) || isNativeFunction(callable))
        return Py_TYPE(callable)->tp_call(callable, tuple.get(), dict.get());
    return PyObject_Call(callable, tuple.get(), dict.get());
}

// The positional values with the instance first, where there is one, in `positional`; false
// (and nothing written) when they do not fit. With neither, `positional` may be null.
bool withSelf(PyObject* self, PyObject* const* args, Py_ssize_t& count, PyObject** stack,
              PyObject* const*& positional) {
    positional = args;
    if (self == nullptr) return true;
    if (count >= kMaxArguments) return false;
    stack[0] = self;
    for (Py_ssize_t i = 0; i < count; ++i) stack[i + 1] = args[i];
    ++count;
    positional = stack;
    return true;
}

// A def called with keywords: bound by the interpreter's own binding, PyEval_EvalCodeEx, which
// its call of a def written out in Python code calls with the keywords in the call's order.
// That order decides which of two wrong keywords the message names; the dictionary that
// PyObject_Call would pass gives its own. Fast path: a call by position is made the same way,
// without the argument tuple.
[[gnu::noinline]] PyObject* bindPython(PyObject* function, PyObject* self, PyObject* const* args,
                                       Py_ssize_t count, PyObject* const* pairs,
                                       Py_ssize_t keywords) {
    PyObject* stack[kMaxArguments];
    Py_ssize_t total = count;
    PyObject* const* positional;
    if (!withSelf(self, args, total, stack, positional))
        return callSlot(function, self, args, count, pairs, keywords);
    // Held: binding a keyword may run a key's `__eq__`, which may replace `__defaults__`.
    const Ref defaults = Ref::borrow(PyFunction_GET_DEFAULTS(function));
    PyObject** firstDefault = defaults ? &PyTuple_GET_ITEM(defaults.get(), 0) : nullptr;
    const int defaultCount = defaults ? static_cast<int>(PyTuple_GET_SIZE(defaults.get())) : 0;
    return PyEval_EvalCodeEx(reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(function)),
                             PyFunction_GET_GLOBALS(function), nullptr,
                             const_cast<PyObject**>(positional), static_cast<int>(total),
                             const_cast<PyObject**>(pairs), static_cast<int>(keywords),
                             firstDefault, defaultCount, PyFunction_GET_CLOSURE(function));
}

// --- Fast paths ------------------------------------------------------------------------------
// Each of the steps below stands for a call that `callSlot` would make, doing what the
// interpreter would do inside it (see common/fast_paths.h).

// One of our functions, called by position: its arguments handed to its binding in place, without
// the tuple that its call slot takes.
[[gnu::noinline]] PyObject* callNative(PyObject* function, PyObject* self, PyObject* const* args,
                                       Py_ssize_t count) {
    PyObject* stack[kMaxArguments];
    Py_ssize_t total = count;
    PyObject* const* positional;
    if (!withSelf(self, args, total, stack, positional))
        return callSlot(function, self, args, count, nullptr, 0);
    return callFunction(function, positional, total).release();
}

// Whether binding these keywords from pairs fills a Python function's frame as binding them
// from a dictionary, in its order, would: each names a parameter left to it by `count`
// positional values, once, so that none is left over for `**kwargs` and no binding error can
// depend on the order.
bool keywordsNameParameters(PyObject* function, Py_ssize_t count, PyObject* const* pairs,
                            Py_ssize_t keywords) {
    if (keywords == 0) return true;
    const auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(function));
    const Py_ssize_t named = code->co_argcount;
    if (named > 64 || !PyTuple_Check(code->co_varnames)) return false;
    PyObject* const* names = &PyTuple_GET_ITEM(code->co_varnames, 0);
    unsigned long long filled = 0;
    for (Py_ssize_t i = 0; i < keywords; ++i) {
        Py_ssize_t j = count;
        while (j < named && names[j] != pairs[2 * i]) ++j;
        if (j >= named || (filled >> j & 1) != 0) return false;
        filled |= 1ull << j;
    }
    return true;
}

// `invoke`, counted against the recursion limit as the two nested PyObject_Call calls that it
// stands for count it: a method's call, then its function's.
PyObject* invokeTwoDeep(PyObject* callable, PyObject* self, PyObject* const* args, Py_ssize_t count,
                        PyObject* const* pairs, Py_ssize_t keywords) {
    if (Py_EnterRecursiveCall(" while calling a Python object")) return nullptr;
    PyObject* result = nullptr;
    if (!Py_EnterRecursiveCall(" while calling a Python object")) {
        result = invoke(callable, self, args, count, pairs, keywords);
        Py_LeaveRecursiveCall();
    }
    Py_LeaveRecursiveCall();
    return result;
}

// The `__init__` that slot_tp_init would call on an instance of `type`, where it is a Python
// function whose binding of these keywords runs as from a dictionary; null for anything else.
PyObject* plainInit(PyTypeObject* type, Py_ssize_t count, PyObject* const* pairs,
                    Py_ssize_t keywords) {
    PyObject* key = kInit.get();
    if (key == nullptr) return nullptr;
    PyObject* init = _PyType_Lookup(type, key);
    if (init == nullptr || !PyFunction_Check(init)) return nullptr;
    return keywordsNameParameters(init, count + 1, pairs, keywords) ? init : nullptr;
}

// The instance that type_call makes of such a class, as below.
Ref instanceOf(PyTypeObject* type, PyObject* const* args, Py_ssize_t count, PyObject* const* pairs,
               Py_ssize_t keywords) {
    Ref noArguments = Ref::steal(PyTuple_New(0));
    if (!noArguments) return {};
    Ref made = Ref::steal(type->tp_new(type, noArguments.get(), nullptr));
    if (!made) return {};
    // type_call initialises only an instance of the class (object's __new__ always makes one),
    // with the `__init__` of the instance's own type, looked up now as slot_tp_init looks it up:
    // making the instance may have run code (a collection, a `__del__`).
    PyTypeObject* madeType = Py_TYPE(made.get());
    if (!PyType_IsSubtype(madeType, type)) return made;
    PyObject* found = plainInit(madeType, count, pairs, keywords);
    if (found == nullptr) {
        // Whatever it has become, type_call's own step.
        if (!PyType_HasFeature(madeType, Py_TPFLAGS_HAVE_CLASS) || madeType->tp_init == nullptr)
            return made;
        Ref tuple = argumentTuple(nullptr, args, count);
        if (!tuple) return {};
        Ref dict;
        if (!keywordDictionary(pairs, keywords, dict)) return {};
        if (madeType->tp_init(made.get(), tuple.get(), dict.get()) < 0) return {};
        return made;
    }
    const Ref init = Ref::borrow(found);
    Ref result = Ref::steal(invokeTwoDeep(init.get(), made.get(), args, count, pairs, keywords));
    if (!result) return {};
    if (result.get() != Py_None) {
        PyErr_Format(PyExc_TypeError, "__init__() should return None, not '%.200s'",
                     Py_TYPE(result.get())->tp_name);
        return {};
    }
    return made;
}

// A class whose type is `type` itself. Where its instances are made by object's own __new__ and
// initialised by an `__init__` written in Python, what type_call does for it: the instance made
// (object's __new__ checks nothing more when the class has an `__init__` of its own), then its
// `__init__` called with it first, as slot_tp_init calls it through the bound method, and its
// result checked; each of the three calls that path makes through PyObject_Call counted against
// the recursion limit. Any other class, or any other call, goes through the call slot.
[[gnu::noinline]] PyObject* callClass(PyObject* cls, PyObject* self, PyObject* const* args,
                                      Py_ssize_t count, PyObject* const* pairs,
                                      Py_ssize_t keywords) {
    auto* type = reinterpret_cast<PyTypeObject*>(cls);
    if (self != nullptr || type->tp_new != PyBaseObject_Type.tp_new ||
        !PyType_HasFeature(type, Py_TPFLAGS_HAVE_CLASS) ||
        plainInit(type, count, pairs, keywords) == nullptr)
        return callSlot(cls, self, args, count, pairs, keywords);
    if (Py_EnterRecursiveCall(" while calling a Python object")) return nullptr;
    // failure-rule: the level is left whatever the making gave.
    Ref made = instanceOf(type, args, count, pairs, keywords);
    Py_LeaveRecursiveCall();
    return made.release();
}

// The plain function that `obj.<key>` would bind to `obj`, found on the type; empty when the
// lookup would give anything else (an instance attribute, another kind of descriptor, a type
// with a lookup of its own). Only the interpreter's generic lookup is followed here, in its
// order, and as it does, the function is held from the moment it is found: looking in the
// instance's dictionary may run a key's comparison, which may take it off its class.
Ref plainMethod(PyObject* obj, PyObject* key) {
    PyTypeObject* type = Py_TYPE(obj);
    if (type->tp_getattro != PyObject_GenericGetAttr) return {};
    PyObject* found = _PyType_Lookup(type, key);
    if (found == nullptr || (!PyFunction_Check(found) && !isNativeFunction(found))) return {};
    Ref function = Ref::borrow(found);
    // A function is a non-data descriptor: an instance attribute of the same name comes first.
    // The instance's dictionary is found as _PyObject_GetDictPtr finds it, inline where it sits
    // at a fixed offset.
    PyObject** dictSlot =
        type->tp_dictoffset > 0 && PyType_HasFeature(type, Py_TPFLAGS_HAVE_CLASS)
            ? reinterpret_cast<PyObject**>(reinterpret_cast<char*>(obj) + type->tp_dictoffset)
            : _PyObject_GetDictPtr(obj);
    if (dictSlot != nullptr && *dictSlot != nullptr) {
        const Ref dict = Ref::borrow(*dictSlot);
        if (lookupName(dict.get(), key) != nullptr) return {};
    }
    return function;
}

}  // namespace

PyObject* invoke(PyObject* callable, PyObject* self, PyObject* const* args, Py_ssize_t count,
                 PyObject* const* pairs, Py_ssize_t keywords) {
    // A bound method calls its function with its instance first, whatever they are, as the
    // interpreter's own call unpacks it. The caller holds the method, and the method its function
    // and instance. An unbound one is called as it is, through PyObject_Call.
    if (self == nullptr && PyMethod_Check(callable) && PyMethod_GET_SELF(callable) != nullptr) {
        self = PyMethod_GET_SELF(callable);
        callable = PyMethod_GET_FUNCTION(callable);
    }
    // A def with keywords, in both builds; by position, a fast path.
    if (PyFunction_Check(callable) && (keywords != 0 || kInterpreterFastPaths))
        return bindPython(callable, self, args, count, pairs, keywords);
    if (kInterpreterFastPaths && keywords == 0 && isNativeFunction(callable))
        return callNative(callable, self, args, count);  // fast path
    if (kInterpreterFastPaths && PyType_CheckExact(callable))
        return callClass(callable, self, args, count, pairs, keywords);  // fast path
    return callSlot(callable, self, args, count, pairs, keywords);
}

PyObject* invokeMethod(PyObject* obj, PyObject* key, PyObject* const* args, Py_ssize_t count,
                       Keywords kwargs) {
    PyObject* const* pairs = keywordPairs(kwargs);
    const auto keywords = static_cast<Py_ssize_t>(kwargs.size());
    if (kInterpreterFastPaths) {
        // Fast path. Held for the call, which may take the function off its class.
        if (const Ref function = plainMethod(obj, key))
            return invoke(function.get(), obj, args, count, pairs, keywords);
    }
    const Ref method = Ref::steal(PyObject_GetAttr(obj, key));
    if (!method) return nullptr;
    return invoke(method.get(), nullptr, args, count, pairs, keywords);
}

Method lookupMethod(PyObject* obj, PyObject* key) {
    if (kInterpreterFastPaths) {  // fast path
        if (Ref function = plainMethod(obj, key))
            return Method(std::move(function), Ref::borrow(obj));
    }
    return Method(Ref::steal(PyObject_GetAttr(obj, key)), Ref());
}

Ref callWithKeywords(PyObject* callable, PyObject* kwargs) {
    if (callable == nullptr || kwargs == nullptr) return {};
    // The interpreter's `callable(**kwargs)`: a bound method's function called with the instance
    // first, through PyObject_Call (counted against the recursion limit there), the dictionary
    // handed over as it is: the callee's own binding takes its items. The caller holds the
    // method, and the method its function and instance.
    PyObject* self = nullptr;
    if (PyMethod_Check(callable) && PyMethod_GET_SELF(callable) != nullptr) {
        self = PyMethod_GET_SELF(callable);
        callable = PyMethod_GET_FUNCTION(callable);
    }
    Ref args = Ref::steal(self != nullptr ? PyTuple_Pack(1, self) : PyTuple_New(0));
    if (!args) return {};
    return Ref::steal(PyObject_Call(callable, args.get(), kwargs));
}

int compare(PyObject* a, PyObject* b, int op) {
    if (a == nullptr || b == nullptr) return -1;
    // The comparison's result object, then its truth: the interpreter's `if a == b` does both,
    // and either may raise.
    Ref result = Ref::steal(PyObject_RichCompare(a, b, op));
    return truth(result.get());
}

}  // namespace common
