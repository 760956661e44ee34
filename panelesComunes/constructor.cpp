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
constexpr int kParameters = 7;

Ref construct(const CallFrame& frame) {
    const auto [self, parent, listadoObjetos, conjuntoOAlternativa, nombre, esProyecto,
                aplicandoProyecto] = frame.values<kParameters>();
    PyObject* globals = frame.globals;

    // The arguments, kept as given.
    if (!common::setAttr(self, kListadoObjetos, listadoObjetos)) return {};
    if (!common::setAttr(self, kConjuntoOAlternativa, conjuntoOAlternativa)) return {};
    if (!common::setAttr(self, kParent, parent)) return {};
    if (!common::setAttr(self, kNombre, nombre)) return {};
    if (!common::setAttr(self, kEsProyecto, esProyecto)) return {};
    if (!common::setAttr(self, kAplicandoProyecto, aplicandoProyecto)) return {};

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
                    {{"title", titulo.get()}, {"size", size.get()}, {"style", style.get()}}))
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

constexpr common::FunctionSpec kInitMethod{
    .name = "__init__",
    .parameters = {{"self"},
                   {"parent"},
                   {"listadoObjetos"},
                   {"conjuntoOAlternativa", common::noneDefault},
                   {"nombre", common::emptyTextDefault},
                   {"esProyecto", common::falseDefault},
                   {"aplicandoProyecto", common::falseDefault}},
    .body = construct,
};
static_assert(common::parameterCount(kInitMethod) == kParameters);

}  // namespace panelesComunes
