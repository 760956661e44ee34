// Ventilation units: one table, with the library's `Model` first among the bases; the
// constructor turns the by-pass value into a boolean.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kFields[] = {
    kImagenEquipo,
    {"tipoServicio",
     "CharField",
     {max_length(50), verbose_name(T("Subcategoria")), default_(T("Residencial"))}},
    realField("caudalNominal", "Caudal nominal (m3/h)"),
    realField("caudalMaximo", "Caudal máximo (m3/h)"),
    realField("rendNominal", "Rendimiento nominal (%)"),
    realField("potencia", "potencia ventilador (W)"),
    realField("potenciaSFI", "Potencia especifica(SFI)W/m3h"),
    {"controlByPass",
     "BooleanField",
     {verbose_name(T("Control de by-Pass (kWh/24h)")), default_(kFalse)}},
};

// The by-pass value follows the rule of every yes/no value of the catalogue: "1" or True (and
// so 1 and 1.0) is True, anything else False. A unit saved with its by-pass comes back as True
// from the database, and keeps it.
const common::Name kFlags[] = {common::Name{"controlByPass"}};

// The class name, interned.
const common::Name kVentilacionName{"Ventilacion"};

}  // namespace

const ClassDecl kVentilacion =
    concreteEquipment(kVentilacionName, {"Model", "Equipo"}, kFields, kFlags);

}  // namespace catalogoEquipos
