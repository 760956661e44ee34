// The glue's fast paths: where it makes a call, reads an attribute or makes a text by copying
// what the interpreter does inside (type_call, instancemethod_call, the generic
// attribute lookup, super's lookup, the UTF-8 decoder), instead of asking the interpreter through
// its C API. Each copy must be kept in step with every interpreter the host may run, so each is
// kept only for a gain that the benchmark measures (docs/performance.md), and is marked
// "Fast path" where it stands.
//
// Built with -DNORVANE_INTERPRETER_FAST_PATHS=OFF, every one of them gives way to the plain call
// on the same objects (PyObject_Call, PyObject_GetAttr, the decoder, `%`), with the same
// behaviour: the same results and messages, the host's code called in the same order, and the
// recursion counted where the interpreter counts it. CI builds and tests both ways.
#pragma once

#ifndef NORVANE_INTERPRETER_FAST_PATHS
#error "NORVANE_INTERPRETER_FAST_PATHS is set by the build (common/CMakeLists.txt)"
#endif

namespace common {

inline constexpr bool kInterpreterFastPaths = NORVANE_INTERPRETER_FAST_PATHS != 0;

}  // namespace common
