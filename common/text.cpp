#include "common/text.h"

#include <cstring>

namespace common {

Ref bytes(const char* text) {
    return Ref::steal(PyString_FromString(text));
}

Ref unicode(const char* utf8) {
    return Ref::steal(
        PyUnicode_DecodeUTF8(utf8, static_cast<Py_ssize_t>(std::strlen(utf8)), "strict"));
}

}  // namespace common
