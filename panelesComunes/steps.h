// The small steps the dialog's methods are written in: reading the mode, translating a text,
// reading the toolkit's members.
#pragma once

#include <initializer_list>

#include "common/call.h"
#include "common/constants.h"
#include "common/globals.h"
#include "common/ref.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

// The host's services the steps read, each where it is used.
namespace names {

inline const common::Name kWx{"wx"};
inline const common::Name kC{"_C"};
inline const common::Name kObraNueva{"obraNueva"};

}  // namespace names

// `vg.<name>`, with `vg` read as a module global now.
inline common::Ref vgMember(PyObject* globals, const common::Name& name) {
    return common::getAttr(common::loadGlobal(globals, names::kVg).get(), name);
}

// The mode, as `if vg.obraNueva:` takes it at this moment: 1 alternative mode, 0 measure-set
// mode, -1 with the exception set.
inline int alternativeMode(PyObject* globals) {
    return common::truth(vgMember(globals, names::kObraNueva).get());
}

// `_C(text)`: the host's translation of one of the dialog's texts, `_C` read now.
inline common::Ref translated(PyObject* globals, const common::UnicodeConstant& text) {
    return common::call(common::loadGlobal(globals, names::kC).get(), {text.get()});
}

// `wx.<name>`, with `wx` read as a module global now.
inline common::Ref wxMember(PyObject* globals, const common::Name& name) {
    return common::getAttr(common::loadGlobal(globals, names::kWx).get(), name);
}

// `wx.A | wx.B | ...`, read and combined from left to right as the interpreter does.
common::Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names);

}  // namespace panelesComunes
