// The toolkit binding `wx`: a small Python 2.7 binding over wxWidgets 3.2, for the tests and the
// preview of the naming dialog, with only what the dialog and the host's widget classes use.
// This is the module: its types, functions and constants, with the toolkit's own values. Each
// job has a header of its own: windows (window.h), plain values (values.h), the sizer, events,
// the application and the errors; conversions of arguments (convert.h); methods written over
// the live object (methods.h) and the guard around every body (guard.h); the test controls.
#include "toolkit/module.h"

#include "common/module.h"
#include "common/ref.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/events.h"
#include "toolkit/sizer.h"
#include "toolkit/testing.h"
#include "toolkit/values.h"
#include "toolkit/window.h"

namespace toolkit {

using common::Ref;

bool addTypes(PyObject* module,
              std::initializer_list<std::pair<const char*, PyTypeObject*>> types) {
    for (const auto& [name, type] : types)
        if (PyType_Ready(type) < 0 ||
            PyModule_AddObject(module, name,
                               Ref::borrow(reinterpret_cast<PyObject*>(type)).release()) < 0)
            return false;
    return true;
}

bool addFunctions(PyObject* module, PyMethodDef* functions) {
    for (PyMethodDef* def = functions; def->ml_name != nullptr; ++def) {
        Ref function = Ref::steal(PyCFunction_NewEx(def, nullptr, nullptr));
        if (!function || PyModule_AddObject(module, def->ml_name, function.release()) < 0)
            return false;
    }
    return true;
}

namespace {

// Builds the Python module wx when it is first imported. The init function creates the module and
// hands it to body, which adds the table of integer constants and then lets each part of the
// binding register its own errors, types and functions. Every step reports failure by returning
// false, and the first failure ends the sequence. Whatever goes wrong, C++ exceptions included,
// reaches Python as an exception from the import.
struct Constant {
    const char* name;
    long value;
};

const Constant constants[] = {
    {"HORIZONTAL", wxHORIZONTAL},
    {"VERTICAL", wxVERTICAL},
    {"BOTH", wxBOTH},
    {"LEFT", wxLEFT},
    {"RIGHT", wxRIGHT},
    {"TOP", wxTOP},
    {"BOTTOM", wxBOTTOM},
    {"ALL", wxALL},
    {"EXPAND", wxEXPAND},
    {"ALIGN_RIGHT", wxALIGN_RIGHT},
    {"ALIGN_CENTER_VERTICAL", wxALIGN_CENTER_VERTICAL},
    {"ALIGN_CENTRE_VERTICAL", wxALIGN_CENTRE_VERTICAL},
    {"CAPTION", wxCAPTION},
    {"SYSTEM_MENU", wxSYSTEM_MENU},
    {"CLOSE_BOX", wxCLOSE_BOX},
    {"MINIMIZE_BOX", wxMINIMIZE_BOX},
    {"MAXIMIZE_BOX", wxMAXIMIZE_BOX},
    {"RESIZE_BORDER", wxRESIZE_BORDER},
    {"CLIP_CHILDREN", wxCLIP_CHILDREN},
    {"DEFAULT_FRAME_STYLE", wxDEFAULT_FRAME_STYLE},
    {"FRAME_FLOAT_ON_PARENT", wxFRAME_FLOAT_ON_PARENT},
    {"STAY_ON_TOP", wxSTAY_ON_TOP},
    {"TE_MULTILINE", wxTE_MULTILINE},
    {"TE_WORDWRAP", wxTE_WORDWRAP},
    {"TE_READONLY", wxTE_READONLY},
    {"NO_BORDER", wxNO_BORDER},
    {"BORDER_NONE", wxBORDER_NONE},
    {"OK", wxOK},
    {"CANCEL", wxCANCEL},
    {"YES", wxYES},
    {"NO", wxNO},
    {"CENTRE", wxCENTRE},
    {"ICON_INFORMATION", wxICON_INFORMATION},
    {"ICON_EXCLAMATION", wxICON_EXCLAMATION},
    {"ID_ANY", wxID_ANY},
    {"ID_OK", wxID_OK},
    {"ID_CANCEL", wxID_CANCEL},
    {"FONTFAMILY_DEFAULT", wxFONTFAMILY_DEFAULT},
    {"FONTFAMILY_SWISS", wxFONTFAMILY_SWISS},
    {"FONTSTYLE_NORMAL", wxFONTSTYLE_NORMAL},
    {"FONTWEIGHT_NORMAL", wxFONTWEIGHT_NORMAL},
    {"FONTWEIGHT_BOLD", wxFONTWEIGHT_BOLD},
    {"BITMAP_TYPE_ANY", wxBITMAP_TYPE_ANY},
    {"BITMAP_TYPE_PNG", wxBITMAP_TYPE_PNG},
};

bool body(PyObject* module) {
    for (const Constant& constant : constants)
        if (PyModule_AddIntConstant(module, constant.name, constant.value) < 0) return false;
    return readyErrors(module) && readyWindowTypes(module) && readyValueTypes(module) &&
           readySizerType(module) && readyEventTypes(module) && readyApplication(module) &&
           readyTestControls(module) &&
           PyModule_AddStringConstant(module, "version_string",
                                      "wxWidgets " wxVERSION_NUM_DOT_STRING) == 0;
}

}  // namespace
}  // namespace toolkit

COMMON_MODULE_INIT(wx) {
    try {
        PyObject* module = Py_InitModule3("wx", nullptr,
                                          "A small binding over wxWidgets for the naming "
                                          "dialog's tests and preview.");
        if (module != nullptr && !toolkit::body(module) && !PyErr_Occurred())
            PyErr_SetString(PyExc_ImportError, "the toolkit binding could not start");
    } catch (...) {
        PyErr_SetString(PyExc_ImportError, "the toolkit binding could not start");
    }
}
