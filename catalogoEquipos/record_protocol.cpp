#include "catalogoEquipos/record_protocol.h"

#include "common/call.h"
#include "common/globals.h"

namespace catalogoEquipos {

namespace {

using common::CallFrame;
using common::Ref;

constinit common::Name kInit{"__init__"};
constinit common::Name kColumns{"diccionarioTablaSqlite"};
constinit common::Name kId{"id"};
constinit common::Name kFabricante{"fabricante"};
constinit common::Name kFabricanteClass{"Fabricante"};
constinit common::Name kObjects{"objects"};
constinit common::Name kGet{"get"};
constinit common::Name kImagen{"imagen"};
constinit common::Name kOs{"os"};
constinit common::Name kPath{"path"};
constinit common::Name kBasename{"basename"};
constinit common::Name kNombre{"nombre"};
constinit common::Name kNombreEquipo{"nombreEquipo"};
constinit common::Name kTextOne{"1"};
constinit common::Name kSuper{"super"};
constinit common::Name kDict{"dict"};
constinit common::Name kInt{"int"};
constinit common::UnicodeConstant kPercentS{"%s"};

const ClassDecl& declOf(const CallFrame& frame) {
    return *static_cast<const ClassDecl*>(frame.data);
}

// `super(Cls, self)`, with `super` and `Cls` read as globals at the time of the call.
Ref superOf(const CallFrame& frame) {
    Ref super = common::loadGlobal(frame.globals, kSuper);
    if (!super) return {};
    Ref cls = common::loadGlobal(frame.globals, declOf(frame).name);
    if (!cls) return {};
    return common::call(super.get(), {cls.get(), frame.arg[0]});
}

// `key in mapping`: 1, 0, or -1 with the exception set (a key's comparison may raise).
int contains(PyObject* mapping, const common::Name& key) {
    PyObject* name = key.get();
    return name == nullptr ? -1 : PyDict_Contains(mapping, name);
}

// `mapping[key]`: KeyError when absent, and any error of a key's comparison as it is.
Ref getItem(PyObject* mapping, const common::Name& key) {
    PyObject* name = key.get();
    if (name == nullptr) return {};
    return Ref::steal(PyObject_GetItem(mapping, name));
}

// `super(Cls, self).__init__(**kwargs)`; the constructor itself returns None.
Ref initBase(const CallFrame& frame, PyObject* kwargs) {
    Ref init = common::getAttr(superOf(frame).get(), kInit);
    if (!common::callWithKeywords(init.get(), kwargs)) return {};
    return common::none();
}

bool setItem(PyObject* mapping, const common::Name& key, PyObject* value) {
    return value != nullptr && PyObject_SetItem(mapping, key.get(), value) == 0;
}

// `u"%s" % self.<attribute>`, the interpreter's own `%`.
Ref displayText(const CallFrame& frame, const common::Name& attribute) {
    Ref value = common::getAttr(frame.arg[0], attribute);
    if (!value) return {};
    return Ref::steal(PyNumber_Remainder(kPercentS.get(), value.get()));
}

// --- VersionActual -----------------------------------------------------------------------

// A true `args` takes the place of the keyword arguments; it goes through `dict()`, so a
// sequence of pairs serves too and anything else raises as `dict()` does.
Ref versionInit(const CallFrame& frame) {
    PyObject* args = frame.arg[1];
    const int useArgs = common::truth(args);
    if (useArgs < 0) return {};
    if (!useArgs) return initBase(frame, frame.kwargs);
    Ref dict = common::loadGlobal(frame.globals, kDict);
    if (!dict) return {};
    Ref values = common::call(dict.get(), {args});
    if (!values) return {};
    return initBase(frame, values.get());
}

// One dictionary, made with the class and shared by every call that does not pass `args`.
Ref versionDefaults() {
    Ref shared = Ref::steal(PyDict_New());
    if (!shared) return {};
    return Ref::steal(PyTuple_Pack(1, shared.get()));
}

constexpr common::FunctionSpec kVersionInit{"__init__", {"self", "args"}, true, versionInit};

// --- Fabricante --------------------------------------------------------------------------

Ref fabricanteUnicode(const CallFrame& frame) {
    return displayText(frame, kNombre);
}

// Only the file name of the image is kept: `os.path.basename` of the platform, with `os` read
// as a module global at the time of the call.
Ref fabricanteInit(const CallFrame& frame) {
    PyObject* kwargs = frame.kwargs;
    if (PyDict_Size(kwargs) != 0) {
        const int given = contains(kwargs, kImagen);
        if (given < 0) return {};
        if (given) {
            Ref basename = common::getAttr(
                common::getAttr(common::loadGlobal(frame.globals, kOs).get(), kPath).get(),
                kBasename);
            if (!basename) return {};
            Ref image = getItem(kwargs, kImagen);
            if (!image) return {};
            if (!setItem(kwargs, kImagen, common::call(basename.get(), {image.get()}).get()))
                return {};
        }
    }
    return initBase(frame, kwargs);
}

Ref fabricanteColumns(const CallFrame& frame) {
    Ref columns = common::getAttr(superOf(frame).get(), kColumns);
    if (!columns || !setItem(columns.get(), kId, common::getAttr(frame.arg[0], kId).get())) return {};
    return columns;
}

constexpr common::FunctionSpec kFabricanteUnicode{"__unicode__", {"self"}, false, fabricanteUnicode};
constexpr common::FunctionSpec kFabricanteInit{"__init__", {"self"}, true, fabricanteInit};
constexpr common::FunctionSpec kFabricanteColumns{
    "diccionarioTablaSqlite", {"self"}, false, fabricanteColumns};

// --- Equipment ---------------------------------------------------------------------------

// A true manufacturer value is a manufacturer's number: `int()` of it names the record that
// `Fabricante.objects.get(id=...)` returns. A false one passes unchanged. The value is read from
// the dictionary at each use, as `'fabricante' in kwargs and kwargs['fabricante']` and then
// `int(kwargs['fabricante'])` read it.
bool convertManufacturer(const CallFrame& frame, PyObject* kwargs) {
    const int present = contains(kwargs, kFabricante);
    if (present <= 0) return present == 0;
    const int given = common::truth(getItem(kwargs, kFabricante).get());
    if (given <= 0) return given == 0;
    Ref get = common::getAttr(
        common::getAttr(common::loadGlobal(frame.globals, kFabricanteClass).get(), kObjects).get(),
        kGet);
    if (!get) return false;
    Ref intType = common::loadGlobal(frame.globals, kInt);
    if (!intType) return false;
    Ref value = getItem(kwargs, kFabricante);
    if (!value) return false;
    Ref number = common::call(intType.get(), {value.get()});
    if (!number) return false;
    return setItem(kwargs, kFabricante, common::call(get.get(), {}, {{"id", number.get()}}).get());
}

// A yes/no value is True when it equals the text "1" or equals True, by the interpreter's `==`
// (so "1", u"1", True, 1 and 1.0); anything else is False. The key must be present: read as
// `kwargs[key] == "1" or kwargs[key] == True`, each side reading the dictionary anew.
bool convertFlag(PyObject* kwargs, const common::Name& key) {
    int yes = common::compare(getItem(kwargs, key).get(), kTextOne.get(), Py_EQ);
    if (yes == 0) yes = common::compare(getItem(kwargs, key).get(), Py_True, Py_EQ);
    return yes >= 0 && setItem(kwargs, key, yes ? Py_True : Py_False);
}

Ref equipmentInit(const CallFrame& frame) {
    PyObject* kwargs = frame.kwargs;
    if (PyDict_Size(kwargs) != 0) {
        if (!convertManufacturer(frame, kwargs)) return {};
        for (const common::Name& flag : declOf(frame).flags)
            if (!convertFlag(kwargs, flag)) return {};
    }
    return initBase(frame, kwargs);
}

Ref equipmentUnicode(const CallFrame& frame) {
    return displayText(frame, kNombreEquipo);
}

Ref equipmentColumns(const CallFrame& frame) {
    PyObject* self = frame.arg[0];
    Ref columns = common::getAttr(superOf(frame).get(), kColumns);
    if (!columns || !setItem(columns.get(), kId, common::getAttr(self, kId).get())) return {};
    Ref manufacturer = common::getAttr(self, kFabricante);
    if (!setItem(columns.get(), kFabricante, common::getAttr(manufacturer.get(), kId).get()))
        return {};
    return columns;
}

constexpr common::FunctionSpec kEquipmentInit{"__init__", {"self"}, true, equipmentInit};
constexpr common::FunctionSpec kEquipmentUnicode{"__unicode__", {"self"}, false, equipmentUnicode};
constexpr common::FunctionSpec kEquipmentColumns{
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

}  // namespace catalogoEquipos
