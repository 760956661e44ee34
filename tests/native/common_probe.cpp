// A test-only extension module that exposes the interpreter glue of common/ directly, so that
// the suites can hold its behaviour against the interpreter's own (a `def` of the same
// signature, a class statement, an import statement) for any signature or set of bases.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/call.h"
#include "common/class_builder.h"
#include "common/fast_paths.h"
#include "common/function.h"
#include "common/imports.h"
#include "common/module.h"
#include "common/super.h"
#include "common/text.h"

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
    if (!PyArg_ParseTuple(args, "sO!iOss", &name, &PyTuple_Type, &parameters, &keywords, &defaults,
                          &module, &qualname))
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

constexpr common::FunctionSpec kCaller{.name = "caller",
                                       .parameters = {{.name = "callback"}},
                                       .keywords = false,
                                       .body = callArgument};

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
    if (!PyArg_ParseTuple(args, "sO!sszO", &name, &PyTuple_Type, &bases, &module, &qualname, &doc,
                          &items))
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
    const bool ok = common::importFrom(globals, dotted, wanted);
    return ok ? common::none().release() : nullptr;
}

PyObject* import_module(PyObject*, PyObject* args) {
    PyObject* globals;
    const char* dotted;
    const char* bindAs;
    if (!PyArg_ParseTuple(args, "O!sz", &PyDict_Type, &globals, &dotted, &bindAs)) return nullptr;
    return common::importModule(globals, dotted, bindAs) ? common::none().release() : nullptr;
}

// Keyword names of the calls below, made as the modules make theirs, kept for the process.
std::deque<common::Name> keywordNames;
std::deque<std::string> keywordTexts;

const common::Name& keywordName(const char* text) {
    for (const common::Name& name : keywordNames)
        if (std::strcmp(name.text(), text) == 0) return name;
    keywordTexts.emplace_back(text);
    return keywordNames.emplace_back(keywordTexts.back().c_str());
}

// call(callable, args, keywords), call_method(obj, name, args, keywords) and
// call_read_method(obj, name, between, args, keywords): the keywords a tuple of (name, value)
// pairs. The target is a method read earlier (`read`), an attribute to call (`method`), or a
// callable.
PyObject* invokeFromPython(PyObject* target, const char* method, const common::Method* read,
                           PyObject* args, PyObject* pairs) {
    std::vector<common::Kw> kws;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(pairs); ++i) {
        const char* name;
        PyObject* value;
        if (!PyArg_ParseTuple(PyTuple_GET_ITEM(pairs, i), "sO", &name, &value)) return nullptr;
        kws.push_back({keywordName(name), value});
    }
    const common::Arguments positional(&PyTuple_GET_ITEM(args, 0), PyTuple_GET_SIZE(args));
    if (read != nullptr) return common::call(*read, positional, kws).release();
    if (method != nullptr)
        return common::callMethod(target, keywordName(method), positional, kws).release();
    return common::call(target, positional, kws).release();
}

PyObject* call(PyObject*, PyObject* args) {
    PyObject *callable, *positional, *pairs;
    if (!PyArg_ParseTuple(args, "OO!O!", &callable, &PyTuple_Type, &positional, &PyTuple_Type,
                          &pairs))
        return nullptr;
    return invokeFromPython(callable, nullptr, nullptr, positional, pairs);
}

PyObject* call_method(PyObject*, PyObject* args) {
    PyObject *obj, *positional, *pairs;
    const char* name;
    if (!PyArg_ParseTuple(args, "OsO!O!", &obj, &name, &PyTuple_Type, &positional, &PyTuple_Type,
                          &pairs))
        return nullptr;
    return invokeFromPython(obj, name, nullptr, positional, pairs);
}

