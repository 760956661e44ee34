// The catalogue database's version record.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

// The version is a float, so 1.10 and 1.1 are the same value.
constexpr FieldDecl kFields[] = {
    {"version", "FloatField"},
    {"descripcion",
     "CharField",
     {max_length(500), default_(kEmptyBytes), verbose_name(U("Descripcion"))}},
};

// The class name, interned.
const common::Name kVersionActualName{"VersionActual"};

}  // namespace

const ClassDecl kVersionActual{
    .name = kVersionActualName,
    .bases = {"Model"},
    .doc = nullptr,
    .record = true,
    .fields = kFields,
    .methods = kVersionMethods,
};

}  // namespace catalogoEquipos
