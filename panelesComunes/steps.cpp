#include "steps.h"

#include "call.h"
#include "host.h"

namespace rotulador {

using glue::Ref;

int alternativeMode(PyObject* globals) {
    return glue::truth(vgMember(globals, kObraNueva).get());
}

Ref vgMember(PyObject* globals, const glue::Name& name) {
    return glue::getAttr(glue::loadGlobal(globals, kVg).get(), name);
}

Ref translated(PyObject* globals, const glue::UnicodeConstant& text) {
    Ref translate = glue::loadGlobal(globals, kC);
    if (!translate) return {};
    return glue::call(translate.get(), {text.get()});
}

Ref wxMember(PyObject* globals, const glue::Name& name) {
    return glue::getAttr(glue::loadGlobal(globals, kWx).get(), name);
}

Ref wxFlags(PyObject* globals, std::initializer_list<const glue::Name*> names) {
    Ref combined;
    for (const glue::Name* name : names) {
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
    return Ref::steal(Py_BuildValue("(ll)", first, second));
}

}  // namespace rotulador
