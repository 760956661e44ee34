// Hybrid systems, a boiler and a heat pump in one: one table, with the library's `Model` first
// among the bases. Every field is declared here; the rated values and their lists are those of
// the heat pumps.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kOwnFields[] = {
    {"caldera_potencia", "FloatField", {verbose_name(T("Caldera potencia Prated Pnom (kW)"))}},
    {"caldera_rendimientoEstacionalCalefaccionPCS",
     "FloatField",
     {verbose_name(T("Caldera Efi.Est. Cale (%)"))}},
    {"caldera_rendimientoEstacionalACSPCS",
     "FloatField",
     {verbose_name(T("Caldera Efi.Est. ACS (%)"))}},
    {"caldera_rendimiento_30_5030CalefaccionPCI",
     "FloatField",
     {verbose_name(T("Caldera Efi. Cale 30% 50-30º (%)"))}},
    {"caldera_rendimiento_100_5030CalefaccionPCI",
     "FloatField",
     {verbose_name(T("Caldera Efi. Cale 100% 50-30º (%)"))}},
    {"caldera_rendimiento_30_8060CalefaccionPCI",
     "FloatField",
     {verbose_name(T("Caldera Efi. Cale 30% 80-60º (%)"))}},
    {"caldera_rendimiento_100_8060CalefaccionPCI",
     "FloatField",
     {verbose_name(T("Caldera Efi. Cale 100% 80-60º (%)"))}},
    {"bdc_potencia", "FloatField", {verbose_name(T("BDC Potencia nominal (kW)"))}},
    {"bdc_eer", "FloatField", {verbose_name(T("BDC EER"))}},
    {"bdc_cop", "FloatField", {verbose_name(T("BDC COP"))}},
    {"bdc_copACS", "FloatField", {verbose_name(T("BDC COP ACS"))}},
    {"rendimientoTotalCalefaccion", "FloatField", {verbose_name(T("Conjunto Efi.Est. Cale (%)"))}},
    kImagenEquipo,
    {"porcentajeACS_BDC", "FloatField", {verbose_name(T("porcentajeACS_BDC"))}},
    {"servicioCubierto",
     "CharField",
     {max_length(50), verbose_name(T("Servicio cubierto")), default_(T("mixto3"))}},
};

// Its own fields, then the rated values with their lists.
constexpr auto kFields = join(kOwnFields, kRatedValues);

}  // namespace

const ClassDecl kSistemaHibrido{
    .name = common::Name{"SistemaHibrido"},
    .bases = {"Model", "Equipo"},
    .doc = nullptr,
    .fields = kFields,
    .methods = kEquipmentMethods,
};

}  // namespace catalogoEquipos
