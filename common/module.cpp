#include "common/module.h"

#include <new>

#include "common/function.h"
#include "common/text.h"

namespace common {

namespace {

bool runBody(PyObject* module, ModuleBody body) {
    try {
        if (functionType() == nullptr) return false;
        if (!makeConstants()) return false;
        return body(PyModule_GetDict(module));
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

void initModule(const char* name, const char* doc, ModuleBody body) noexcept {
    // Borrowed: sys.modules holds the module.
    PyObject* module = Py_InitModule4(name, nullptr, doc, nullptr, PYTHON_API_VERSION);
    if (module == nullptr) return;
    Ref keep = Ref::borrow(module);
    if (!runBody(module, body)) forget(module);
}

}  // namespace common
