#include "common/function.h"

#include <structmember.h>

#include <algorithm>
#include <cstring>

#include "common/code_object.h"
#include "common/text.h"

namespace common {

namespace {

struct FunctionObject {
    PyObject_HEAD
    const FunctionSpec* spec;
    const void* data;
    int parameterCount;
    PyObject* parameterNames;  // tuple of interned str, for keyword matching
    PyObject* name;            // __name__
    PyObject* qualname;        // __qualname__
    PyObject* module;          // __module__
    PyObject* homeModule;      // the module's name as the function was made (str, never cleared)
    PyObject* doc;             // __doc__
    PyObject* defaults;        // tuple, or null for none
    PyObject* globals;
    PyObject* closure;  // __closure__: always null (None), as a def without free variables has
    PyObject* code;     // __code__, made at the first request: most functions are never asked
    PyObject* tracebackCode;  // of the traceback entries, made with the first one
    PyObject* dict;           // __dict__, made on demand
    PyObject* weakrefs;
};

FunctionObject* asFunction(PyObject* self) {
    return reinterpret_cast<FunctionObject*>(self);
}

// The name in binding errors: the code's, as a `def` names itself there whatever its
// `__name__` has become since.
const char* messageName(const FunctionObject* f) {
    return f->spec->name;
}

// A keyword as the interpreter shows it in a message: a unicode one encoded with "replace", in
// a new text of its own (the interpreter's cached encoding is borrowed only without a handler).
Ref keywordText(PyObject* keyword) {
    if (PyString_Check(keyword)) return Ref::borrow(keyword);
    return Ref::steal(PyUnicode_AsEncodedString(keyword, nullptr, "replace"));
}

void keywordError(const FunctionObject* f, const char* what, PyObject* keyword) {
    Ref text = keywordText(keyword);
    if (text)
        PyErr_Format(PyExc_TypeError, "%.200s() got %s '%.400s'", messageName(f), what,
                     PyString_AsString(text.get()));
}

void countError(const FunctionObject* f, const char* bound, Py_ssize_t count, Py_ssize_t given) {
    PyErr_Format(PyExc_TypeError, "%.200s() takes %s %d argument%s (%d given)", messageName(f),
                 bound, static_cast<int>(count), count == 1 ? "" : "s", static_cast<int>(given));
}

// The parameter a keyword names, -1 for none, -2 with the exception set. Names are interned, so
// identity almost always decides; equality is the fallback, as in the interpreter.
int parameterIndex(const FunctionObject* f, PyObject* keyword) {
    PyObject* const* names = &PyTuple_GET_ITEM(f->parameterNames, 0);
    for (int j = 0; j < f->parameterCount; ++j)
        if (names[j] == keyword) return j;
    for (int j = 0; j < f->parameterCount; ++j) {
        const int equal = PyObject_RichCompareBool(keyword, names[j], Py_EQ);
        if (equal > 0) return j;
        if (equal < 0) return -2;
    }
    return -1;
}

// The call's keyword arguments as a tuple (key, value, key, value, ...) that holds references of
// its own, as the interpreter takes them before binding: comparing a key with the parameter
// names runs the key's own `__eq__`, which may empty the caller's dictionary.
Ref keywordItems(PyObject* kw) {
    const Py_ssize_t count = PyDict_Size(kw);
    Ref items = Ref::steal(PyTuple_New(2 * count));
    if (!items) return {};
    Py_ssize_t pos = 0;
    Py_ssize_t i = 0;
    PyObject* keyword;
    PyObject* value;
    while (i < 2 * count && PyDict_Next(kw, &pos, &keyword, &value)) {
        PyTuple_SET_ITEM(items.get(), i++, Ref::borrow(keyword).release());
        PyTuple_SET_ITEM(items.get(), i++, Ref::borrow(value).release());
    }
    // Making the tuple may run the collector, and with it code that takes keys out of the
    // dictionary: the tuple is cut to the pairs it got, as the interpreter counts `i / 2`.
    if (i < 2 * count) {
        PyObject* cut = items.release();
        if (_PyTuple_Resize(&cut, i) < 0) return {};
        items = Ref::steal(cut);
    }
    return items;
}

// The keyword arguments of one call, in the dictionary's order. When every key is an exact str,
// nothing that binding does with them (hashing, comparing them with the parameter names and
// with each other in `**kwargs`) runs code of the caller's, so the caller's dictionary cannot
// change meanwhile and its pairs are read in place. Any other key may run some: its own `__eq__`,
// or a warning (a unicode key meeting a str one that does not decode); the pairs are then taken
// into a tuple of their own first.
class KeywordPairs {
  public:
    bool take(PyObject* kw) {
        const Py_ssize_t size = kw != nullptr ? PyDict_Size(kw) : 0;
        if (size <= 0) return size == 0;
        if (size <= kInPlace && readInPlace(kw)) return true;
        held_ = keywordItems(kw);
        if (!held_) return false;
        pairs_ = &PyTuple_GET_ITEM(held_.get(), 0);
        count_ = PyTuple_GET_SIZE(held_.get()) / 2;
        return true;
    }
    Py_ssize_t count() const { return count_; }
    PyObject* keyword(Py_ssize_t i) const { return pairs_[2 * i]; }
    PyObject* value(Py_ssize_t i) const { return pairs_[2 * i + 1]; }

