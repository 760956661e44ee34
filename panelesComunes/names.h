// What the dialog's files share: the module's name and the names several of them use. Every host
// service and toolkit member is read as a module global, or as an attribute of one, at the moment
// of each use: nothing is kept from the import.
#pragma once

#include "common/call.h"
#include "common/constants.h"
#include "common/globals.h"

namespace panelesComunes {

// Reported as `__module__` by the class and its methods, whatever the module was imported as.
inline constexpr const char* kModuleName = "pyx.Norvane.panelesComunes.rotuladorMedidas";

// The names that more than one of the dialog's files read or write; each file keeps its own
// others beside the code that uses them.
namespace names {

// The host's global values, a module global bound by the module body.
inline const common::Name kVg{"vg"};

// The dialog's own fields and methods, and the toolkit's `Bind`.
inline const common::Name kNombre{"nombre"};
inline const common::Name kListadoObjetos{"listadoObjetos"};
inline const common::Name kConjuntoOAlternativa{"conjuntoOAlternativa"};
inline const common::Name kParent{"parent"};
inline const common::Name kEsProyecto{"esProyecto"};
inline const common::Name kAplicandoProyecto{"aplicandoProyecto"};
inline const common::Name kNombreCuadro{"nombreCuadro"};
inline const common::Name kOnCloseWindow{"OnCloseWindow"};
inline const common::Name kBind{"Bind"};

// Keywords of the toolkit's constructors.
inline const common::Name kSize{"size"};
inline const common::Name kStyle{"style"};

}  // namespace names

}  // namespace panelesComunes
