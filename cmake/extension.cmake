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
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -fno-strict-aliasing)
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    endif()
endfunction()

# add_python_extension(<name> OUTPUT_DIRECTORY <dir> [INSTALL_DESTINATION <dir>] SOURCES <src>...)
#
# Builds <name> as a Python 2.7 extension module (<name>.so, <name>.pyd on Windows) whose only
# exported symbol is init<name>, into <dir> of the build tree. The interpreter glue of common/ is
# linked in statically. With INSTALL_DESTINATION, `cmake --install` puts the module there.
function(add_python_extension name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;INSTALL_DESTINATION" "SOURCES" ${ARGN})
    Python2_add_library(${name} MODULE ${ARG_SOURCES})
    python_extension_settings(${name})
    target_link_libraries(${name} PRIVATE common)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
        RUNTIME_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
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
