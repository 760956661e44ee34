#include "common/call.h"

#include <code.h>
#include <frameobject.h>

#include "common/function.h"

namespace common {

namespace {

bool anyMissing(std::initializer_list<PyObject*> args, std::initializer_list<Kw> kwargs) {
    for (PyObject* arg : args)
        if (arg == nullptr) return true;
    for (const Kw& kw : kwargs)
        if (kw.value == nullptr) return true;
    return false;
}

// Calls with more arguments than this go through a tuple.
constexpr Py_ssize_t kMaxArguments = 16;

// A call's arguments laid out as the interpreter's own calls pass them: the positional values,
// then the keyword names and values in pairs. Everything is borrowed from the caller, who holds
// it for the length of the call.
struct Arguments {
    PyObject* const* positional;
    Py_ssize_t count;
    PyObject* const* pairs;  // name, value, name, value, ...
    Py_ssize_t keywords;
};

Ref argumentTuple(PyObject* self, const Arguments& a) {
    const Py_ssize_t first = self != nullptr ? 1 : 0;
    Ref tuple = Ref::steal(PyTuple_New(first + a.count));
    if (!tuple) return {};
    if (self != nullptr) PyTuple_SET_ITEM(tuple.get(), 0, Ref::borrow(self).release());
    for (Py_ssize_t i = 0; i < a.count; ++i)
        PyTuple_SET_ITEM(tuple.get(), first + i, Ref::borrow(a.positional[i]).release());
    return tuple;
}

// Through the callable's own call slot, with a tuple and a dictionary.
Ref callSlot(PyObject* callable, PyObject* self, const Arguments& a) {
    Ref tuple = argumentTuple(self, a);
    if (!tuple) return {};
    Ref dict;
    if (a.keywords != 0) {
        dict = Ref::steal(PyDict_New());
        if (!dict) return {};
        for (Py_ssize_t i = 0; i < a.keywords; ++i)
            if (PyDict_SetItem(dict.get(), a.pairs[2 * i], a.pairs[2 * i + 1]) < 0) return {};
    }
    return Ref::steal(PyObject_Call(callable, tuple.get(), dict.get()));
}

// A Python function, run as the interpreter runs a call to it from Python code: a function of
// plain positional parameters, given all of them, gets its frame filled directly; any other call
// is bound by the interpreter's own binding, with its messages for wrong arguments.
Ref callPythonFunction(PyObject* function, PyObject* const* args, Py_ssize_t count,
                       const Arguments& a) {
    auto* code = reinterpret_cast<PyCodeObject*>(PyFunction_GET_CODE(function));
    PyObject* globals = PyFunction_GET_GLOBALS(function);
    // Held: binding a keyword may run a key's `__eq__`, which may replace `__defaults__`.
    const Ref defaults = Ref::borrow(PyFunction_GET_DEFAULTS(function));
    if (!defaults && a.keywords == 0 && code->co_argcount == count &&
        code->co_flags == (CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE)) {
        PyThreadState* thread = PyThreadState_Get();
        Ref frame =
            Ref::steal(reinterpret_cast<PyObject*>(PyFrame_New(thread, code, globals, nullptr)));
        if (!frame) return {};
        auto* f = reinterpret_cast<PyFrameObject*>(frame.get());
        for (Py_ssize_t i = 0; i < count; ++i) f->f_localsplus[i] = Ref::borrow(args[i]).release();
        Ref result = Ref::steal(PyEval_EvalFrameEx(f, 0));
        // As the interpreter does: the frame's release may run code, counted one level deeper.
        ++thread->recursion_depth;
        frame.reset();
        --thread->recursion_depth;
        return result;
    }
    PyObject** firstDefault = defaults ? &PyTuple_GET_ITEM(defaults.get(), 0) : nullptr;
    const int defaultCount = defaults ? static_cast<int>(PyTuple_GET_SIZE(defaults.get())) : 0;
    return Ref::steal(PyEval_EvalCodeEx(
        code, globals, nullptr, const_cast<PyObject**>(args), static_cast<int>(count),
        const_cast<PyObject**>(a.pairs), static_cast<int>(a.keywords), firstDefault,
        defaultCount, PyFunction_GET_CLOSURE(function)));
}

// callable(self, *args, **kwargs), or callable(*args, **kwargs) when `self` is null.
Ref dispatch(PyObject* callable, PyObject* self, const Arguments& a) {
    if (self == nullptr && PyMethod_Check(callable) && PyMethod_GET_SELF(callable) != nullptr) {
        // A bound method calls its function with its instance first, whatever they are.
        const Ref method = Ref::borrow(callable);
        return dispatch(PyMethod_GET_FUNCTION(callable), PyMethod_GET_SELF(callable), a);
    }
    const bool python = PyFunction_Check(callable);
    const bool native = !python && a.keywords == 0 && Py_TYPE(callable) == functionType();
    if ((python || native) && a.count < kMaxArguments) {
        PyObject* const* positional = a.positional;
        Py_ssize_t count = a.count;
        PyObject* args[kMaxArguments];
        if (self != nullptr) {
            args[0] = self;
            for (Py_ssize_t i = 0; i < a.count; ++i) args[i + 1] = a.positional[i];
            positional = args;
            ++count;
        }
        if (native) return callFunction(callable, positional, count);
        return callPythonFunction(callable, positional, count, a);
    }
    return callSlot(callable, self, a);
}

Ref callWith(PyObject* callable, PyObject* self, std::initializer_list<PyObject*> args,
             std::initializer_list<Kw> kwargs) {
    Arguments a{args.begin(), static_cast<Py_ssize_t>(args.size()), nullptr, 0};
    if (kwargs.size() == 0) return dispatch(callable, self, a);
    if (kwargs.size() > static_cast<size_t>(kMaxArguments)) {
        PyErr_SetString(PyExc_SystemError, "too many keyword arguments for a native call");
        return {};
    }
    // Interned names, kept by their `Name`s for the life of the process.
    PyObject* pairs[2 * kMaxArguments];
    for (const Kw& kw : kwargs) {
        PyObject* name = kw.name.get();
        if (name == nullptr) return {};
        pairs[2 * a.keywords] = name;
        pairs[2 * a.keywords + 1] = kw.value;
        ++a.keywords;
    }
    a.pairs = pairs;
    return dispatch(callable, self, a);
}

// The plain function that `obj.<key>` would bind to `obj`, held; empty when the lookup would
// give anything else (an instance attribute, another kind of descriptor, a type with a lookup of
// its own). Only the interpreter's generic lookup is followed here, in its order.
Ref plainMethod(PyObject* obj, PyObject* key) {
    PyTypeObject* type = Py_TYPE(obj);
    if (type->tp_getattro != PyObject_GenericGetAttr) return {};
    PyObject* found = _PyType_Lookup(type, key);
    if (found == nullptr || (!PyFunction_Check(found) && Py_TYPE(found) != functionType()))
        return {};
    Ref function = Ref::borrow(found);
    // A function is a non-data descriptor: an instance attribute of the same name comes first.
    PyObject** dictSlot = _PyObject_GetDictPtr(obj);
    if (dictSlot != nullptr && *dictSlot != nullptr) {
        const Ref dict = Ref::borrow(*dictSlot);
        if (PyDict_GetItem(dict.get(), key) != nullptr) return {};
    }
    return function;
}

}  // namespace

Ref call(PyObject* callable, std::initializer_list<PyObject*> args,
         std::initializer_list<Kw> kwargs) {
    if (callable == nullptr || anyMissing(args, kwargs)) return {};
    return callWith(callable, nullptr, args, kwargs);
}

Ref callWithKeywords(PyObject* callable, PyObject* kwargs) {
    if (callable == nullptr || kwargs == nullptr) return {};
    const Py_ssize_t count = PyDict_Size(kwargs);
    if (count > kMaxArguments) {
        Ref tuple = Ref::steal(PyTuple_New(0));
        if (!tuple) return {};
        return Ref::steal(PyObject_Call(callable, tuple.get(), kwargs));
    }
    // The pairs are held: the callee's binding may run code that changes the dictionary.
    Ref held[2 * kMaxArguments];
    PyObject* pairs[2 * kMaxArguments];
    Py_ssize_t pos = 0, i = 0;
    PyObject *key, *value;
    while (i < count && PyDict_Next(kwargs, &pos, &key, &value)) {
        held[2 * i] = Ref::borrow(key);
        held[2 * i + 1] = Ref::borrow(value);
        pairs[2 * i] = key;
        pairs[2 * i + 1] = value;
        ++i;
    }
    return dispatch(callable, nullptr, Arguments{nullptr, 0, pairs, i});
}

Ref callMethod(PyObject* obj, const Name& name, std::initializer_list<PyObject*> args,
               std::initializer_list<Kw> kwargs) {
    // An argument that failed stops the statement before the method is even looked up.
    if (anyMissing(args, kwargs)) return {};
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    if (Ref function = plainMethod(obj, key)) return callWith(function.get(), obj, args, kwargs);
    Ref method = Ref::steal(PyObject_GetAttr(obj, key));
    if (!method) return {};
    return callWith(method.get(), nullptr, args, kwargs);
}

// Names are interned str, so the type's own slot is what PyObject_GetAttr and PyObject_SetAttr
// would call: it is called straight away.
Ref getAttr(PyObject* obj, const Name& name) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr) return {};
    getattrofunc get = Py_TYPE(obj)->tp_getattro;
    return Ref::steal(get != nullptr ? get(obj, key) : PyObject_GetAttr(obj, key));
}

bool setAttr(PyObject* obj, const Name& name, PyObject* value) {
    PyObject* key = name.get();
    if (obj == nullptr || key == nullptr || value == nullptr) return false;
    setattrofunc set = Py_TYPE(obj)->tp_setattro;
    return (set != nullptr ? set(obj, key, value) : PyObject_SetAttr(obj, key, value)) == 0;
}

int compare(PyObject* a, PyObject* b, int op) {
    if (a == nullptr || b == nullptr) return -1;
    // The comparison's result object, then its truth: the interpreter's `if a == b` does both,
    // and either may raise.
    Ref result = Ref::steal(PyObject_RichCompare(a, b, op));
    return truth(result.get());
}

}  // namespace common
