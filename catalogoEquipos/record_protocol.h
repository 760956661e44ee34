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

}  // namespace catalogoEquipos
