// The one routine that turns a class's declaration table into the class: it evaluates each
// statement of the body in order, looking names up as a class body does (its own namespace,
// then the module's globals, then the builtins), so that the host's translation function and the
// library's constructors are called exactly as the class statement would call them.
#include "catalogoEquipos/declarations.h"
#include "catalogoEquipos/names.h"
#include "common/call.h"
#include "common/class_builder.h"
#include "common/globals.h"
#include "common/text.h"

#include <cstring>

namespace catalogoEquipos {

namespace names {
namespace {

const common::Name kTranslate{"_"};
// The host value `fabricante`, the first part of every table name.
const common::Name kTablePrefix{"fabricante"};
const common::Name kManager{"Manager"};
const common::Name kRutaBD{"rutaBD"};
const common::Name kRutaBaseDatos{"rutaBaseDatos"};
const common::Name kNombreTabla{"nombreTabla"};
const common::Name kFormat{"format"};
const common::Name kNombreModulo{"nombreModulo"};
const common::Name kNombreClase{"nombreClase"};

}  // namespace
}  // namespace names

namespace {

const common::UnicodeConstant kTableNameFormat{"{nombreModulo}_{nombreClase}"};

// A class body in the making: its namespace and the module's globals.
struct Body {
    PyObject* ns;
    PyObject* globals;

    common::Ref name(const common::Name& n) const { return common::loadName(ns, globals, n); }
    common::Ref name(const char* n) const { return common::loadName(ns, globals, n); }
    // `attribute = value`, the attribute's name interned as a class statement binds it.
    bool bind(const char* attribute, const common::Ref& value) const {
        return common::store(ns, attribute, value.get());
    }
    bool bind(const common::Name& attribute, const common::Ref& value) const {
        return common::store(ns, attribute, value.get());
    }
};

common::Ref sixZeros() {
    common::Ref list = common::Ref::steal(PyList_New(6));
    if (!list) return {};
    for (Py_ssize_t i = 0; i < 6; ++i) {
        PyObject* zero = PyFloat_FromDouble(0.0);
        if (zero == nullptr) return {};
        PyList_SET_ITEM(list.get(), i, zero);
    }
    return list;
}

common::Ref evaluate(const Body& body, const Value& value) {
    switch (value.kind) {
        case Value::Integer:
            return common::Ref::steal(PyInt_FromLong(value.integer));
        case Value::Real:
            return common::Ref::steal(PyFloat_FromDouble(value.real));
        case Value::False:
            return common::boolean(false);
        case Value::EmptyBytes:
            return common::bytes("");
        case Value::Bytes:
            return common::bytes(value.text);
        case Value::Text:
            return common::unicode(value.text);
        case Value::Translated: {
            // `_(u"...")`: the name first, then the literal, as the interpreter evaluates it.
            common::Ref translate = body.name(names::kTranslate);
            if (!translate) return {};
            return common::call(translate.get(), {common::unicode(value.text).get()});
        }
        case Value::SixZeros:
            return sixZeros();
    }
    PyErr_SetString(PyExc_SystemError, "unknown declaration value");
    return {};
}

// `attribute = FieldClass([target,] keyword=value, ...)`
bool declareField(const Body& body, const FieldDecl& field) {
    common::Ref fieldClass = body.name(field.fieldClass);
    if (!fieldClass) return false;
    common::Ref args = common::Ref::steal(PyTuple_New(field.target != nullptr ? 1 : 0));
    if (!args) return false;
    if (field.target != nullptr) {
        common::Ref target = body.name(field.target);
        if (!target) return false;
        PyTuple_SET_ITEM(args.get(), 0, target.release());
    }
    common::Ref kwargs;
    for (const Keyword& keyword : field.keywords) {
        if (keyword.name == nullptr) break;
        if (!kwargs && !(kwargs = common::Ref::steal(PyDict_New()))) return false;
        common::Ref value = evaluate(body, keyword.value);
        if (!value) return false;
        PyObject* key = keyword.name->get();
        if (key == nullptr || PyDict_SetItem(kwargs.get(), key, value.get()) < 0) return false;
    }
    return body.bind(field.attribute,
                     common::Ref::steal(PyObject_Call(fieldClass.get(), args.get(), kwargs.get())));
}

// Whether the format call below reads byte strings (the class name among them) as ASCII: it
// decodes them with the default encoding, the interpreter's own ascii or, where a host has set
// that, utf-8.
bool formatReadsAscii() {
    const char* encoding = PyUnicode_GetDefaultEncoding();
    return std::strcmp(encoding, "ascii") == 0 || std::strcmp(encoding, "utf-8") == 0;
}

// `nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante,
// nombreClase="...")`; `fabricante` is the module global: no class body binds that name itself.
common::Ref tableName(const Body& body, const ClassDecl& decl) {
    common::Ref prefix = body.name(names::kTablePrefix);
    if (!prefix) return {};
    // Fast path: for a prefix of unicode, or of ASCII, the call only copies the prefix and the
    // class name around the "_", and they are joined directly. The format method of the built-in
    // type cannot be replaced, so nothing but the result can tell the two apart.
    const common::TextPart parts[] = {prefix.get(), "_", decl.name.text()};
    if (common::Ref joined; formatReadsAscii() && common::joinedText(parts, joined)) return joined;
    common::Ref format = common::getAttr(kTableNameFormat.get(), names::kFormat);
    if (!format) return {};
    common::Ref className = common::bytes(decl.name.text());
    if (!className) return {};
    return common::call(
        format.get(), {},
        {{names::kNombreModulo, prefix.get()}, {names::kNombreClase, className.get()}});
}

bool runBody(const Body& body, const ClassDecl& decl, const common::ClassHeader& header) {
    if (decl.record) {
        common::Ref manager = body.name(names::kManager);
        if (!manager) return false;
        if (!body.bind(names::kObjects, common::call(manager.get()))) return false;
    }
    for (const FieldDecl& field : decl.fields)
        if (!declareField(body, field)) return false;
    if (!decl.record) return true;
    if (!body.bind(names::kRutaBaseDatos, body.name(names::kRutaBD))) return false;
    if (!body.bind(names::kNombreTabla, tableName(body, decl))) return false;
    for (const MethodDecl& method : decl.methods)
        if (!common::defineMethod(body.ns, body.globals, header, method, &decl)) return false;
    return true;
}

}  // namespace

bool defineClass(PyObject* globals, const ClassDecl& decl) {
    const common::ClassHeader header{.name = decl.name.text(),
                                     .module = kModuleName,
                                     .qualname = decl.name.text(),
                                     .doc = decl.doc};
    return common::classStatement(globals, header, decl.baseNames(), [&](PyObject* ns) {
        return runBody(Body{ns, globals}, decl, header);
    });
}

}  // namespace catalogoEquipos
