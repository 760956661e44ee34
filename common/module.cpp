#include "common/module.h"

#include <new>

#include "common/code_object.h"
#include "common/function.h"
#include "common/text.h"

namespace common {

namespace {

// As the interpreter gives every module: code run over the module's globals later (`eval`, a
// function made from them) finds the builtins through it.
bool enterBuiltins(PyObject* globals) {
    PyObject* builtinModule = PyImport_AddModule("__builtin__");  // borrowed
    return builtinModule != nullptr &&
           PyDict_SetItemString(globals, "__builtins__", builtinModule) == 0;
}

bool runBody(PyObject* module, ModuleBody body) {
    try {
        PyObject* globals = PyModule_GetDict(module);
        if (functionType() == nullptr) return false;
        if (!makeConstants()) return false;
        if (!enterBuiltins(globals)) return false;
        return body(globals);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unexpected C++ exception in a module body");
    }
    return false;
}

void forget(PyObject* module) {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    if (const char* fullName = PyModule_GetName(module)) {
        PyObject* modules = PyImport_GetModuleDict();
        if (PyDict_GetItemString(modules, fullName) == module &&
            PyDict_DelItemString(modules, fullName) < 0)
            PyErr_Clear();
    } else {
        PyErr_Clear();
    }
    PyErr_Restore(type, value, traceback);
}

}  // namespace

void initModule(const char* name, const char* qualifiedName, const char* doc,
                ModuleBody body) noexcept {
    // Borrowed: sys.modules holds the module.
    PyObject* module = Py_InitModule4(name, nullptr, doc, nullptr, PYTHON_API_VERSION);
    if (module == nullptr) return;
    Ref keep = Ref::borrow(module);
    if (runBody(module, body)) return;
    try {
        addTracebackEntry(sourceName(qualifiedName).c_str(), "<module>", PyModule_GetDict(module));
    } catch (...) {  // no memory for the file name: the exception stands without the entry
    }
    forget(module);
}

}  // namespace common
