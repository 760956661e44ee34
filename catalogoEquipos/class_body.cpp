// The one routine that turns a class's declaration table into the class: it evaluates each
// statement of the body in order, looking names up as a class body does (its own namespace,
// then the module's globals, then the builtins), so that the host's translation function and the
// library's constructors are called exactly as the class statement would call them.
#include "call.h"
#include "class_builder.h"
#include "declarations.h"
#include "globals.h"
#include "module_names.h"

namespace catalogo {

namespace {

constinit glue::Name kUnderscore{"_"};
constinit glue::Name kManager{"Manager"};
constinit glue::Name kObjects{"objects"};
constinit glue::Name kRutaBD{"rutaBD"};
constinit glue::Name kRutaBaseDatos{"rutaBaseDatos"};
constinit glue::Name kFabricante{"fabricante"};
constinit glue::Name kNombreTabla{"nombreTabla"};
constinit glue::Name kFormat{"format"};
constinit glue::UnicodeConstant kTableNameFormat{"{nombreModulo}_{nombreClase}"};

// A class body in the making: its namespace and the module's globals.
struct Body {
    PyObject* ns;
    PyObject* globals;

    glue::Ref name(const glue::Name& n) const { return glue::loadName(ns, globals, n); }
    glue::Ref name(const char* n) const { return glue::loadName(ns, globals, n); }
    bool bind(const char* attribute, const glue::Ref& value) const {
        return value && PyDict_SetItemString(ns, attribute, value.get()) == 0;
    }
};

glue::Ref sixZeros() {
    glue::Ref list = glue::Ref::steal(PyList_New(6));
    if (!list) return {};
    for (Py_ssize_t i = 0; i < 6; ++i) {
        PyObject* zero = PyFloat_FromDouble(0.0);
        if (zero == nullptr) return {};
        PyList_SET_ITEM(list.get(), i, zero);
    }
    return list;
}

glue::Ref evaluate(const Body& body, const Value& value) {
    switch (value.kind) {
        case Value::Integer:
            return glue::Ref::steal(PyInt_FromLong(value.integer));
        case Value::Real:
            return glue::Ref::steal(PyFloat_FromDouble(value.real));
        case Value::False:
            return glue::boolean(false);
        case Value::EmptyBytes:
            return glue::bytes("");
        case Value::Bytes:
            return glue::bytes(value.text);
        case Value::Text:
            return glue::unicode(value.text);
        case Value::Translated: {
            // `_(u"...")`: the name first, then the literal, as the interpreter evaluates it.
            glue::Ref translate = body.name(kUnderscore);
            if (!translate) return {};
            return glue::call(translate.get(), {glue::unicode(value.text).get()});
        }
        case Value::SixZeros:
            return sixZeros();
    }
    PyErr_SetString(PyExc_SystemError, "unknown declaration value");
    return {};
}

// `attribute = FieldClass([target,] keyword=value, ...)`
bool declareField(const Body& body, const FieldDecl& field) {
    glue::Ref fieldClass = body.name(field.fieldClass);
    if (!fieldClass) return false;
    glue::Ref args = glue::Ref::steal(PyTuple_New(field.target != nullptr ? 1 : 0));
    if (!args) return false;
    if (field.target != nullptr) {
        glue::Ref target = body.name(field.target);
        if (!target) return false;
        PyTuple_SET_ITEM(args.get(), 0, target.release());
    }
    glue::Ref kwargs;
    for (const Keyword& keyword : field.keywords) {
        if (keyword.name == nullptr) break;
        if (!kwargs && !(kwargs = glue::Ref::steal(PyDict_New()))) return false;
        glue::Ref value = evaluate(body, keyword.value);
        if (!value || PyDict_SetItemString(kwargs.get(), keyword.name, value.get()) < 0)
            return false;
    }
    return body.bind(field.attribute,
                     glue::Ref::steal(PyObject_Call(fieldClass.get(), args.get(), kwargs.get())));
}

// `nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante,
// nombreClase="...")`; `fabricante` is the module global: no class body binds that name itself.
glue::Ref tableName(const Body& body, const ClassDecl& decl) {
    glue::Ref format = glue::getAttr(kTableNameFormat.get(), kFormat);
    if (!format) return {};
    glue::Ref prefix = body.name(kFabricante);
    return glue::call(
        format.get(), {},
        {{"nombreModulo", prefix.get()}, {"nombreClase", glue::bytes(decl.name.text()).get()}});
}

bool runBody(const Body& body, const ClassDecl& decl, const glue::ClassHeader& header) {
    if (decl.isRecord() && !body.bind("objects", glue::call(body.name(kManager).get())))
        return false;
    for (const FieldDecl& field : decl.fields)
        if (!declareField(body, field)) return false;
    if (!decl.isRecord()) return true;
    if (!body.bind("rutaBaseDatos", body.name(kRutaBD))) return false;
    if (!body.bind("nombreTabla", tableName(body, decl))) return false;
    for (const MethodDecl& method : decl.methods)
        if (!glue::defineMethod(body.ns, body.globals, header, method, &decl)) return false;
    return true;
}

// The bases, looked up as module-level names when the statement starts.
glue::Ref bases(PyObject* globals, const ClassDecl& decl) {
    const Py_ssize_t count = decl.bases[1] != nullptr ? 2 : 1;
    glue::Ref tuple = glue::Ref::steal(PyTuple_New(count));
    if (!tuple) return {};
    for (Py_ssize_t i = 0; i < count; ++i) {
        glue::Ref base = glue::loadName(nullptr, globals, decl.bases[i]);
        if (!base) return {};
        PyTuple_SET_ITEM(tuple.get(), i, base.release());
    }
    return tuple;
}

}  // namespace

bool defineClass(PyObject* globals, const ClassDecl& decl) {
    glue::Ref baseTuple = bases(globals, decl);
    const glue::ClassHeader header{decl.name.text(), kModuleName, decl.name.text(), decl.doc};
    glue::Ref cls = glue::buildClass(header, baseTuple.get(), [&](PyObject* ns) {
        return runBody(Body{ns, globals}, decl, header);
    });
    return cls && glue::store(globals, decl.name, cls.get());
}

}  // namespace catalogo
