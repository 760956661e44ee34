// The methods of the catalogue's record classes, as method tables for their declarations.
#pragma once

#include <span>

#include "catalogoEquipos/declarations.h"

namespace catalogoEquipos {

// `VersionActual`: `__init__(self, args={}, **kwargs)`.
extern const std::span<const MethodDecl> kVersionMethods;
// `Fabricante`: `__unicode__`, `__init__` (image path cut to its file name) and the column
// dictionary with "id".
extern const std::span<const MethodDecl> kFabricanteMethods;
// Every concrete equipment class: `__init__` (manufacturer number to record, then the class's
// yes/no flags), `__unicode__` and the column dictionary with "id" and "fabricante".
extern const std::span<const MethodDecl> kEquipmentMethods;

// A concrete equipment class: a record class with the equipment methods and no docstring, whose
// constructor turns the `flags` keys into booleans.
inline ClassDecl concreteEquipment(const common::Name& name, std::array<const char*, 2> bases,
                                   std::span<const FieldDecl> fields,
                                   std::span<const common::Name> flags = {}) {
    return {.name = name,
            .bases = bases,
            .doc = nullptr,
            .record = true,
            .fields = fields,
            .methods = kEquipmentMethods,
            .flags = flags};
}

}  // namespace catalogoEquipos
