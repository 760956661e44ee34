// The module `rotuladorMedidas` of the host package Norvane.panelesComunes: the toolkit, the host
// services and two standard names, bound in this order, then the dialog class. Nothing is
// caught: the first import that fails makes the module's import fail with its exception.
#include "common/module.h"
#include "common/class_builder.h"
#include "panelesComunes/host.h"
#include "common/imports.h"
#include "panelesComunes/methods.h"

namespace panelesComunes {

namespace {

constinit common::Name kDialogClass{"DialogCambioNombreProducto"};

// In the order the class body defines them; only the constructor has defaults.
const common::MethodSpec kMethods[] = {
    {&kInitMethod, false, initDefaults},
    {&kInitCtrlsMethod},
    {&kOnCloseWindowMethod},
    {&kOnAceptarMethod},
    {&kOnCancelarMethod},
};

// `class DialogCambioNombreProducto(MiFrame):`, made through the metaclass of MiFrame.
bool defineDialog(PyObject* globals) {
    common::Ref base = common::loadName(nullptr, globals, kMiFrame);
    if (!base) return false;
    common::Ref bases = common::Ref::steal(PyTuple_Pack(1, base.get()));
    const common::ClassHeader header{kDialogClass.text(), kModuleName, kDialogClass.text(), nullptr};
    common::Ref dialog = common::buildClass(header, bases.get(), [&](PyObject* ns) {
        for (const common::MethodSpec& method : kMethods)
            if (!common::defineMethod(ns, globals, header, method)) return false;
        return true;
    });
    return dialog && common::store(globals, kDialogClass, dialog.get());
}

bool moduleBody(PyObject* globals) {
    return common::importModule(globals, "wx") &&
           common::importFrom(globals, "Norvane.miWx.miFrame", {"MiFrame"}) &&
           common::importFrom(globals, "Norvane.miWx.miStaticText", {"MiStaticText"}) &&
           common::importFrom(globals, "Norvane.miWx.miTextCtrl", {"MiTextCtrl"}) &&
           common::importFrom(globals, "Norvane.miWx.miBitmapButton", {"MiBitmapButton"}) &&
           common::importFrom(globals, "Norvane.otrasFunciones",
                            {"OnComprobarNombresConjuntosOAlternativas"}) &&
           common::importFrom(globals, "Norvane.leerDatosFijos", {"DirectorioImagenes"}) &&
           common::importModule(globals, "os") &&
           common::importModule(globals, "Norvane.variablesGlobales", "vg") &&
           common::importFrom(globals, "Norvane.idiomaComplemento", {"_C"}) &&
           common::importFrom(globals, "Norvane.modelsNuevos", {"Alternativa"}) &&
           common::importFrom(globals, "datetime", {"datetime"}) &&
           common::importFrom(globals, "Norvane.funcionesRelacionRQ7V",
                            {"cargarAlternativasZULM", "actualizarPanelesAlternativas"}) &&
           defineDialog(globals);
}

}  // namespace

}  // namespace panelesComunes

COMMON_MODULE_INIT(rotuladorMedidas) {
    common::initModule("rotuladorMedidas", panelesComunes::kModuleName, nullptr,
                       panelesComunes::moduleBody);
}
