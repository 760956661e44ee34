// Owning references to interpreter objects.
//
// A `Ref` owns one reference or none. An empty `Ref` returned from a function means that the
// call failed and the interpreter's exception is set, as with a NULL from the C API. Ownership is
// chosen where the pointer enters: `Ref::steal` for a new reference that the C API handed over,
// `Ref::borrow` for a borrowed one. `release()` hands the reference back to the C API.
#pragma once

#include <Python.h>

#include <utility>

namespace common {

class Ref {
  public:
    Ref() noexcept = default;
    Ref(const Ref& other) noexcept : obj_(other.obj_) { Py_XINCREF(obj_); }
    Ref(Ref&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }
    ~Ref() { Py_XDECREF(obj_); }

    // Takes the new reference first and drops the old one last: dropping may run code (a
    // `__del__`) that looks at this very slot.
    Ref& operator=(Ref other) noexcept {
        std::swap(obj_, other.obj_);
        return *this;
    }

    // Takes over a new reference (may be null: the empty Ref of a failed call).
    [[nodiscard]] static Ref steal(PyObject* obj) noexcept { return Ref(obj); }
    // Adds a reference of its own to a borrowed pointer (may be null).
    [[nodiscard]] static Ref borrow(PyObject* obj) noexcept {
        Py_XINCREF(obj);
        return Ref(obj);
    }

    PyObject* get() const noexcept { return obj_; }
    explicit operator bool() const noexcept { return obj_ != nullptr; }

    // Gives the reference to the caller (for C API slots that steal or return new references).
    [[nodiscard]] PyObject* release() noexcept { return std::exchange(obj_, nullptr); }
    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(obj_, other.obj_); }

  private:
    explicit Ref(PyObject* obj) noexcept : obj_(obj) {}
    PyObject* obj_ = nullptr;
};

// A new reference to None, True or False.
inline Ref none() noexcept {
    return Ref::borrow(Py_None);
}
inline Ref boolean(bool value) noexcept {
    return Ref::borrow(value ? Py_True : Py_False);
}

}  // namespace common
