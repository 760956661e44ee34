// BoxSizer(orient=HORIZONTAL) and its Add of windows, sizers and spacers.
#include "toolkit/sizer.h"

#include "common/ref.h"
#include "toolkit/app.h"
#include "toolkit/convert.h"
#include "toolkit/errors.h"
#include "toolkit/guard.h"
#include "toolkit/methods.h"
#include "toolkit/module.h"
#include "toolkit/testing.h"
#include "toolkit/values.h"
#include "toolkit/window.h"

namespace toolkit {
namespace {

// Our sizer knows its Python object, and tells it when the toolkit deletes it (with the window
// it belongs to, or when it is replaced).
class LinkedBoxSizer : public wxBoxSizer {
  public:
    // `self` is kept as a plain back pointer without a reference, so the sizer never keeps its
    // Python object alive; sizer_dealloc has to break the link.
    LinkedBoxSizer(int orient, SizerObject* self) : wxBoxSizer(orient), self_(self) {
        ++liveCounts().sizers;
    }
    // Runs for a delete by the toolkit as well as by sizer_dealloc. Clearing the object's pointer
    // is what makes a later liveSizer raise instead of using freed memory.
    ~LinkedBoxSizer() override {
        --liveCounts().sizers;
        if (self_ != nullptr) self_->sizer = nullptr;
    }
    // Must be called before the Python object's memory goes, or the destructor would later write
    // into it.
    void forget() noexcept { self_ = nullptr; }

  private:
    SizerObject* self_;
};

// tp_alloc zero-fills the object, so until __init__ succeeds `sizer` is null and `owned` false, a
// state that both liveSizer and sizer_dealloc accept.
PyObject* sizer_new(PyTypeObject* type, PyObject*, PyObject*) {
    PyObject* self = type->tp_alloc(type, 0);
    if (self != nullptr) ++liveCounts().sizerObjects;
    return self;
}

// A sizer that was taken over outlives its object: with an inner sizer added to an outer one and
// the inner's object dropped, live_objects() counts 2 sizers but 1 sizer object.
void sizer_dealloc(PyObject* self) {
    auto* obj = reinterpret_cast<SizerObject*>(self);
    --liveCounts().sizerObjects;
    if (auto* sizer = static_cast<LinkedBoxSizer*>(obj->sizer)) {
        sizer->forget();
        if (obj->owned) delete sizer;
    }
    Py_TYPE(self)->tp_free(self);
}

int sizer_init(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"orient", nullptr};
    int orient = wxHORIZONTAL;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|i:BoxSizer", const_cast<char**>(names),
                                     &orient) ||
        !applicationReady())
        return -1;
    auto* obj = reinterpret_cast<SizerObject*>(self);
    // A second __init__ would overwrite the pointer to a sizer that still refers back to this
    // object.
    if (obj->sizer != nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the sizer has already been made");
        return -1;
    }
    // The two directions are separate bits, so wx.BOTH, which combines them, is refused too.
    if (orient != wxHORIZONTAL && orient != wxVERTICAL) {
        PyErr_SetString(AssertionError, "a box sizer is horizontal or vertical");
        return -1;
    }
    // If the allocation throws, both fields are still unset and guardedInit turns the exception
    // into a MemoryError.
    obj->sizer = new LinkedBoxSizer(orient, obj);
    obj->owned = true;
    return 0;
}

// Null with DeadObjectError set, also for a subclass whose __init__ never called the base one.
wxSizer* liveSizer(PyObject* self) {
    wxSizer* sizer = reinterpret_cast<SizerObject*>(self)->sizer;
    if (sizer == nullptr)
        PyErr_SetString(DeadObjectError, "The C++ part of the sizer has been deleted.");
    return sizer;
}

