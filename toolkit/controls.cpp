// The windows the dialog and the host's widget classes make: Frame, StaticText, TextCtrl and
// BitmapButton. Each __init__ makes the C++ window; Python subclasses inherit it.
#include "toolkit/binding.h"

namespace toolkit {
namespace {

// ---------------------------------------------------------------------------------------------
// Frame(parent, id=-1, title=u'', pos=DefaultPosition, size=DefaultSize,
//       style=DEFAULT_FRAME_STYLE, name=u'frame')

int frame_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const WindowSignature signature{"Frame", "title", toText, false};
    wxString title;
    WindowArguments a;
    a.style = wxDEFAULT_FRAME_STYLE;
    a.name = wxFrameNameStr;
    if (!parseWindow(self, args, kwargs, signature, &title, a)) {
        return -1;
    }
    auto* frame = new FrameWindow(reinterpret_cast<WindowObject*>(self));
    return adopt(self, frame, frame->Create(a.parent, a.id, title, a.pos, a.size, a.style, a.name));
}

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
    int flag = optionalFlag(args, kwargs, "modal", true);
    FrameWindow* frame = flag < 0 ? nullptr : live<FrameWindow>(self);
    if (frame == nullptr) {
        return nullptr;
    }
    frame->disabler.reset();
    if (flag) {
        frame->disabler = std::make_unique<wxWindowDisabler>(frame);
    }
    return common::none().release();
}

Ref doIsModal(FrameWindow* frame) {
    return common::boolean(frame->disabler != nullptr);
}

PyMethodDef frameMethods[] = {
    TOOLKIT_METHOD("GetTitle", noArguments<doGetTitle>, nullptr),
    TOOLKIT_METHOD("SetTitle", (oneArgument<wxString, toText, doSetTitle>), nullptr),
    TOOLKIT_METHOD("MakeModal", MakeModal, "MakeModal(modal=True)"),
    TOOLKIT_METHOD("IsModal", noArguments<doIsModal>, "whether MakeModal(True) holds"),
    {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// StaticText(parent, id=-1, label=u'', pos=DefaultPosition, size=DefaultSize, style=0,
//            name=u'staticText')

int statictext_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const WindowSignature signature{"StaticText", "label", toText, false};
    wxString label;
    WindowArguments a;
    a.name = wxStaticTextNameStr;
    if (!parseWindow(self, args, kwargs, signature, &label, a)) {
        return -1;
    }
    auto* text = new Linked<wxStaticText>(reinterpret_cast<WindowObject*>(self));
    return adopt(self, text, text->Create(a.parent, a.id, label, a.pos, a.size, a.style, a.name));
}

// ---------------------------------------------------------------------------------------------
// TextCtrl(parent, id=-1, value=u'', pos=DefaultPosition, size=DefaultSize, style=0,
//          validator=None, name=u'text')

int textctrl_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const WindowSignature signature{"TextCtrl", "value", toText, true};
    wxString value;
    WindowArguments a;
    a.name = wxTextCtrlNameStr;
    if (!parseWindow(self, args, kwargs, signature, &value, a)) {
        return -1;
    }
    auto* text = new Linked<wxTextCtrl>(reinterpret_cast<WindowObject*>(self));
    return adopt(
        self, text,
        text->Create(a.parent, a.id, value, a.pos, a.size, a.style, wxDefaultValidator, a.name));
}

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
template <bool Event>
Ref doSetText(wxTextCtrl* text, const wxString& value) {
    if (Event) {
        text->SetValue(value);
    } else {
        text->ChangeValue(value);
    }
    return common::none();
}

PyObject* SetInsertionPoint(PyObject* self, PyObject* args, PyObject*) {
    long pos = 0;
    if (!PyArg_ParseTuple(args, "l:SetInsertionPoint", &pos)) {
        return nullptr;
    }
    wxTextCtrl* text = live<wxTextCtrl>(self);
    if (text == nullptr) {
        return nullptr;
    }
    text->SetInsertionPoint(pos);
    return common::none().release();
}

PyObject* SetSelection(PyObject* self, PyObject* args, PyObject*) {
    long from = 0;
    long to = 0;
    if (!PyArg_ParseTuple(args, "ll:SetSelection", &from, &to)) {
        return nullptr;
    }
    wxTextCtrl* text = live<wxTextCtrl>(self);
    if (text == nullptr) {
        return nullptr;
    }
    text->SetSelection(from, to);
    return common::none().release();
}

PyMethodDef textMethods[] = {
    TOOLKIT_METHOD("GetValue", noArguments<doGetValue>, nullptr),
    TOOLKIT_METHOD("SetValue", (oneArgument<wxString, toText, doSetText<true>>), nullptr),
    TOOLKIT_METHOD("ChangeValue", (oneArgument<wxString, toText, doSetText<false>>), nullptr),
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

int bitmapbutton_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const WindowSignature signature{"BitmapButton", "bitmap", toBitmap, true};
    const wxBitmap* bitmap = &wxNullBitmap;
    WindowArguments a;
    a.name = wxButtonNameStr;
    if (!parseWindow(self, args, kwargs, signature, &bitmap, a)) {
        return -1;
    }
    auto* button = new Linked<wxBitmapButton>(reinterpret_cast<WindowObject*>(self));
    return adopt(self, button,
                 button->Create(a.parent, a.id, *bitmap, a.pos, a.size, a.style, wxDefaultValidator,
                                a.name));
}

// A button's two images: the normal one and the one while the pointer is over it.
enum class ButtonImage { Normal, Hover };

template <ButtonImage Which>
Ref setBitmap(wxBitmapButton* button, const wxBitmap* bitmap) {
    if (Which == ButtonImage::Normal) {
        button->SetBitmapLabel(wxBitmapBundle(*bitmap));
    } else {
        button->SetBitmapCurrent(wxBitmapBundle(*bitmap));
    }
    return common::none();
}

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

PyTypeObject windowSubtype(const char* name, PyTypeObject* base, initproc init,
                           PyMethodDef* methods) {
    PyTypeObject type = newType(name, sizeof(WindowObject), methods);
    type.tp_base = base;
    type.tp_init = init;
    return type;
}

}  // namespace

PyTypeObject FrameType = windowSubtype("wx.Frame", &WindowType, guardedInit<frame_init>, frameMethods);
PyTypeObject StaticTextType = windowSubtype("wx.StaticText", &WindowType, guardedInit<statictext_init>, nullptr);
PyTypeObject TextCtrlType = windowSubtype("wx.TextCtrl", &WindowType, guardedInit<textctrl_init>, textMethods);
PyTypeObject BitmapButtonType =
    windowSubtype("wx.BitmapButton", &WindowType, guardedInit<bitmapbutton_init>, buttonMethods);

bool readyWindowTypes(PyObject* module) {
    return addTypes(module, {{"Window", &WindowType},
                             {"Frame", &FrameType},
                             {"StaticText", &StaticTextType},
                             {"TextCtrl", &TextCtrlType},
                             {"BitmapButton", &BitmapButtonType}});
}

}  // namespace toolkit
