// DialogCambioNombreProducto._init_ctrls: the button images, the label and the name field in one
// row, the accept and cancel buttons in another at the right edge, all in box sizers. Every
// control is a child of the frame itself; the `parent` argument is not used.
#include "common/call.h"
#include "panelesComunes/methods.h"
#include "panelesComunes/names.h"
#include "panelesComunes/steps.h"

namespace panelesComunes {

namespace names {
namespace {

// These strings are looked up at run time as module globals, toolkit members, attributes of self
// or constructor keywords. The compiler cannot check their spelling, so a wrong one shows only
// when the dialog is built.
const common::Name kMiStaticText{"MiStaticText"};
const common::Name kMiTextCtrl{"MiTextCtrl"};
const common::Name kMiBitmapButton{"MiBitmapButton"};
const common::Name kDirectorioImagenes{"DirectorioImagenes"};
const common::Name kOs{"os"};
const common::Name kDatetime{"datetime"};
const common::Name kImagenAceptar{"imagenButtonAceptar"};
const common::Name kImagenAceptarOver{"imagenButtonAceptarOver"};
const common::Name kImagenCancelar{"imagenButtonCancelar"};
const common::Name kImagenCancelarOver{"imagenButtonCancelarOver"};
const common::Name kVbox{"vbox"};
const common::Name kNombreText{"nombreText"};
const common::Name kButtonAceptar{"buttonAceptar"};
const common::Name kButtonCancelar{"buttonCancelar"};
const common::Name kOnAceptar{"OnAceptar"};
const common::Name kOnCancelar{"OnCancelar"};
const common::Name kSetSizer{"SetSizer"};
const common::Name kSetLabel{"SetLabel"};
const common::Name kSetFormatoTextoGrande{"SetFormatoTextoGrande"};
const common::Name kSetValue{"SetValue"};
const common::Name kSetInsertionPointEnd{"SetInsertionPointEnd"};
const common::Name kSetFormatoTextoTitulo{"SetFormatoTextoTitulo"};
const common::Name kSetToolTip{"SetToolTip"};
const common::Name kEvtButton{"EVT_BUTTON"};
const common::Name kBitmap{"Bitmap"};
const common::Name kGetSize{"GetSize"};
const common::Name kBoxSizer{"BoxSizer"};
const common::Name kAdd{"Add"};
const common::Name kVertical{"VERTICAL"};
const common::Name kHorizontal{"HORIZONTAL"};
const common::Name kExpand{"EXPAND"};
const common::Name kLeft{"LEFT"};
const common::Name kRight{"RIGHT"};
const common::Name kTop{"TOP"};
const common::Name kBottom{"BOTTOM"};
const common::Name kAlignRight{"ALIGN_RIGHT"};
const common::Name kTeMultiline{"TE_MULTILINE"};
const common::Name kTeWordwrap{"TE_WORDWRAP"};
const common::Name kSizeClass{"Size"};
const common::Name kId{"id"};
const common::Name kBitmapKeyword{"bitmap"};
const common::Name kBitmapOver{"bitmapOver"};
const common::Name kValue{"value"};
const common::Name kToolTip{"ToolTip"};
const common::Name kPath{"path"};
const common::Name kJoin{"join"};
const common::Name kNow{"now"};
const common::Name kStrftime{"strftime"};

}  // namespace
}  // namespace names

namespace {

using common::CallFrame;
using common::Ref;

const common::UnicodeConstant kEmpty{""};
const common::UnicodeConstant kEtiquetaAlternativa{"Nombre de la alternativa"};
const common::UnicodeConstant kEtiquetaConjunto{"Nombre del conjunto de\nmedidas de mejora"};
const common::UnicodeConstant kNombrePropuesto{"Alternativa %s"};
const common::UnicodeConstant kAceptar{"Aceptar"};
const common::UnicodeConstant kCancelar{"Cancelar"};
const common::BytesConstant kFormatoFecha{"%d/%m/%y - %H:%M:%S h"};
const common::BytesConstant kBotonAceptar{"botonAceptar.png"};
const common::BytesConstant kBotonAceptarOver{"botonAceptar_Over.png"};
const common::BytesConstant kBotonCerrar{"botonCerrar.png"};
const common::BytesConstant kBotonCerrarOver{"botonCerrar_Over.png"};
const common::Literal kStripAbove{-1, 20};
const common::Literal kStripBelow{-1, 50};
const common::Literal kNoId{-1};
const common::Literal kZero{0};
const common::Literal kOne{1};
const common::Literal kMargin{10};
const common::Literal kFieldWidth{50};
const common::Literal kFieldHeight{41};

// self.<attribute> = wx.Bitmap(os.path.join(DirectorioImagenes, file))
bool loadImage(PyObject* self, PyObject* globals, const common::Name& attribute,
               const common::BytesConstant& file) {
    Ref bitmap = wxMember(globals, names::kBitmap);
    if (!bitmap) return false;
    // The inner results are temporaries that live until the end of the statement, so the borrowed
    // pointers stay valid while `join` is read from them.
    Ref join = common::getAttr(
        common::getAttr(common::loadGlobal(globals, names::kOs).get(), names::kPath).get(),
        names::kJoin);
    if (!join) return false;
    Ref folder = common::loadGlobal(globals, names::kDirectorioImagenes);
    if (!folder) return false;
    Ref path = common::call(join.get(), {folder.get(), file.get()});
    if (!path) return false;
    // createButton later reads the bitmap back from self under this same attribute name.
    return common::setAttr(self, attribute, common::call(bitmap.get(), {path.get()}).get());
}

// `wx.BoxSizer(wx.<orientation>)`
Ref boxSizer(PyObject* globals, const common::Name& orientation) {
    Ref boxSizer = wxMember(globals, names::kBoxSizer);
    if (!boxSizer) return {};
    return common::call(boxSizer.get(), {wxMember(globals, orientation).get()});
}

// What a sizer's `Add` is given first: a value at hand, or `self.<field>`, read only once `Add`
// has been looked up, as the interpreter evaluates `sizer.Add(self.<field>, ...)`.
class Item {
  public:
    // Left implicit so that a call can pass a plain pointer, as addStrip does. The pointer is
    // borrowed, so the caller must keep the object alive until `Add` has returned.
    Item(PyObject* value) : object_(value) {}  // NOLINT: a value is an item as it stands
    // Written as {self, name} at the call. Only the address of the name is kept, so the name must
    // outlive the item; the constants at namespace level do.
    Item(PyObject* self, const common::Name& field) : object_(self), field_(&field) {}
    Ref read() const {
        // Both branches hand back a reference of the caller's own, so the add functions treat a
        // field and a ready value alike.
        return field_ != nullptr ? common::getAttr(object_, *field_) : Ref::borrow(object_);
    }

