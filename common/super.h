// `super(cls, obj).name`, as the interpreter's super object looks it up.
#pragma once

#include "common/ref.h"
#include "common/text.h"

namespace common {

// `super_(cls, obj).name`, where `super_` is what the code read for the name `super`. When that
// is the builtin `super` and `obj` an instance of `cls`, the attribute is looked up along
// `type(obj).__mro__` after `cls` and bound to `obj` exactly as the super object would do it,
// without making the super object (it is never seen: the lookup hands its descriptors `obj`
// and its type only). Anything else is called and read as written.
Ref superAttr(PyObject* super_, PyObject* cls, PyObject* obj, const Name& name);

}  // namespace common
