// Plain values: Size, Bitmap (from image files), Font and ToolTip.
#include "toolkit/values.h"

#include <structmember.h>

#include <new>

#include "toolkit/app.h"
#include "toolkit/convert.h"
#include "toolkit/guard.h"
#include "toolkit/module.h"

namespace toolkit {
namespace {

// ---------------------------------------------------------------------------------------------
// Size(width=0, height=0): also a sequence of two, equal to any (width, height) pair.

int size_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"width", "height", nullptr};
    auto* size = reinterpret_cast<SizeObject*>(self);
    // "|ii" leaves the target of a missing argument untouched, so both fields are zeroed before
    // parsing. Size(5) gives (5, 0), and a second __init__() without arguments goes back to (0, 0)
    // instead of keeping the old numbers.
    size->width = 0;
    size->height = 0;
    return PyArg_ParseTupleAndKeywords(args, kwargs, "|ii:Size", const_cast<char**>(names),
                                       &size->width, &size->height)
               ? 0
               : -1;
}

// Python adds this length to a negative index before it calls size_item: size[-1] arrives there as
// 1, the height, while size[-3] arrives as -1 and is refused.
Py_ssize_t size_length(PyObject*) {
    return 2;
}

PyObject* size_item(PyObject* self, Py_ssize_t index) {
    auto* size = reinterpret_cast<SizeObject*>(self);
    // Python's sequence iteration asks for 0, 1, 2 and stops at the IndexError, so the exception
    // must stay of that type for `width, height = size` to work.
    if (index < 0 || index > 1) {
        PyErr_SetString(PyExc_IndexError, "wx.Size index out of range");
        return nullptr;
    }
    return PyInt_FromLong(index == 0 ? size->width : size->height);
}

PyObject* size_compare(PyObject* self, PyObject* other, int op) {
    if (op != Py_EQ && op != Py_NE) return Ref::borrow(Py_NotImplemented).release();
    wxSize theirs;
    if (!toSize(other, &theirs)) {
        PyErr_Clear();
        return common::boolean(op == Py_NE).release();
    }
    auto* size = reinterpret_cast<SizeObject*>(self);
    bool equal = theirs.x == size->width && theirs.y == size->height;
    return common::boolean(equal == (op == Py_EQ)).release();
}

PyObject* size_repr(PyObject* self) {
    auto* size = reinterpret_cast<SizeObject*>(self);
    return PyString_FromFormat("wx.Size(%d, %d)", size->width, size->height);
}

PyObject* size_get(PyObject* self, PyObject*) {
    auto* size = reinterpret_cast<SizeObject*>(self);
    return Py_BuildValue("(ii)", size->width, size->height);
}
PyObject* size_width(PyObject* self, PyObject*) {
    return PyInt_FromLong(reinterpret_cast<SizeObject*>(self)->width);
}
PyObject* size_height(PyObject* self, PyObject*) {
    return PyInt_FromLong(reinterpret_cast<SizeObject*>(self)->height);
}

PyMethodDef sizeMethods[] = {{"Get", size_get, METH_NOARGS, "(width, height)"},
                             {"GetWidth", size_width, METH_NOARGS, nullptr},
                             {"GetHeight", size_height, METH_NOARGS, nullptr},
                             {nullptr, nullptr, 0, nullptr}};
// Flag 0 makes both members writable from Python, and T_INT needs the fields to be C ints.
PyMemberDef sizeMembers[] = {
    {const_cast<char*>("width"), T_INT, offsetof(SizeObject, width), 0, nullptr},
    {const_cast<char*>("height"), T_INT, offsetof(SizeObject, height), 0, nullptr},
    {nullptr, 0, 0, 0, nullptr}};
PySequenceMethods sizeSequence = [] {
    PySequenceMethods methods{};
    methods.sq_length = size_length;
    methods.sq_item = size_item;
    return methods;
}();

// Bitmap and Font each hold a toolkit value of their own, made empty with the object and
// deleted with it.
template <class Object, class Value, Value* Object::*Field>
PyObject* holder_new(PyTypeObject* type, PyObject*, PyObject*) {
    Ref self = Ref::steal(type->tp_alloc(type, 0));
    if (!self) return nullptr;
    // No C++ exception into the interpreter: without memory, the object goes (its dealloc
    // deletes nothing) and MemoryError is raised.
    auto* value = new (std::nothrow) Value();
    if (value == nullptr) return PyErr_NoMemory();
    reinterpret_cast<Object*>(self.get())->*Field = value;
    return self.release();
}

