// The module `catalogoEquipos`: the host's record-mapping library and host values, then the
// catalogue's classes, each bound as a module global before the next is made.
#include "common/module.h"
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/names.h"
#include "common/imports.h"

namespace catalogoEquipos {

namespace {

// In the order the module body creates them: a class may use only those made before it.
const ClassDecl* const kClasses[] = {
    &kVersionActual,     &kFabricante,     &kEquipo,        &kCaldera,
    &kCalderaGasNatural, &kCalderaBiomasa, &kCalderaGasoil, &kBdc,
    &kBombaDeCalor,      &kAerotermia,     &kAerotermiaACS, &kVentilacion,
    &kSistemaHibrido,    &kSolarTermica,
};

bool moduleBody(PyObject* globals) {
    // One import statement a line, as the module body reads.
    // clang-format off
    const bool imported = common::importAll(
        globals,
        {
            {.module = "os"},
            {.module = "Norvane.librerias.miDjangoModel_v124.models",
             .names = {"Model", "Manager", "ForeignKey", "CharField", "FloatField", "BooleanField"}},
            {.module = "Norvane.leerDatosFijos", .names = {"rutaBD", "fabricante"}},
        });
    // clang-format on
    if (!imported) return false;
    for (const ClassDecl* decl : kClasses)
        if (!defineClass(globals, *decl)) return false;
    return true;
}

}  // namespace

}  // namespace catalogoEquipos

COMMON_MODULE_INIT(catalogoEquipos) {
    common::initModule("catalogoEquipos", catalogoEquipos::kModuleName,
                       "\nCreated on 24 mar 2026\n", catalogoEquipos::moduleBody);
}
