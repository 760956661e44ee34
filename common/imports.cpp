#include "common/imports.h"

#include <cstring>
#include <string>

#include "common/globals.h"

namespace common {

namespace {

// The interpreter's IMPORT_NAME: `__import__(name, globals, locals, fromlist)`, where module
// code has its globals as locals.
Ref importName(PyObject* globals, const char* dotted, PyObject* fromlist) {
    PyObject* importer = PyDict_GetItemString(builtins(), "__import__");
    if (importer == nullptr) {
        PyErr_SetString(PyExc_ImportError, "__import__ not found");
        return {};
    }
    Ref hold = Ref::borrow(importer);  // the call may replace the builtin
    Ref name = Ref::steal(PyString_FromString(dotted));
    if (!name) return {};
    return Ref::steal(
        PyObject_CallFunctionObjArgs(importer, name.get(), globals, globals, fromlist, nullptr));
}

}  // namespace

bool importModule(PyObject* globals, const char* dotted, const char* bindAs) {
    Ref module = importName(globals, dotted, Py_None);
    if (!module) return false;
    if (bindAs == nullptr) {
        std::string top(dotted, std::strcspn(dotted, "."));
        return store(globals, top.c_str(), module.get());
    }
    // `import a.b.c as x` walks from the top package to the last component by attribute.
    for (const char* part = std::strchr(dotted, '.'); part != nullptr;
         part = std::strchr(part + 1, '.')) {
        std::string component(part + 1, std::strcspn(part + 1, "."));
        module = Ref::steal(PyObject_GetAttrString(module.get(), component.c_str()));
        if (!module) return false;
    }
    return store(globals, bindAs, module.get());
}

bool importFrom(PyObject* globals, const char* dotted, std::initializer_list<const char*> names) {
    Ref fromlist = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    if (!fromlist) return false;
    Py_ssize_t i = 0;
    for (const char* name : names) {
        PyObject* item = PyString_FromString(name);
        if (item == nullptr) return false;
        PyTuple_SET_ITEM(fromlist.get(), i++, item);
    }
    Ref module = importName(globals, dotted, fromlist.get());
    if (!module) return false;
    for (const char* name : names) {
        Ref value = Ref::steal(PyObject_GetAttrString(module.get(), name));
        if (!value) {
            if (PyErr_ExceptionMatches(PyExc_AttributeError))
                PyErr_Format(PyExc_ImportError, "cannot import name %.230s", name);
            return false;
        }
        if (!store(globals, name, value.get())) return false;
    }
    return true;
}

bool importAll(PyObject* globals, std::initializer_list<Import> imports) {
    for (const Import& statement : imports) {
        const bool imported = statement.names.size() == 0
                                  ? importModule(globals, statement.module, statement.bindAs)
                                  : importFrom(globals, statement.module, statement.names);
        if (!imported) return false;
    }
    return true;
}

}  // namespace common