  private:
    // Enough for the widest record row; wider calls take the tuple.
    static constexpr Py_ssize_t kInPlace = 64;

    bool readInPlace(PyObject* kw) {
        Py_ssize_t pos = 0;
        Py_ssize_t i = 0;
        PyObject* keyword;
        PyObject* value;
        while (PyDict_Next(kw, &pos, &keyword, &value)) {
            if (!PyString_CheckExact(keyword)) return false;
            inPlace_[i++] = keyword;
            inPlace_[i++] = value;
        }
        pairs_ = inPlace_;
        count_ = i / 2;
        return true;
    }

    PyObject* inPlace_[2 * kInPlace];
    PyObject* const* pairs_ = nullptr;
    Ref held_;
    Py_ssize_t count_ = 0;
};

// Fills one slot per parameter from the call's positional and keyword arguments and the
// defaults, in the interpreter's order of checks, so that the first failing check raises the
// message that a `def` of the same signature raises. The defaults are held for the whole
// binding: a key's `__eq__` may replace `__defaults__` meanwhile.
bool bindArguments(const FunctionObject* f, PyObject* args, PyObject* kw,
                   std::array<Ref, kMaxParameters>& slots, Ref& kwargs) {
    const Py_ssize_t count = f->parameterCount;
    const Py_ssize_t argcount = PyTuple_GET_SIZE(args);
    const Ref defaults = Ref::borrow(f->defaults);
    const Py_ssize_t defcount = defaults ? PyTuple_GET_SIZE(defaults.get()) : 0;

    if (count == 0 && !f->spec->keywords) {
        const Py_ssize_t given = argcount + (kw != nullptr ? PyDict_Size(kw) : 0);
        if (given > 0) {
            PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%d given)", messageName(f),
                         static_cast<int>(given));
            return false;
        }
        return true;
    }
    // Made before the pairs are read: making an object may run the collector, and with it code
    // that changes the caller's dictionary.
    if (f->spec->keywords) {
        kwargs = Ref::steal(PyDict_New());
        if (!kwargs) return false;
    }
    KeywordPairs items;
    if (!items.take(kw)) return false;
    const Py_ssize_t kwcount = items.count();
    if (argcount > count) {
        countError(f, defcount ? "at most" : "exactly", count, argcount + kwcount);
        return false;
    }
    for (Py_ssize_t i = 0; i < argcount; ++i) slots[i] = Ref::borrow(PyTuple_GET_ITEM(args, i));

