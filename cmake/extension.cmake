# Link-time optimisation where the compiler has it: the glue's small steps then inline into the
# modules' bodies across files.
include(CheckIPOSupported)
check_ipo_supported(RESULT NORVANE_LINK_TIME_OPTIMIZATION LANGUAGES CXX)

# Relative relocations packed into a bitmap (glibc 2.36 and later load them): the loader reads
# a few hundred bytes instead of 15 KiB of relocation entries at each import.
include(CheckLinkerFlag)
if(NOT WIN32)
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" NORVANE_PACKED_RELOCATIONS)
endif()

# python_extension_settings(<target>)
#
# What every piece of an extension module is compiled with: hidden visibility (a module exports
# its init function only), position-independent code, the warnings, and no strict aliasing (the
# interpreter itself is built without it, and its object macros rely on that).
function(python_extension_settings target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON)
    if(NORVANE_LINK_TIME_OPTIMIZATION)
        set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        # No C++ exceptions or run-time type information either: nothing in the glue or the
        # modules throws, and without them a module needs no C++ runtime when it is loaded.
        target_compile_options(${target} PRIVATE -Wall -Wextra -fno-strict-aliasing
            -fno-exceptions -fno-rtti)
        # Optimised builds at the level the interpreter's own extensions get (distutils: -O3).
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    endif()
endfunction()

# add_python_extension(<name> [CXX_RUNTIME] OUTPUT_DIRECTORY <dir> [INSTALL_DESTINATION <dir>]
#                      SOURCES <src>...)
#
# Builds <name> as a Python 2.7 extension module (<name>.so, <name>.pyd on Windows) whose only
# exported symbol is init<name>, into <dir> of the build tree. The interpreter glue of common/ is
# linked in statically. With INSTALL_DESTINATION, `cmake --install` puts the module there.
# CXX_RUNTIME is for a test-only module over a C++ library (the toolkit binding): it is built with
# exceptions and RTTI and uses the library's own shared C++ runtime, where the host's modules use
# neither.
function(add_python_extension name)
    cmake_parse_arguments(ARG "CXX_RUNTIME" "OUTPUT_DIRECTORY;INSTALL_DESTINATION" "SOURCES" ${ARGN})
    Python2_add_library(${name} MODULE ${ARG_SOURCES})
    python_extension_settings(${name})
    target_link_libraries(${name} PRIVATE common)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
        RUNTIME_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND ARG_CXX_RUNTIME)
        target_compile_options(${name} PRIVATE -fexceptions -frtti)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        # The host has no C++ runtime of its own (Windows neither): whatever of it a module might
        # still use is linked in, never loaded beside it.
        target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    if(NORVANE_PACKED_RELOCATIONS)
        target_link_options(${name} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
        # Hidden visibility already keeps our own code in; the version script also keeps out
        # the weak template instances of the standard library. Written only when its content
        # changes, so that configuring again relinks nothing.
        set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
        file(CONFIGURE OUTPUT "${map}" CONTENT "{\n  global: init${name};\n  local: *;\n};\n" @ONLY)
        target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined-version")
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
    endif()
    if(ARG_INSTALL_DESTINATION)
        install(TARGETS ${name}
            LIBRARY DESTINATION "${ARG_INSTALL_DESTINATION}"
            RUNTIME DESTINATION "${ARG_INSTALL_DESTINATION}")
    endif()
endfunction()
