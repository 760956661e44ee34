#include "common/text.h"

#include <cstdint>
#include <cstring>

#include "common/fast_paths.h"

namespace common {

Ref bytes(const char* text) {
    return Ref::steal(PyString_FromString(text));
}

namespace {

// The code units of a text made only of ASCII and two-byte sequences (every Latin letter, the
// Greek ones), or -1 for anything else: those go through the interpreter's decoder.
Py_ssize_t twoByteLength(const unsigned char* text, size_t size) {
    Py_ssize_t units = static_cast<Py_ssize_t>(size);
    size_t i = 0;
    while (i < size) {
        uint64_t word;
        if (i + sizeof word <= size) {
            std::memcpy(&word, text + i, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            ++i;
        } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && (text[i + 1] & 0xC0) == 0x80) {
            --units;
            i += 2;
        } else {
            return -1;
        }
    }
    return units;
}

}  // namespace

Ref unicode(const char* utf8) {
    const size_t size = std::strlen(utf8);
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    const Py_ssize_t units = kInterpreterFastPaths && size > 1 ? twoByteLength(text, size) : -1;
    // Fast path: short and unusual texts as the decoder makes them (it shares the empty and
    // one-letter ones); the rest written straight into a new object of the right length, which is
    // what the decoder would make of them without its over-allocation and second pass.
    if (units < 0)
        return Ref::steal(PyUnicode_DecodeUTF8(utf8, static_cast<Py_ssize_t>(size), "strict"));
    Ref result = Ref::steal(PyUnicode_FromUnicode(nullptr, units));
    if (!result) return {};
    Py_UNICODE* out = PyUnicode_AS_UNICODE(result.get());
    if (static_cast<size_t>(units) == size) {
        for (size_t i = 0; i < size; ++i) out[i] = text[i];
        return result;
    }
    for (size_t i = 0; i < size; ++out) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            *out = lead;
            ++i;
        } else {
            *out = static_cast<Py_UNICODE>(((lead & 0x1F) << 6) | (text[i + 1] & 0x3F));
            i += 2;
        }
    }
    return result;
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

namespace {

// The module's constants, each linked in by its constructor when the module is loaded.
constinit const Constant* firstConstant = nullptr;

PyObject* makeUnicode(const char* utf8) {
    return unicode(utf8).release();
}

}  // namespace

Constant::Constant(const char* text, Maker make) noexcept
    : text_(text), make_(make), next_(firstConstant) {
    firstConstant = this;
}

PyObject* Constant::makeNow() const {
    obj_ = make_(text_);
    return obj_;
}

UnicodeConstant::UnicodeConstant(const char* utf8) noexcept : Constant(utf8, makeUnicode) {}

bool makeConstants() {
    for (const Constant* constant = firstConstant; constant != nullptr; constant = constant->next_)
        if (constant->get() == nullptr) return false;
    return true;
}

}  // namespace common
