// Methods written as one short function over the live object they work on, and wrapped for the
// interpreter by the templates here, which parse their arguments.
#pragma once

#include <Python.h>

#include "common/ref.h"
#include "toolkit/window.h"

namespace toolkit {

// Methods without arguments, one short function each over the live object of the class it
// takes, `Ref op(W* object)`: by default a window; `Live` finds it (null with the exception set).
template <auto Op>
struct TakenBy;
template <class W, class... Rest, Ref (*Op)(W*, Rest...)>
struct TakenBy<Op> {
    using type = W;
};
template <auto Op, auto Live = &live<typename TakenBy<Op>::type>>
PyObject* noArguments(PyObject* self, PyObject* args, PyObject* kwargs) {
    if (!PyArg_ParseTuple(args, ":method") || (kwargs && PyDict_Size(kwargs) != 0)) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "the method takes no arguments");
        return nullptr;
    }
    auto* object = Live(self);
    return object ? Op(object).release() : nullptr;
}
// Methods of one positional argument, converted by `Convert` into `T`, then `Op` on the live
// window of the class it takes: `Ref op(W* window, T value)`.
template <class T, int (*Convert)(PyObject*, void*), auto Op>
PyObject* oneArgument(PyObject* self, PyObject* args, PyObject* kwargs) {
    T value{};
    if (!PyArg_ParseTuple(args, "O&:method", Convert, &value) ||
        (kwargs && PyDict_Size(kwargs) != 0)) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "the method takes one positional argument");
        return nullptr;
    }
    auto* window = live<typename TakenBy<Op>::type>(self);
    return window ? Op(window, value).release() : nullptr;
}

}  // namespace toolkit
