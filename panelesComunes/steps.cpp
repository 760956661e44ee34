/*
 * Folds `wx` members into one flag value, stopping at the first failed read or OR, with later
 * names unread.
 */
#include "panelesComunes/steps.h"

#include "common/call.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

using common::Ref;

Ref wxFlags(PyObject* globals, std::initializer_list<const common::Name*> names) {
    Ref combined;
    for (const common::Name* name : names) {
        Ref flag = wxMember(globals, *name);
        if (!flag) return {};
        combined = combined ? Ref::steal(PyNumber_Or(combined.get(), flag.get())) : std::move(flag);
        if (!combined) return {};
    }
    // An empty `names` gets here with a null Ref but no exception set, unlike the failures above.
    return combined;
}

}  // namespace panelesComunes
