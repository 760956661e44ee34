// A test-only extension module that exposes the interpreter glue of common/ directly, so that
// the suites can hold its behaviour against the interpreter's own (a `def` of the same
// signature, a class statement, an import statement) for any signature or set of bases.
#include <deque>
#include <string>
#include <vector>

#include "common/call.h"
#include "common/class_builder.h"
#include "common/function.h"
#include "common/imports.h"
#include "common/module.h"
#include "common/super.h"

namespace {

using common::Ref;

// What a probe function returns: the bound value of each parameter, and the `**kwargs`
// dictionary (None when the signature has none).
Ref echo(const common::CallFrame& frame) {
    const auto* spec = static_cast<const common::FunctionSpec*>(frame.data);
    const Py_ssize_t count = common::parameterCount(*spec);
    Ref values = Ref::steal(PyTuple_New(count));
    if (!values) return {};
    for (Py_ssize_t i = 0; i < count; ++i)
        PyTuple_SET_ITEM(values.get(), i, Ref::borrow(frame.arg[i]).release());
    PyObject* kwargs = frame.kwargs != nullptr ? frame.kwargs : Py_None;
    return Ref::steal(PyTuple_Pack(2, values.get(), kwargs));
}

// Specs live as long as the process: functions made from them point at them.
std::deque<std::string> names;
std::deque<common::FunctionSpec> specs;

// make_function(name, parameters, takes_kwargs, defaults, module, qualname)
PyObject* make_function(PyObject*, PyObject* args) {
    const char* name;
    PyObject* parameters;
    int keywords;
    PyObject* defaults;
    const char* module;
    const char* qualname;
    if (!PyArg_ParseTuple(args, "sO!iOss", &name, &PyTuple_Type, &parameters, &keywords,
                          &defaults, &module, &qualname))
        return nullptr;
    if (PyTuple_GET_SIZE(parameters) > common::kMaxParameters) {
        PyErr_SetString(PyExc_ValueError, "too many parameters");
        return nullptr;
    }
    common::FunctionSpec spec{};
    names.emplace_back(name);
    spec.name = names.back().c_str();
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(parameters); ++i) {
        const char* parameter = PyString_AsString(PyTuple_GET_ITEM(parameters, i));
        if (parameter == nullptr) return nullptr;
        names.emplace_back(parameter);
        spec.parameters[i].name = names.back().c_str();
    }
    spec.keywords = keywords != 0;
    spec.body = echo;
    specs.push_back(spec);
    PyObject* globals = PyEval_GetGlobals();
    Ref function = common::newFunction(specs.back(), {module, qualname}, globals, &specs.back());
    // The defaults go in as an assignment to `__defaults__` puts them.
    if (function && defaults != Py_None &&
        PyObject_SetAttrString(function.get(), "__defaults__", defaults) < 0)
        return nullptr;
    return function.release();
}

// What a probe caller returns: the result of calling its one argument with no arguments.
Ref callArgument(const common::CallFrame& frame) {
    return Ref::steal(PyObject_CallObject(frame.arg[0], nullptr));
}

constexpr common::FunctionSpec kCaller{"caller", {"callback"}, false, callArgument};

// make_caller(module, qualname): a function `caller(callback)` that returns callback().
PyObject* make_caller(PyObject*, PyObject* args) {
    const char* module;
    const char* qualname;
    if (!PyArg_ParseTuple(args, "ss", &module, &qualname)) return nullptr;
    return common::newFunction(kCaller, {module, qualname}, PyEval_GetGlobals()).release();
}

// build_class(name, bases, module, qualname, doc, items): the items (pairs) are entered in
// order as the class body.
PyObject* build_class(PyObject*, PyObject* args) {
    const char* name;
    PyObject* bases;
    const char* module;
    const char* qualname;
    const char* doc;
    PyObject* items;
    if (!PyArg_ParseTuple(args, "sO!sszO", &name, &PyTuple_Type, &bases, &module, &qualname,
                          &doc, &items))
        return nullptr;
    const common::ClassHeader header{name, module, qualname, doc};
    return common::buildClass(header, bases,
                            [&](PyObject* ns) {
                                Ref iterator = Ref::steal(PyObject_GetIter(items));
                                if (!iterator) return false;
                                while (Ref item = Ref::steal(PyIter_Next(iterator.get()))) {
                                    PyObject *key, *value;
                                    if (!PyArg_ParseTuple(item.get(), "OO", &key, &value) ||
                                        PyDict_SetItem(ns, key, value) < 0)
                                        return false;
                                }
                                return !PyErr_Occurred();
                            })
        .release();
}

// import_from(globals, dotted, names) and import_module(globals, dotted, bind_as or None)
PyObject* import_from(PyObject*, PyObject* args) {
    PyObject* globals;
    const char* dotted;
    PyObject* nameTuple;
    if (!PyArg_ParseTuple(args, "O!sO!", &PyDict_Type, &globals, &dotted, &PyTuple_Type,
                          &nameTuple))
        return nullptr;
    std::vector<const char*> wanted;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(nameTuple); ++i) {
        const char* text = PyString_AsString(PyTuple_GET_ITEM(nameTuple, i));
        if (text == nullptr) return nullptr;
        wanted.push_back(text);
    }
    // The glue takes a fixed list, as module bodies have; three names are enough here.
    bool ok = false;
    switch (wanted.size()) {
        case 1: ok = common::importFrom(globals, dotted, {wanted[0]}); break;
        case 2: ok = common::importFrom(globals, dotted, {wanted[0], wanted[1]}); break;
        case 3: ok = common::importFrom(globals, dotted, {wanted[0], wanted[1], wanted[2]}); break;
        default: PyErr_SetString(PyExc_ValueError, "one to three names"); return nullptr;
    }
    return ok ? common::none().release() : nullptr;
}

PyObject* import_module(PyObject*, PyObject* args) {
    PyObject* globals;
    const char* dotted;
    const char* bindAs;
    if (!PyArg_ParseTuple(args, "O!sz", &PyDict_Type, &globals, &dotted, &bindAs)) return nullptr;
    return common::importModule(globals, dotted, bindAs) ? common::none().release() : nullptr;
}

// super_attr(super, cls, obj, name): `super(cls, obj).name`, with `super` given.
PyObject* super_attr(PyObject*, PyObject* args) {
    PyObject* super;
    PyObject* cls;
    PyObject* obj;
    PyObject* name;
    if (!PyArg_ParseTuple(args, "OOOS", &super, &cls, &obj, &name)) return nullptr;
    return common::superAttr(super, cls, obj, name).release();
}

PyMethodDef probeMethods[] = {
    {"make_function", make_function, METH_VARARGS, nullptr},
    {"make_caller", make_caller, METH_VARARGS, nullptr},
    {"build_class", build_class, METH_VARARGS, nullptr},
    {"import_from", import_from, METH_VARARGS, nullptr},
    {"import_module", import_module, METH_VARARGS, nullptr},
    {"super_attr", super_attr, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

COMMON_MODULE_INIT(common_probe) {
    if (common::functionType() == nullptr) return;
    Py_InitModule4("common_probe", probeMethods, nullptr, nullptr, PYTHON_API_VERSION);
}