// Add(item, proportion=0, flag=0, border=0): item is a window, a sizer (which this sizer then
// owns) or a (width, height) spacer.
PyObject* Add(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"item", "proportion", "flag", "border", "userData", nullptr};
    PyObject* item = nullptr;
    int proportion = 0;
    int flag = 0;
    int border = 0;
    PyObject* userData = Py_None;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|iiiO:Add", const_cast<char**>(names), &item,
                                     &proportion, &flag, &border, &userData))
        return nullptr;
    // A spacer's pair first: its conversion may run Python code, which may delete this sizer.
    const bool isWindow = PyObject_TypeCheck(item, &WindowType);
    const bool isSizer = !isWindow && PyObject_TypeCheck(item, &BoxSizerType);
    wxSize spacer;
    // Whatever error the conversion left is replaced by one that names all three accepted kinds of
    // item.
    if (!isWindow && !isSizer && !toSize(item, &spacer)) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError,
                     "Add: a window, a sizer or a (width, height) pair is required, not %.200s",
                     Py_TYPE(item)->tp_name);
        return nullptr;
    }
    wxSizer* sizer = liveSizer(self);
    if (sizer == nullptr) return nullptr;
    // The keyword is accepted so that an explicit None passes; any other value is refused before
    // the sizer changes.
    if (userData != Py_None) {
        PyErr_SetString(PyExc_NotImplementedError, "user data is not part of this binding");
        return nullptr;
    }
    if (isWindow) {
        wxWindow* window = windowArgument(item);
        if (window == nullptr) return nullptr;
        if (window->GetContainingSizer() != nullptr) {
            PyErr_SetString(AssertionError, "the window is already in a sizer");
            return nullptr;
        }
        sizer->Add(window, proportion, flag, border);
    } else if (isSizer) {
        auto* inner = reinterpret_cast<SizerObject*>(item);
        if (liveSizer(item) == nullptr) return nullptr;
        // `owned` is false once a sizer has been taken, so it cannot be added twice; the second
        // test catches sizer.Add(sizer), where the object still owns it.
        if (!inner->owned || inner->sizer == sizer) {
            PyErr_SetString(AssertionError, "the sizer already belongs to a window or sizer");
            return nullptr;
        }
        sizer->Add(inner->sizer, proportion, flag, border);
        // Given up only after Add has returned, so a throw there leaves the object as owner. From
        // here the outer sizer deletes the inner one, whose destructor then clears `inner->sizer`.
        inner->owned = false;
    } else {
        // Add((0, 0), 1) gives a gap with no minimum size that takes a share of the spare room.
        sizer->Add(spacer.x, spacer.y, proportion, flag, border);
    }
    return common::none().release();
}

// The downcast holds because sizer_init stores nothing but a LinkedBoxSizer.
Ref doGetOrientation(wxSizer* sizer) {
    return Ref::steal(PyInt_FromLong(static_cast<wxBoxSizer*>(sizer)->GetOrientation()));
}
Ref doGetMinSize(wxSizer* sizer) {
    return newSize(sizer->GetMinSize());
}

// liveSizer is named explicitly because the default lookup of noArguments is for windows.
PyMethodDef sizerMethods[] = {
    TOOLKIT_METHOD("Add", Add, "Add(item, proportion=0, flag=0, border=0)"),
    TOOLKIT_METHOD("GetOrientation", (noArguments<doGetOrientation, liveSizer>), nullptr),
    TOOLKIT_METHOD("GetMinSize", (noArguments<doGetMinSize, liveSizer>), nullptr),
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

PyTypeObject BoxSizerType = [] {
    PyTypeObject type =
        newType({.name = "wx.BoxSizer", .size = sizeof(SizerObject), .methods = sizerMethods});
    type.tp_dealloc = sizer_dealloc;
    type.tp_init = guardedInit<sizer_init>;
    type.tp_new = sizer_new;
    return type;
}();

// Readying the type also fills in the inherited tp_alloc and tp_free that sizer_new and
// sizer_dealloc call.
bool readySizerType(PyObject* module) {
    return addTypes(module, {{"BoxSizer", &BoxSizerType}});
}

}  // namespace toolkit
