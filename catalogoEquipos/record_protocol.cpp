#include "record_protocol.h"

#include "call.h"
#include "globals.h"

namespace catalogo {

namespace {

using glue::CallFrame;
using glue::Ref;

constinit glue::Name kInit{"__init__"};
constinit glue::Name kColumns{"diccionarioTablaSqlite"};
constinit glue::Name kId{"id"};
constinit glue::Name kFabricante{"fabricante"};
constinit glue::Name kFabricanteClass{"Fabricante"};
constinit glue::Name kObjects{"objects"};
constinit glue::Name kGet{"get"};
constinit glue::Name kImagen{"imagen"};
constinit glue::Name kOs{"os"};
constinit glue::Name kPath{"path"};
constinit glue::Name kBasename{"basename"};
constinit glue::Name kNombre{"nombre"};
constinit glue::Name kNombreEquipo{"nombreEquipo"};
constinit glue::Name kTextOne{"1"};
constinit glue::UnicodeConstant kPercentS{"%s"};

const ClassDecl& declOf(const CallFrame& frame) {
    return *static_cast<const ClassDecl*>(frame.data);
}

// `super(Cls, self)`, with `Cls` read as a module global at the time of the call.
Ref superOf(const CallFrame& frame) {
    Ref cls = glue::loadGlobal(frame.globals, declOf(frame).name);
    if (!cls) return {};
    return glue::call(reinterpret_cast<PyObject*>(&PySuper_Type), {cls.get(), frame.arg[0]});
}

// `super(Cls, self).__init__(**kwargs)`; the constructor itself returns None.
Ref initBase(const CallFrame& frame, PyObject* kwargs) {
    Ref init = glue::getAttr(superOf(frame).get(), kInit);
    if (!glue::callWithKeywords(init.get(), kwargs)) return {};
    return glue::none();
}

bool setItem(PyObject* mapping, const glue::Name& key, PyObject* value) {
    return value != nullptr && PyObject_SetItem(mapping, key.get(), value) == 0;
}

// `u"%s" % self.<attribute>`, the interpreter's own `%`.
Ref displayText(const CallFrame& frame, const glue::Name& attribute) {
    Ref value = glue::getAttr(frame.arg[0], attribute);
    if (!value) return {};
    return Ref::steal(PyNumber_Remainder(kPercentS.get(), value.get()));
}

// --- VersionActual -----------------------------------------------------------------------

// A true `args` takes the place of the keyword arguments; it goes through `dict()`, so a
// sequence of pairs serves too and anything else raises as `dict()` does.
Ref versionInit(const CallFrame& frame) {
    PyObject* args = frame.arg[1];
    const int useArgs = glue::truth(args);
    if (useArgs < 0) return {};
    Ref values = useArgs ? glue::call(reinterpret_cast<PyObject*>(&PyDict_Type), {args})
                         : Ref::borrow(frame.kwargs);
    if (!values) return {};
    return initBase(frame, values.get());
}

// One dictionary, made with the class and shared by every call that does not pass `args`.
Ref versionDefaults() {
    Ref shared = Ref::steal(PyDict_New());
    if (!shared) return {};
    return Ref::steal(PyTuple_Pack(1, shared.get()));
}

constexpr glue::FunctionSpec kVersionInit{"__init__", {"self", "args"}, true, versionInit};

// --- Fabricante --------------------------------------------------------------------------

Ref fabricanteUnicode(const CallFrame& frame) {
    return displayText(frame, kNombre);
}

// Only the file name of the image is kept: `os.path.basename` of the platform, with `os` read
// as a module global at the time of the call.
Ref fabricanteInit(const CallFrame& frame) {
    PyObject* kwargs = frame.kwargs;
    if (PyDict_Size(kwargs) != 0 && PyDict_Contains(kwargs, kImagen.get()) == 1) {
        Ref basename = glue::getAttr(
            glue::getAttr(glue::loadGlobal(frame.globals, kOs).get(), kPath).get(), kBasename);
        Ref image = Ref::borrow(PyDict_GetItem(kwargs, kImagen.get()));
        if (!setItem(kwargs, kImagen, glue::call(basename.get(), {image.get()}).get())) return {};
    }
    return initBase(frame, kwargs);
}

Ref fabricanteColumns(const CallFrame& frame) {
    Ref columns = glue::getAttr(superOf(frame).get(), kColumns);
    if (!columns || !setItem(columns.get(), kId, glue::getAttr(frame.arg[0], kId).get())) return {};
    return columns;
}

constexpr glue::FunctionSpec kFabricanteUnicode{"__unicode__", {"self"}, false, fabricanteUnicode};
constexpr glue::FunctionSpec kFabricanteInit{"__init__", {"self"}, true, fabricanteInit};
constexpr glue::FunctionSpec kFabricanteColumns{
    "diccionarioTablaSqlite", {"self"}, false, fabricanteColumns};

// --- Equipment ---------------------------------------------------------------------------

// A true manufacturer value is a manufacturer's number: `int()` of it names the record that
// `Fabricante.objects.get(id=...)` returns. A false one passes unchanged.
bool convertManufacturer(const CallFrame& frame, PyObject* kwargs) {
    Ref value = Ref::borrow(PyDict_GetItem(kwargs, kFabricante.get()));
    if (!value) return true;
    const int given = glue::truth(value.get());
    if (given <= 0) return given == 0;
    Ref get = glue::getAttr(
        glue::getAttr(glue::loadGlobal(frame.globals, kFabricanteClass).get(), kObjects).get(),
        kGet);
    if (!get) return false;
    Ref number = Ref::steal(PyNumber_Int(value.get()));
    return setItem(kwargs, kFabricante, glue::call(get.get(), {}, {{"id", number.get()}}).get());
}

// A yes/no value is True when it equals the text "1" or equals True, by the interpreter's `==`
// (so "1", u"1", True, 1 and 1.0); anything else is False. The key must be present.
bool convertFlag(PyObject* kwargs, const glue::Name& key) {
    Ref value = Ref::borrow(PyDict_GetItem(kwargs, key.get()));
    if (!value) {
        Ref args = Ref::steal(PyTuple_Pack(1, key.get()));
        if (args) PyErr_SetObject(PyExc_KeyError, args.get());
        return false;
    }
    int yes = glue::compare(value.get(), kTextOne.get(), Py_EQ);
    if (yes == 0) yes = glue::compare(value.get(), Py_True, Py_EQ);
    return yes >= 0 && setItem(kwargs, key, yes ? Py_True : Py_False);
}

Ref equipmentInit(const CallFrame& frame) {
    PyObject* kwargs = frame.kwargs;
    if (PyDict_Size(kwargs) != 0) {
        if (!convertManufacturer(frame, kwargs)) return {};
        for (const glue::Name& flag : declOf(frame).flags)
            if (!convertFlag(kwargs, flag)) return {};
    }
    return initBase(frame, kwargs);
}

Ref equipmentUnicode(const CallFrame& frame) {
    return displayText(frame, kNombreEquipo);
}

Ref equipmentColumns(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    Ref columns = glue::getAttr(superOf(frame).get(), kColumns);
    if (!columns || !setItem(columns.get(), kId, glue::getAttr(self, kId).get())) return {};
    Ref manufacturer = glue::getAttr(self, kFabricante);
    if (!setItem(columns.get(), kFabricante, glue::getAttr(manufacturer.get(), kId).get()))
        return {};
    return columns;
}

constexpr glue::FunctionSpec kEquipmentInit{"__init__", {"self"}, true, equipmentInit};
constexpr glue::FunctionSpec kEquipmentUnicode{"__unicode__", {"self"}, false, equipmentUnicode};
constexpr glue::FunctionSpec kEquipmentColumns{
    "diccionarioTablaSqlite", {"self"}, false, equipmentColumns};

constexpr MethodDecl kVersion[] = {{&kVersionInit, false, versionDefaults}};
constexpr MethodDecl kFabricante_[] = {
    {&kFabricanteUnicode},
    {&kFabricanteInit},
    {&kFabricanteColumns, true},
};
constexpr MethodDecl kEquipment[] = {
    {&kEquipmentInit},
    {&kEquipmentUnicode},
    {&kEquipmentColumns, true},
};

}  // namespace

constinit const std::span<const MethodDecl> kVersionMethods{kVersion};
constinit const std::span<const MethodDecl> kFabricanteMethods{kFabricante_};
constinit const std::span<const MethodDecl> kEquipmentMethods{kEquipment};

}  // namespace catalogo
