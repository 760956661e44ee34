// Solar thermal collectors: one table, with the library's `Model` first among the bases; the
// last class the module makes.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kFields[] = {
    realField("areaUtilSolar", "Superficie captador (m2)"),
    realField("coeficienteA1", "Coeficiente a1"),
    realField("coeficienteA2", "Coeficiente a2"),
    realField("rendimientoOptico", "Rendmiento (%)"),
    realField("iam", "IAM (50°)"),
    realField("volumenAcumulacion", "Volumen nominal Vnom (litros)"),
    realField("perdidas24h", "Pérdidas 24h (kWh/24h)"),
    // The energy class, held as a number.
    realField("clase", "Clase - Rating"),
    kImagenEquipo,
};

// The class name, interned.
const common::Name kSolarTermicaName{"SolarTermica"};

}  // namespace

const ClassDecl kSolarTermica = concreteEquipment(kSolarTermicaName, {"Model", "Equipo"}, kFields);

}  // namespace catalogoEquipos
