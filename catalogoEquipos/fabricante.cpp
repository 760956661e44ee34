// Manufacturers: one row each, with the file name of the manufacturer's image.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kFields[] = {
    {"nombre", "CharField", {max_length(500), default_(kEmptyBytes), verbose_name(U("Nombre"))}},
    {"imagen",
     "CharField",
     {max_length(5000), default_(kEmptyBytes), verbose_name(U("Imagen del fabricante"))}},
};

// The class name, interned.
const common::Name kFabricanteName{"Fabricante"};

}  // namespace

const ClassDecl kFabricante{
    .name = kFabricanteName,
    .bases = {"Model"},
    .doc = "\n    Fabricante\n    ",
    .record = true,
    .fields = kFields,
    .methods = kFabricanteMethods,
};

}  // namespace catalogoEquipos
