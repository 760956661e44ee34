/* Configuration of the host's interpreter: Python 2.7, 32-bit Windows, release build, narrow
 * unicode, loaded from python27.dll.
 *
 * Python 2.7's headers are the same on every platform except this file. The Windows build
 * force-includes it (-include) ahead of Python.h; it carries the interpreter's own include
 * guard, so the build machine's pyconfig.h, reached later through Python.h, adds nothing.
 * It defines what the 2.7 headers test, nothing more; the sizes are those of the interpreter's
 * compiler (32-bit MSVC), which i686 mingw shares.
 */
#ifndef Py_PYCONFIG_H
#define Py_PYCONFIG_H

#if !defined(_WIN32) || defined(_WIN64)
#error "this configuration is for 32-bit Windows builds only"
#endif

/* The platform. */
#define MS_WIN32 1
#define MS_WINDOWS 1
#define WITH_THREAD 1

/* Extensions import the interpreter's functions and data from python27.dll. Neither
 * Py_BUILD_CORE (that would export them instead) nor Py_NO_ENABLE_SHARED. */
#define Py_ENABLE_SHARED 1
#define HAVE_DECLSPEC_DLL 1

/* Release build: Py_DEBUG, Py_TRACE_REFS, Py_REF_DEBUG and COUNT_ALLOCS stay undefined. They
 * would change PyObject_HEAD and the names of the module-creation function and of the
 * reference-count helpers. */
#define WITH_PYMALLOC 1
#define WITH_DOC_STRINGS 1

/* Sizes of the 32-bit interpreter: int, long and pointers are 4 bytes, and Py_ssize_t, made
 * from them (no ssize_t on that compiler), is int. Py_InitModule4 keeps its own name only
 * while size_t and int have the same size. */
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_LONG_LONG 8
#define SIZEOF_VOID_P 4
#define SIZEOF_SIZE_T 4
#define SIZEOF_TIME_T 8
#define HAVE_LONG_LONG 1
#define PY_LONG_LONG long long
#define PY_LLONG_MIN LLONG_MIN
#define PY_LLONG_MAX LLONG_MAX
#define PY_ULLONG_MAX ULLONG_MAX
#define HAVE_UINTPTR_T 1

/* Narrow unicode: Py_UNICODE is the 2-byte wchar_t, so the unicode API is the PyUnicodeUCS2_*
 * one. */
#define Py_USING_UNICODE 1
#define Py_UNICODE_SIZE 2
#define HAVE_WCHAR_H 1
#define HAVE_USABLE_WCHAR_T 1
#define PY_UNICODE_TYPE wchar_t

/* What the C library offers the headers. */
#define HAVE_PROTOTYPES 1
#define HAVE_ERRNO_H 1
#define HAVE_STDDEF_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_HYPOT 1
#define HAVE_COPYSIGN 1
#define HAVE_ROUND 1
#define DOUBLE_IS_LITTLE_ENDIAN_IEEE754 1

#endif /* Py_PYCONFIG_H */
