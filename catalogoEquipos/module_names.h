// Names the host sees on everything this module makes.
#pragma once

namespace catalogoEquipos {

// The module's qualified name, reported as `__module__` by every class and method whatever
// name the module was imported under.
inline constexpr const char* kModuleName = "pyx.Norvane.catalogoEquipos";

}  // namespace catalogoEquipos
