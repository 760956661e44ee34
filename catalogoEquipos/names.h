// Names the host sees on everything this module makes, and the names more than one of the
// module's files uses; each file keeps its others beside the code that uses them.
#pragma once

#include "common/constants.h"

namespace catalogoEquipos {

// The module's qualified name, reported as `__module__` by every class and method whatever
// name the module was imported under.
inline constexpr const char* kModuleName = "pyx.Norvane.catalogoEquipos";

namespace names {

// The equipment's manufacturer field: its keyword, attribute and column "fabricante".
inline const common::Name kFabricanteField{"fabricante"};
inline const common::Name kObjects{"objects"};

}  // namespace names

}  // namespace catalogoEquipos
