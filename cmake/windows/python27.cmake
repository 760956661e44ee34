# Python 2.7 for the 32-bit Windows build (toolchain-i686-w64-mingw32.cmake), in place of the
# build machine's interpreter, which cannot load the modules.
#
# - Headers: the build machine's interpreter's, all but pyconfig.h being the same on every
#   platform; ours (pyconfig.h here) is force-included ahead of them, since Python.h includes
#   the one beside it whatever the include path says.
# - python27.dll: not here. Each module is linked through link_module.py, which makes the
#   import library of exactly the interpreter names its objects need, each checked against
#   python27-api.txt and against the export tables of real python27.dll releases in
#   NORVANE_WIN32_EXPORTS (by default ../shared/win32/exports beside the source tree), where
#   that folder is.
# - Runtimes: libgcc and the C++ runtime linked in; the C runtime is msvcrt.dll (docs/windows.md).
#   No debug sections.
# - Each .pyd is checked from its PE headers (check_pyd.py) as soon as it is linked.
set(_windows_dir "${CMAKE_CURRENT_LIST_DIR}")

execute_process(
    COMMAND "${Python2_EXECUTABLE}" -c "from distutils import sysconfig; print(sysconfig.get_python_inc())"
    OUTPUT_VARIABLE _py2_include OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _py2_rc)
if(NOT _py2_rc EQUAL 0 OR NOT EXISTS "${_py2_include}/Python.h")
    message(FATAL_ERROR "'${Python2_EXECUTABLE}' has no headers (Python.h) for the Windows build.")
endif()

add_library(Python2::Module INTERFACE IMPORTED)
target_include_directories(Python2::Module SYSTEM INTERFACE "${_py2_include}")
target_compile_options(Python2::Module INTERFACE -include "${_windows_dir}/pyconfig.h")
# Debug sections are part of a PE file's image: the delivered files go without them
# (about 270 KB each instead of 1.3 MB).
target_link_options(Python2::Module INTERFACE -static-libgcc -static-libstdc++ -s)

get_filename_component(_exports "${CMAKE_SOURCE_DIR}/../shared/win32/exports" ABSOLUTE)
set(NORVANE_WIN32_EXPORTS "${_exports}" CACHE PATH
    "Folder of the export tables (python27-2.7.N.txt) of real python27.dll releases, checked at each link")
set(PYTHON27_LINKER_LAUNCHER "${Python2_EXECUTABLE};${_windows_dir}/link_module.py;--nm;${CMAKE_NM};--dlltool;${CMAKE_DLLTOOL};--work;${CMAKE_BINARY_DIR}/python27")
file(GLOB _tables "${NORVANE_WIN32_EXPORTS}/python27-2.7.*.txt")
if(_tables)
    list(LENGTH _tables _count)
    message(STATUS "Windows link: the interpreter names checked against ${_count} python27.dll export tables of ${NORVANE_WIN32_EXPORTS}")
    list(APPEND PYTHON27_LINKER_LAUNCHER "--exports;${NORVANE_WIN32_EXPORTS}")
else()
    message(STATUS "Windows link: no export tables in NORVANE_WIN32_EXPORTS (${NORVANE_WIN32_EXPORTS}); "
        "the interpreter names are checked against the headers only")
endif()
list(APPEND PYTHON27_LINKER_LAUNCHER "--")

# Python2_add_library(<name> MODULE <source>...): <name>.pyd, linked against python27.dll.
function(Python2_add_library name type)
    add_library(${name} ${type} ${ARGN})
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".pyd"
        CXX_LINKER_LAUNCHER "${PYTHON27_LINKER_LAUNCHER}")
    target_link_libraries(${name} PRIVATE Python2::Module)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
        "${_windows_dir}/python27-api.txt" "${_windows_dir}/python_api.py"
        "${_windows_dir}/link_module.py" "${_windows_dir}/check_pyd.py" ${_tables})
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND "${Python2_EXECUTABLE}" "${_windows_dir}/check_pyd.py" "$<TARGET_FILE:${name}>"
        COMMENT "Checking ${name}.pyd for the host's python27.dll"
        VERBATIM)
endfunction()
