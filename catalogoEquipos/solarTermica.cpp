// Solar thermal collectors: one table, with the library's `Model` first among the bases; the
// last class the module makes.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kFields[] = {
    {"areaUtilSolar", "FloatField", {verbose_name(T("Superficie captador (m2)"))}},
    {"coeficienteA1", "FloatField", {verbose_name(T("Coeficiente a1"))}},
    {"coeficienteA2", "FloatField", {verbose_name(T("Coeficiente a2"))}},
    {"rendimientoOptico", "FloatField", {verbose_name(T("Rendmiento (%)"))}},
    {"iam", "FloatField", {verbose_name(T("IAM (50°)"))}},
    {"volumenAcumulacion", "FloatField", {verbose_name(T("Volumen nominal Vnom (litros)"))}},
    {"perdidas24h", "FloatField", {verbose_name(T("Pérdidas 24h (kWh/24h)"))}},
    // The energy class, held as a number.
    {"clase", "FloatField", {verbose_name(T("Clase - Rating"))}},
    kImagenEquipo,
};

}  // namespace

const ClassDecl kSolarTermica{
    .name = common::Name{"SolarTermica"},
    .bases = {"Model", "Equipo"},
    .doc = nullptr,
    .fields = kFields,
    .methods = kEquipmentMethods,
};

}  // namespace catalogoEquipos
