// The module `rotuladorMedidas` of the host package Norvane.panelesComunes: the toolkit, the host
// services and two standard names, bound in this order, then the dialog class. Nothing is
// caught: the first import that fails makes the module's import fail with its exception.
#include "common/module.h"
#include "common/class_builder.h"
#include "common/imports.h"
#include "panelesComunes/methods.h"
#include "panelesComunes/names.h"

namespace panelesComunes {

namespace {

constexpr const char* kDialogClass = "DialogCambioNombreProducto";

// In the order the class body defines them.
// clang-format off
const common::MethodSpec kMethods[] = {
    {.function = &kInitMethod},
    {.function = &kInitCtrlsMethod},
    {.function = &kOnCloseWindowMethod},
    {.function = &kOnAceptarMethod},
    {.function = &kOnCancelarMethod},
};
// clang-format on

// `class DialogCambioNombreProducto(MiFrame):`, made through the metaclass of MiFrame.
bool defineDialog(PyObject* globals) {
    static constexpr const char* kBases[] = {"MiFrame"};
    const common::ClassHeader header{
        .name = kDialogClass, .module = kModuleName, .qualname = kDialogClass, .doc = nullptr};
    return common::classStatement(globals, header, kBases, [&](PyObject* ns) {
        for (const common::MethodSpec& method : kMethods)
            if (!common::defineMethod(ns, globals, header, method)) return false;
        return true;
    });
}

bool moduleBody(PyObject* globals) {
    // One import statement a line, as the module body reads.
    // clang-format off
    const bool imported = common::importAll(
        globals,
        {
            {.module = "wx"},
            {.module = "Norvane.miWx.miFrame", .names = {"MiFrame"}},
            {.module = "Norvane.miWx.miStaticText", .names = {"MiStaticText"}},
            {.module = "Norvane.miWx.miTextCtrl", .names = {"MiTextCtrl"}},
            {.module = "Norvane.miWx.miBitmapButton", .names = {"MiBitmapButton"}},
            {.module = "Norvane.otrasFunciones",
             .names = {"OnComprobarNombresConjuntosOAlternativas"}},
            {.module = "Norvane.leerDatosFijos", .names = {"DirectorioImagenes"}},
            {.module = "os"},
            {.module = "Norvane.variablesGlobales", .bindAs = "vg"},
            {.module = "Norvane.idiomaComplemento", .names = {"_C"}},
            {.module = "Norvane.modelsNuevos", .names = {"Alternativa"}},
            {.module = "datetime", .names = {"datetime"}},
            {.module = "Norvane.funcionesRelacionRQ7V",
             .names = {"cargarAlternativasZULM", "actualizarPanelesAlternativas"}},
        });
    // clang-format on
    if (!imported) return false;
    return defineDialog(globals);
}

}  // namespace

}  // namespace panelesComunes

COMMON_MODULE_INIT(rotuladorMedidas) {
    common::initModule("rotuladorMedidas", panelesComunes::kModuleName, nullptr,
                       panelesComunes::moduleBody);
}