// call_read_method(obj, name, between, args, keywords): `obj.name(...)` with `between()` run
// after the method is read and before it is called, where a statement evaluates its arguments.
PyObject* call_read_method(PyObject*, PyObject* args) {
    PyObject *obj, *between, *positional, *pairs;
    const char* name;
    if (!PyArg_ParseTuple(args, "OsOO!O!", &obj, &name, &between, &PyTuple_Type, &positional,
                          &PyTuple_Type, &pairs))
        return nullptr;
    const common::Method read = common::getMethod(obj, keywordName(name));
    if (!read || !common::call(between)) return nullptr;
    return invokeFromPython(nullptr, nullptr, &read, positional, pairs);
}

// call_with_keywords(callable, dict)
PyObject* call_with_keywords(PyObject*, PyObject* args) {
    PyObject *callable, *kwargs;
    if (!PyArg_ParseTuple(args, "OO!", &callable, &PyDict_Type, &kwargs)) return nullptr;
    return common::callWithKeywords(callable, kwargs).release();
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

// unicode(text): the glue's unicode text of a str's UTF-8 bytes, up to its first NUL, as a text
// of the code is made.
PyObject* unicode(PyObject*, PyObject* args) {
    const char* text;
    if (!PyArg_ParseTuple(args, "s", &text)) return nullptr;
    return common::unicode(text).release();
}

// joined_text(parts, c_strings): `joinedText` of the parts, None where it does not take them;
// with `c_strings` true, each str is handed over as a C string (up to its first NUL).
PyObject* joined_text(PyObject*, PyObject* args) {
    PyObject* objects;
    int cStrings;
    if (!PyArg_ParseTuple(args, "O!i", &PyTuple_Type, &objects, &cStrings)) return nullptr;
    std::vector<common::TextPart> parts;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(objects); ++i) {
        PyObject* part = PyTuple_GET_ITEM(objects, i);
        if (cStrings && PyString_Check(part))
            parts.emplace_back(PyString_AS_STRING(part));
        else
            parts.emplace_back(part);
    }
    Ref made;
    if (!common::joinedText(parts, made)) return common::none().release();
    return made.release();
}

// constants_after_one_ended(text): makes a Name of `text` that ends at once, then every
// constant: true, where the ended one has left the list (else the making reads freed memory).
PyObject* constants_after_one_ended(PyObject*, PyObject* args) {
    const char* text;
    if (!PyArg_ParseTuple(args, "s", &text)) return nullptr;
    {
        const common::Name ended{text};
        if (ended.get() == nullptr) return nullptr;
    }
    return common::boolean(common::makeConstants()).release();
}

PyMethodDef probeMethods[] = {
    {"call", call, METH_VARARGS, nullptr},
    {"call_method", call_method, METH_VARARGS, nullptr},
    {"call_read_method", call_read_method, METH_VARARGS, nullptr},
    {"call_with_keywords", call_with_keywords, METH_VARARGS, nullptr},
    {"make_function", make_function, METH_VARARGS, nullptr},
    {"make_caller", make_caller, METH_VARARGS, nullptr},
    {"build_class", build_class, METH_VARARGS, nullptr},
    {"import_from", import_from, METH_VARARGS, nullptr},
    {"import_module", import_module, METH_VARARGS, nullptr},
    {"super_attr", super_attr, METH_VARARGS, nullptr},
    {"unicode", unicode, METH_VARARGS, nullptr},
    {"joined_text", joined_text, METH_VARARGS, nullptr},
    {"constants_after_one_ended", constants_after_one_ended, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

COMMON_MODULE_INIT(common_probe) {
    if (common::functionType() == nullptr) return;
    PyObject* module =
        Py_InitModule4("common_probe", probeMethods, nullptr, nullptr, PYTHON_API_VERSION);
    // Whether the glue was built with its fast paths (NORVANE_INTERPRETER_FAST_PATHS).
    if (module != nullptr)
        PyObject_SetAttrString(module, "FAST_PATHS",
                               common::boolean(common::kInterpreterFastPaths).get());
}
