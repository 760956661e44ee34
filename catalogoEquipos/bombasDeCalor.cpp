// Heat pumps: what every heat pump records is declared once in the field-holder base `Bdc`;
// the heat pump, the air-to-water heat pump and the hot-water heat pump each have a table of
// their own, and their constructors turn the three yes/no values into booleans.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kBdcOwnFields[] = {
    realField("potenciaCal", "Potencia calefacción  (kW) (Taire=7°C, Tagua=45°C)"),
    realField("potenciaRef", "Potencia refrigeración (kW)   (Taire=7°C, Tagua=35°C)"),
    realField("eer_3518", "EER (35/18º)"),
    realField("eer_357", "EER (35/7º)"),
    realField("cop_35", "COP (35º)"),
    realField("cop_45", "COP (45º)"),
    realField("copACS_55", "COP (55º)"),
    {"depositoIntegrado",
     "BooleanField",
     {verbose_name(T("Deposito integrado")), default_(kFalse)}},
    {"esBdCDomestica", "BooleanField", {verbose_name(T("BDC domestica")), default_(kFalse)}},
    {"esBdCTerciario", "BooleanField", {verbose_name(T("BDC terciario")), default_(kFalse)}},
    {"esTrifasica",
     "CharField",
     {verbose_name(T("Tension: monofasico, trifasico")), max_length(50), default_(T("mono"))}},
    {"unidadExterior",
     "CharField",
     {verbose_name(T("Condensada por")), max_length(50), default_(T("aire"))}},
};

// The 22 fields of `Bdc`: its own, then the rated values with their lists.
constexpr auto kBdcFields = join(kBdcOwnFields, kRatedValues);

constexpr FieldDecl kBombaDeCalorFields[] = {
    kImagenEquipo,
    {"unidadInterior",
     "CharField",
     {verbose_name(T("Evaporada por ")), max_length(50), default_(T("aire"))}},
    servicioCubierto("clima"),
};

constexpr FieldDecl kAerotermiaFields[] = {
    kImagenEquipo,
    servicioCubierto("mixto3"),
};

constexpr FieldDecl kAerotermiaACSFields[] = {
    kImagenEquipo,
    realField("volumen", "Volumen"),
    realField("uA", "uA"),
    realField("scopDhw", "scopDhw"),
    servicioCubierto("soloACS"),
};

// The yes/no values a heat pump's constructor converts, in this order; each must be given
// whenever any keyword argument is.
const common::Name kHeatPumpFlags[] = {
    common::Name{"esBdCDomestica"},
    common::Name{"esBdCTerciario"},
    common::Name{"depositoIntegrado"},
};

ClassDecl heatPump(const common::Name& name, std::span<const FieldDecl> fields) {
    return concreteEquipment(name, {"Bdc", "Model"}, fields, kHeatPumpFlags);
}

// The class names, interned.
const common::Name kBdcName{"Bdc"};
const common::Name kBombaDeCalorName{"BombaDeCalor"};
const common::Name kAerotermiaName{"Aerotermia"};
const common::Name kAerotermiaACSName{"AerotermiaACS"};

}  // namespace

const ClassDecl kBdc{
    .name = kBdcName,
    .bases = {"Equipo"},
    .doc = "\n    Bdc\n    ",
    .record = false,
    .fields = kBdcFields,
};
const ClassDecl kBombaDeCalor = heatPump(kBombaDeCalorName, kBombaDeCalorFields);
const ClassDecl kAerotermia = heatPump(kAerotermiaName, kAerotermiaFields);
const ClassDecl kAerotermiaACS = heatPump(kAerotermiaACSName, kAerotermiaACSFields);

}  // namespace catalogoEquipos
