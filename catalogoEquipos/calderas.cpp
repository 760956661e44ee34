// Boilers: what the three fuels share is declared once in the field-holder base `Caldera`; each
// fuel has a table of its own with only an image added.
#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/common_fields.h"
#include "catalogoEquipos/record_protocol.h"

namespace catalogoEquipos {

namespace {

constexpr FieldDecl kCalderaFields[] = {
    realField("potencia", "Potencia kW"),
    realField("rendimientoCalefaccionPCS", "Efi.Est. Cale (PCS) Î·s (%)"),
    realField("rendimiento30_5030CalefaccionPCI", "Efi. Cale 30% 50-30º (PCI) Î· (%)"),
    realField("rendimiento100_5030CalefaccionPCI", "Efi. Cale 100% 50-30º  (PCI) Î· (%)"),
    realField("rendimiento30_8060CalefaccionPCI", "Efi. Cale 30% 80-60º  (PCI)Î· (%)"),
    realField("rendimiento100_8060CalefaccionPCI", "Efi. Cale 100% 80-60º  (PCI) (%)"),
    realField("rendimientoACS", "Efi.Est. ACS (PCS) (%)"),
    {"tipoCaldera",
     "CharField",
     {max_length(50), verbose_name(T("Tipo caldera: calefaccion, acumulacion, mixtaInstantanea")),
      default_(T("calefaccion"))}},
    servicioCubierto("soloCalefaccion"),
};

// Each fuel's own field: its image, kept with whatever path it is given.
constexpr FieldDecl kBoilerFields[] = {kImagenEquipo};

ClassDecl boiler(const common::Name& name, std::span<const FieldDecl> fields) {
    return concreteEquipment(name, {"Caldera", "Model"}, fields);
}

// The class names, interned.
const common::Name kCalderaName{"Caldera"};
const common::Name kCalderaGasNaturalName{"CalderaGasNatural"};
const common::Name kCalderaBiomasaName{"CalderaBiomasa"};
const common::Name kCalderaGasoilName{"CalderaGasoil"};

}  // namespace

const ClassDecl kCaldera{
    .name = kCalderaName,
    .bases = {"Equipo"},
    .doc = "\n    Caldera\n    ",
    .record = false,
    .fields = kCalderaFields,
};
const ClassDecl kCalderaGasNatural = boiler(kCalderaGasNaturalName, kBoilerFields);
const ClassDecl kCalderaBiomasa = boiler(kCalderaBiomasaName, kBoilerFields);
const ClassDecl kCalderaGasoil = boiler(kCalderaGasoilName, kBoilerFields);

}  // namespace catalogoEquipos
