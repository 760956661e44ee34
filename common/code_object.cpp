#include "common/code_object.h"

#include <frameobject.h>

#include "common/text.h"

namespace common {

namespace {

// Every code object reports this first line: there is no Python source to count lines in.
constexpr int kFirstLine = 1;

// `return None`: LOAD_CONST 0, RETURN_VALUE.
constexpr char kReturnNone[] = {'d', 0, 0, 'S'};

}  // namespace

SourceName sourceName(const char* module) {
    SourceName name;
    PyOS_snprintf(name.text, sizeof name.text, "<%s>", module);
    return name;
}

Ref functionCode(const char* name, PyObject* parameterNames, bool keywords, const char* module) {
    const Py_ssize_t argcount = PyTuple_GET_SIZE(parameterNames);
    Ref varnames = Ref::borrow(parameterNames);
    if (keywords) {
        Ref extra = Ref::steal(Py_BuildValue("(s)", kKeywordsParameter));
        varnames = extra ? Ref::steal(PySequence_Concat(parameterNames, extra.get())) : Ref();
    }
    Ref bytecode = Ref::steal(PyString_FromStringAndSize(kReturnNone, sizeof kReturnNone));
    Ref consts = Ref::steal(PyTuple_Pack(1, Py_None));
    Ref empty = Ref::steal(PyTuple_New(0));
    Ref filename = Ref::steal(PyString_FromString(sourceName(module).text));
    Ref codeName = internedName(name);
    Ref lnotab = Ref::steal(PyString_FromString(""));
    if (!varnames || !bytecode || !consts || !empty || !filename || !codeName || !lnotab) return {};
    const int flags = CO_OPTIMIZED | CO_NEWLOCALS | CO_NOFREE | (keywords ? CO_VARKEYWORDS : 0);
    return Ref::steal(reinterpret_cast<PyObject*>(
        PyCode_New(static_cast<int>(argcount), static_cast<int>(PyTuple_GET_SIZE(varnames.get())),
                   1, flags, bytecode.get(), consts.get(), empty.get(), varnames.get(), empty.get(),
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
