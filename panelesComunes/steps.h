// The small steps the dialog's methods are written in: reading the mode, translating a text,
// reading the toolkit's members, and the constants of the code.
#pragma once

#include <initializer_list>

#include "common/ref.h"
#include "common/text.h"

namespace panelesComunes {

// The mode, as `if vg.obraNueva:` takes it at this moment: 1 alternative mode, 0 measure-set
// mode, -1 with the exception set.
int alternativeMode(PyObject* globals);

// `vg.<name>`, with `vg` read as a module global now.
common::Ref vgMember(PyObject* globals, const common::Name& name);

// `_C(text)`: the host's translation of one of the dialog's texts, `_C` read now.
common::Ref translated(PyObject* globals, const common::UnicodeConstant& text);

// `wx.<name>`, with `wx` read as a module global now.
common::Ref wxMember(PyObject* globals, const common::Name& name);

// `wx.A | wx.B | ...`, read and combined from left to right as the interpreter does.
common::Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names);

// An int, and a pair of ints, as the code writes them.
common::Ref number(long value);
common::Ref pair(long first, long second);

// A pair of ints written as a literal, `(700, 200)`: made at its first use and kept, as the
// interpreter keeps a constant tuple of compiled code, so that every call passes the same
// object. `get()` is borrowed, or null with the exception set.
class PairConstant {
  public:
    constexpr PairConstant(long first, long second) noexcept : first_(first), second_(second) {}
    PairConstant(const PairConstant&) = delete;
    PairConstant& operator=(const PairConstant&) = delete;

    PyObject* get() const {
        if (obj_ == nullptr) obj_ = pair(first_, second_).release();
        return obj_;
    }

  private:
    long first_;
    long second_;
    mutable PyObject* obj_ = nullptr;
};

}  // namespace panelesComunes
