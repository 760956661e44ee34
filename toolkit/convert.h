// Arguments between the interpreter and the toolkit: conversions of single values, the one
// optional truth argument, and the arguments of every window's __init__.
#pragma once

#include <Python.h>

#include <wx/wx.h>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

// Conversions for PyArg_ParseTupleAndKeywords' "O&" (1 done, 0 with the exception set).
int toText(PyObject* obj, void* out);    // unicode or str (UTF-8) -> wxString
int toSize(PyObject* obj, void* out);    // wx.Size or a (width, height) pair -> wxSize
int toPoint(PyObject* obj, void* out);   // a (x, y) pair -> wxPoint
int toParent(PyObject* obj, void* out);  // None or a live window -> wxWindow*
int toBitmap(PyObject* obj, void* out);  // wx.Bitmap -> const wxBitmap*
Ref fromText(const wxString& text);
Ref rectangle(const wxRect& rect);  // (x, y, width, height)

// The one optional truth argument of Show(show=True), Enable, Close, MakeModal, Skip, Veto...:
// 1 or 0 by its truth value, -1 with the exception set.
int optionalFlag(PyObject* args, PyObject* kwargs, const char* name, bool byDefault);

// The arguments every window's __init__ takes, in the toolkit's order: parent, id, the window's
// own content (title, label, value or bitmap), pos, size, style, validator (for controls that
// take one; only None) and name.
struct WindowArguments {
    wxWindow* parent = nullptr;
    int id = wxID_ANY;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    wxString name;
};
// What a window class's __init__ takes beyond them, and its defaults.
struct WindowSignature {
    const char* type;                  // for messages
    const char* content;               // keyword of the content
    int (*convert)(PyObject*, void*);  // into the content
    bool takesValidator = false;
    long defaultStyle = 0;
    const char* defaultName;
};
// Parses them into `content` (which holds its default) and `out` (from the signature's defaults
// and those above), and checks that `self` may make its window; false with the exception set.
bool parseWindow(PyObject* self, PyObject* args, PyObject* kwargs, const WindowSignature& signature,
                 void* content, WindowArguments& out);

}  // namespace toolkit
