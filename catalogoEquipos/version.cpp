// The catalogue database's version record.
#include "classes.h"
#include "record_protocol.h"

namespace catalogo {

namespace {

constexpr FieldDecl kFields[] = {
    {"version", "FloatField"},
    {"descripcion",
     "CharField",
     {max_length(500), default_(kEmptyBytes), verbose_name(U("Descripcion"))}},
};

}  // namespace

const ClassDecl kVersionActual{
    .name = glue::Name{"VersionActual"},
    .bases = {"Model"},
    .doc = nullptr,
    .fields = kFields,
    .methods = kVersionMethods,
};

}  // namespace catalogo
