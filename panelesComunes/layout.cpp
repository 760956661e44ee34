// DialogCambioNombreProducto._init_ctrls: the button images, the label and the name field in one
// row, the accept and cancel buttons in another at the right edge, all in box sizers. Every
// control is a child of the frame itself; the `parent` argument is not used.
#include "call.h"
#include "host.h"
#include "methods.h"
#include "steps.h"

namespace rotulador {

namespace {

using glue::CallFrame;
using glue::Ref;

constinit glue::UnicodeConstant kEmpty{""};
constinit glue::UnicodeConstant kEtiquetaAlternativa{"Nombre de la alternativa"};
constinit glue::UnicodeConstant kEtiquetaConjunto{"Nombre del conjunto de\nmedidas de mejora"};
constinit glue::UnicodeConstant kNombrePropuesto{"Alternativa %s"};
constinit glue::UnicodeConstant kAceptar{"Aceptar"};
constinit glue::UnicodeConstant kCancelar{"Cancelar"};
constexpr const char* kFormatoFecha = "%d/%m/%y - %H:%M:%S h";

// self.<attribute> = wx.Bitmap(os.path.join(DirectorioImagenes, file))
bool loadImage(PyObject* self, PyObject* globals, const glue::Name& attribute, const char* file) {
    Ref bitmap = wxMember(globals, kBitmap);
    if (!bitmap) return false;
    Ref join =
        glue::getAttr(glue::getAttr(glue::loadGlobal(globals, kOs).get(), kPath).get(), kJoin);
    if (!join) return false;
    Ref folder = glue::loadGlobal(globals, kDirectorioImagenes);
    if (!folder) return false;
    Ref path = glue::call(join.get(), {folder.get(), glue::bytes(file).get()});
    return glue::setAttr(self, attribute, glue::call(bitmap.get(), {path.get()}).get());
}

// `wx.BoxSizer(wx.<orientation>)`
Ref boxSizer(PyObject* globals, const glue::Name& orientation) {
    Ref boxSizer = wxMember(globals, kBoxSizer);
    if (!boxSizer) return {};
    return glue::call(boxSizer.get(), {wxMember(globals, orientation).get()});
}

// `sizer.Add(item)`, with the toolkit's defaults. A null sizer or item failed earlier.
bool add(PyObject* sizer, PyObject* item) {
    return sizer != nullptr && bool(glue::callMethod(sizer, kAdd, {item}));
}

// `self.vbox.Add((-1, height))`: an empty strip of that height.
bool addStrip(PyObject* self, long height) {
    Ref vbox = glue::getAttr(self, kVbox);
    if (!vbox) return false;
    return add(vbox.get(), pair(-1, height).get());
}

// `sizer.Add(item, proportion, wx.A | wx.B | ..., border)`
bool add(PyObject* globals, PyObject* sizer, PyObject* item, long proportion,
         std::initializer_list<const glue::Name*> flags, long border) {
    if (sizer == nullptr || item == nullptr) return false;
    Ref sizerAdd = glue::getAttr(sizer, kAdd);
    if (!sizerAdd) return false;
    Ref share = number(proportion);
    if (!share) return false;
    Ref flag = wxFlags(globals, flags);
    if (!flag) return false;
    return bool(glue::call(sizerAdd.get(), {item, share.get(), flag.get(), number(border).get()}));
}

// self.<field>.<method>(_C(text))
bool setText(PyObject* self, PyObject* globals, const glue::Name& field, const glue::Name& method,
             const glue::UnicodeConstant& text) {
    Ref set = glue::getAttr(glue::getAttr(self, field).get(), method);
    if (!set) return false;
    return bool(glue::call(set.get(), {translated(globals, text).get()}));
}

// self.<field>.<method>()
bool apply(PyObject* self, const glue::Name& field, const glue::Name& method) {
    return bool(glue::callMethod(glue::getAttr(self, field).get(), method));
}

// self.nombreCuadro.SetValue(_C(u"Alternativa %s") % datetime.now().strftime(...))
bool proposeName(PyObject* self, PyObject* globals) {
    Ref now = glue::callMethod(glue::loadGlobal(globals, kDatetime).get(), kNow);
    if (!now) return false;
    Ref fecha = glue::callMethod(now.get(), kStrftime, {glue::bytes(kFormatoFecha).get()});
    if (!fecha) return false;
    Ref setValue = glue::getAttr(glue::getAttr(self, kNombreCuadro).get(), kSetValue);
    if (!setValue) return false;
    Ref plantilla = translated(globals, kNombrePropuesto);
    if (!plantilla) return false;
    Ref nombre = Ref::steal(PyNumber_Remainder(plantilla.get(), fecha.get()));
    return bool(glue::call(setValue.get(), {nombre.get()}));
}

// self.<button> = MiBitmapButton(self, id=-1, bitmap=self.<image>, bitmapOver=self.<over>,
//                                size=self.<image>.GetSize())
bool createButton(PyObject* self, PyObject* globals, const glue::Name& button,
                  const glue::Name& image, const glue::Name& over) {
    Ref buttonClass = glue::loadGlobal(globals, kMiBitmapButton);
    if (!buttonClass) return false;
    Ref id = number(-1);
    if (!id) return false;
    Ref bitmap = glue::getAttr(self, image);
    if (!bitmap) return false;
    Ref bitmapOver = glue::getAttr(self, over);
    if (!bitmapOver) return false;
    Ref size = glue::callMethod(glue::getAttr(self, image).get(), kGetSize);
    if (!size) return false;
    Ref created = glue::call(buttonClass.get(), {self},
                             {{"id", id.get()},
                              {"bitmap", bitmap.get()},
                              {"bitmapOver", bitmapOver.get()},
                              {"size", size.get()}});
    return glue::setAttr(self, button, created.get());
}

// self.<button>.SetToolTip(wx.ToolTip(_C(text))); self.<button>.Bind(wx.EVT_BUTTON, self.<handler>)
bool equipButton(PyObject* self, PyObject* globals, const glue::Name& button,
                 const glue::UnicodeConstant& tip, const glue::Name& handler) {
    Ref setToolTip = glue::getAttr(glue::getAttr(self, button).get(), kSetToolTip);
    if (!setToolTip) return false;
    Ref toolTip = wxMember(globals, kToolTip);
    if (!toolTip) return false;
    Ref made = glue::call(toolTip.get(), {translated(globals, tip).get()});
    if (!glue::call(setToolTip.get(), {made.get()})) return false;

    Ref bind = glue::getAttr(glue::getAttr(self, button).get(), kBind);
    if (!bind) return false;
    Ref evtButton = wxMember(globals, kEvtButton);
    if (!evtButton) return false;
    return bool(glue::call(bind.get(), {evtButton.get(), glue::getAttr(self, handler).get()}));
}

Ref initCtrls(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    PyObject* globals = frame.globals;

    if (!loadImage(self, globals, kImagenAceptar, "botonAceptar.png") ||
        !loadImage(self, globals, kImagenAceptarOver, "botonAceptar_Over.png") ||
        !loadImage(self, globals, kImagenCancelar, "botonCerrar.png") ||
        !loadImage(self, globals, kImagenCancelarOver, "botonCerrar_Over.png"))
        return {};

    // An empty strip 20 high.
    if (!glue::setAttr(self, kVbox, boxSizer(globals, kVertical).get())) return {};
    if (!addStrip(self, 20)) return {};

    // The label, in the mode as it is now, then in the host's large text.
    Ref hbox1 = boxSizer(globals, kHorizontal);
    if (!hbox1) return {};
    Ref staticText = glue::loadGlobal(globals, kMiStaticText);
    if (!staticText) return {};
    Ref id = number(-1);
    if (!id) return {};
    Ref label = glue::call(staticText.get(), {self, id.get(), kEmpty.get()});
    if (!glue::setAttr(self, kNombreText, label.get())) return {};
    const int alternativa = alternativeMode(globals);
    if (alternativa < 0) return {};
    if (!setText(self, globals, kNombreText, kSetLabel,
                 alternativa ? kEtiquetaAlternativa : kEtiquetaConjunto))
        return {};
    if (!apply(self, kNombreText, kSetFormatoTextoGrande)) return {};
    if (!add(globals, hbox1.get(), glue::getAttr(self, kNombreText).get(), 0, {&kExpand, &kRight},
             10))
        return {};

    // The name field: empty, or in alternative mode a name made from the time of construction
    // with the caret after it; then in the host's title text.
    Ref textCtrl = glue::loadGlobal(globals, kMiTextCtrl);
    if (!textCtrl) return {};
    Ref fieldId = number(0);
    if (!fieldId) return {};
    Ref sizeClass = wxMember(globals, kSize);
    if (!sizeClass) return {};
    Ref fieldSize = glue::call(sizeClass.get(), {number(50).get(), number(41).get()});
    if (!fieldSize) return {};
    Ref fieldStyle = wxFlags(globals, {&kTeMultiline, &kTeWordwrap});
    if (!fieldStyle) return {};
    Ref field = glue::call(textCtrl.get(), {self},
                           {{"id", fieldId.get()},
                            {"size", fieldSize.get()},
                            {"value", kEmpty.get()},
                            {"style", fieldStyle.get()}});
    if (!glue::setAttr(self, kNombreCuadro, field.get())) return {};
    const int propone = alternativeMode(globals);
    if (propone < 0) return {};
    if (propone &&
        !(proposeName(self, globals) && apply(self, kNombreCuadro, kSetInsertionPointEnd)))
        return {};
    if (!apply(self, kNombreCuadro, kSetFormatoTextoTitulo)) return {};

    // The row takes the rest of the width; 10 of margin left and right; a strip 50 high below.
    if (!add(globals, hbox1.get(), glue::getAttr(self, kNombreCuadro).get(), 1, {&kExpand}, 0))
        return {};
    if (!add(globals, glue::getAttr(self, kVbox).get(), hbox1.get(), 0, {&kLeft, &kRight, &kExpand},
             10))
        return {};
    if (!addStrip(self, 50)) return {};

    // The buttons, 10 apart, at the right edge with 10 to their right, above and below.
    Ref hbox2 = boxSizer(globals, kHorizontal);
    if (!hbox2) return {};
    if (!createButton(self, globals, kButtonAceptar, kImagenAceptar, kImagenAceptarOver) ||
        !equipButton(self, globals, kButtonAceptar, kAceptar, kOnAceptar) ||
        !add(hbox2.get(), glue::getAttr(self, kButtonAceptar).get()))
        return {};
    if (!createButton(self, globals, kButtonCancelar, kImagenCancelar, kImagenCancelarOver) ||
        !equipButton(self, globals, kButtonCancelar, kCancelar, kOnCancelar) ||
        !add(globals, hbox2.get(), glue::getAttr(self, kButtonCancelar).get(), 0, {&kLeft}, 10))
        return {};
    if (!add(globals, glue::getAttr(self, kVbox).get(), hbox2.get(), 0,
             {&kRight, &kTop, &kBottom, &kAlignRight}, 10))
        return {};

    if (!glue::callMethod(self, kSetSizer, {glue::getAttr(self, kVbox).get()})) return {};
    return glue::none();
}

}  // namespace

const glue::FunctionSpec kInitCtrlsMethod{"_init_ctrls", {"self", "parent"}, false, initCtrls};

}  // namespace rotulador
