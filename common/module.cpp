#include "common/module.h"

#include "common/function.h"

namespace common {

namespace {

bool runBody(PyObject* module, ModuleBody body) {
    return functionType() != nullptr && body(PyModule_GetDict(module));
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
