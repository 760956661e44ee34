#include "common/constants.h"

#include "common/text.h"

namespace common {

namespace {

// The module's constants, each linked in by its constructor when the module is loaded.
constinit const Constant* firstConstant = nullptr;

PyObject* makeName(const Constant& self) {
    return PyString_InternFromString(static_cast<const TextConstant&>(self).text());
}

PyObject* makeBytes(const Constant& self) {
    return PyString_FromString(static_cast<const TextConstant&>(self).text());
}

PyObject* makeUnicode(const Constant& self) {
    return unicode(static_cast<const TextConstant&>(self).text()).release();
}

}  // namespace

Constant::Constant(Maker make) noexcept : make_(make), next_(firstConstant) {
    firstConstant = this;
}

// Its object is kept: the interpreter may still use it, and one a module made lives as long as
// the process anyway.
Constant::~Constant() {
    for (const Constant** link = &firstConstant; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            return;
        }
    }
}

PyObject* Constant::makeNow() const {
    obj_ = make_(*this);
    return obj_;
}

Name::Name(const char* text) noexcept : TextConstant(text, makeName) {}

BytesConstant::BytesConstant(const char* text) noexcept : TextConstant(text, makeBytes) {}

UnicodeConstant::UnicodeConstant(const char* utf8) noexcept : TextConstant(utf8, makeUnicode) {}

Literal::Literal(long value) noexcept : Constant(make), first_(value), second_(0), pair_(false) {}

Literal::Literal(long first, long second) noexcept
    : Constant(make), first_(first), second_(second), pair_(true) {}

PyObject* Literal::make(const Constant& self) {
    const auto& literal = static_cast<const Literal&>(self);
    Ref first = Ref::steal(PyInt_FromLong(literal.first_));
    if (!first || !literal.pair_) return first.release();
    Ref second = Ref::steal(PyInt_FromLong(literal.second_));
    if (!second) return nullptr;
    return PyTuple_Pack(2, first.get(), second.get());
}

bool makeConstants() {
    for (const Constant* constant = firstConstant; constant != nullptr; constant = constant->next_)
        if (constant->get() == nullptr) return false;
    return true;
}

}  // namespace common
