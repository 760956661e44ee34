// What tools that read the interpreter's own functions find on ours: a code object with the
// signature, and a traceback entry for each call that an exception leaves.
#pragma once

#include "common/ref.h"

namespace common {

// The name of the `**` parameter in code objects (every `**` parameter of both modules).
inline constexpr const char* kKeywordsParameter = "kwargs";

// The file that code objects of `module` (its qualified name) name: the module's qualified name
// in angle brackets, as the interpreter names code that has no source file ("<string>").
// linecache then reads no file, where a plain file name could find an unrelated one of the same
// name on the path (a Python version of the module, the extension module itself). Made in a
// buffer of its own, so that it cannot fail; a name longer than the buffer is cut.
struct SourceName {
    char text[256];
};
SourceName sourceName(const char* module);

// The code object of a function named `name` with the parameters `parameterNames` (a tuple of
// str, in order) and, when `keywords`, a `**` parameter after them, as a `def` in `module` (the
// qualified module name) compiles it, for tools that read signatures. Its byte code only raises
// TypeError naming the method (`qualname`), should anything run it.
Ref functionCode(const char* name, const char* qualname, PyObject* parameterNames, bool keywords,
                 const char* module);

// Adds an entry for `qualname` in `filename`, run over `globals`, to the traceback of the exception
// being raised, as the interpreter does for a frame that an exception leaves. The exception stays
// the same object; if the entry cannot be made, the traceback stays as it was.
void addTracebackEntry(const char* filename, const char* qualname, PyObject* globals) noexcept;
// The same with the entry's code object kept in `code` (an owned slot, null until the first
// entry is made), as every frame of a `def` shares the def's one code object. `filename` is only
// read to make that code object, and may be null once it is made.
void addTracebackEntry(PyObject*& code, const char* filename, const char* qualname,
                       PyObject* globals) noexcept;

}  // namespace common
