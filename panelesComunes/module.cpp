// The module `rotuladorMedidas` of the host package Norvane.panelesComunes: the toolkit, the host
// services and two standard names, bound in this order, then the dialog class. Nothing is
// caught: the first import that fails makes the module's import fail with its exception.
#include "module.h"
#include "class_builder.h"
#include "host.h"
#include "imports.h"
#include "methods.h"

namespace rotulador {

namespace {

constinit glue::Name kDialogClass{"DialogCambioNombreProducto"};

// In the order the class body defines them; only the constructor has defaults.
const glue::MethodSpec kMethods[] = {
    {&kInitMethod, false, initDefaults},
    {&kInitCtrlsMethod},
    {&kOnCloseWindowMethod},
    {&kOnAceptarMethod},
    {&kOnCancelarMethod},
};

// `class DialogCambioNombreProducto(MiFrame):`, made through the metaclass of MiFrame.
bool defineDialog(PyObject* globals) {
    glue::Ref base = glue::loadName(nullptr, globals, kMiFrame);
    if (!base) return false;
    glue::Ref bases = glue::Ref::steal(PyTuple_Pack(1, base.get()));
    const glue::ClassHeader header{kDialogClass.text(), kModuleName, kDialogClass.text(), nullptr};
    glue::Ref dialog = glue::buildClass(header, bases.get(), [&](PyObject* ns) {
        for (const glue::MethodSpec& method : kMethods)
            if (!glue::defineMethod(ns, globals, header, method)) return false;
        return true;
    });
    return dialog && glue::store(globals, kDialogClass, dialog.get());
}

bool moduleBody(PyObject* globals) {
    return glue::importModule(globals, "wx") &&
           glue::importFrom(globals, "Norvane.miWx.miFrame", {"MiFrame"}) &&
           glue::importFrom(globals, "Norvane.miWx.miStaticText", {"MiStaticText"}) &&
           glue::importFrom(globals, "Norvane.miWx.miTextCtrl", {"MiTextCtrl"}) &&
           glue::importFrom(globals, "Norvane.miWx.miBitmapButton", {"MiBitmapButton"}) &&
           glue::importFrom(globals, "Norvane.otrasFunciones",
                            {"OnComprobarNombresConjuntosOAlternativas"}) &&
           glue::importFrom(globals, "Norvane.leerDatosFijos", {"DirectorioImagenes"}) &&
           glue::importModule(globals, "os") &&
           glue::importModule(globals, "Norvane.variablesGlobales", "vg") &&
           glue::importFrom(globals, "Norvane.idiomaComplemento", {"_C"}) &&
           glue::importFrom(globals, "Norvane.modelsNuevos", {"Alternativa"}) &&
           glue::importFrom(globals, "datetime", {"datetime"}) &&
           glue::importFrom(globals, "Norvane.funcionesRelacionRQ7V",
                            {"cargarAlternativasZULM", "actualizarPanelesAlternativas"}) &&
           defineDialog(globals);
}

}  // namespace

}  // namespace rotulador

GLUE_MODULE_INIT(rotuladorMedidas) {
    glue::initModule("rotuladorMedidas", nullptr, rotulador::moduleBody);
}
