// The catalogue's classes as data: each class is a table of field declarations in the order of
// its class body, walked by one routine (class_body.cpp) that evaluates them as the class
// statement would.
#pragma once

#include <array>
#include <span>

#include "common/class_builder.h"
#include "common/constants.h"

namespace catalogoEquipos {

// A value written in a declaration. Kept small, one member for each kind: the field tables are
// most of what the loader relocates at import, one page at a time.
struct Value {
    enum Kind : unsigned char {
        Integer,
        Real,
        False,
        EmptyBytes,
        Bytes,
        Text,
        Translated,
        SixZeros
    };
    Kind kind;
    union {
        const char* text = nullptr;  // UTF-8 for Text and Translated, ASCII for Bytes
        long integer;
        double real;
    };
};

// Plain unicode label, not translated.
constexpr Value U(const char* utf8) {
    return {.kind = Value::Text, .text = utf8};
}
// Label or default passed through the host's translation function `_` when the class is made.
constexpr Value T(const char* utf8) {
    return {.kind = Value::Translated, .text = utf8};
}
// The empty byte string.
inline constexpr Value kEmptyBytes{.kind = Value::EmptyBytes, .text = nullptr};
inline constexpr Value kFalse{.kind = Value::False, .text = nullptr};
inline constexpr Value kZero{.kind = Value::Real, .real = 0.0};
// A new list of six floats 0.0, for that one field.
inline constexpr Value kSixZeros{.kind = Value::SixZeros, .text = nullptr};

// One keyword argument of a field constructor; the call passes them in table order.
struct Keyword {
    const common::Name* name = nullptr;
    Value value{.kind = Value::Integer, .integer = 0};
};

// The field constructors' keywords, as interned names.
inline const common::Name kMaxLength{"max_length"};
inline const common::Name kVerboseName{"verbose_name"};
inline const common::Name kDefault{"default"};
inline const common::Name kRelatedName{"related_name"};

constexpr Keyword max_length(long n) {
    return {&kMaxLength, {.kind = Value::Integer, .integer = n}};
}
constexpr Keyword verbose_name(Value label) {
    return {&kVerboseName, label};
}
constexpr Keyword default_(Value value) {
    return {&kDefault, value};
}
constexpr Keyword related_name(const char* name) {
    return {&kRelatedName, {.kind = Value::Bytes, .text = name}};
}

// `attribute = fieldClass(target, keywords...)`: the field class, and the target class of a
// ForeignKey, are names looked up in the class body when it runs.
struct FieldDecl {
    const char* attribute;
    const char* fieldClass;
    std::array<Keyword, 3> keywords{};
    const char* target = nullptr;
};

// Rows that many class bodies write alike.
// `attribute = FloatField(verbose_name=_(label))`
constexpr FieldDecl realField(const char* attribute, const char* label) {
    return {attribute, "FloatField", {verbose_name(T(label))}};
}
// `servicioCubierto`, the service an equipment covers, with the class's own default.
constexpr FieldDecl servicioCubierto(const char* service) {
    return {"servicioCubierto",
            "CharField",
            {max_length(50), verbose_name(T("Servicio cubierto")), default_(T(service))}};
}

// A method of a record class.
using MethodDecl = common::MethodSpec;

// One class of the module.
//
// A record class (kept in a table of its own) has the body `objects = Manager()`, its fields,
// `rutaBaseDatos`, `nombreTabla` and its methods, in that order; a field-holder base has its
// fields only. `flags` names the yes/no keyword values that an equipment constructor turns into
// booleans.
struct ClassDecl {
    const common::Name& name;          // a constant of its own, as every name the module uses
    std::array<const char*, 2> bases;  // one or two
    const char* doc;
    bool record;
    std::span<const FieldDecl> fields;
    std::span<const MethodDecl> methods = {};
    std::span<const common::Name> flags = {};

    std::span<const char* const> baseNames() const {
        return {bases.data(), bases[1] != nullptr ? 2u : 1u};
    }
};

// Runs the class statement of `decl` in the module whose globals are given and binds the class
// as a module global; false with the exception set on failure.
bool defineClass(PyObject* globals, const ClassDecl& decl);

}  // namespace catalogoEquipos
