// DialogCambioNombreProducto.__init__: keeps its arguments, makes the frame with the mode's
// title, centres it, fills it and sends every request to close it to OnCloseWindow. It neither
// shows the frame nor makes it modal: the opener does.
#include "common/call.h"
#include "panelesComunes/methods.h"
#include "panelesComunes/names.h"
#include "panelesComunes/steps.h"

namespace panelesComunes {

namespace names {
namespace {

const common::Name kMiFrame{"MiFrame"};
const common::Name kInitCtrls{"_init_ctrls"};
const common::Name kInit{"__init__"};
const common::Name kCentre{"Centre"};
const common::Name kDefaultFrameStyle{"DEFAULT_FRAME_STYLE"};
const common::Name kFrameFloatOnParent{"FRAME_FLOAT_ON_PARENT"};
const common::Name kEvtClose{"EVT_CLOSE"};
const common::Name kTitle{"title"};

}  // namespace
}  // namespace names

namespace {

using common::CallFrame;
using common::Ref;

const common::UnicodeConstant kTituloAlternativa{"Nombre de la alternativa"};
const common::UnicodeConstant kTituloConjunto{"Nombre del conjunto de medidas de mejora"};
const common::Literal kSize{700, 200};
// Counts self as well, so a call through an instance passes at most six arguments.
constexpr int kParameters = 7;

// Each failing step returns an empty Ref with the exception set and skips the rest; nothing is
// rolled back, so attributes already set stay on self.
Ref construct(const CallFrame& frame) {
    const auto [self, parent, listadoObjetos, conjuntoOAlternativa, nombre, esProyecto,
                aplicandoProyecto] = frame.values<kParameters>();
    PyObject* globals = frame.globals;

    // The arguments, kept as given.
    if (!common::setAttr(self, names::kListadoObjetos, listadoObjetos)) return {};
    // In measure-set mode renameSet compares the entered name with this object's nombre and then
    // writes the new one to it; alternative mode does not read it, so the default None suits that
    // mode.
    if (!common::setAttr(self, names::kConjuntoOAlternativa, conjuntoOAlternativa)) return {};
    // Needed after construction: onCloseWindow makes this parent modal again, and the accept
    // handler calls its reload methods.
    if (!common::setAttr(self, names::kParent, parent)) return {};
    if (!common::setAttr(self, names::kNombre, nombre)) return {};
    if (!common::setAttr(self, names::kEsProyecto, esProyecto)) return {};
    if (!common::setAttr(self, names::kAplicandoProyecto, aplicandoProyecto)) return {};

    // The title follows the mode as it is now.
    const int alternativa = alternativeMode(globals);
    // Three-way result: negative is a failure, 0 picks the measure-set title, anything else the
    // alternative's.
    if (alternativa < 0) return {};
    Ref titulo = translated(globals, alternativa ? kTituloAlternativa : kTituloConjunto);
    if (!titulo) return {};

    // MiFrame.__init__(self, parent, title=titulo, size=(700, 200),
    //                  style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
    Ref frameInit =
        common::getAttr(common::loadGlobal(globals, names::kMiFrame).get(), names::kInit);
    if (!frameInit) return {};
    PyObject* size = kSize.get();
    if (size == nullptr) return {};
    Ref style = wxFlags(globals, {&names::kDefaultFrameStyle, &names::kFrameFloatOnParent});
    if (!style) return {};
    // The __init__ is read from the class, so self goes in explicitly as the first positional
    // argument. The toolkit's window exists only after this call, so Centre, _init_ctrls and Bind
    // have to come later.
    if (!common::call(
            frameInit.get(), {self, parent},
            {{names::kTitle, titulo.get()}, {names::kSize, size}, {names::kStyle, style.get()}}))
        return {};

    if (!common::callMethod(self, names::kCentre)) return {};
    if (!common::callMethod(self, names::kInitCtrls, {parent})) return {};

    // self.Bind(wx.EVT_CLOSE, self.OnCloseWindow)
    common::Method bind = common::getMethod(self, names::kBind);
    // Bind is looked up before its arguments, the order in which Python evaluates the call, so a
    // missing Bind is the error raised first.
    if (!bind) return {};
    Ref evtClose = wxMember(globals, names::kEvtClose);
    if (!evtClose) return {};
    Ref handler = common::getAttr(self, names::kOnCloseWindow);
    if (!common::call(bind, {evtClose.get(), handler.get()})) return {};
    // Python raises TypeError when an __init__ returns anything but None.
    return common::none();
}

}  // namespace

// The order must match the unpacking in construct, which goes by position. The first three are
// required: given just parent and listadoObjetos, the rest become None, an empty text, False and
// False.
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
// Adding a parameter to the spec without raising kParameters stops the build here.
static_assert(common::parameterCount(kInitMethod) == kParameters);

}  // namespace panelesComunes
