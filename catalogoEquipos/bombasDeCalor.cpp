// Heat pumps: what every heat pump records is declared once in the field-holder base `Bdc`;
// the heat pump, the air-to-water heat pump and the hot-water heat pump each have a table of
// their own, and their constructors turn the three yes/no values into booleans.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kBdcOwnFields[] = {
    {"potenciaCal",
     "FloatField",
     {verbose_name(T("Potencia calefacción  (kW) (Taire=7°C, Tagua=45°C)"))}},
    {"potenciaRef",
     "FloatField",
     {verbose_name(T("Potencia refrigeración (kW)   (Taire=7°C, Tagua=35°C)"))}},
    {"eer_3518", "FloatField", {verbose_name(T("EER (35/18º)"))}},
    {"eer_357", "FloatField", {verbose_name(T("EER (35/7º)"))}},
    {"cop_35", "FloatField", {verbose_name(T("COP (35º)"))}},
    {"cop_45", "FloatField", {verbose_name(T("COP (45º)"))}},
    {"copACS_55", "FloatField", {verbose_name(T("COP (55º)"))}},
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
    {"servicioCubierto",
     "CharField",
     {max_length(50), verbose_name(T("Servicio cubierto")), default_(T("clima"))}},
};

constexpr FieldDecl kAerotermiaFields[] = {
    kImagenEquipo,
    {"servicioCubierto",
     "CharField",
     {max_length(50), verbose_name(T("Servicio cubierto")), default_(T("mixto3"))}},
};

constexpr FieldDecl kAerotermiaACSFields[] = {
    kImagenEquipo,
    {"volumen", "FloatField", {verbose_name(T("Volumen"))}},
    {"uA", "FloatField", {verbose_name(T("uA"))}},
    {"scopDhw", "FloatField", {verbose_name(T("scopDhw"))}},
    {"servicioCubierto",
     "CharField",
     {max_length(50), verbose_name(T("Servicio cubierto")), default_(T("soloACS"))}},
};

// The yes/no values a heat pump's constructor converts, in this order; each must be given
// whenever any keyword argument is.
constinit const common::Name kHeatPumpFlags[] = {
    common::Name{"esBdCDomestica"},
    common::Name{"esBdCTerciario"},
    common::Name{"depositoIntegrado"},
};

ClassDecl heatPump(const char* name, std::span<const FieldDecl> fields) {
    return {.name = common::Name{name},
            .bases = {"Bdc", "Model"},
            .doc = nullptr,
            .fields = fields,
            .methods = kEquipmentMethods,
            .flags = kHeatPumpFlags};
}

}  // namespace

const ClassDecl kBdc{
    .name = common::Name{"Bdc"},
    .bases = {"Equipo"},
    .doc = "\n    Bdc\n    ",
    .fields = kBdcFields,
};
const ClassDecl kBombaDeCalor = heatPump("BombaDeCalor", kBombaDeCalorFields);
const ClassDecl kAerotermia = heatPump("Aerotermia", kAerotermiaFields);
const ClassDecl kAerotermiaACS = heatPump("AerotermiaACS", kAerotermiaACSFields);

}  // namespace catalogoEquipos
