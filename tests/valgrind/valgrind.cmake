# Included by tests/CMakeLists.txt, in its scope, when NORVANE_VALGRIND=ON: beside the suites,
# a representative subset run under valgrind's memcheck (label `valgrind`), child interpreters
# included. In a build folder of its own:
#
#   cmake -S . -B build-valgrind -DNORVANE_VALGRIND=ON && cmake --build build-valgrind -j8 \
#       && ctest --test-dir build-valgrind -L valgrind --output-on-failure
#
# Leak checking is off (the interpreter keeps its objects to the end; our own leaks are the
# reference-count suites' business); any other error fails the suite.
find_program(VALGRIND_EXECUTABLE valgrind REQUIRED)
if(NORVANE_SANITIZE)
    message(FATAL_ERROR "NORVANE_VALGRIND and NORVANE_SANITIZE exclude each other: use a build "
        "folder for each")
endif()

# The binding of arguments, the hostile host values, every fault injected, the constructors'
# branches and the dialog's handlers.
set(_subset
    test_common_functions
    test_catalogo_valores_hostiles
    test_rotulador_valores_hostiles
    test_catalogo_fallos
    test_rotulador_fallos
    test_catalogo_familias_constructores
    test_rotulador_aceptar)

# One executable that is the interpreter under valgrind, so that the suites' children
# (started through $PYTHON2) run under it too.
set(_wrapper "${CMAKE_CURRENT_BINARY_DIR}/valgrind/python2-valgrind")
set(_supp "${CMAKE_CURRENT_SOURCE_DIR}/valgrind/python27.supp")
file(WRITE "${_wrapper}" "#!/bin/sh\nexec \"${VALGRIND_EXECUTABLE}\" --quiet --error-exitcode=99 \
--leak-check=no --num-callers=30 --suppressions=\"${_supp}\" \"${Python2_EXECUTABLE}\" \"$@\"\n")
file(CHMOD "${_wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(SUITE_INTERPRETER "${_wrapper}")
foreach(_name IN LISTS _subset)
    if(TEST ${_name})  # not when its module is not built
        add_suite(valgrind_${_name} "${CMAKE_CURRENT_SOURCE_DIR}/${_name}.py")
        set_tests_properties(valgrind_${_name} PROPERTIES LABELS valgrind)
    endif()
endforeach()
unset(SUITE_INTERPRETER)
