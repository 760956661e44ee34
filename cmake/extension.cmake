# add_python_extension(<name> OUTPUT_DIRECTORY <dir> SOURCES <src>...)
#
# Builds <name> as a Python 2.7 extension module (<name>.so, <name>.pyd on Windows) whose only
# exported symbol is init<name>. The interpreter glue of common/ is linked in statically.
function(add_python_extension name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES" ${ARGN})
    Python2_add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE common)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
        RUNTIME_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        # The host has no C++ runtime of its own, and loading one costs more than the import.
        target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT WIN32)
        # Hidden visibility already keeps our own code in; the version script also keeps out
        # the weak template instances of the standard library.
        set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
        file(WRITE "${map}" "{\n  global: init${name};\n  local: *;\n};\n")
        # One read-only and one writable segment instead of four: each segment costs the
        # loader a mapping of its own at import.
        target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined-version"
            "LINKER:-z,noseparate-code")
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
    endif()
endfunction()
