// Texts as the host sees them: byte strings for identifiers, keys and table-name parts, unicode
// for labels and everything shown to a user.
#pragma once

#include "common/ref.h"

namespace common {

// A byte string (`str`).
Ref bytes(const char* text);
// A unicode text decoded from a UTF-8 literal.
Ref unicode(const char* utf8);
// The interned string for a name known only as a C string (a declaration's attribute, class or
// parameter name), made the first time each text is asked for and shared after that, as
// unmarshalling a module's code shares one object for every use of a name. Null with the
// exception set on failure.
Ref internedName(const char* text);

}  // namespace common