    for (Py_ssize_t i = 0; i < kwcount; ++i) {
        PyObject* keyword = items.keyword(i);
        PyObject* value = items.value(i);
        if (!PyString_Check(keyword) && !PyUnicode_Check(keyword)) {
            PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", messageName(f));
            return false;
        }
        const int j = parameterIndex(f, keyword);
        if (j == -2) return false;
        if (j == -1) {
            if (!kwargs) {
                keywordError(f, "an unexpected keyword argument", keyword);
                return false;
            }
            if (PyDict_SetItem(kwargs.get(), keyword, value) < 0) return false;
            continue;
        }
        if (slots[j]) {
            keywordError(f, "multiple values for keyword argument", keyword);
            return false;
        }
        slots[j] = Ref::borrow(value);
    }

    if (argcount < count) {
        // With more defaults than parameters, the last ones count, as `defs[defcount - m + i]`
        // does in the interpreter.
        const Py_ssize_t required = count - defcount;
        for (Py_ssize_t i = argcount; i < required; ++i) {
            if (slots[i]) continue;
            const Py_ssize_t given = std::count_if(slots.begin(), slots.begin() + count,
                                                   [](const Ref& r) { return bool(r); });
            countError(f, defcount ? "at least" : "exactly", required, given);
            return false;
        }
        for (Py_ssize_t i = std::max<Py_ssize_t>(required, 0); i < count; ++i)
            if (!slots[i]) slots[i] = Ref::borrow(PyTuple_GET_ITEM(defaults.get(), i - required));
    }
    return true;
}

// The traceback entry of an exception that leaves the body, as the frame of a `def` leaves one
// (a wrong-argument TypeError leaves none: it is raised before a `def`'s body starts too).
// Out of line: the file name is made in a buffer of its own, which would otherwise take stack
// room in every call of every body, deep recursions included.
[[gnu::noinline, gnu::cold]] void leaveTraceback(FunctionObject* f) {
    const char* qualname = PyString_AS_STRING(f->qualname);
    // The file is named once, in the entries' code object, made with the first entry.
    if (f->tracebackCode != nullptr) {
        addTracebackEntry(f->tracebackCode, nullptr, qualname, f->globals);
        return;
    }
    addTracebackEntry(f->tracebackCode, sourceName(PyString_AS_STRING(f->homeModule)).text,
                      qualname, f->globals);
}

// The exception that leaves a body, with the function's traceback entry.
[[gnu::noinline, gnu::cold]] void bodyFailed(FunctionObject* f) {
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "native function failed without an exception");
    leaveTraceback(f);
}

// Whether `key` is an exact str that names none of the parameters: then it only goes to
// `**kwargs`, and looking at it runs no code of the caller's.
bool plainExtraKeyword(const FunctionObject* f, PyObject* key) {
    if (!PyString_CheckExact(key)) return false;
    PyObject* const* names = &PyTuple_GET_ITEM(f->parameterNames, 0);
    for (int j = 0; j < f->parameterCount; ++j)
        if (names[j] == key || _PyString_Eq(names[j], key)) return false;
    return true;
}

