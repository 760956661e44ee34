// The five methods of DialogCambioNombreProducto, in the order the class body defines them.
#pragma once

#include "function.h"

namespace rotulador {

// __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
//          esProyecto=False, aplicandoProyecto=False)
extern const glue::FunctionSpec kInitMethod;
// _init_ctrls(self, parent)
extern const glue::FunctionSpec kInitCtrlsMethod;
// OnCloseWindow(self, event)
extern const glue::FunctionSpec kOnCloseWindowMethod;
// OnAceptar(self, event)
extern const glue::FunctionSpec kOnAceptarMethod;
// OnCancelar(self, event)
extern const glue::FunctionSpec kOnCancelarMethod;

// The defaults of __init__, made when the class is made.
glue::Ref initDefaults();

}  // namespace rotulador
