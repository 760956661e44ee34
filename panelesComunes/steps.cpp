#include "panelesComunes/steps.h"

#include "common/call.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

using common::Ref;

namespace {

// An int, and a pair of ints, as the code writes them.
Ref number(long value) {
    return Ref::steal(PyInt_FromLong(value));
}

Ref pair(long first, long second) {
    Ref a = number(first);
    if (!a) return {};
    Ref b = number(second);
    if (!b) return {};
    return Ref::steal(PyTuple_Pack(2, a.get(), b.get()));
}

}  // namespace

Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names) {
    Ref combined;
    for (const common::Name* name : names) {
        Ref flag = wxMember(globals, *name);
        if (!flag) return {};
        combined = combined ? Ref::steal(PyNumber_Or(combined.get(), flag.get())) : std::move(flag);
        if (!combined) return {};
    }
    return combined;
}

PyObject* Literal::make() const {
    obj_ = (pair_ ? pair(first_, second_) : number(first_)).release();
    return obj_;
}

}  // namespace panelesComunes