// The calls the host makes most, bound without the general binding: every parameter given by
// position, or by position and defaults, and keyword arguments only where `**kwargs` takes
// them all. The values are borrowed from the argument tuple and the defaults, which the caller
// and `defaults` hold for the call. False, with nothing set, for any other call: the general
// binding then takes it, with its messages.
bool bindPlainCall(const FunctionObject* f, PyObject* const* args, Py_ssize_t argcount,
                   PyObject* kw, const Ref& defaults, PyObject** values, Ref& kwargs) {
    const Py_ssize_t count = f->parameterCount;
    const Py_ssize_t defcount = defaults ? PyTuple_GET_SIZE(defaults.get()) : 0;
    if (argcount > count || argcount < count - defcount || count == 0) return false;
    if (!f->spec->keywords && kw != nullptr && PyDict_Size(kw) != 0) return false;
    // Made before the keys are looked at: making an object may run the collector, and with it
    // code that changes the caller's dictionary after its keys were found plain.
    Ref made;
    if (f->spec->keywords) {
        made = Ref::steal(PyDict_New());
        if (!made) return false;
    }
    const bool keywords = kw != nullptr && PyDict_Size(kw) != 0;
    if (keywords) {
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        while (PyDict_Next(kw, &pos, &key, &value))
            if (!plainExtraKeyword(f, key)) return false;
        // Entered one at a time, in the caller's order, as the interpreter fills a `def`'s
        // `**kwargs`: a copy made at once would size the table otherwise, and iterate otherwise.
        pos = 0;
        while (PyDict_Next(kw, &pos, &key, &value))
            if (PyDict_SetItem(made.get(), key, value) < 0) return false;
    }
    kwargs = std::move(made);
    for (Py_ssize_t i = 0; i < argcount; ++i) values[i] = args[i];
    for (Py_ssize_t i = argcount; i < count; ++i)
        values[i] = PyTuple_GET_ITEM(defaults.get(), defcount - (count - i));
    return true;
}

// Runs the body over the bound values; the result, or null with the exception set and the
// function's traceback entry added.
PyObject* runBody(FunctionObject* f, PyObject* const* values, PyObject* kwargs) {
    const CallFrame frame{values, kwargs, f->globals, f->data};
    // Counted against the recursion limit where the interpreter counts a def's frame, with its
    // message, and as there without a traceback entry: the frame never started.
    if (Py_EnterRecursiveCall("")) return nullptr;
    PyObject* result = f->spec->body(frame).release();
    Py_LeaveRecursiveCall();
    if (result == nullptr) [[unlikely]]
        bodyFailed(f);
    return result;
}

// Any other call: the general binding holds what it binds for the length of the body. Out of
// line: its slots and the keyword pairs it reads take over a kilobyte of stack, which would
// otherwise be taken in every call of every body, deep recursions included.
[[gnu::noinline]] PyObject* bindAndRun(FunctionObject* f, PyObject* args, PyObject* kw) {
    std::array<Ref, kMaxParameters> slots;
    Ref kwargs;
    if (!bindArguments(f, args, kw, slots, kwargs)) return nullptr;
    PyObject* values[kMaxParameters];
    for (int i = 0; i < f->parameterCount; ++i) values[i] = slots[i].get();
    return runBody(f, values, kwargs.get());
}

PyObject* function_call(PyObject* self, PyObject* args, PyObject* kw) {
    FunctionObject* f = asFunction(self);
    // The function itself stays alive for the call: binding may run a key's `__eq__`, and the
    // body may drop the last other reference to it (rebinding the class attribute, say). So do
    // its defaults, which the body may receive: the body may replace `__defaults__`.
    const Ref keep = Ref::borrow(self);
    const Ref defaults = Ref::borrow(f->defaults);
    PyObject* values[kMaxParameters];
    Ref kwargs;
    if (bindPlainCall(f, &PyTuple_GET_ITEM(args, 0), PyTuple_GET_SIZE(args), kw, defaults, values,
                      kwargs))
        return runBody(f, values, kwargs.get());
    if (PyErr_Occurred()) return nullptr;
    return bindAndRun(f, args, kw);
}

// The positional call of another of our functions, as its call slot makes it but without the
// argument tuple where the plain binding takes the call.
PyObject* callPositional(PyObject* self, PyObject* const* args, Py_ssize_t count) {
    FunctionObject* f = asFunction(self);
    const Ref keep = Ref::borrow(self);
    const Ref defaults = Ref::borrow(f->defaults);
    PyObject* values[kMaxParameters];
    Ref kwargs;
    if (bindPlainCall(f, args, count, nullptr, defaults, values, kwargs))
        return runBody(f, values, kwargs.get());
    if (PyErr_Occurred()) return nullptr;
    Ref tuple = Ref::steal(PyTuple_New(count));
    if (!tuple) return nullptr;
    for (Py_ssize_t i = 0; i < count; ++i)
        PyTuple_SET_ITEM(tuple.get(), i, Ref::borrow(args[i]).release());
    return bindAndRun(f, tuple.get(), nullptr);
}

