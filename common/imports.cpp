#include "common/imports.h"

#include "common/globals.h"
#include "common/text.h"

namespace common {

namespace {

// The interpreter's IMPORT_NAME: `__import__(name, globals, locals, fromlist)`, where module
// code has its globals as locals.
Ref importName(PyObject* globals, const char* dotted, PyObject* fromlist) {
    const Ref builtins = builtinsOf(globals);
    if (!builtins) return {};
    PyObject* importer = PyDict_GetItemString(builtins.get(), "__import__");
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

// The first component of a dotted name, as an interned name: the module global it binds is
// then found by identity wherever the modules read it. (A loop of our own: the C library's
// search functions would be the first of their pages that the process touches.)
Ref component(const char* dotted) {
    size_t length = 0;
    while (dotted[length] != '\0' && dotted[length] != '.') ++length;
    PyObject* name = PyString_FromStringAndSize(dotted, static_cast<Py_ssize_t>(length));
    if (name != nullptr) PyString_InternInPlace(&name);
    return Ref::steal(name);
}

// The rest of a dotted name after its first component, or null at the last one.
const char* afterComponent(const char* dotted) {
    for (; *dotted != '\0'; ++dotted)
        if (*dotted == '.') return dotted + 1;
    return nullptr;
}

}  // namespace

bool importModule(PyObject* globals, const char* dotted, const char* bindAs) {
    Ref module = importName(globals, dotted, Py_None);
    if (!module) return false;
    if (bindAs == nullptr) {
        Ref top = component(dotted);
        return top && PyDict_SetItem(globals, top.get(), module.get()) == 0;
    }
    // `import a.b.c as x` walks from the top package to the last component by attribute.
    for (const char* rest = afterComponent(dotted); rest != nullptr; rest = afterComponent(rest)) {
        Ref name = component(rest);
        if (!name) return false;
        module = Ref::steal(PyObject_GetAttr(module.get(), name.get()));
        if (!module) return false;
    }
    return store(globals, bindAs, module.get());
}

bool importFrom(PyObject* globals, const char* dotted, std::span<const char* const> names) {
    Ref fromlist = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    if (!fromlist) return false;
    Py_ssize_t i = 0;
    // The statement's names, interned as the compiler makes them.
    for (const char* name : names) {
        Ref item = internedName(name);
        if (!item) return false;
        PyTuple_SET_ITEM(fromlist.get(), i++, item.release());
    }
    Ref module = importName(globals, dotted, fromlist.get());
    if (!module) return false;
    // Each name read and bound by the tuple's own object, which the tuple holds.
    i = 0;
    for (const char* name : names) {
        PyObject* key = PyTuple_GET_ITEM(fromlist.get(), i++);
        Ref value = Ref::steal(PyObject_GetAttr(module.get(), key));
        if (!value) {
            if (PyErr_ExceptionMatches(PyExc_AttributeError))
                PyErr_Format(PyExc_ImportError, "cannot import name %.230s", name);
            return false;
        }
        if (PyDict_SetItem(globals, key, value.get()) < 0) return false;
    }
    return true;
}

bool importAll(PyObject* globals, std::initializer_list<Import> imports) {
    for (const Import& statement : imports) {
        const bool imported = statement.names.size() == 0
                                  ? importModule(globals, statement.module, statement.bindAs)
                                  : importFrom(globals, statement.module,
                                               {statement.names.begin(), statement.names.size()});
        if (!imported) return false;
    }
    return true;
}

}  // namespace common
