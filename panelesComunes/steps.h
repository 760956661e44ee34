// The small steps the dialog's methods are written in: reading the mode, translating a text,
// reading the toolkit's members, and the constants of the code.
#pragma once

#include <initializer_list>

#include "ref.h"
#include "text.h"

namespace rotulador {

// The mode, as `if vg.obraNueva:` takes it at this moment: 1 alternative mode, 0 measure-set
// mode, -1 with the exception set.
int alternativeMode(PyObject* globals);

// `vg.<name>`, with `vg` read as a module global now.
glue::Ref vgMember(PyObject* globals, const glue::Name& name);

// `_C(text)`: the host's translation of one of the dialog's texts, `_C` read now.
glue::Ref translated(PyObject* globals, const glue::UnicodeConstant& text);

// `wx.<name>`, with `wx` read as a module global now.
glue::Ref wxMember(PyObject* globals, const glue::Name& name);

// `wx.A | wx.B | ...`, read and combined from left to right as the interpreter does.
glue::Ref wxFlags(PyObject* globals, std::initializer_list<const glue::Name*> names);

// An int, and a pair of ints, as the code writes them.
glue::Ref number(long value);
glue::Ref pair(long first, long second);

}  // namespace rotulador