template <class Object, class Value, Value* Object::*Field>
void holder_dealloc(PyObject* self) {
    delete (reinterpret_cast<Object*>(self)->*Field);
    Py_TYPE(self)->tp_free(self);
}

// ---------------------------------------------------------------------------------------------
// Bitmap(name, type=BITMAP_TYPE_ANY): an image file loaded by the toolkit.

constexpr auto bitmap_new = holder_new<BitmapObject, wxBitmap, &BitmapObject::bitmap>;
constexpr auto bitmap_dealloc = holder_dealloc<BitmapObject, wxBitmap, &BitmapObject::bitmap>;

int bitmap_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"name", "type", nullptr};
    wxString name;
    int type = wxBITMAP_TYPE_ANY;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&|i:Bitmap", const_cast<char**>(names), toText,
                                     &name, &type) ||
        !applicationReady())
        return -1;
    // An unreadable file gives a bitmap that is not Ok, as in the toolkit (and a logged error).
    reinterpret_cast<BitmapObject*>(self)->bitmap->LoadFile(name, static_cast<wxBitmapType>(type));
    return 0;
}

const wxBitmap& bitmapOf(PyObject* self) {
    return *reinterpret_cast<BitmapObject*>(self)->bitmap;
}
PyObject* bitmap_ok(PyObject* self, PyObject*) {
    return common::boolean(bitmapOf(self).IsOk()).release();
}
PyObject* bitmap_size(PyObject* self, PyObject*) {
    // An empty bitmap has no size to ask wx for, so IsOk() comes first and (-1, -1) stands for
    // "none", equal to DefaultSize. GetWidth and GetHeight follow the same rule with -1.
    const wxBitmap& bitmap = bitmapOf(self);
    return newSize(bitmap.IsOk() ? bitmap.GetSize() : wxSize(-1, -1)).release();
}
PyObject* bitmap_width(PyObject* self, PyObject*) {
    return PyInt_FromLong(bitmapOf(self).IsOk() ? bitmapOf(self).GetWidth() : -1);
}
PyObject* bitmap_height(PyObject* self, PyObject*) {
    return PyInt_FromLong(bitmapOf(self).IsOk() ? bitmapOf(self).GetHeight() : -1);
}

PyMethodDef bitmapMethods[] = {{"IsOk", bitmap_ok, METH_NOARGS, nullptr},
                               {"Ok", bitmap_ok, METH_NOARGS, nullptr},
                               {"GetSize", bitmap_size, METH_NOARGS, nullptr},
                               {"GetWidth", bitmap_width, METH_NOARGS, nullptr},
                               {"GetHeight", bitmap_height, METH_NOARGS, nullptr},
                               {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// Font(pointSize, family, style, weight, underline=False, faceName=u'')

constexpr auto font_new = holder_new<FontObject, wxFont, &FontObject::font>;
constexpr auto font_dealloc = holder_dealloc<FontObject, wxFont, &FontObject::font>;

int font_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"pointSize", "family",   "style", "weight",
                                  "underline", "faceName", nullptr};
    int pointSize = 0;
    int family = 0;
    int style = 0;
    int weight = 0;
    PyObject* underline = Py_False;
    wxString face;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "iiii|OO&:Font", const_cast<char**>(names),
                                     &pointSize, &family, &style, &weight, &underline, toText,
                                     &face) ||
        !applicationReady())
        return -1;
    int flag = PyObject_IsTrue(underline);
    if (flag < 0) return -1;
    *reinterpret_cast<FontObject*>(self)->font =
        wxFont(pointSize, static_cast<wxFontFamily>(family), static_cast<wxFontStyle>(style),
               static_cast<wxFontWeight>(weight), flag != 0, face);
    return 0;
}

const wxFont& fontOf(PyObject* self) {
    return *reinterpret_cast<FontObject*>(self)->font;
}
PyObject* font_points(PyObject* self, PyObject*) {
    return PyInt_FromLong(fontOf(self).IsOk() ? fontOf(self).GetPointSize() : -1);
}
PyObject* font_weight(PyObject* self, PyObject*) {
    return PyInt_FromLong(fontOf(self).IsOk() ? fontOf(self).GetWeight() : -1);
}
PyObject* font_family(PyObject* self, PyObject*) {
    return PyInt_FromLong(fontOf(self).IsOk() ? fontOf(self).GetFamily() : -1);
}

PyMethodDef fontMethods[] = {{"GetPointSize", font_points, METH_NOARGS, nullptr},
                             {"GetWeight", font_weight, METH_NOARGS, nullptr},
                             {"GetFamily", font_family, METH_NOARGS, nullptr},
                             {nullptr, nullptr, 0, nullptr}};

