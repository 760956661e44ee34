// Plain values: Size, Bitmap, Font and ToolTip.
#pragma once

#include <Python.h>

#include <wx/wx.h>

#include "common/ref.h"

namespace toolkit {

using common::Ref;

struct SizeObject {
    PyObject_HEAD
    int width;
    int height;
};
struct BitmapObject {
    PyObject_HEAD
    wxBitmap* bitmap;
};
struct FontObject {
    PyObject_HEAD
    wxFont* font;
};
struct ToolTipObject {
    PyObject_HEAD
    PyObject* tip;
};

extern PyTypeObject SizeType, BitmapType, FontType, ToolTipType;
bool readyValueTypes(PyObject* module);

Ref newSize(const wxSize& size);
Ref newBitmap(const wxBitmap& bitmap);
Ref newFont(const wxFont& font);

}  // namespace toolkit
