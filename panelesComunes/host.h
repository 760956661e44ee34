// The host services and toolkit members the dialog uses, by name. Every one is read as a module
// global, or as an attribute of one, at the moment of each use: nothing is kept from the import.
#pragma once

#include "call.h"
#include "globals.h"
#include "text.h"

namespace rotulador {

// Reported as `__module__` by the class and its methods, whatever the module was imported as.
inline constexpr const char* kModuleName = "pyx.Norvane.panelesComunes.rotuladorMedidas";

// Module globals bound by the module body.
inline constinit glue::Name kWx{"wx"};
inline constinit glue::Name kMiFrame{"MiFrame"};
inline constinit glue::Name kMiStaticText{"MiStaticText"};
inline constinit glue::Name kMiTextCtrl{"MiTextCtrl"};
inline constinit glue::Name kMiBitmapButton{"MiBitmapButton"};
inline constinit glue::Name kComprobarNombres{"OnComprobarNombresConjuntosOAlternativas"};
inline constinit glue::Name kDirectorioImagenes{"DirectorioImagenes"};
inline constinit glue::Name kOs{"os"};
inline constinit glue::Name kVg{"vg"};
inline constinit glue::Name kC{"_C"};
inline constinit glue::Name kAlternativa{"Alternativa"};
inline constinit glue::Name kDatetime{"datetime"};
inline constinit glue::Name kCargarAlternativasZULM{"cargarAlternativasZULM"};
inline constinit glue::Name kActualizarPaneles{"actualizarPanelesAlternativas"};

// The host's global state (`vg`).
inline constinit glue::Name kObraNueva{"obraNueva"};
inline constinit glue::Name kProyecto{"proyecto"};
inline constinit glue::Name kAlternativaActual{"alternativa"};
inline constinit glue::Name kAlternativaCopia{"alternativaCopia"};
inline constinit glue::Name kAplicarACasoBase{"aplicarACasoBase"};

// The new alternative (`Alternativa`) and the set of measures being renamed.
inline constinit glue::Name kNombre{"nombre"};
inline constinit glue::Name kCrearDesdeCasoBase{"crearAlternativaDesdeCasoBase"};
inline constinit glue::Name kCalculoCalificacion{"calculoCalificacion"};

// The opener window.
inline constinit glue::Name kCargarWizard{"cargarWizardConjuntoOAlternativa"};
inline constinit glue::Name kFuncionCerrarPantalla{"funcionCerrarPantalla"};
inline constinit glue::Name kPanelCuerpo{"panelCuerpo"};
inline constinit glue::Name kOnCargarListado{"OnCargarListadoAlternativas"};

// The dialog's own fields and methods.
inline constinit glue::Name kListadoObjetos{"listadoObjetos"};
inline constinit glue::Name kConjuntoOAlternativa{"conjuntoOAlternativa"};
inline constinit glue::Name kParent{"parent"};
inline constinit glue::Name kEsProyecto{"esProyecto"};
inline constinit glue::Name kAplicandoProyecto{"aplicandoProyecto"};
inline constinit glue::Name kImagenAceptar{"imagenButtonAceptar"};
inline constinit glue::Name kImagenAceptarOver{"imagenButtonAceptarOver"};
inline constinit glue::Name kImagenCancelar{"imagenButtonCancelar"};
inline constinit glue::Name kImagenCancelarOver{"imagenButtonCancelarOver"};
inline constinit glue::Name kVbox{"vbox"};
inline constinit glue::Name kNombreText{"nombreText"};
inline constinit glue::Name kNombreCuadro{"nombreCuadro"};
inline constinit glue::Name kButtonAceptar{"buttonAceptar"};
inline constinit glue::Name kButtonCancelar{"buttonCancelar"};
inline constinit glue::Name kInitCtrls{"_init_ctrls"};
inline constinit glue::Name kOnCloseWindow{"OnCloseWindow"};
inline constinit glue::Name kOnAceptar{"OnAceptar"};
inline constinit glue::Name kOnCancelar{"OnCancelar"};

// The host's widget classes (on top of the toolkit's frame, label, text entry and button).
inline constinit glue::Name kInit{"__init__"};
inline constinit glue::Name kCentre{"Centre"};
inline constinit glue::Name kBind{"Bind"};
inline constinit glue::Name kSetSizer{"SetSizer"};
inline constinit glue::Name kMakeModal{"MakeModal"};
inline constinit glue::Name kDestroy{"Destroy"};
inline constinit glue::Name kSetLabel{"SetLabel"};
inline constinit glue::Name kSetFormatoTextoGrande{"SetFormatoTextoGrande"};
inline constinit glue::Name kSetValue{"SetValue"};
inline constinit glue::Name kGetValue{"GetValue"};
inline constinit glue::Name kSetInsertionPointEnd{"SetInsertionPointEnd"};
inline constinit glue::Name kSetFormatoTextoTitulo{"SetFormatoTextoTitulo"};
inline constinit glue::Name kMensajeError{"mensajeError"};
inline constinit glue::Name kSetToolTip{"SetToolTip"};

// The toolkit (`wx`) and the standard library.
inline constinit glue::Name kDefaultFrameStyle{"DEFAULT_FRAME_STYLE"};
inline constinit glue::Name kFrameFloatOnParent{"FRAME_FLOAT_ON_PARENT"};
inline constinit glue::Name kEvtClose{"EVT_CLOSE"};
inline constinit glue::Name kEvtButton{"EVT_BUTTON"};
inline constinit glue::Name kBitmap{"Bitmap"};
inline constinit glue::Name kGetSize{"GetSize"};
inline constinit glue::Name kBoxSizer{"BoxSizer"};
inline constinit glue::Name kAdd{"Add"};
inline constinit glue::Name kVertical{"VERTICAL"};
inline constinit glue::Name kHorizontal{"HORIZONTAL"};
inline constinit glue::Name kExpand{"EXPAND"};
inline constinit glue::Name kLeft{"LEFT"};
inline constinit glue::Name kRight{"RIGHT"};
inline constinit glue::Name kTop{"TOP"};
inline constinit glue::Name kBottom{"BOTTOM"};
inline constinit glue::Name kAlignRight{"ALIGN_RIGHT"};
inline constinit glue::Name kTeMultiline{"TE_MULTILINE"};
inline constinit glue::Name kTeWordwrap{"TE_WORDWRAP"};
inline constinit glue::Name kSize{"Size"};
inline constinit glue::Name kToolTip{"ToolTip"};
inline constinit glue::Name kMessageBox{"MessageBox"};
inline constinit glue::Name kPath{"path"};
inline constinit glue::Name kJoin{"join"};
inline constinit glue::Name kNow{"now"};
inline constinit glue::Name kStrftime{"strftime"};

}  // namespace rotulador