// ---------------------------------------------------------------------------------------------
// ToolTip(tip): the text a window shows under the pointer; SetToolTip copies it.

int tooltip_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"tip", nullptr};
    PyObject* tip = nullptr;
    wxString check;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:ToolTip", const_cast<char**>(names), &tip) ||
        !toText(tip, &check))
        return -1;
    Ref old = Ref::steal(reinterpret_cast<ToolTipObject*>(self)->tip);
    reinterpret_cast<ToolTipObject*>(self)->tip = Ref::borrow(tip).release();
    return 0;
}

void tooltip_dealloc(PyObject* self) {
    Ref::steal(reinterpret_cast<ToolTipObject*>(self)->tip).reset();
    Py_TYPE(self)->tp_free(self);
}

PyObject* tooltip_tip(PyObject* self, PyObject*) {
    // The field is null until __init__() has succeeded; GetTip() answers None then, whereas
    // SetToolTip() raises for such an object.
    PyObject* tip = reinterpret_cast<ToolTipObject*>(self)->tip;
    return Ref::borrow(tip ? tip : Py_None).release();
}

PyMethodDef tooltipMethods[] = {{"GetTip", tooltip_tip, METH_NOARGS, nullptr},
                                {nullptr, nullptr, 0, nullptr}};

PyTypeObject valueType(const char* name, Py_ssize_t size, PyMethodDef* methods, initproc init) {
    PyTypeObject type = newType({.name = name, .size = size, .methods = methods});
    type.tp_init = init;
    type.tp_new = PyType_GenericNew;
    return type;
}

}  // namespace

PyTypeObject SizeType = [] {
    PyTypeObject type =
        valueType("wx.Size", sizeof(SizeObject), sizeMethods, guardedInit<size_init>);
    type.tp_members = sizeMembers;
    type.tp_as_sequence = &sizeSequence;
    type.tp_richcompare = size_compare;
    type.tp_repr = size_repr;
    type.tp_hash = PyObject_HashNotImplemented;
    return type;
}();

PyTypeObject BitmapType = [] {
    PyTypeObject type =
        valueType("wx.Bitmap", sizeof(BitmapObject), bitmapMethods, guardedInit<bitmap_init>);
    type.tp_new = bitmap_new;
    type.tp_dealloc = bitmap_dealloc;
    return type;
}();

PyTypeObject FontType = [] {
    PyTypeObject type =
        valueType("wx.Font", sizeof(FontObject), fontMethods, guardedInit<font_init>);
    type.tp_new = font_new;
    type.tp_dealloc = font_dealloc;
    return type;
}();

PyTypeObject ToolTipType = [] {
    PyTypeObject type =
        valueType("wx.ToolTip", sizeof(ToolTipObject), tooltipMethods, guardedInit<tooltip_init>);
    type.tp_dealloc = tooltip_dealloc;
    return type;
}();

// Fills the fields directly, without size_init or any argument parsing. If the allocation fails
// the Ref is empty, with Python's exception set.
Ref newSize(const wxSize& size) {
    Ref obj = Ref::steal(PyType_GenericAlloc(&SizeType, 0));
    if (obj) {
        reinterpret_cast<SizeObject*>(obj.get())->width = size.x;
        reinterpret_cast<SizeObject*>(obj.get())->height = size.y;
    }
    return obj;
}

Ref newBitmap(const wxBitmap& bitmap) {
    Ref obj = Ref::steal(bitmap_new(&BitmapType, nullptr, nullptr));
    if (obj) *reinterpret_cast<BitmapObject*>(obj.get())->bitmap = bitmap;
    return obj;
}

Ref newFont(const wxFont& font) {
    Ref obj = Ref::steal(font_new(&FontType, nullptr, nullptr));
    if (obj) *reinterpret_cast<FontObject*>(obj.get())->font = font;
    return obj;
}

bool readyValueTypes(PyObject* module) {
    if (!addTypes(module, {{"Size", &SizeType},
                           {"Bitmap", &BitmapType},
                           {"Font", &FontType},
                           {"ToolTip", &ToolTipType}}))
        return false;
    Ref defaultSize = newSize(wxDefaultSize);
    if (!defaultSize || PyModule_AddObject(module, "DefaultSize", defaultSize.release()) != 0)
        return false;
    Ref nullBitmap = newBitmap(wxNullBitmap);
    if (!nullBitmap || PyModule_AddObject(module, "NullBitmap", nullBitmap.release()) != 0)
        return false;
    return PyModule_AddObject(module, "DefaultPosition", Py_BuildValue("(ii)", -1, -1)) == 0;
}

}  // namespace toolkit
