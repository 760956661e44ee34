#include "panelesComunes/steps.h"

#include "common/call.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

using common::Ref;

namespace {

// `a | b`. Of two ints exactly, as int's own `|` computes it (which no subclass can change);
// of anything else, through the interpreter's binary operation.
Ref bitOr(PyObject* a, PyObject* b) {
    if (PyInt_CheckExact(a) && PyInt_CheckExact(b))
        return Ref::steal(PyInt_FromLong(PyInt_AS_LONG(a) | PyInt_AS_LONG(b)));
    return Ref::steal(PyNumber_Or(a, b));
}

}  // namespace

Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names) {
    Ref combined;
    for (const common::Name* name : names) {
        Ref flag = wxMember(globals, *name);
        if (!flag) return {};
        combined = combined ? bitOr(combined.get(), flag.get()) : std::move(flag);
        if (!combined) return {};
    }
    return combined;
}

}  // namespace panelesComunes
