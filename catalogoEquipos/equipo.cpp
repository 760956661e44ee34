// The fields every kind of equipment shares: a field-holder base, inherited by all concrete
// equipment classes (the same field objects serve every table).
#include "catalogoEquipos/classes.h"

namespace catalogoEquipos {

namespace {

// Each row becomes one constructor call, run in table order when the class body executes. The
// target "Fabricante" is looked up by name at that moment and passed as the only positional
// argument, so that class must already be a module global. The related_name text goes through as a
// plain byte string, neither translated nor formatted here. The equipment methods read
// `fabricante` and `nombreEquipo` by name, so renaming either row means changing them too.
constexpr FieldDecl kFields[] = {
    {"fabricante",
     "ForeignKey",
     {verbose_name(T("Fabricante")), related_name("%(class)s")},
     "Fabricante"},
    {"nombreEquipo", "CharField", {max_length(500), verbose_name(T("Nombre del equipo"))}},
    {"modelo", "CharField", {max_length(500), verbose_name(T("Modelo del equipo"))}},
    {"codigoAS400", "CharField", {max_length(500), verbose_name(T("Codigo AS400 del equipo"))}},
    {"descripcion", "CharField", {max_length(1000), verbose_name(T("Descripción del equipo"))}},
    {"descripcionBreve",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción breve del equipo"))}},
    {"descripcionUsuarioFinal",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción usuario final del equipo"))}},
    {"descripcionGamaProducto",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción gama producto del equipo"))}},
    {"descripcionCatalan",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción del equipo en catalán"))}},
    {"descripcionBreveCatalan",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción breve del equipo en catalán"))}},
    {"descripcionUsuarioFinalCatalan",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción usuario final del equipo en catalán"))}},
    {"descripcionGamaProductoCatalan",
     "CharField",
     {max_length(1000), verbose_name(T("Descripción gama producto del equipo en catalán"))}},
    {"fichaTecnica", "CharField", {max_length(1000), verbose_name(T("Enlace ficha técnica"))}},
    {"fichaHomologacion",
     "CharField",
     {max_length(1000), verbose_name(T("Enlace ficha homologación"))}},
    realField("precio", "Precio (€)"),
    realField("orden", "Orden"),
};

// The class name, interned.
const common::Name kEquipoName{"Equipo"};

}  // namespace

const ClassDecl kEquipo{
    .name = kEquipoName,
    .bases = {"object"},
    .doc = nullptr,
    .record = false,
    .fields = kFields,
};

}  // namespace catalogoEquipos
