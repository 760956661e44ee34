// DialogCambioNombreProducto.__init__: keeps its arguments, makes the frame with the mode's
// title, centres it, fills it and sends every request to close it to OnCloseWindow. It neither
// shows the frame nor makes it modal: the opener does.
#include "common/call.h"
#include "panelesComunes/host.h"
#include "panelesComunes/methods.h"
#include "panelesComunes/steps.h"

namespace panelesComunes {

namespace {

using common::CallFrame;
using common::Ref;

constinit common::UnicodeConstant kTituloAlternativa{"Nombre de la alternativa"};
constinit common::UnicodeConstant kTituloConjunto{"Nombre del conjunto de medidas de mejora"};
constinit common::UnicodeConstant kEmpty{""};

// The parameters, in order.
enum Parameter {
    Self,
    Parent,
    ListadoObjetos,
    ConjuntoOAlternativa,
    Nombre,
    EsProyecto,
    AplicandoProyecto
};

Ref construct(const CallFrame& frame) {
    PyObject* self = frame.arg[Self];
    PyObject* parent = frame.arg[Parent];
    PyObject* globals = frame.globals;

    // The arguments, kept as given.
    if (!common::setAttr(self, kListadoObjetos, frame.arg[ListadoObjetos]) ||
        !common::setAttr(self, kConjuntoOAlternativa, frame.arg[ConjuntoOAlternativa]) ||
        !common::setAttr(self, kParent, frame.arg[Parent]) ||
        !common::setAttr(self, kNombre, frame.arg[Nombre]) ||
        !common::setAttr(self, kEsProyecto, frame.arg[EsProyecto]) ||
        !common::setAttr(self, kAplicandoProyecto, frame.arg[AplicandoProyecto]))
        return {};

    // The title follows the mode as it is now.
    const int alternativa = alternativeMode(globals);
    if (alternativa < 0) return {};
    Ref titulo = translated(globals, alternativa ? kTituloAlternativa : kTituloConjunto);
    if (!titulo) return {};

    // MiFrame.__init__(self, parent, title=titulo, size=(700, 200),
    //                  style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
    Ref frameInit = common::getAttr(common::loadGlobal(globals, kMiFrame).get(), kInit);
    if (!frameInit) return {};
    Ref size = pair(700, 200);
    if (!size) return {};
    Ref style = wxFlags(globals, {&kDefaultFrameStyle, &kFrameFloatOnParent});
    if (!common::call(frameInit.get(), {self, parent},
                    {{kTitleArg, titulo.get()}, {kSizeArg, size.get()}, {kStyleArg, style.get()}}))
        return {};

    if (!common::callMethod(self, kCentre)) return {};
    if (!common::callMethod(self, kInitCtrls, {parent})) return {};

    // self.Bind(wx.EVT_CLOSE, self.OnCloseWindow)
    Ref bind = common::getAttr(self, kBind);
    if (!bind) return {};
    Ref evtClose = wxMember(globals, kEvtClose);
    if (!evtClose) return {};
    Ref handler = common::getAttr(self, kOnCloseWindow);
    if (!common::call(bind.get(), {evtClose.get(), handler.get()})) return {};
    return common::none();
}

}  // namespace

const common::FunctionSpec kInitMethod{
    "__init__",
    {"self", "parent", "listadoObjetos", "conjuntoOAlternativa", "nombre", "esProyecto",
     "aplicandoProyecto"},
    false,
    construct,
};

Ref initDefaults() {
    PyObject* empty = kEmpty.get();
    if (empty == nullptr) return {};
    return Ref::steal(PyTuple_Pack(4, Py_None, empty, Py_False, Py_False));
}

}  // namespace panelesComunes
