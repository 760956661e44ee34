// The five methods of DialogCambioNombreProducto, in the order the class body defines them.
#pragma once

#include "common/function.h"

namespace panelesComunes {

// __init__, with the defaults of its last four parameters
extern const common::FunctionSpec kInitMethod;
// _init_ctrls(self, parent)
extern const common::FunctionSpec kInitCtrlsMethod;
// OnCloseWindow(self, event)
extern const common::FunctionSpec kOnCloseWindowMethod;
// OnAceptar(self, event)
extern const common::FunctionSpec kOnAceptarMethod;
// OnCancelar(self, event)
extern const common::FunctionSpec kOnCancelarMethod;

}  // namespace panelesComunes
