#include "panelesComunes/steps.h"

#include "common/call.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

namespace names {
namespace {

const common::Name kWx{"wx"};
const common::Name kC{"_C"};
const common::Name kObraNueva{"obraNueva"};

}  // namespace
}  // namespace names

using common::Ref;

int alternativeMode(PyObject* globals) {
    return common::truth(vgMember(globals, names::kObraNueva).get());
}

Ref vgMember(PyObject* globals, const common::Name& name) {
    return common::getAttr(common::loadGlobal(globals, names::kVg).get(), name);
}

Ref translated(PyObject* globals, const common::UnicodeConstant& text) {
    Ref translate = common::loadGlobal(globals, names::kC);
    if (!translate) return {};
    return common::call(translate.get(), {text.get()});
}

Ref wxMember(PyObject* globals, const common::Name& name) {
    return common::getAttr(common::loadGlobal(globals, names::kWx).get(), name);
}

Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names) {
    Ref combined;
    for (const common::Name* name : names) {
        Ref flag = wxMember(globals, *name);
        if (!flag) return {};
        combined = combined ? Ref::steal(PyNumber_Or(combined.get(), flag.get())) : flag;
        if (!combined) return {};
    }
    return combined;
}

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

}  // namespace panelesComunes
