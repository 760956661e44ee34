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

namespace {

// The module's constants, each linked in by its constructor when the module is loaded.
constinit const Constant* firstConstant = nullptr;

PyObject* makeUnicode(const char* utf8) {
    return unicode(utf8).release();
}

}  // namespace

Constant::Constant(const char* text, Maker make) noexcept
    : text_(text), make_(make), next_(firstConstant) {
    firstConstant = this;
}

PyObject* Constant::makeNow() const {
    obj_ = make_(text_);
    return obj_;
}

UnicodeConstant::UnicodeConstant(const char* utf8) noexcept : Constant(utf8, makeUnicode) {}

bool makeConstants() {
    for (const Constant* constant = firstConstant; constant != nullptr; constant = constant->next_)
        if (constant->get() == nullptr) return false;
    return true;
}

}  // namespace common
