// BoxSizer. Sizers are not windows: the Python object owns its sizer until a window or another
// sizer takes it over, and whichever of the two goes first detaches the other.
#pragma once

#include <Python.h>

#include <wx/wx.h>

namespace toolkit {

struct SizerObject {
    PyObject_HEAD
    wxSizer* sizer;
    bool owned;  // this object deletes the sizer; false once a window or sizer took it
};

extern PyTypeObject BoxSizerType;
bool readySizerType(PyObject* module);

}  // namespace toolkit
