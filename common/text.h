// Texts as the host sees them: byte strings for identifiers, keys and table-name parts, unicode
// for labels and everything shown to a user.
#pragma once

#include <span>

#include "common/ref.h"

namespace common {

// A byte string (`str`).
Ref bytes(const char* text);
// A unicode text decoded from a UTF-8 literal.
Ref unicode(const char* utf8);

// One part of a text that `joinedText` writes: an object (a unicode text, or a byte string of
// ASCII), or a C string of ASCII from the code.
struct TextPart {
    TextPart(PyObject* object) noexcept : object(object) {}
    TextPart(const char* ascii) noexcept : ascii(ascii) {}
    PyObject* object = nullptr;
    const char* ascii = nullptr;
};

// Fast path (common/fast_paths.h): the unicode text of `parts` joined in order, written straight
// into a new object of its length. That is what the interpreter's `%` and `format` make of
// unicode texts and byte strings of ASCII, when the default encoding reads ASCII as ASCII (the
// caller's to know), without parsing a format or decoding. False, with nothing made, when a part
// is anything else (a subclass of unicode, a str with other bytes) and with the fast paths off:
// the caller then asks the interpreter. True otherwise, with `made` empty and the exception set
// when the object could not be made.
bool joinedText(std::span<const TextPart> parts, Ref& made);
// The interned string for a name known only as a C string (a declaration's attribute, class or
// parameter name), made the first time each text is asked for and shared after that, as
// unmarshalling a module's code shares one object for every use of a name. Null with the
// exception set on failure.
Ref internedName(const char* text);

}  // namespace common
