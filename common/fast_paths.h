// The glue's fast paths: where it makes a call or a text by doing itself what the interpreter, or
// the callee's call slot, would do inside the call it stands for, instead of asking through the
// C API. Each copy of the interpreter's steps must be kept in step with every interpreter the
// host may run, so each fast path is kept only for a gain that the benchmark measures
// (docs/performance.md gives each one's), and is marked "Fast path" where it stands:
//
// - a def called by position bound by PyEval_EvalCodeEx with the arguments in place, without
//   the argument tuple (call.cpp, `bindPython`);
// - one of our functions called by position, its arguments handed to its binding in place
//   (call.cpp, `callNative`);
// - a class of type `type` made and initialised as type_call and slot_tp_init would
//   (call.cpp, `callClass`);
// - a method found on the type called without its bound method (call.cpp, `plainMethod`);
// - `super(Cls, self).name` looked up as the super object would, without making it (super.cpp);
// - unicode texts joined straight into their object (text.cpp, `joinedText`): a record's
//   display text and a class's table name;
// - `int(x)` as PyNumber_Int (catalogoEquipos/record_protocol.cpp).
//
// Built with -DNORVANE_INTERPRETER_FAST_PATHS=OFF, every one of them gives way to the plain call
// on the same objects (PyObject_Call, PyObject_GetAttr, the super object, `%`, `format`, int),
// with the same behaviour: the same results and messages, the host's code called in the same
// order, and the recursion counted where the interpreter counts it. CI builds and tests both.
//
// A few steps of the interpreter's own are followed in both builds, because the behaviour is
// theirs: a bound method unpacked into its function and instance and a def's keywords bound in
// the call's order, as the interpreter's call from Python code does (call.cpp); a module global
// looked up as LOAD_GLOBAL looks it up, so that a comparison that raises stops the lookup
// (globals.h).
#pragma once

#ifndef NORVANE_INTERPRETER_FAST_PATHS
#error "NORVANE_INTERPRETER_FAST_PATHS is set by the build (common/CMakeLists.txt)"
#endif

namespace common {

inline constexpr bool kInterpreterFastPaths = NORVANE_INTERPRETER_FAST_PATHS != 0;

}  // namespace common
