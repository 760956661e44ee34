// Windows: the Python window object, the link from each of our C++ windows back to it, and how
// a method finds the live window it works on.
//
// Lifetime. A window made from Python is one of our `Linked` C++ windows: it holds a strong
// reference to its Python object for as long as it lives, so a frame nobody names stays alive
// with its fields until the toolkit destroys it. Its destructor detaches the Python object first
// (its `window` becomes null), empties its fields, then lets it go. As in the classic binding,
// the host's, a dead window is false, reading any of its attributes raises PyDeadObjectError, and
// passing it to the toolkit raises TypeError.
#pragma once

#include <Python.h>

#include <wx/wx.h>

#include <memory>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

struct WindowObject {
    PyObject_HEAD
    wxWindow* window;  // null before __init__ made it and after the toolkit destroyed it
    bool made;         // __init__ made a window (so a null window means it is gone)
    PyObject* weakrefs;
};

// What each of our C++ windows carries: the link back to its Python object.
class Link {
  public:
    explicit Link(WindowObject* self) noexcept;
    virtual ~Link();
    // The Python object (borrowed), or null once detached.
    WindowObject* self() const noexcept { return self_; }
    void forget() noexcept { self_ = nullptr; }

  private:
    WindowObject* self_;
};

// Link is the last base, so its destructor runs first: the Python object is detached before the
// toolkit's own destructors run (and delete the children).
template <class Base>
class Linked : public Base, public Link {
  public:
    explicit Linked(WindowObject* self) noexcept : Link(self) {}
};

// The frame keeps the disabler of its modal state (MakeModal); Link last, as in Linked.
class FrameWindow : public wxFrame, public Link {
  public:
    explicit FrameWindow(WindowObject* self) noexcept : Link(self) {}
    ~FrameWindow() override { disabler.reset(); }
    std::unique_ptr<wxWindowDisabler> disabler;
};

extern PyTypeObject WindowType, FrameType, StaticTextType, TextCtrlType, BitmapButtonType;
bool readyWindowTypes(PyObject* module);

// The live window of a Python window object; null with PyDeadObjectError (or TypeError) set
// otherwise.
wxWindow* liveWindow(PyObject* self);
// The same for a window passed as an argument: a dead one is a TypeError.
wxWindow* windowArgument(PyObject* obj);
// The live window of the C++ class wanted; null with the exception set otherwise.
template <class W>
W* live(PyObject* self) {
    wxWindow* window = liveWindow(self);
    if (window == nullptr) return nullptr;
    W* wanted = dynamic_cast<W*>(window);
    if (wanted == nullptr) {
        // The toolkit's own name of the class, as the classic binding names it: wxTextCtrl.
        const wxString name = wxCLASSINFO(W)->GetClassName();
        PyErr_Format(PyExc_TypeError, "not a %s", name.utf8_str().data());
    }
    return wanted;
}

// Finishes the __init__ of a window object: `window` has been made for `self`.
int adopt(PyObject* self, wxWindow* window, bool created);
// Checks that __init__ may make a window for `self` (once only, after the application).
bool mayMake(PyObject* self);
// A new reference to the Python object of one of our windows, or None.
Ref objectOf(wxWindow* window);

}  // namespace toolkit
