// The five methods of DialogCambioNombreProducto, in the order the class body defines them.
#pragma once

#include "common/function.h"

namespace panelesComunes {

// __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
//          esProyecto=False, aplicandoProyecto=False)
extern const common::FunctionSpec kInitMethod;
// _init_ctrls(self, parent)
extern const common::FunctionSpec kInitCtrlsMethod;
// OnCloseWindow(self, event)
extern const common::FunctionSpec kOnCloseWindowMethod;
// OnAceptar(self, event)
extern const common::FunctionSpec kOnAceptarMethod;
// OnCancelar(self, event)
extern const common::FunctionSpec kOnCancelarMethod;

// The defaults of __init__, made when the class is made.
common::Ref initDefaults();

}  // namespace panelesComunes
