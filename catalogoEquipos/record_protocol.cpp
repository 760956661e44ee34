#include "catalogoEquipos/record_protocol.h"

#include "catalogoEquipos/classes.h"
#include "catalogoEquipos/names.h"
#include "common/call.h"
#include "common/fast_paths.h"
#include "common/globals.h"
#include "common/super.h"
#include "common/text.h"

namespace catalogoEquipos {

namespace names {
namespace {

const common::Name kInit{"__init__"};
const common::Name kColumns{"diccionarioTablaSqlite"};
const common::Name kId{"id"};
const common::Name kGet{"get"};
const common::Name kImagen{"imagen"};
const common::Name kOs{"os"};
const common::Name kPath{"path"};
const common::Name kBasename{"basename"};
const common::Name kNombre{"nombre"};
const common::Name kNombreEquipo{"nombreEquipo"};
const common::Name kSuper{"super"};
const common::Name kDict{"dict"};
const common::Name kInt{"int"};

}  // namespace
}  // namespace names

namespace {

using common::CallFrame;
using common::Ref;

// The yes/no text that means yes, the byte string of the code.
const common::Name kTextOne{"1"};
const common::UnicodeConstant kPercentS{"%s"};

const ClassDecl& declOf(const CallFrame& frame) {
    return *static_cast<const ClassDecl*>(frame.data);
}

// `super(Cls, self).<name>`, with `super` and `Cls` read as globals at the time of the call.
Ref superAttr(const CallFrame& frame, const common::Name& name) {
    Ref super = common::loadGlobal(frame.globals, names::kSuper);
    if (!super) return {};
    Ref cls = common::loadGlobal(frame.globals, declOf(frame).name);
    if (!cls) return {};
    return common::superAttr(super.get(), cls.get(), frame.arg[0], name.get());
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
    Ref init = superAttr(frame, names::kInit);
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
    // Fast path: for a unicode text, exactly, `%` gives a new text of the same characters, made
    // here without parsing the format. Anything else (a subclass, a str, a record) goes through
    // `%`, and so do texts shorter than two characters: for those, whether the result is one of
    // the interpreter's shared texts is `%`'s own affair.
    PyObject* text = value.get();
    if (PyUnicode_CheckExact(text) && PyUnicode_GET_SIZE(text) >= 2) {
        const common::TextPart parts[] = {text};
        if (Ref copy; common::joinedText(parts, copy)) return copy;
    }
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
    Ref dict = common::loadGlobal(frame.globals, names::kDict);
    if (!dict) return {};
    Ref values = common::call(dict.get(), {args});
    if (!values) return {};
    return initBase(frame, values.get());
}

// One dictionary, made with the class and shared by every call that does not pass `args`.
Ref sharedDict() {
    return Ref::steal(PyDict_New());
}

constexpr common::FunctionSpec kVersionInit{
    .name = "__init__",
    .parameters = {{"self"}, {"args", sharedDict}},
    .keywords = true,
    .body = versionInit,
};

// --- Fabricante --------------------------------------------------------------------------

Ref fabricanteUnicode(const CallFrame& frame) {
    return displayText(frame, names::kNombre);
}

// Only the file name of the image is kept: `os.path.basename` of the platform, with `os` read
// as a module global at the time of the call.
Ref fabricanteInit(const CallFrame& frame) {
    PyObject* kwargs = frame.kwargs;
    if (PyDict_Size(kwargs) != 0) {
        const int given = contains(kwargs, names::kImagen);
        if (given < 0) return {};
        if (given) {
            Ref basename = common::getAttr(
                common::getAttr(common::loadGlobal(frame.globals, names::kOs).get(), names::kPath)
                    .get(),
                names::kBasename);
            if (!basename) return {};
            Ref image = getItem(kwargs, names::kImagen);
            if (!image) return {};
            if (!setItem(kwargs, names::kImagen, common::call(basename.get(), {image.get()}).get()))
                return {};
        }
    }
    return initBase(frame, kwargs);
}

// `super(Cls, self).diccionarioTablaSqlite` with `self.id` entered under "id": a manufacturer's
// column dictionary, and the start of an equipment's.
Ref columnsWithId(const CallFrame& frame) {
    Ref columns = superAttr(frame, names::kColumns);
    if (!columns) return {};
    if (!setItem(columns.get(), names::kId, common::getAttr(frame.arg[0], names::kId).get()))
        return {};
    return columns;
}

constexpr common::FunctionSpec kFabricanteUnicode{
    .name = "__unicode__",
    .parameters = {{"self"}},
    .body = fabricanteUnicode,
};
constexpr common::FunctionSpec kFabricanteInit{
    .name = "__init__",
    .parameters = {{"self"}},
    .keywords = true,
    .body = fabricanteInit,
};
constexpr common::FunctionSpec kFabricanteColumns{
    .name = "diccionarioTablaSqlite",
    .parameters = {{"self"}},
    .body = columnsWithId,
};

// --- Equipment ---------------------------------------------------------------------------

// A true manufacturer value is a manufacturer's number: `int()` of it names the record that
// `Fabricante.objects.get(id=...)` returns. A false one passes unchanged. The value is read from
// the dictionary at each use, as `'fabricante' in kwargs and kwargs['fabricante']` and then
// `int(kwargs['fabricante'])` read it.
bool convertManufacturer(const CallFrame& frame, PyObject* kwargs) {
    const int present = contains(kwargs, names::kFabricanteField);
    if (present <= 0) return present == 0;
    const int given = common::truth(getItem(kwargs, names::kFabricanteField).get());
    if (given <= 0) return given == 0;
    Ref get = common::getAttr(
        common::getAttr(common::loadGlobal(frame.globals, kFabricante.name).get(), names::kObjects)
            .get(),
        names::kGet);
    if (!get) return false;
    Ref intType = common::loadGlobal(frame.globals, names::kInt);
    if (!intType) return false;
    Ref value = getItem(kwargs, names::kFabricanteField);
    if (!value) return false;
    // Fast path: `int(x)`, when `int` is still the builtin type, is the interpreter's
    // `PyNumber_Int(x)`, called directly, without the argument tuple. Whatever else `int` names
    // now is called.
    Ref number =
        common::kInterpreterFastPaths && intType.get() == reinterpret_cast<PyObject*>(&PyInt_Type)
            ? Ref::steal(PyNumber_Int(value.get()))
            : common::call(intType.get(), {value.get()});
    if (!number) return false;
    return setItem(kwargs, names::kFabricanteField,
                   common::call(get.get(), {}, {{names::kId, number.get()}}).get());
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
    return displayText(frame, names::kNombreEquipo);
}

Ref equipmentColumns(const CallFrame& frame) {
    Ref columns = columnsWithId(frame);
    if (!columns) return {};
    Ref manufacturer = common::getAttr(frame.arg[0], names::kFabricanteField);
    if (!manufacturer) return {};
    if (!setItem(columns.get(), names::kFabricanteField,
                 common::getAttr(manufacturer.get(), names::kId).get()))
        return {};
    return columns;
}

constexpr common::FunctionSpec kEquipmentInit{
    .name = "__init__",
    .parameters = {{"self"}},
    .keywords = true,
    .body = equipmentInit,
};
constexpr common::FunctionSpec kEquipmentUnicode{
    .name = "__unicode__",
    .parameters = {{"self"}},
    .body = equipmentUnicode,
};
constexpr common::FunctionSpec kEquipmentColumns{
    .name = "diccionarioTablaSqlite",
    .parameters = {{"self"}},
    .body = equipmentColumns,
};

constexpr MethodDecl kVersionMethodTable[] = {{.function = &kVersionInit}};
constexpr MethodDecl kFabricanteMethodTable[] = {
    {.function = &kFabricanteUnicode},
    {.function = &kFabricanteInit},
    {.function = &kFabricanteColumns, .property = true},
};
constexpr MethodDecl kEquipmentMethodTable[] = {
    {.function = &kEquipmentInit},
    {.function = &kEquipmentUnicode},
    {.function = &kEquipmentColumns, .property = true},
};

}  // namespace

// constinit: the class declarations of the family files take these spans while they are
// initialised themselves, which happens at start-up in an order that no file decides. A span
// made at compile time is there before any of them.
constinit const std::span<const MethodDecl> kVersionMethods{kVersionMethodTable};
constinit const std::span<const MethodDecl> kFabricanteMethods{kFabricanteMethodTable};
constinit const std::span<const MethodDecl> kEquipmentMethods{kEquipmentMethodTable};

}  // namespace catalogoEquipos
