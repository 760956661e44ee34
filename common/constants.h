// The constants of the code: attribute and key names, texts, and the numbers the code writes.
// Every one a module declares is made when the module starts (`makeConstants`) and kept for the
// life of the process, like the constants of compiled Python code, so that the calls that use
// them allocate nothing and every use passes the same object.
//
// Declare each at namespace scope (static storage, as the interpreter keeps a code object's
// constants): its constructor links it into the module's list, and its destructor takes it out
// again, so that the list never holds one that has ended.
#pragma once

#include "common/ref.h"

namespace common {

class Constant {
  public:
    Constant(const Constant&) = delete;
    Constant& operator=(const Constant&) = delete;

    // Borrowed, or null with the exception set (only when used before the module started, and
    // its making failed).
    PyObject* get() const {
        if (obj_ != nullptr) [[likely]]
            return obj_;
        return makeNow();
    }

  protected:
    // Makes the object from the constant's own data: a new reference, or null with the
    // exception set.
    using Maker = PyObject* (*)(const Constant& self);
    explicit Constant(Maker make) noexcept;
    ~Constant();

  private:
    friend bool makeConstants();
    // The first use before the module started: out of line, so that every other use is a load
    // and a test.
    [[gnu::noinline, gnu::cold]] PyObject* makeNow() const;
    Maker make_;
    mutable PyObject* obj_ = nullptr;
    mutable const Constant* next_;  // the list's link: constants are const, their place in it not
};

// A constant written as a text.
class TextConstant : public Constant {
  public:
    const char* text() const noexcept { return text_; }

  protected:
    TextConstant(const char* text, Maker make) noexcept : Constant(make), text_(text) {}

  private:
    const char* text_;
};

// A name, interned: `const common::Name id{"id"};`.
class Name : public TextConstant {
  public:
    explicit Name(const char* text) noexcept;
};

// A byte string that is not a name: a file name, a format.
class BytesConstant : public TextConstant {
  public:
    explicit BytesConstant(const char* text) noexcept;
};

// A unicode text decoded from a UTF-8 literal.
class UnicodeConstant : public TextConstant {
  public:
    explicit UnicodeConstant(const char* utf8) noexcept;
};

// An int or a pair of ints written as a literal, `10` or `(700, 200)`.
class Literal : public Constant {
  public:
    explicit Literal(long value) noexcept;
    Literal(long first, long second) noexcept;

  private:
    static PyObject* make(const Constant& self);
    long first_;
    long second_;
    bool pair_;
};

// Makes every constant declared so far; false with the exception set at the first that fails.
// One that fails is made again at its next use, or by the next call.
bool makeConstants();

}  // namespace common
