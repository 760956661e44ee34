#include "common/module.h"

#include "common/code_object.h"
#include "common/constants.h"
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

// The docstring, entered by us: Py_InitModule4 enters the module in sys.modules before it sets
// one, and would leave it there if making the text failed.
bool enterDoc(PyObject* globals, const char* doc) {
    if (doc == nullptr) return true;
    Ref text = bytes(doc);
    return text && PyDict_SetItemString(globals, "__doc__", text.get()) == 0;
}

bool runBody(PyObject* module, const char* doc, ModuleBody body) {
    PyObject* globals = PyModule_GetDict(module);
    if (!enterDoc(globals, doc)) return false;
    if (functionType() == nullptr) return false;
    if (!makeConstants()) return false;
    if (!enterBuiltins(globals)) return false;
    return body(globals);
}

// Takes the module out of sys.modules, whatever name it was entered under, without making
// anything: a failure that comes from a lack of memory must not leave it there either. The
// exception being raised stands.
void forget(PyObject* module) {
    PyObject* modules = PyImport_GetModuleDict();
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(modules, &pos, &key, &value)) {
        if (value != module) continue;
        PyObject *type, *error, *traceback;
        PyErr_Fetch(&type, &error, &traceback);
        const Ref name = Ref::borrow(key);
        if (PyDict_DelItem(modules, name.get()) < 0) PyErr_Clear();
        PyErr_Restore(type, error, traceback);
        return;
    }
}

}  // namespace

void initModule(const char* name, const char* qualifiedName, const char* doc,
                ModuleBody body) noexcept {
    // Borrowed: sys.modules holds the module.
    PyObject* module = Py_InitModule4(name, nullptr, nullptr, nullptr, PYTHON_API_VERSION);
    if (module == nullptr) return;
    Ref keep = Ref::borrow(module);
    if (runBody(module, doc, body)) return;
    // A step of the interpreter's own may fail without saying why (an allocation in PyType_Ready
    // does): the import must still fail, and visibly.
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "module start failed without an exception");
    addTracebackEntry(sourceName(qualifiedName).text, "<module>", PyModule_GetDict(module));
    forget(module);
}

}  // namespace common
