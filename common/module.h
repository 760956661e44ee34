// The entry point of an extension module and the running of its body.
#pragma once

#include "common/ref.h"

// The one exported symbol of a module: `COMMON_MODULE_INIT(name) { ... }` defines `initname`.
// Python 2.7's PyMODINIT_FUNC sets no visibility, and everything else is built hidden.
#if defined(_WIN32)
#define COMMON_EXPORT extern "C" __declspec(dllexport)
#else
#define COMMON_EXPORT extern "C" __attribute__((visibility("default")))
#endif
#define COMMON_MODULE_INIT(name) COMMON_EXPORT void init##name(void)

namespace common {

// Runs the statements of a module body in order; returns false with the exception set at the
// first that fails.
using ModuleBody = bool (*)(PyObject* globals);

// Creates the module object `name` (inside the package being imported, if any) with its
// docstring (nullptr for none), no functions and `__builtins__`, then runs `body` over its
// globals. When the body fails, its exception gets a traceback entry `<module>` in the source of
// `qualifiedName` (the name its classes and functions report as `__module__`), and the half-built
// module is taken out of `sys.modules` again, as the interpreter does for
// a module written in Python, so that the failed import leaves nothing behind and a later import
// starts afresh. Never lets a C++ exception out.
void initModule(const char* name, const char* qualifiedName, const char* doc,
                ModuleBody body) noexcept;

}  // namespace common