// Exactly the interpreter's binding of a function: a bound method for an instance, an unbound
// one for a class.
PyObject* function_descr_get(PyObject* self, PyObject* obj, PyObject* type) {
    if (obj == Py_None) obj = nullptr;
    return PyMethod_New(self, obj, type);
}

PyObject* function_repr(PyObject* self) {
    return PyString_FromFormat("<function %s at %p>", PyString_AS_STRING(asFunction(self)->name),
                               self);
}

int function_traverse(PyObject* self, visitproc visit, void* arg) {
    FunctionObject* f = asFunction(self);
    Py_VISIT(f->parameterNames);
    Py_VISIT(f->name);
    Py_VISIT(f->qualname);
    Py_VISIT(f->module);
    Py_VISIT(f->doc);
    Py_VISIT(f->defaults);
    Py_VISIT(f->globals);
    Py_VISIT(f->code);
    Py_VISIT(f->dict);
    return 0;
}

// Breaks the cycles the function can be part of (through its defaults, doc, dict or module).
// The globals stay until dealloc, as they do for the interpreter's own functions: a function the
// collector has cleared may still be called (from a `__del__` or a weak reference's callback),
// and its body reads them; a cycle through them is broken by clearing the globals dictionary
// itself. The parameter names, name and qualname stay too: they are strings, which hold nothing,
// and a cleared function may still be shown, which reads them.
int function_clear(PyObject* self) {
    FunctionObject* f = asFunction(self);
    Py_CLEAR(f->module);
    Py_CLEAR(f->doc);
    Py_CLEAR(f->defaults);
    Py_CLEAR(f->dict);
    return 0;
}

void function_dealloc(PyObject* self) {
    FunctionObject* f = asFunction(self);
    PyObject_GC_UnTrack(self);
    if (f->weakrefs != nullptr) PyObject_ClearWeakRefs(self);
    function_clear(self);
    Py_CLEAR(f->globals);
    Py_CLEAR(f->parameterNames);
    Py_CLEAR(f->name);
    Py_CLEAR(f->qualname);
    Py_CLEAR(f->homeModule);
    Py_CLEAR(f->code);
    Py_CLEAR(f->tracebackCode);
    PyObject_GC_Del(self);
}

PyObject* get_name(PyObject* self, void*) {
    return Ref::borrow(asFunction(self)->name).release();
}

int set_name(PyObject* self, PyObject* value, void*) {
    if (value == nullptr || !PyString_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "__name__ must be set to a string object");
        return -1;
    }
    Py_XSETREF(asFunction(self)->name, Ref::borrow(value).release());
    return 0;
}

PyObject* get_qualname(PyObject* self, void*) {
    return Ref::borrow(asFunction(self)->qualname).release();
}

PyObject* get_defaults(PyObject* self, void*) {
    PyObject* defaults = asFunction(self)->defaults;
    return Ref::borrow(defaults != nullptr ? defaults : Py_None).release();
}

int set_defaults(PyObject* self, PyObject* value, void*) {
    if (value == Py_None) value = nullptr;
    if (value != nullptr && !PyTuple_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "__defaults__ must be set to a tuple object");
        return -1;
    }
    Py_XSETREF(asFunction(self)->defaults, Ref::borrow(value).release());
    return 0;
}

PyObject* get_dict(PyObject* self, void*) {
    FunctionObject* f = asFunction(self);
    if (f->dict == nullptr) {
        f->dict = PyDict_New();
        if (f->dict == nullptr) return nullptr;
    }
    return Ref::borrow(f->dict).release();
}

