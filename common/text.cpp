#include "common/text.h"

#include <cstdint>
#include <cstring>

#include "common/fast_paths.h"

namespace common {

Ref bytes(const char* text) {
    return Ref::steal(PyString_FromString(text));
}

Ref unicode(const char* utf8) {
    return Ref::steal(
        PyUnicode_DecodeUTF8(utf8, static_cast<Py_ssize_t>(std::strlen(utf8)), "strict"));
}

namespace {

bool isAscii(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

// The characters of a part that `joinedText` takes: its code units and their count, or false.
bool characters(const TextPart& part, const Py_UNICODE*& units, const char*& ascii,
                Py_ssize_t& size) {
    units = nullptr;
    ascii = part.ascii;
    if (part.object == nullptr) {
        size = static_cast<Py_ssize_t>(std::strlen(ascii));
    } else if (PyUnicode_CheckExact(part.object)) {
        units = PyUnicode_AS_UNICODE(part.object);
        size = PyUnicode_GET_SIZE(part.object);
        return true;
    } else if (PyString_CheckExact(part.object)) {
        ascii = PyString_AS_STRING(part.object);
        size = PyString_GET_SIZE(part.object);
    } else {
        return false;
    }
    return isAscii(ascii, static_cast<size_t>(size));
}

}  // namespace

bool joinedText(std::span<const TextPart> parts, Ref& made) {
    if (!kInterpreterFastPaths) return false;
    Py_ssize_t total = 0;
    const Py_UNICODE* units;
    const char* ascii;
    Py_ssize_t size;
    for (const TextPart& part : parts) {
        if (!characters(part, units, ascii, size)) return false;
        total += size;
    }
    made = Ref::steal(PyUnicode_FromUnicode(nullptr, total));
    if (!made) return true;
    Py_UNICODE* out = PyUnicode_AS_UNICODE(made.get());
    for (const TextPart& part : parts) {
        characters(part, units, ascii, size);
        if (units != nullptr)
            Py_UNICODE_COPY(out, units, size);
        else
            for (Py_ssize_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(ascii[i]);
        out += size;
    }
    return true;
}

namespace {

// The names asked for so far, by the address of their text: the declarations' texts are
// literals, one copy of each, so that the address finds the name at once (a text that has come
// to be somewhere else since is compared as well). Open addressing over a table that the import
// of one module fills to about half; each entry keeps its name for the life of the process, as
// the module's constants are kept.
struct KeptName {
    const char* text;
    PyObject* name;
};
constexpr size_t kNameSlots = 256;
constinit KeptName keptNames[kNameSlots] = {};
constinit size_t namesKept = 0;

size_t slotOf(const char* text) {
    const auto address = reinterpret_cast<uintptr_t>(text);
    return static_cast<size_t>((address ^ (address >> 9)) * 0x9E3779B1u >> 8) & (kNameSlots - 1);
}

}  // namespace

Ref internedName(const char* text) {
    size_t slot = slotOf(text);
    for (; keptNames[slot].text != nullptr; slot = (slot + 1) & (kNameSlots - 1)) {
        if (keptNames[slot].text != text) continue;
        if (std::strcmp(PyString_AS_STRING(keptNames[slot].name), text) == 0)
            return Ref::borrow(keptNames[slot].name);
        return Ref::steal(PyString_InternFromString(text));
    }
    Ref name = Ref::steal(PyString_InternFromString(text));
    // Full to three quarters: later texts are interned at each use instead.
    if (name && namesKept < kNameSlots / 4 * 3) {
        keptNames[slot] = {text, Ref(name).release()};
        ++namesKept;
    }
    return name;
}

}  // namespace common
