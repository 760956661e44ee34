// The dialog's handlers: OnAceptar (the accept button), OnCloseWindow (the frame's close
// event, and the one place the dialog is taken down) and OnCancelar (the cancel button).
#include "common/call.h"
#include "panelesComunes/methods.h"
#include "panelesComunes/names.h"
#include "panelesComunes/steps.h"

namespace panelesComunes {

namespace names {
namespace {

const common::Name kComprobarNombres{"OnComprobarNombresConjuntosOAlternativas"};
const common::Name kAlternativa{"Alternativa"};
const common::Name kCargarAlternativasZULM{"cargarAlternativasZULM"};
const common::Name kActualizarPaneles{"actualizarPanelesAlternativas"};
const common::Name kProyecto{"proyecto"};
const common::Name kAlternativaActual{"alternativa"};
const common::Name kAlternativaCopia{"alternativaCopia"};
const common::Name kAplicarACasoBase{"aplicarACasoBase"};
const common::Name kCrearDesdeCasoBase{"crearAlternativaDesdeCasoBase"};
const common::Name kCalculoCalificacion{"calculoCalificacion"};
const common::Name kCargarWizard{"cargarWizardConjuntoOAlternativa"};
const common::Name kFuncionCerrarPantalla{"funcionCerrarPantalla"};
const common::Name kPanelCuerpo{"panelCuerpo"};
const common::Name kOnCargarListado{"OnCargarListadoAlternativas"};
const common::Name kMakeModal{"MakeModal"};
const common::Name kDestroy{"Destroy"};
const common::Name kGetValue{"GetValue"};
const common::Name kMensajeError{"mensajeError"};
const common::Name kMessageBox{"MessageBox"};

}  // namespace
}  // namespace names

namespace {

using common::CallFrame;
using common::Ref;

const common::UnicodeConstant kAviso{"Aviso"};
const common::UnicodeConstant kPideNombreAlternativa{"Indique un nombre para la alternativa"};
const common::UnicodeConstant kPideNombreConjunto{
    "Indique un nombre para el conjunto de medidas de mejora"};
const common::UnicodeConstant kConjuntoRepetido{
    "Revise el nombre del conjunto de mejoras definido ya que ya existe un conjunto de medidas "
    "de mejora con el mismo nombre"};
const common::UnicodeConstant kAlternativaRepetida{
    "Revise el nombre de la alternativa definida ya que ya existe una alternativa con el mismo "
    "nombre"};

// --- Closing -------------------------------------------------------------------------------

// The dialog stops being modal, is destroyed (the toolkit takes it down when next idle, so its
// fields stay readable until the handler returns), and the opener becomes modal again: last,
// so that the dialog's release does not undo it.
Ref onCloseWindow(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    if (!common::callMethod(self, names::kMakeModal, {Py_False})) return {};
    if (!common::callMethod(self, names::kDestroy)) return {};
    if (!common::callMethod(common::getAttr(self, names::kParent).get(), names::kMakeModal,
                            {Py_True}))
        return {};
    return common::none();
}

// `self.OnCloseWindow(None)`, through the instance, as every closing of this module is made.
bool close(PyObject* self) {
    return bool(common::callMethod(self, names::kOnCloseWindow, {Py_None}));
}

Ref onCancelar(const CallFrame& frame) {
    if (!close(frame.arg[0])) return {};
    return common::none();
}

// --- Accepting -----------------------------------------------------------------------------

// `wx.MessageBox(message, _C(u"Aviso"))`: the toolkit's default style, an OK button; the
// handler then stops with the dialog open.
Ref showMessage(PyObject* globals, PyObject* message) {
    Ref messageBox = wxMember(globals, names::kMessageBox);
    if (!messageBox) return {};
    if (!common::call(messageBox.get(), {message, translated(globals, kAviso).get()})) return {};
    return common::none();
}

// The same with one of the dialog's own texts, translated after the toolkit's function is read.
Ref showMessage(PyObject* globals, const common::UnicodeConstant& text) {
    Ref messageBox = wxMember(globals, names::kMessageBox);
    if (!messageBox) return {};
    Ref message = translated(globals, text);
    if (!message) return {};
    if (!common::call(messageBox.get(), {message.get(), translated(globals, kAviso).get()}))
        return {};
    return common::none();
}

// `vg.alternativa.<method>()`, the alternative read from vg at each call.
bool onAlternative(PyObject* globals, const common::Name& method) {
    return bool(common::callMethod(vgMember(globals, names::kAlternativaActual).get(), method));
}

// `self.esProyecto == True and self.aplicandoProyecto == <aplicando>`: 1, 0, or -1 with the
// exception set.
int projectCase(PyObject* self, PyObject* aplicando) {
    const int esProyecto =
        common::compare(common::getAttr(self, names::kEsProyecto).get(), Py_True, Py_EQ);
    if (esProyecto <= 0) return esProyecto;
    return common::compare(common::getAttr(self, names::kAplicandoProyecto).get(), aplicando,
                           Py_EQ);
}

// Measure-set mode: an unchanged name only closes; a name that another set bears is reported;
// any other is written to the set, and the opener reloads its wizard.
Ref renameSet(PyObject* self, PyObject* globals, PyObject* nombre, PyObject* existente) {
    Ref actual =
        common::getAttr(common::getAttr(self, names::kConjuntoOAlternativa).get(), names::kNombre);
    if (!actual) return {};
    const int changed = common::compare(nombre, actual.get(), Py_NE);
    if (changed < 0) return {};
    if (!changed) return close(self) ? common::none() : Ref{};

    const int taken = common::compare(existente, Py_None, Py_NE);
    if (taken < 0) return {};
    if (taken) return showMessage(globals, kConjuntoRepetido);

    if (!common::setAttr(common::getAttr(self, names::kConjuntoOAlternativa).get(), names::kNombre,
                         nombre))
        return {};
    if (!close(self)) return {};
    if (!common::callMethod(common::getAttr(self, names::kParent).get(), names::kCargarWizard))
        return {};
    return common::none();
}

// After a new alternative: the opener reloads its wizard; or, for a project being applied, the
// alternative is made from the base case and rated, the copy applied to the base case and the
// host's panels refreshed; or, for a project, it is made and rated and the opener's list
// reloaded.
Ref carryOn(PyObject* self, PyObject* globals) {
    const int esProyecto = common::truth(common::getAttr(self, names::kEsProyecto).get());
    if (esProyecto < 0) return {};
    if (!esProyecto) {
        if (!common::callMethod(common::getAttr(self, names::kParent).get(), names::kCargarWizard))
            return {};
        return common::none();
    }

    const int aplicando = projectCase(self, Py_True);
    if (aplicando < 0) return {};
    if (aplicando) {
        if (!onAlternative(globals, names::kCrearDesdeCasoBase)) return {};
        if (!onAlternative(globals, names::kCalculoCalificacion)) return {};
        Ref copia = vgMember(globals, names::kAlternativaCopia);
        if (!common::callMethod(copia.get(), names::kAplicarACasoBase)) return {};
        if (!common::call(common::loadGlobal(globals, names::kActualizarPaneles).get())) return {};
        if (!common::call(common::loadGlobal(globals, names::kCargarAlternativasZULM).get()))
            return {};
        // The opener closes its screen if it can: whatever this step raises is discarded.
        if (!common::callMethod(common::getAttr(self, names::kParent).get(),
                                names::kFuncionCerrarPantalla))
            PyErr_Clear();
        if (!common::setAttr(common::loadGlobal(globals, names::kVg).get(),
                             names::kAlternativaCopia, Py_None))
            return {};
        return common::none();
    }

    const int noAplicando = projectCase(self, Py_False);
    if (noAplicando < 0) return {};
    if (noAplicando) {
        if (!onAlternative(globals, names::kCrearDesdeCasoBase)) return {};
        if (!onAlternative(globals, names::kCalculoCalificacion)) return {};
        Ref panel =
            common::getAttr(common::getAttr(self, names::kParent).get(), names::kPanelCuerpo);
        if (!common::callMethod(panel.get(), names::kOnCargarListado)) return {};
    }
    return common::none();
}

// Alternative mode: a name that another alternative bears is reported; any other becomes a new
// Alternativa of the project, kept in vg, and the dialog closes before the host carries on.
Ref nameAlternative(PyObject* self, PyObject* globals, PyObject* nombre, PyObject* existente) {
    const int taken = common::compare(existente, Py_None, Py_NE);
    if (taken < 0) return {};
    if (taken) return showMessage(globals, kAlternativaRepetida);

    Ref alternativa = common::call(common::loadGlobal(globals, names::kAlternativa).get());
    if (!alternativa) return {};
    if (!common::setAttr(common::loadGlobal(globals, names::kVg).get(), names::kAlternativaActual,
                         alternativa.get()))
        return {};
    if (!common::setAttr(alternativa.get(), names::kProyecto,
                         vgMember(globals, names::kProyecto).get()))
        return {};
    if (!common::setAttr(alternativa.get(), names::kNombre, nombre)) return {};
    if (!close(self)) return {};
    return carryOn(self, globals);
}

Ref onAceptar(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    PyObject* globals = frame.globals;

    // The entered name, used unchanged from here on.
    Ref nombre =
        common::callMethod(common::getAttr(self, names::kNombreCuadro).get(), names::kGetValue);
    if (!nombre) return {};

    // The field validates its entry with the mode's prompt; a rejected entry is reported with
    // the text the field returns.
    const int alternativa = alternativeMode(globals);
    if (alternativa < 0) return {};
    Ref prompt = translated(globals, alternativa ? kPideNombreAlternativa : kPideNombreConjunto);
    if (!prompt) return {};
    Ref texto = common::callMethod(common::getAttr(self, names::kNombreCuadro).get(),
                                   names::kGetValue, {}, {{names::kMensajeError, prompt.get()}});
    if (!texto) return {};
    const int rejected = common::compare(
        common::getAttr(common::getAttr(self, names::kNombreCuadro).get(), names::kMensajeError)
            .get(),
        Py_None, Py_NE);
    if (rejected < 0) return {};
    if (rejected) return showMessage(globals, texto.get());

    // Whether another set or alternative bears the name.
    Ref comprobar = common::loadGlobal(globals, names::kComprobarNombres);
    if (!comprobar) return {};
    Ref existente = common::call(
        comprobar.get(), {common::getAttr(self, names::kListadoObjetos).get(), nombre.get()});
    if (!existente) return {};

    const int modo = alternativeMode(globals);
    if (modo < 0) return {};
    return modo ? nameAlternative(self, globals, nombre.get(), existente.get())
                : renameSet(self, globals, nombre.get(), existente.get());
}

}  // namespace

constexpr common::FunctionSpec kOnCloseWindowMethod{
    .name = "OnCloseWindow",
    .parameters = {{"self"}, {"event"}},
    .body = onCloseWindow,
};
constexpr common::FunctionSpec kOnAceptarMethod{
    .name = "OnAceptar",
    .parameters = {{"self"}, {"event"}},
    .body = onAceptar,
};
constexpr common::FunctionSpec kOnCancelarMethod{
    .name = "OnCancelar",
    .parameters = {{"self"}, {"event"}},
    .body = onCancelar,
};

}  // namespace panelesComunes
