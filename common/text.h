// Texts as the host sees them: byte strings for identifiers, keys and table-name parts, unicode
// for labels and everything shown to a user.
#pragma once

#include "common/ref.h"

namespace common {

// A byte string (`str`).
Ref bytes(const char* text);
// A unicode text decoded from a UTF-8 literal.
Ref unicode(const char* utf8);
// An attribute or key name, interned on first use and kept for the life of the process, so that
// names used on every call cost no allocation. Declare one per name with static storage
// (`constinit common::Name kId{"id"};`); `get()` returns a borrowed pointer, or null with the
// exception set.
class Name {
  public:
    explicit constexpr Name(const char* text) noexcept : text_(text) {}
    PyObject* get() const {
        if (obj_ == nullptr) obj_ = PyString_InternFromString(text_);
        return obj_;
    }
    const char* text() const noexcept { return text_; }

  private:
    const char* text_;
    mutable PyObject* obj_ = nullptr;
};

// A unicode constant of the code (a format, a literal compared against), made on first use and
// kept for the life of the process, like the constants of compiled Python code.
class UnicodeConstant {
  public:
    explicit constexpr UnicodeConstant(const char* utf8) noexcept : utf8_(utf8) {}
    PyObject* get() const {
        if (obj_ == nullptr) obj_ = unicode(utf8_).release();
        return obj_;
    }

  private:
    const char* utf8_;
    mutable PyObject* obj_ = nullptr;
};

}  // namespace common
