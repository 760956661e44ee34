# NORVANE_SANITIZE=ON builds the glue, both modules and the probe with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every suite with their runtimes preloaded into the
# (uninstrumented) interpreter. Use a build folder of its own:
#
#   cmake -S . -B build-asan -DNORVANE_SANITIZE=ON && cmake --build build-asan -j8 \
#       && ctest --test-dir build-asan --output-on-failure
option(NORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(SANITIZER_ENVIRONMENT "")
if(NORVANE_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32)
        message(FATAL_ERROR "NORVANE_SANITIZE needs g++ or clang++ on a POSIX system")
    endif()
    set(_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${_flags})
    add_link_options(${_flags})
    # The interpreter is not instrumented: the runtimes must be loaded before anything else.
    set(_preload "")
    foreach(_runtime libasan.so libubsan.so)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${_runtime}
            OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
            message(FATAL_ERROR "NORVANE_SANITIZE: ${CMAKE_CXX_COMPILER} has no ${_runtime}")
        endif()
        get_filename_component(_path "${_path}" REALPATH)
        list(APPEND _preload "${_path}")
    endforeach()
    list(JOIN _preload ":" _preload)
    # The interpreter keeps its objects to the end and frees few of them: leak reports would be
    # its own, so leak detection is off.
    set(SANITIZER_ENVIRONMENT
        "LD_PRELOAD=${_preload}"
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_init_order=1"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
    message(STATUS "Sanitizers on; suites preload ${_preload}")
endif()
