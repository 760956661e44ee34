// The host services and toolkit members the dialog uses, by name. Every one is read as a module
// global, or as an attribute of one, at the moment of each use: nothing is kept from the import.
#pragma once

#include "common/call.h"
#include "common/globals.h"
#include "common/text.h"

namespace panelesComunes {

// Reported as `__module__` by the class and its methods, whatever the module was imported as.
inline constexpr const char* kModuleName = "pyx.Norvane.panelesComunes.rotuladorMedidas";

// Module globals bound by the module body.
inline constinit common::Name kWx{"wx"};
inline constinit common::Name kMiFrame{"MiFrame"};
inline constinit common::Name kMiStaticText{"MiStaticText"};
inline constinit common::Name kMiTextCtrl{"MiTextCtrl"};
inline constinit common::Name kMiBitmapButton{"MiBitmapButton"};
inline constinit common::Name kComprobarNombres{"OnComprobarNombresConjuntosOAlternativas"};
inline constinit common::Name kDirectorioImagenes{"DirectorioImagenes"};
inline constinit common::Name kOs{"os"};
inline constinit common::Name kVg{"vg"};
inline constinit common::Name kC{"_C"};
inline constinit common::Name kAlternativa{"Alternativa"};
inline constinit common::Name kDatetime{"datetime"};
inline constinit common::Name kCargarAlternativasZULM{"cargarAlternativasZULM"};
inline constinit common::Name kActualizarPaneles{"actualizarPanelesAlternativas"};

// The host's global state (`vg`).
inline constinit common::Name kObraNueva{"obraNueva"};
inline constinit common::Name kProyecto{"proyecto"};
inline constinit common::Name kAlternativaActual{"alternativa"};
inline constinit common::Name kAlternativaCopia{"alternativaCopia"};
inline constinit common::Name kAplicarACasoBase{"aplicarACasoBase"};

// The new alternative (`Alternativa`) and the set of measures being renamed.
inline constinit common::Name kNombre{"nombre"};
inline constinit common::Name kCrearDesdeCasoBase{"crearAlternativaDesdeCasoBase"};
inline constinit common::Name kCalculoCalificacion{"calculoCalificacion"};

// The opener window.
inline constinit common::Name kCargarWizard{"cargarWizardConjuntoOAlternativa"};
inline constinit common::Name kFuncionCerrarPantalla{"funcionCerrarPantalla"};
inline constinit common::Name kPanelCuerpo{"panelCuerpo"};
inline constinit common::Name kOnCargarListado{"OnCargarListadoAlternativas"};

// The dialog's own fields and methods.
inline constinit common::Name kListadoObjetos{"listadoObjetos"};
inline constinit common::Name kConjuntoOAlternativa{"conjuntoOAlternativa"};
inline constinit common::Name kParent{"parent"};
inline constinit common::Name kEsProyecto{"esProyecto"};
inline constinit common::Name kAplicandoProyecto{"aplicandoProyecto"};
inline constinit common::Name kImagenAceptar{"imagenButtonAceptar"};
inline constinit common::Name kImagenAceptarOver{"imagenButtonAceptarOver"};
inline constinit common::Name kImagenCancelar{"imagenButtonCancelar"};
inline constinit common::Name kImagenCancelarOver{"imagenButtonCancelarOver"};
inline constinit common::Name kVbox{"vbox"};
inline constinit common::Name kNombreText{"nombreText"};
inline constinit common::Name kNombreCuadro{"nombreCuadro"};
inline constinit common::Name kButtonAceptar{"buttonAceptar"};
inline constinit common::Name kButtonCancelar{"buttonCancelar"};
inline constinit common::Name kInitCtrls{"_init_ctrls"};
inline constinit common::Name kOnCloseWindow{"OnCloseWindow"};
inline constinit common::Name kOnAceptar{"OnAceptar"};
inline constinit common::Name kOnCancelar{"OnCancelar"};

// The host's widget classes (on top of the toolkit's frame, label, text entry and button).
inline constinit common::Name kInit{"__init__"};
inline constinit common::Name kCentre{"Centre"};
inline constinit common::Name kBind{"Bind"};
inline constinit common::Name kSetSizer{"SetSizer"};
inline constinit common::Name kMakeModal{"MakeModal"};
inline constinit common::Name kDestroy{"Destroy"};
inline constinit common::Name kSetLabel{"SetLabel"};
inline constinit common::Name kSetFormatoTextoGrande{"SetFormatoTextoGrande"};
inline constinit common::Name kSetValue{"SetValue"};
inline constinit common::Name kGetValue{"GetValue"};
inline constinit common::Name kSetInsertionPointEnd{"SetInsertionPointEnd"};
inline constinit common::Name kSetFormatoTextoTitulo{"SetFormatoTextoTitulo"};
inline constinit common::Name kMensajeError{"mensajeError"};
inline constinit common::Name kSetToolTip{"SetToolTip"};

// Keyword arguments of the host's widget constructors (`mensajeError` of GetValue is the
// field's attribute name above).
inline constinit common::Name kTitleArg{"title"};
inline constinit common::Name kSizeArg{"size"};
inline constinit common::Name kStyleArg{"style"};
inline constinit common::Name kIdArg{"id"};
inline constinit common::Name kBitmapArg{"bitmap"};
inline constinit common::Name kBitmapOverArg{"bitmapOver"};
inline constinit common::Name kValueArg{"value"};

// The toolkit (`wx`) and the standard library.
inline constinit common::Name kDefaultFrameStyle{"DEFAULT_FRAME_STYLE"};
inline constinit common::Name kFrameFloatOnParent{"FRAME_FLOAT_ON_PARENT"};
inline constinit common::Name kEvtClose{"EVT_CLOSE"};
inline constinit common::Name kEvtButton{"EVT_BUTTON"};
inline constinit common::Name kBitmap{"Bitmap"};
inline constinit common::Name kGetSize{"GetSize"};
inline constinit common::Name kBoxSizer{"BoxSizer"};
inline constinit common::Name kAdd{"Add"};
inline constinit common::Name kVertical{"VERTICAL"};
inline constinit common::Name kHorizontal{"HORIZONTAL"};
inline constinit common::Name kExpand{"EXPAND"};
inline constinit common::Name kLeft{"LEFT"};
inline constinit common::Name kRight{"RIGHT"};
inline constinit common::Name kTop{"TOP"};
inline constinit common::Name kBottom{"BOTTOM"};
inline constinit common::Name kAlignRight{"ALIGN_RIGHT"};
inline constinit common::Name kTeMultiline{"TE_MULTILINE"};
inline constinit common::Name kTeWordwrap{"TE_WORDWRAP"};
inline constinit common::Name kSize{"Size"};
inline constinit common::Name kToolTip{"ToolTip"};
inline constinit common::Name kMessageBox{"MessageBox"};
inline constinit common::Name kPath{"path"};
inline constinit common::Name kJoin{"join"};
inline constinit common::Name kNow{"now"};
inline constinit common::Name kStrftime{"strftime"};

}  // namespace panelesComunes
