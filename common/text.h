// Texts as the host sees them: byte strings for identifiers, keys and table-name parts, unicode
// for labels and everything shown to a user.
#pragma once

#include <span>

#include "common/ref.h"

namespace common {

// A byte string (`str`).
Ref bytes(const char* text);
// A unicode text decoded from a UTF-8 literal.
Ref unicode(const char* utf8);

// One part of a text that `joinedText` writes: an object (a unicode text, or a byte string of
// ASCII), or a C string of ASCII from the code.
struct TextPart {
    TextPart(PyObject* object) noexcept : object(object) {}
    TextPart(const char* ascii) noexcept : ascii(ascii) {}
    PyObject* object = nullptr;
    const char* ascii = nullptr;
};

// Fast path (common/fast_paths.h): the unicode text of `parts` joined in order, written straight
// into a new object of its length. That is what the interpreter's `%` and `format` make of
// unicode texts and byte strings of ASCII, when the default encoding reads ASCII as ASCII (the
// caller's to know), without parsing a format or decoding. False, with nothing made, when a part
// is anything else (a subclass of unicode, a str with other bytes) and with the fast paths off:
// the caller then asks the interpreter. True otherwise, with `made` empty and the exception set
// when the object could not be made.
bool joinedText(std::span<const TextPart> parts, Ref& made);
// The interned string for a name known only as a C string (a declaration's attribute, class or
// parameter name), made the first time each text is asked for and shared after that, as
// unmarshalling a module's code shares one object for every use of a name. Null with the
// exception set on failure.
Ref internedName(const char* text);
// A constant of the code: an attribute or key name, or a unicode text (a format, a literal
// compared against). Every one a module declares is made when the module starts
// (`makeConstants`) and kept for the life of the process, like the constants of compiled Python
// code, so that the calls that use them allocate nothing. Declare each with static storage;
// `get()` returns a borrowed pointer, or null with the exception set.
class Constant {
  public:
    Constant(const Constant&) = delete;
    Constant& operator=(const Constant&) = delete;

    PyObject* get() const {
        if (obj_ != nullptr) [[likely]]
            return obj_;
        return makeNow();
    }
    const char* text() const noexcept { return text_; }

  protected:
    using Maker = PyObject* (*)(const char* text);
    Constant(const char* text, Maker make) noexcept;

  private:
    friend bool makeConstants();
    // The first use before the module started: out of line, so that every other use is a load
    // and a test.
    [[gnu::noinline, gnu::cold]] PyObject* makeNow() const;
    const char* text_;
    Maker make_;
    mutable PyObject* obj_ = nullptr;
    const Constant* next_;
};

// A name, interned: `const common::Name id{"id"};`.
class Name : public Constant {
  public:
    explicit Name(const char* text) noexcept : Constant(text, PyString_InternFromString) {}
};

// A byte string that is not a name: a file name, a format.
class BytesConstant : public Constant {
  public:
    explicit BytesConstant(const char* text) noexcept : Constant(text, PyString_FromString) {}
};

// A unicode text decoded from a UTF-8 literal.
class UnicodeConstant : public Constant {
  public:
    explicit UnicodeConstant(const char* utf8) noexcept;
};

// Makes every constant declared so far; false with the exception set at the first that fails.
bool makeConstants();

}  // namespace common
