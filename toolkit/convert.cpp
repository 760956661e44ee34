// Texts, sizes, points and parents between the interpreter and the toolkit, and the arguments
// of every window's __init__.
#include "toolkit/convert.h"

#include "toolkit/values.h"
#include "toolkit/window.h"

namespace toolkit {

// Writes `out` only on success, so a default held there survives a failed conversion.
int toText(PyObject* obj, void* out) {
    Ref utf8;
    if (PyUnicode_Check(obj)) {
        utf8 = Ref::steal(PyUnicode_AsUTF8String(obj));
        if (!utf8) return 0;
        // From here `obj` is borrowed from `utf8`, which must live until the text is built below.
        // The length is passed along, so embedded null characters do not cut the text short.
        obj = utf8.get();
    } else if (!PyString_Check(obj)) {
        PyErr_Format(PyExc_TypeError, "a text is required, not %.200s", Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<wxString*>(out) =
        wxString::FromUTF8(PyString_AS_STRING(obj), PyString_GET_SIZE(obj));
    return 1;
}

Ref fromText(const wxString& text) {
    // The buffer needs a name: the decoder reads from it, and its length counts bytes, not
    // characters. A failed decoding gives an empty Ref with the exception set.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Ref::steal(
        PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.length()), "strict"));
}

namespace {

// Two integers from a pair (any sequence of two).
bool pair(PyObject* obj, int* first, int* second, const char* what) {
    // A wx.Size is read directly from its fields. As toPoint comes through here too, wx.Size(3, 4)
    // also serves as the point (3, 4).
    if (PyObject_TypeCheck(obj, &SizeType)) {
        auto* size = reinterpret_cast<SizeObject*>(obj);
        *first = size->width;
        *second = size->height;
        return true;
    }
    Ref items = Ref::steal(PySequence_Fast(obj, what));
    if (!items || PySequence_Fast_GET_SIZE(items.get()) != 2) {
        // Without `items`, PySequence_Fast has already set the exception; only a wrong length
        // still needs one.
        if (items) PyErr_SetString(PyExc_TypeError, what);
        return false;
    }
    // References of our own: the first item's __int__ may change the list they are read from.
    Ref firstItem = Ref::borrow(PySequence_Fast_GET_ITEM(items.get(), 0));
    Ref secondItem = Ref::borrow(PySequence_Fast_GET_ITEM(items.get(), 1));
    long a = PyInt_AsLong(firstItem.get());
    // -1 is both a valid number and the error result, so only a pending exception tells them
    // apart. (-1, -1), the toolkit's default size, passes. The outputs are written once both items
    // are converted.
    if (a == -1 && PyErr_Occurred()) return false;
    long b = PyInt_AsLong(secondItem.get());
    if (b == -1 && PyErr_Occurred()) return false;
    *first = static_cast<int>(a);
    *second = static_cast<int>(b);
    return true;
}

}  // namespace

int toSize(PyObject* obj, void* out) {
    int width = 0;
    int height = 0;
    if (!pair(obj, &width, &height, "a wx.Size or a (width, height) pair is required")) return 0;
    *static_cast<wxSize*>(out) = wxSize(width, height);
    return 1;
}

int toPoint(PyObject* obj, void* out) {
    int x = 0;
    int y = 0;
    if (!pair(obj, &x, &y, "a (x, y) pair is required")) return 0;
    *static_cast<wxPoint*>(out) = wxPoint(x, y);
    return 1;
}

int toParent(PyObject* obj, void* out) {
    if (obj == Py_None) {
        *static_cast<wxWindow**>(out) = nullptr;
        return 1;
    }
    // windowArgument sets the exception for a dead window or another object, so null here means
    // failure, unlike the null stored for None.
    wxWindow* window = windowArgument(obj);
    *static_cast<wxWindow**>(out) = window;
    return window != nullptr;
}

int toBitmap(PyObject* obj, void* out) {
    if (!PyObject_TypeCheck(obj, &BitmapType)) {
        PyErr_Format(PyExc_TypeError, "a wx.Bitmap is required, not %.200s", Py_TYPE(obj)->tp_name);
        return 0;
    }
    *static_cast<const wxBitmap**>(out) = reinterpret_cast<BitmapObject*>(obj)->bitmap;
    return 1;
}

int optionalFlag(PyObject* args, PyObject* kwargs, const char* name, bool byDefault) {
    const char* names[] = {name, nullptr};
    PyObject* flag = byDefault ? Py_True : Py_False;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O", const_cast<char**>(names), &flag))
        return -1;
    // PyObject_IsTrue already returns 1, 0 or -1 with the exception set, which is this function's
    // own contract.
    return PyObject_IsTrue(flag);
}

bool parseWindow(PyObject* self, PyObject* args, PyObject* kwargs, const WindowSignature& signature,
                 void* content, WindowArguments& out) {
    // The names must match the format's items one for one, in order: eight with the validator,
    // seven without.
    const char* names[] = {"parent", "id",   signature.content, "pos", "size", "style", "validator",
                           "name",   nullptr};
    // The parent is taken last: the other conversions may run Python code (a pair's items),
    // which may destroy it.
    PyObject* parent = nullptr;
    PyObject* validator = Py_None;
    // The defaults go in before parsing, because the parser leaves the variables of omitted
    // arguments untouched.
    out.style = signature.defaultStyle;
    out.name = signature.defaultName;
    bool parsed = false;
    if (signature.takesValidator) {
        parsed = PyArg_ParseTupleAndKeywords(args, kwargs, "O|iO&O&O&lOO&",
                                             const_cast<char**>(names), &parent, &out.id,
                                             signature.convert, content, toPoint, &out.pos, toSize,
                                             &out.size, &out.style, &validator, toText, &out.name);
    } else {
        // Drops "validator" by moving "name" into its place and ending the list one entry earlier.
        // `validator` then stays None and passes the check below.
        names[6] = "name";
        names[7] = nullptr;
        parsed =
            PyArg_ParseTupleAndKeywords(args, kwargs, "O|iO&O&O&lO&", const_cast<char**>(names),
                                        &parent, &out.id, signature.convert, content, toPoint,
                                        &out.pos, toSize, &out.size, &out.style, toText, &out.name);
    }
    if (!parsed || !toParent(parent, &out.parent)) return false;
    if (validator != Py_None) {
        PyErr_Format(PyExc_NotImplementedError, "%s: validators are not part of this binding",
                     signature.type);
        return false;
    }
    // Checked last, after the conversions: Python code run by one of them could have called
    // __init__ on the same object meanwhile.
    return mayMake(self);
}

Ref rectangle(const wxRect& rect) {
    return Ref::steal(Py_BuildValue("(iiii)", rect.x, rect.y, rect.width, rect.height));
}

}  // namespace toolkit
