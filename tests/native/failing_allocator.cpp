// Test-only: a C library allocator that fails once, at a chosen allocation. Preloaded
// (LD_PRELOAD) into a child interpreter, which arms it through ctypes right before the step
// under test (tests/support/allocation_faults.py). The interpreter's small-object allocator
// takes its memory from here in large blocks, and every larger block comes from here directly.
#include <dlfcn.h>

#include <cerrno>
#include <cstddef>

using std::size_t;

#define EXPORTED extern "C" __attribute__((visibility("default")))

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* block, size_t size) noexcept;
}

namespace {

long countdown = -1;  // allocations left before the one that fails; -1 when disarmed
long counted = 0;     // allocations since the last arming

}  // namespace

// The allocation that fails, counted from 0 from now on; -1 disarms and keeps the count.
EXPORTED void failing_allocator_arm(long allocation) {
    countdown = allocation;
    if (allocation >= 0) counted = 0;
}

// The allocations asked for from the arming to the failing one or the disarming.
EXPORTED long failing_allocator_counted() {
    return counted;
}

// Where a debugger stops to see who asked: `break failing_allocator_failed`.
EXPORTED [[gnu::noinline]] void failing_allocator_failed() {
    __asm__ volatile("");
}

namespace {

// Set while an allocation that must not fail is made (see _PyObject_GC_New below).
bool spared = false;

bool failsNow() {
    if (countdown < 0 || spared) return false;
    ++counted;
    if (countdown-- != 0) return false;
    errno = ENOMEM;
    failing_allocator_failed();
    return true;
}

}  // namespace

EXPORTED void* malloc(size_t size) noexcept {
    return failsNow() ? nullptr : __libc_malloc(size);
}
EXPORTED void* calloc(size_t count, size_t size) noexcept {
    return failsNow() ? nullptr : __libc_calloc(count, size);
}
EXPORTED void* realloc(void* block, size_t size) noexcept {
    return failsNow() ? nullptr : __libc_realloc(block, size);
}

// The interpreter's small-object allocator, which serves most objects without the C library:
// its entry points are exported, and the interpreter calls them through its own symbol table.
namespace {

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

EXPORTED void* PyObject_Malloc(size_t size) {
    static const auto real = next<void* (*)(size_t)>("PyObject_Malloc");
    return failsNow() ? nullptr : real(size);
}
EXPORTED void* PyObject_Realloc(void* block, size_t size) {
    static const auto real = next<void* (*)(void*, size_t)>("PyObject_Realloc");
    return failsNow() ? nullptr : real(block, size);
}

// Weak references are never failed: the interpreter's own PyType_Ready (add_subclass) does not
// check for one it could not make and crashes, in every class that any code makes.
EXPORTED void* _PyObject_GC_New(void* type) {
    static const auto real = next<void* (*)(void*)>("_PyObject_GC_New");
    static void* const weakref = dlsym(RTLD_NEXT, "_PyWeakref_RefType");
    if (type != weakref) return real(type);
    spared = true;
    void* made = real(type);
    spared = false;
    return made;
}
