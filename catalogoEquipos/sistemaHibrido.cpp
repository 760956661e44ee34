// Hybrid systems, a boiler and a heat pump in one: one table, with the library's `Model` first
// among the bases. Every field is declared here; the rated values and their lists are those of
// the heat pumps.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kOwnFields[] = {
    realField("caldera_potencia", "Caldera potencia Prated Pnom (kW)"),
    realField("caldera_rendimientoEstacionalCalefaccionPCS", "Caldera Efi.Est. Cale (%)"),
    realField("caldera_rendimientoEstacionalACSPCS", "Caldera Efi.Est. ACS (%)"),
    realField("caldera_rendimiento_30_5030CalefaccionPCI", "Caldera Efi. Cale 30% 50-30º (%)"),
    realField("caldera_rendimiento_100_5030CalefaccionPCI", "Caldera Efi. Cale 100% 50-30º (%)"),
    realField("caldera_rendimiento_30_8060CalefaccionPCI", "Caldera Efi. Cale 30% 80-60º (%)"),
    realField("caldera_rendimiento_100_8060CalefaccionPCI", "Caldera Efi. Cale 100% 80-60º (%)"),
    realField("bdc_potencia", "BDC Potencia nominal (kW)"),
    realField("bdc_eer", "BDC EER"),
    realField("bdc_cop", "BDC COP"),
    realField("bdc_copACS", "BDC COP ACS"),
    realField("rendimientoTotalCalefaccion", "Conjunto Efi.Est. Cale (%)"),
    kImagenEquipo,
    realField("porcentajeACS_BDC", "porcentajeACS_BDC"),
    servicioCubierto("mixto3"),
};

// Its own fields, then the rated values with their lists.
constexpr auto kFields = join(kOwnFields, kRatedValues);

// The class name, interned.
const common::Name kSistemaHibridoName{"SistemaHibrido"};

}  // namespace

const ClassDecl kSistemaHibrido =
    concreteEquipment(kSistemaHibridoName, {"Model", "Equipo"}, kFields);

}  // namespace catalogoEquipos
