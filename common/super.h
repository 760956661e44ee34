// `super(cls, obj).name`, as the interpreter's code reads it.
#pragma once

#include "common/ref.h"

namespace common {

// `super` and `cls` have been read by the caller (from the globals, at the time of the call).
// When `super` is the builtin type and `obj` an instance of `cls`, the attribute is found as the
// super object would find it, without making one; any other case makes the call and reads the
// attribute of what it returns.
// `name` is an attribute name (a str).
Ref superAttr(PyObject* super, PyObject* cls, PyObject* obj, PyObject* name);

}  // namespace common
