// Built into the glue on Windows only: what the modules rely on in the host's interpreter, the
// 32-bit release narrow-unicode python27.dll, checked against the headers as configured for
// this build. Sizes are those the interpreter reports (__basicsize__) on 32-bit Windows.
#include <Python.h>

#include <cstddef>

static_assert(sizeof(void*) == 4, "pointers of the 32-bit interpreter");
static_assert(sizeof(long) == 4, "long of the 32-bit interpreter");
static_assert(sizeof(Py_ssize_t) == 4, "Py_ssize_t of the 32-bit interpreter");
static_assert(sizeof(Py_UNICODE) == 2, "narrow unicode: the unicode API is PyUnicodeUCS2_*");
static_assert(sizeof(Py_UNICODE) == Py_UNICODE_SIZE, "Py_UNICODE agrees with its declared size");
static_assert(sizeof(wchar_t) == sizeof(Py_UNICODE), "Py_UNICODE is wchar_t");

static_assert(sizeof(PyObject) == 8, "object header of a release build");
static_assert(sizeof(PyIntObject) == 12);
static_assert(sizeof(PyFloatObject) == 16);
static_assert(sizeof(PyUnicodeObject) == 24);
static_assert(sizeof(PyListObject) == 20);
static_assert(sizeof(PyDictObject) == 124);
static_assert(sizeof(PyHeapTypeObject) == 436);
static_assert(offsetof(PyStringObject, ob_sval) == 20);
static_assert(offsetof(PyTypeObject, tp_flags) == 84);

#if defined(Py_DEBUG) || defined(Py_TRACE_REFS) || defined(Py_REF_DEBUG)
#error "the host's interpreter is a release build"
#endif
#if defined(Py_UNICODE_WIDE)
#error "the host's interpreter has narrow unicode"
#endif
#if defined(Py_InitModule4)
#error "Py_InitModule4 is renamed only for 64-bit and debug interpreters"
#endif
