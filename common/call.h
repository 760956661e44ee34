// Calling interpreter objects and reading or writing their attributes.
//
// Arguments are borrowed pointers. A null argument stands for a value whose making failed with
// the exception set: the call is then not made and the result is empty.
//
// The one rule for the failure paths of code written with these calls: nest a call in another
// only when its result feeds that one (`getAttr(getAttr(os, path), join)`, `call(f, {g(x)})`);
// otherwise write one statement per Python step, each followed by its `if (!x) return {};`, so
// that no step runs once an earlier one has failed.
#pragma once

#include <initializer_list>

#include "common/ref.h"
#include "common/text.h"

namespace common {

// One keyword argument of a call.
struct Kw {
    const Name& name;
    PyObject* value;
};

// callable(*args, **kwargs), keyword arguments in the order given.
Ref call(PyObject* callable, std::initializer_list<PyObject*> args = {},
         std::initializer_list<Kw> kwargs = {});
// callable(**kwargs) with an existing dictionary (not copied: the callee gets its own).
Ref callWithKeywords(PyObject* callable, PyObject* kwargs);
// obj.name(*args, **kwargs); with a null argument the method is not looked up either.
Ref callMethod(PyObject* obj, const Name& name, std::initializer_list<PyObject*> args = {},
               std::initializer_list<Kw> kwargs = {});

// obj.name
Ref getAttr(PyObject* obj, const Name& name);
// obj.name = value; false with the exception set on failure.
bool setAttr(PyObject* obj, const Name& name, PyObject* value);

// Truth value as the interpreter's `if` takes it: 1 true, 0 false, -1 exception set.
inline int truth(PyObject* obj) {
    return obj == nullptr ? -1 : PyObject_IsTrue(obj);
}
// The interpreter's `a == b` / `a != b`, then its truth value: 1, 0, or -1 with the exception set.
int compare(PyObject* a, PyObject* b, int op);

}  // namespace common
