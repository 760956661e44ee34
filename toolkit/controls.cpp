// The windows the dialog and the host's widget classes make: Frame, StaticText, TextCtrl and
// BitmapButton. Each __init__ makes the C++ window; Python subclasses inherit it.
#include "toolkit/convert.h"
#include "toolkit/guard.h"
#include "toolkit/methods.h"
#include "toolkit/module.h"
#include "toolkit/values.h"
#include "toolkit/window.h"

namespace toolkit {
namespace {

// The __init__ of each window class: the toolkit's arguments parsed as `Signature` has them,
// then the C++ window, a `Made`, made for `self` by its Create. `Content` is what the content
// argument converts into: a text, or a bitmap (null for NullBitmap, the default).
const wxString& createdWith(const wxString& text) {
    // Both overloads return a reference, so window_init calls Create the same way for either
    // content type. This one refers to window_init's own `content`, which outlives the call.
    return text;
}
const wxBitmap& createdWith(const wxBitmap* bitmap) {
    // wxNullBitmap is a global of the toolkit, so the reference stays valid when there is no
    // bitmap, and nothing is copied in either case.
    return bitmap != nullptr ? *bitmap : wxNullBitmap;
}

// `Signature` is a template parameter rather than an argument, so its takesValidator is a constant
// that `if constexpr` can test, and each class gets a function of its own that fits tp_init.
// guardedInit wraps it, which turns C++ exceptions into Python ones and keeps the keyword
// arguments alive until it returns.
template <class Made, class Content, const WindowSignature& Signature>
int window_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    // Value-initialized to the default that parseWindow leaves in place when the argument is
    // omitted: an empty text, or a null bitmap pointer. A bitmap pointer is borrowed from the
    // Python bitmap, which the caller's arguments keep alive past Create.
    Content content{};
    WindowArguments a;
    if (!parseWindow(self, args, kwargs, Signature, &content, a)) return -1;
    // Made in two steps: the constructor only links the object to `self`, and Create makes the
    // native window. The link is therefore complete before Create can send any event. It comes
    // after parseWindow, so bad arguments leave no window behind.
    auto* window = new Made(reinterpret_cast<WindowObject*>(self));
    bool created = false;
    // The Create of wxFrame and wxStaticText has no validator parameter. With a plain `if`, the
    // branch not taken would still have to compile for them.
    if constexpr (Signature.takesValidator) {
        created = window->Create(a.parent, a.id, createdWith(content), a.pos, a.size, a.style,
                                 wxDefaultValidator, a.name);
    } else {
        created =
            window->Create(a.parent, a.id, createdWith(content), a.pos, a.size, a.style, a.name);
    }
    // A failed Create is not handled here: adopt gets the flag together with the window and
    // decides the result of __init__.
    return adopt(self, window, created);
}

// ---------------------------------------------------------------------------------------------
// Frame(parent, id=-1, title=u'', pos=DefaultPosition, size=DefaultSize,
//       style=DEFAULT_FRAME_STYLE, name=u'frame')

constexpr WindowSignature kFrame{.type = "Frame",
                                 .content = "title",
                                 .convert = toText,
                                 .defaultStyle = wxDEFAULT_FRAME_STYLE,
                                 .defaultName = wxFrameNameStr};

Ref doGetTitle(wxFrame* frame) {
    return fromText(frame->GetTitle());
}

Ref doSetTitle(wxFrame* frame, const wxString& title) {
    frame->SetTitle(title);
    return common::none();
}

// The toolkit's classic frame operation: while modal, every other top-level window is disabled;
// released, those windows are enabled again.
PyObject* MakeModal(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The flag is read before the frame is looked up, because its truth value may run Python code
    // that destroys the frame.
    int flag = optionalFlag(args, kwargs, "modal", true);
    FrameWindow* frame = flag < 0 ? nullptr : live<FrameWindow>(self);
    if (frame == nullptr) return nullptr;
    // The old disabler must go before a new one is made. A wxWindowDisabler remembers which
    // windows were already disabled and leaves them so when it is destroyed, while the old one
    // would enable its windows again. On a second MakeModal(True), replacing it directly would
    // thus end with the other windows enabled.
    frame->disabler.reset();
    if (flag) frame->disabler = std::make_unique<wxWindowDisabler>(frame);
    return common::none().release();
}

// The disabler itself is the modal state: it exists exactly from MakeModal(True) until
// MakeModal(False) or the frame's destruction.
Ref doIsModal(FrameWindow* frame) {
    return common::boolean(frame->disabler != nullptr);
}

// The extra parentheses around some entries keep the commas between template arguments from
// splitting the macro's argument. The null entry ends the table for the interpreter.
PyMethodDef frameMethods[] = {
    TOOLKIT_METHOD("GetTitle", noArguments<doGetTitle>, nullptr),
    TOOLKIT_METHOD("SetTitle", (oneArgument<wxString, toText, doSetTitle>), nullptr),
    TOOLKIT_METHOD("MakeModal", MakeModal, "MakeModal(modal=True)"),
    TOOLKIT_METHOD("IsModal", noArguments<doIsModal>, "whether MakeModal(True) holds"),
    {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// StaticText(parent, id=-1, label=u'', pos=DefaultPosition, size=DefaultSize, style=0,
//            name=u'staticText')

constexpr WindowSignature kStaticText{.type = "StaticText",
                                      .content = "label",
                                      .convert = toText,
                                      .defaultName = wxStaticTextNameStr};

// ---------------------------------------------------------------------------------------------
// TextCtrl(parent, id=-1, value=u'', pos=DefaultPosition, size=DefaultSize, style=0,
//          validator=None, name=u'text')

constexpr WindowSignature kTextCtrl{.type = "TextCtrl",
                                    .content = "value",
                                    .convert = toText,
                                    .takesValidator = true,
                                    .defaultName = wxTextCtrlNameStr};

Ref doGetValue(wxTextCtrl* text) {
    return fromText(text->GetValue());
}
Ref doGetInsertionPoint(wxTextCtrl* text) {
    return Ref::steal(PyInt_FromLong(text->GetInsertionPoint()));
}
Ref doGetLastPosition(wxTextCtrl* text) {
    return Ref::steal(PyInt_FromLong(text->GetLastPosition()));
}
Ref doSetInsertionPointEnd(wxTextCtrl* text) {
    text->SetInsertionPointEnd();
    return common::none();
}
// Positions count from 0 and `to` is the one after the last selected character: with "el" selected
// in "hello" this gives (1, 3), and doGetStringSelection gives "el". Without a selection both are
// equal.
Ref doGetSelection(wxTextCtrl* text) {
    long from = 0;
    long to = 0;
    text->GetSelection(&from, &to);
    return Ref::steal(Py_BuildValue("(ll)", from, to));
}
Ref doGetStringSelection(wxTextCtrl* text) {
    return fromText(text->GetStringSelection());
}

// SetValue sends the text event, ChangeValue does not (what typing amounts to in tests).
Ref doSetValue(wxTextCtrl* text, const wxString& value) {
    text->SetValue(value);
    return common::none();
}
Ref doChangeValue(wxTextCtrl* text, const wxString& value) {
    text->ChangeValue(value);
    return common::none();
}

// Written out rather than built on oneArgument because "l" converts the integer directly. That
// conversion may run Python code, so the live control is looked up only afterwards.
PyObject* SetInsertionPoint(PyObject* self, PyObject* args, PyObject*) {
    long pos = 0;
    if (!PyArg_ParseTuple(args, "l:SetInsertionPoint", &pos)) return nullptr;
    wxTextCtrl* text = live<wxTextCtrl>(self);
    if (text == nullptr) return nullptr;
    text->SetInsertionPoint(pos);
    return common::none().release();
}

PyObject* SetSelection(PyObject* self, PyObject* args, PyObject*) {
    long from = 0;
    long to = 0;
    // Both numbers are converted before the control is looked up, for the same reason as in
    // SetInsertionPoint.
    if (!PyArg_ParseTuple(args, "ll:SetSelection", &from, &to)) return nullptr;
    wxTextCtrl* text = live<wxTextCtrl>(self);
    if (text == nullptr) return nullptr;
    text->SetSelection(from, to);
    return common::none().release();
}

PyMethodDef textMethods[] = {
    TOOLKIT_METHOD("GetValue", noArguments<doGetValue>, nullptr),
    TOOLKIT_METHOD("SetValue", (oneArgument<wxString, toText, doSetValue>), nullptr),
    TOOLKIT_METHOD("ChangeValue", (oneArgument<wxString, toText, doChangeValue>), nullptr),
    TOOLKIT_METHOD("GetInsertionPoint", noArguments<doGetInsertionPoint>, nullptr),
    TOOLKIT_METHOD("SetInsertionPoint", SetInsertionPoint, nullptr),
    TOOLKIT_METHOD("SetInsertionPointEnd", noArguments<doSetInsertionPointEnd>, nullptr),
    TOOLKIT_METHOD("GetLastPosition", noArguments<doGetLastPosition>, nullptr),
    TOOLKIT_METHOD("GetSelection", noArguments<doGetSelection>, "(from, to)"),
    TOOLKIT_METHOD("SetSelection", SetSelection, nullptr),
    TOOLKIT_METHOD("GetStringSelection", noArguments<doGetStringSelection>, nullptr),
    {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// BitmapButton(parent, id=-1, bitmap=NullBitmap, pos=DefaultPosition, size=DefaultSize,
//              style=0, validator=None, name=u'button')

constexpr WindowSignature kBitmapButton{.type = "BitmapButton",
                                        .content = "bitmap",
                                        .convert = toBitmap,
                                        .takesValidator = true,
                                        .defaultName = wxButtonNameStr};

// A button's two images: the normal one and the one while the pointer is over it.
enum class ButtonImage { Normal, Hover };

// One template for both images; each instance is a distinct function, as oneArgument needs for its
// `Op`. The toolkit's setters take a wxBitmapBundle, so the single bitmap is wrapped in one.
template <ButtonImage Which>
Ref setBitmap(wxBitmapButton* button, const wxBitmap* bitmap) {
    if (Which == ButtonImage::Normal)
        button->SetBitmapLabel(wxBitmapBundle(*bitmap));
    else
        button->SetBitmapCurrent(wxBitmapBundle(*bitmap));
    return common::none();
}

// The result is made from the toolkit's bitmap. The Python object once passed to the setter is not
// kept, so callers can't expect to get that same object back.
template <ButtonImage Which>
Ref getBitmap(wxBitmapButton* button) {
    return newBitmap(Which == ButtonImage::Normal ? button->GetBitmapLabel()
                                                  : button->GetBitmapCurrent());
}

PyMethodDef buttonMethods[] = {
    TOOLKIT_METHOD("SetBitmapLabel",
                   (oneArgument<const wxBitmap*, toBitmap, setBitmap<ButtonImage::Normal>>),
                   nullptr),
    TOOLKIT_METHOD("GetBitmapLabel", noArguments<getBitmap<ButtonImage::Normal>>, nullptr),
    TOOLKIT_METHOD("SetBitmapHover",
                   (oneArgument<const wxBitmap*, toBitmap, setBitmap<ButtonImage::Hover>>),
                   "the image while the pointer is over the button"),
    TOOLKIT_METHOD("GetBitmapHover", noArguments<getBitmap<ButtonImage::Hover>>, nullptr),
    {nullptr, nullptr, 0, nullptr}};

// Adds no fields, hence the size of WindowObject, which lets WindowType's own code work on these
// objects. Slots left empty here are inherited from `base` when the interpreter readies the type.
// Only the address of `base` is taken, so it does not matter whether WindowType, defined
// elsewhere, has been initialized yet.
PyTypeObject windowSubtype(const char* name, PyTypeObject* base, initproc init,
                           PyMethodDef* methods) {
    PyTypeObject type = newType({.name = name, .size = sizeof(WindowObject), .methods = methods});
    type.tp_base = base;
    type.tp_init = init;
    return type;
}

}  // namespace

// Uses FrameWindow instead of Linked<wxFrame>, since MakeModal and IsModal need its disabler.
PyTypeObject FrameType = windowSubtype(
    "wx.Frame", &WindowType, guardedInit<window_init<FrameWindow, wxString, kFrame>>, frameMethods);
// No method table: a StaticText has just what it inherits from wx.Window.
PyTypeObject StaticTextType =
    windowSubtype("wx.StaticText", &WindowType,
                  guardedInit<window_init<Linked<wxStaticText>, wxString, kStaticText>>, nullptr);
PyTypeObject TextCtrlType =
    windowSubtype("wx.TextCtrl", &WindowType,
                  guardedInit<window_init<Linked<wxTextCtrl>, wxString, kTextCtrl>>, textMethods);
// The content type is a pointer, as toBitmap writes one; createdWith turns it into the reference
// Create takes.
PyTypeObject BitmapButtonType =
    windowSubtype("wx.BitmapButton", &WindowType,
                  guardedInit<window_init<Linked<wxBitmapButton>, const wxBitmap*, kBitmapButton>>,
                  buttonMethods);

// Window is listed first, as the base of the other four.
bool readyWindowTypes(PyObject* module) {
    return addTypes(module, {{"Window", &WindowType},
                             {"Frame", &FrameType},
                             {"StaticText", &StaticTextType},
                             {"TextCtrl", &TextCtrlType},
                             {"BitmapButton", &BitmapButtonType}});
}

}  // namespace toolkit
