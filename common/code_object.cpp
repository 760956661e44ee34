#include "common/code_object.h"

#include <frameobject.h>

#include "common/text.h"

namespace common {

namespace {

// Every code object reports this first line: there is no Python source to count lines in.
constexpr int kFirstLine = 1;
// `raise TypeError, <the message>`: LOAD_CONST 1, LOAD_CONST 2, RAISE_VARARGS 2. The body is
// native: a function made over this code (`types.FunctionType(f.func_code, globals)`) must not
// seem to run it.
constexpr char kRaise[] = {'d', 1, 0, 'd', 2, 0, '\x82', 2, 0};
constexpr int kRaiseStack = 2;

// co_varnames: the parameters, then the `**` parameter where there is one.
Ref variableNames(PyObject* parameterNames, bool keywords) {
    if (!keywords) return Ref::borrow(parameterNames);
    Ref extra = Ref::steal(Py_BuildValue("(s)", kKeywordsParameter));
    if (!extra) return {};
    return Ref::steal(PySequence_Concat(parameterNames, extra.get()));
}

// co_consts: None first, where a def keeps its docstring or its lack of one, then what the
// byte code raises.
Ref stubConstants(const char* qualname, const char* module) {
    Ref message = Ref::steal(PyString_FromFormat(
        "%.200s() is a native method of %.200s: its code object cannot be run", qualname, module));
    if (!message) return {};
    return Ref::steal(PyTuple_Pack(3, Py_None, PyExc_TypeError, message.get()));
}

}  // namespace

SourceName sourceName(const char* module) {
    SourceName name;
    PyOS_snprintf(name.text, sizeof name.text, "<%s>", module);
    return name;
}

Ref functionCode(const char* name, const char* qualname, PyObject* parameterNames, bool keywords,
                 const char* module) {
    Ref varnames = variableNames(parameterNames, keywords);
    if (!varnames) return {};
    Ref bytecode = Ref::steal(PyString_FromStringAndSize(kRaise, sizeof kRaise));
    if (!bytecode) return {};
    Ref consts = stubConstants(qualname, module);
    if (!consts) return {};
    Ref empty = Ref::steal(PyTuple_New(0));
    if (!empty) return {};
    Ref filename = Ref::steal(PyString_FromString(sourceName(module).text));
    if (!filename) return {};
    Ref codeName = internedName(name);
    if (!codeName) return {};
    Ref lnotab = Ref::steal(PyString_FromString(""));
    if (!lnotab) return {};
    const int flags = CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE | (keywords ? CO_VARKEYWORDS : 0);
    return Ref::steal(reinterpret_cast<PyObject*>(
        PyCode_New(static_cast<int>(PyTuple_GET_SIZE(parameterNames)),
                   static_cast<int>(PyTuple_GET_SIZE(varnames.get())), kRaiseStack, flags,
                   bytecode.get(), consts.get(), empty.get(), varnames.get(), empty.get(),
                   empty.get(), filename.get(), codeName.get(), kFirstLine, lnotab.get())));
}

void addTracebackEntry(const char* filename, const char* qualname, PyObject* globals) noexcept {
    PyObject* code = nullptr;
    addTracebackEntry(code, filename, qualname, globals);
    const Ref made = Ref::steal(code);
}

void addTracebackEntry(PyObject*& code, const char* filename, const char* qualname,
                       PyObject* globals) noexcept {
    // Making the entry allocates, and a failure would set an exception of its own: the exception
    // being raised is held aside meanwhile, and put back as it was whatever happens.
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    const Ref held[] = {Ref::borrow(type), Ref::borrow(value), Ref::borrow(traceback)};
    if (code == nullptr)
        code = reinterpret_cast<PyObject*>(PyCode_NewEmpty(filename, qualname, kFirstLine));
    Ref frame;
    if (code != nullptr && globals != nullptr)
        frame = Ref::steal(reinterpret_cast<PyObject*>(PyFrame_New(
            PyThreadState_GET(), reinterpret_cast<PyCodeObject*>(code), globals, nullptr)));
    PyErr_Restore(type, value, traceback);  // clears whatever a failure above set
    if (!frame) return;
    auto* entry = reinterpret_cast<PyFrameObject*>(frame.get());
    entry->f_lineno = kFirstLine;
    if (PyTraceBack_Here(entry) < 0)
        PyErr_Restore(Ref(held[0]).release(), Ref(held[1]).release(), Ref(held[2]).release());
}

}  // namespace common