  private:
    // The value itself when field_ is null, otherwise the object whose attribute is to be read.
    PyObject* object_;
    const common::Name* field_ = nullptr;
};

// `sizer.Add(item)`, with the toolkit's defaults. A null sizer failed earlier.
bool add(PyObject* sizer, const Item& item) {
    common::Method sizerAdd = common::getMethod(sizer, names::kAdd);
    if (!sizerAdd) return false;
    Ref value = item.read();
    if (!value) return false;
    return bool(common::call(sizerAdd, {value.get()}));
}

// `self.vbox.Add((-1, height))`: an empty strip of that height, its pair a constant.
bool addStrip(PyObject* self, const common::Literal& strip) {
    Ref vbox = common::getAttr(self, names::kVbox);
    if (!vbox) return false;
    return add(vbox.get(), strip.get());
}

// `sizer.Add(item, proportion, wx.A | wx.B | ...[, border])`: without a border, none is passed.
bool add(PyObject* globals, PyObject* sizer, const Item& item, const common::Literal& proportion,
         std::initializer_list<const common::Name*> flags,
         const common::Literal* border = nullptr) {
    common::Method sizerAdd = common::getMethod(sizer, names::kAdd);
    if (!sizerAdd) return false;
    Ref value = item.read();
    if (!value) return false;
    PyObject* share = proportion.get();
    if (share == nullptr) return false;
    Ref flag = wxFlags(globals, flags);
    if (!flag) return false;
    if (border == nullptr) return bool(common::call(sizerAdd, {value.get(), share, flag.get()}));
    return bool(common::call(sizerAdd, {value.get(), share, flag.get(), border->get()}));
}

// self.<field>.<method>(_C(text))
bool setText(PyObject* self, PyObject* globals, const common::Name& field,
             const common::Name& method, const common::UnicodeConstant& text) {
    // The setter is looked up before the text is translated, the order in which Python evaluates a
    // method call and its argument.
    common::Method set = common::getMethod(common::getAttr(self, field).get(), method);
    if (!set) return false;
    return bool(common::call(set, {translated(globals, text).get()}));
}

// self.<field>.<method>()
bool apply(PyObject* self, const common::Name& field, const common::Name& method) {
    return bool(common::callMethod(common::getAttr(self, field).get(), method));
}

// self.nombreCuadro.SetValue(_C(u"Alternativa %s") % datetime.now().strftime(...))
bool proposeName(PyObject* self, PyObject* globals) {
    // The global `datetime` is the class, bound by the module's from-import, so `now` is read from
    // it directly and not through a module.
    Ref now = common::callMethod(common::loadGlobal(globals, names::kDatetime).get(), names::kNow);
    if (!now) return false;
    Ref fecha = common::callMethod(now.get(), names::kStrftime, {kFormatoFecha.get()});
    if (!fecha) return false;
    common::Method setValue =
        common::getMethod(common::getAttr(self, names::kNombreCuadro).get(), names::kSetValue);
    if (!setValue) return false;
    Ref plantilla = translated(globals, kNombrePropuesto);
    if (!plantilla) return false;
    // PyNumber_Remainder is Python's `%`. It returns a new reference, which steal takes over
    // without adding another.
    Ref nombre = Ref::steal(PyNumber_Remainder(plantilla.get(), fecha.get()));
    return bool(common::call(setValue, {nombre.get()}));
}

// self.<button> = MiBitmapButton(self, id=-1, bitmap=self.<image>, bitmapOver=self.<over>,
//                                size=self.<image>.GetSize())
bool createButton(PyObject* self, PyObject* globals, const common::Name& button,
                  const common::Name& image, const common::Name& over) {
    Ref buttonClass = common::loadGlobal(globals, names::kMiBitmapButton);
    if (!buttonClass) return false;
    PyObject* id = kNoId.get();
    if (id == nullptr) return false;
    // Both images must already be on self, which is why initCtrls loads all four before it creates
    // a button.
    Ref bitmap = common::getAttr(self, image);
    if (!bitmap) return false;
    Ref bitmapOver = common::getAttr(self, over);
    if (!bitmapOver) return false;
    // The size passed comes from the normal image; the one shown on hover has no part in it.
    Ref size = common::callMethod(common::getAttr(self, image).get(), names::kGetSize);
    if (!size) return false;
    // The keyword list holds borrowed pointers, so the Refs above have to stay in scope until the
    // call returns.
    Ref created = common::call(buttonClass.get(), {self},
                               {{names::kId, id},
                                {names::kBitmapKeyword, bitmap.get()},
                                {names::kBitmapOver, bitmapOver.get()},
                                {names::kSize, size.get()}});
    return common::setAttr(self, button, created.get());
}

// self.<button>.SetToolTip(wx.ToolTip(_C(text))); self.<button>.Bind(wx.EVT_BUTTON, self.<handler>)
bool equipButton(PyObject* self, PyObject* globals, const common::Name& button,
                 const common::UnicodeConstant& tip, const common::Name& handler) {
    // The button is found through self, so createButton must have stored it first.
    common::Method setToolTip =
        common::getMethod(common::getAttr(self, button).get(), names::kSetToolTip);
    if (!setToolTip) return false;
    Ref toolTip = wxMember(globals, names::kToolTip);
    if (!toolTip) return false;
    Ref made = common::call(toolTip.get(), {translated(globals, tip).get()});
    if (!made) return false;
    if (!common::call(setToolTip, {made.get()})) return false;

    common::Method bind = common::getMethod(common::getAttr(self, button).get(), names::kBind);
    if (!bind) return false;
    Ref evtButton = wxMember(globals, names::kEvtButton);
    if (!evtButton) return false;
    // Reading the handler from self gives a bound method, so an override in a subclass is the one
    // that gets connected.
    return bool(common::call(bind, {evtButton.get(), common::getAttr(self, handler).get()}));
}

Ref initCtrls(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    PyObject* globals = frame.globals;

    if (!loadImage(self, globals, names::kImagenAceptar, kBotonAceptar)) return {};
    if (!loadImage(self, globals, names::kImagenAceptarOver, kBotonAceptarOver)) return {};
    if (!loadImage(self, globals, names::kImagenCancelar, kBotonCerrar)) return {};
    if (!loadImage(self, globals, names::kImagenCancelarOver, kBotonCerrarOver)) return {};

    // An empty strip 20 high.
    if (!common::setAttr(self, names::kVbox, boxSizer(globals, names::kVertical).get())) return {};
    if (!addStrip(self, kStripAbove)) return {};

    // The label, in the mode as it is now, then in the host's large text.
    Ref hbox1 = boxSizer(globals, names::kHorizontal);
    if (!hbox1) return {};
    Ref staticText = common::loadGlobal(globals, names::kMiStaticText);
    if (!staticText) return {};
    Ref label = common::call(staticText.get(), {self, kNoId.get(), kEmpty.get()});
    if (!label) return {};
    if (!common::setAttr(self, names::kNombreText, label.get())) return {};
    const int alternativa = alternativeMode(globals);
    if (alternativa < 0) return {};
    if (!setText(self, globals, names::kNombreText, names::kSetLabel,
                 alternativa ? kEtiquetaAlternativa : kEtiquetaConjunto))
        return {};
    if (!apply(self, names::kNombreText, names::kSetFormatoTextoGrande)) return {};
    if (!add(globals, hbox1.get(), {self, names::kNombreText}, kZero,
             {&names::kExpand, &names::kRight}, &kMargin))
        return {};

    // The name field: empty, or in alternative mode a name made from the time of construction
    // with the caret after it; then in the host's title text.
    Ref textCtrl = common::loadGlobal(globals, names::kMiTextCtrl);
    if (!textCtrl) return {};

    Ref sizeClass = wxMember(globals, names::kSizeClass);
    if (!sizeClass) return {};
    Ref fieldSize = common::call(sizeClass.get(), {kFieldWidth.get(), kFieldHeight.get()});
    if (!fieldSize) return {};
    Ref fieldStyle = wxFlags(globals, {&names::kTeMultiline, &names::kTeWordwrap});
    if (!fieldStyle) return {};
    Ref field = common::call(textCtrl.get(), {self},
                             {{names::kId, kZero.get()},
                              {names::kSize, fieldSize.get()},
                              {names::kValue, kEmpty.get()},
                              {names::kStyle, fieldStyle.get()}});
    if (!field) return {};
    if (!common::setAttr(self, names::kNombreCuadro, field.get())) return {};
    const int propone = alternativeMode(globals);
    if (propone < 0) return {};
    if (propone) {
        if (!proposeName(self, globals)) return {};
        if (!apply(self, names::kNombreCuadro, names::kSetInsertionPointEnd)) return {};
    }
    if (!apply(self, names::kNombreCuadro, names::kSetFormatoTextoTitulo)) return {};

    // The row takes the rest of the width; 10 of margin left and right; a strip 50 high below.
    if (!add(globals, hbox1.get(), {self, names::kNombreCuadro}, kOne, {&names::kExpand}))
        return {};
    if (!add(globals, common::getAttr(self, names::kVbox).get(), hbox1.get(), kZero,
             {&names::kLeft, &names::kRight, &names::kExpand}, &kMargin))
        return {};
    if (!addStrip(self, kStripBelow)) return {};

    // The buttons, 10 apart, at the right edge with 10 to their right, above and below.
    Ref hbox2 = boxSizer(globals, names::kHorizontal);
    if (!hbox2) return {};
    if (!createButton(self, globals, names::kButtonAceptar, names::kImagenAceptar,
                      names::kImagenAceptarOver))
        return {};
    if (!equipButton(self, globals, names::kButtonAceptar, kAceptar, names::kOnAceptar)) return {};
    if (!add(hbox2.get(), {self, names::kButtonAceptar})) return {};
    if (!createButton(self, globals, names::kButtonCancelar, names::kImagenCancelar,
                      names::kImagenCancelarOver))
        return {};
    if (!equipButton(self, globals, names::kButtonCancelar, kCancelar, names::kOnCancelar))
        return {};
    if (!add(globals, hbox2.get(), {self, names::kButtonCancelar}, kZero, {&names::kLeft},
             &kMargin))
        return {};
    if (!add(globals, common::getAttr(self, names::kVbox).get(), hbox2.get(), kZero,
             {&names::kRight, &names::kTop, &names::kBottom, &names::kAlignRight}, &kMargin))
        return {};

    common::Method setSizer = common::getMethod(self, names::kSetSizer);
    if (!setSizer) return {};
    if (!common::call(setSizer, {common::getAttr(self, names::kVbox).get()})) return {};
    return common::none();
}

}  // namespace

constexpr common::FunctionSpec kInitCtrlsMethod{
    .name = "_init_ctrls",
    .parameters = {{"self"}, {"parent"}},
    .body = initCtrls,
};

}  // namespace panelesComunes