int set_dict(PyObject* self, PyObject* value, void*) {
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "function's dictionary may not be deleted");
        return -1;
    }
    if (!PyDict_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "setting function's dictionary to a non-dict");
        return -1;
    }
    Py_XSETREF(asFunction(self)->dict, Ref::borrow(value).release());
    return 0;
}

// Made once, from what the function was made with, so that every request gives the same object.
PyObject* get_code(PyObject* self, void*) {
    FunctionObject* f = asFunction(self);
    if (f->code == nullptr) {
        f->code = functionCode(f->spec->name, PyString_AS_STRING(f->qualname), f->parameterNames,
                               f->spec->keywords, PyString_AS_STRING(f->homeModule))
                      .release();
        if (f->code == nullptr) return nullptr;
    }
    return Ref::borrow(f->code).release();
}

// A function is pickled by reference, as the interpreter pickles its own: a text for a result
// tells pickle to store the function's module and name, and copy and deepcopy to give the
// function itself.
PyObject* function_reduce(PyObject* self, PyObject*) {
    return get_qualname(self, nullptr);
}

PyMethodDef functionMethods[] = {
    {"__reduce__", function_reduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyMemberDef functionMembers[] = {
    {const_cast<char*>("__module__"), T_OBJECT, offsetof(FunctionObject, module), 0, nullptr},
    {const_cast<char*>("__doc__"), T_OBJECT, offsetof(FunctionObject, doc), 0, nullptr},
    {const_cast<char*>("func_doc"), T_OBJECT, offsetof(FunctionObject, doc), 0, nullptr},
    {const_cast<char*>("__globals__"), T_OBJECT, offsetof(FunctionObject, globals), READONLY,
     nullptr},
    {const_cast<char*>("func_globals"), T_OBJECT, offsetof(FunctionObject, globals), READONLY,
     nullptr},
    {const_cast<char*>("__closure__"), T_OBJECT, offsetof(FunctionObject, closure), READONLY,
     nullptr},
    {const_cast<char*>("func_closure"), T_OBJECT, offsetof(FunctionObject, closure), READONLY,
     nullptr},
    {nullptr, 0, 0, 0, nullptr},
};

PyGetSetDef functionGetSets[] = {
    {const_cast<char*>("__name__"), get_name, set_name, nullptr, nullptr},
    {const_cast<char*>("func_name"), get_name, set_name, nullptr, nullptr},
    {const_cast<char*>("__qualname__"), get_qualname, nullptr, nullptr, nullptr},
    {const_cast<char*>("__defaults__"), get_defaults, set_defaults, nullptr, nullptr},
    {const_cast<char*>("func_defaults"), get_defaults, set_defaults, nullptr, nullptr},
    {const_cast<char*>("__code__"), get_code, nullptr, nullptr, nullptr},
    {const_cast<char*>("func_code"), get_code, nullptr, nullptr, nullptr},
    {const_cast<char*>("__dict__"), get_dict, set_dict, nullptr, nullptr},
    {const_cast<char*>("func_dict"), get_dict, set_dict, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject makeFunctionType() {
    PyTypeObject type{};
    Py_REFCNT(&type) = 1;  // a static type, as PyVarObject_HEAD_INIT makes it
    type.tp_name = "native_function";
    type.tp_basicsize = sizeof(FunctionObject);
    type.tp_dealloc = function_dealloc;
    type.tp_repr = function_repr;
    type.tp_call = function_call;
    type.tp_getattro = PyObject_GenericGetAttr;
    type.tp_setattro = PyObject_GenericSetAttr;
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
    type.tp_traverse = function_traverse;
    type.tp_clear = function_clear;
    type.tp_weaklistoffset = offsetof(FunctionObject, weakrefs);
    type.tp_methods = functionMethods;
    type.tp_members = functionMembers;
    type.tp_getset = functionGetSets;
    type.tp_descr_get = function_descr_get;
    type.tp_dictoffset = offsetof(FunctionObject, dict);
    return type;
}

}  // namespace

PyTypeObject functionTypeObject = makeFunctionType();

namespace {

// "outer.inner", made in one piece.
Ref dotted(const char* outer, const char* inner) {
    const size_t outerSize = std::strlen(outer), innerSize = std::strlen(inner);
    Ref text = Ref::steal(
        PyString_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(outerSize + 1 + innerSize)));
    if (!text) return {};
    char* out = PyString_AS_STRING(text.get());
    std::memcpy(out, outer, outerSize);
    out[outerSize] = '.';
    std::memcpy(out + outerSize + 1, inner, innerSize);
    return text;
}

Ref parameterTuple(const FunctionSpec& spec, int count) {
    Ref names = Ref::steal(PyTuple_New(count));
    if (!names) return {};
    for (int i = 0; i < count; ++i) {
        Ref name = internedName(spec.parameters[i].name);
        if (!name) return {};
        PyTuple_SET_ITEM(names.get(), i, name.release());
    }
    return names;
}

// The `__defaults__` tuple of the parameters that have one, made in order; null for none.
Ref defaultsTuple(const FunctionSpec& spec, int count) {
    int first = count;
    while (first > 0 && spec.parameters[first - 1].makeDefault != nullptr) --first;
    if (first == count) return {};
    Ref defaults = Ref::steal(PyTuple_New(count - first));
    if (!defaults) return {};
    for (int i = first; i < count; ++i) {
        Ref value = spec.parameters[i].makeDefault();
        if (!value) return {};
        PyTuple_SET_ITEM(defaults.get(), i - first, value.release());
    }
    return defaults;
}

}  // namespace

Ref callFunction(PyObject* function, PyObject* const* args, Py_ssize_t count) {
    // Not counted against the recursion limit: as the interpreter's call of a def by position,
    // only the body is (in `runBody`).
    return Ref::steal(callPositional(function, args, count));
}

Ref noneDefault() {
    return none();
}

Ref emptyTextDefault() {
    return unicode("");
}

Ref falseDefault() {
    return boolean(false);
}

PyTypeObject* functionType() {
    if (!(functionTypeObject.tp_flags & Py_TPFLAGS_READY) && PyType_Ready(&functionTypeObject) < 0)
        return nullptr;
    return &functionTypeObject;
}

Ref newFunction(const FunctionSpec& spec, const FunctionNames& names, PyObject* globals,
                const void* data) {
    PyTypeObject* type = functionType();
    if (type == nullptr || globals == nullptr) return {};
    const int count = parameterCount(spec);
    Ref parameterNames = parameterTuple(spec, count);
    if (!parameterNames) return {};
    Ref defaults = defaultsTuple(spec, count);
    if (!defaults && PyErr_Occurred()) return {};
    Ref name = internedName(spec.name);  // a def's name is its code's
    if (!name) return {};
    Ref qualname = names.outer != nullptr ? dotted(names.outer, names.qualname)
                                          : Ref::steal(PyString_FromString(names.qualname));
    if (!qualname) return {};
    Ref module = Ref::steal(PyString_FromString(names.module));
    if (!module) return {};

    FunctionObject* f = PyObject_GC_New(FunctionObject, type);
    if (f == nullptr) return {};
    f->spec = &spec;
    f->data = data;
    f->parameterCount = count;
    f->parameterNames = parameterNames.release();
    f->name = name.release();
    f->qualname = qualname.release();
    f->homeModule = Ref(module).release();
    f->module = module.release();
    f->doc = none().release();
    f->defaults = defaults.release();
    f->globals = Ref::borrow(globals).release();
    f->closure = nullptr;
    f->code = nullptr;
    f->tracebackCode = nullptr;
    f->dict = nullptr;
    f->weakrefs = nullptr;
    PyObject_GC_Track(reinterpret_cast<PyObject*>(f));
    return Ref::steal(reinterpret_cast<PyObject*>(f));
}

}  // namespace common
