# Included by tests/CMakeLists.txt, in its scope, in the 32-bit Windows build: the suites run in
# the host's own interpreter, the official python27.dll, under wine, against this build's .pyd
# files (label `wine`).
#
# - The interpreter's files: those of NORVANE_WIN32_RUNTIME (python27.dll and DLLs\), by default
#   ../shared/win32/python27 beside the source tree; the classic wxPython 2.8 of the real-window
#   suites from NORVANE_WIN32_WX, by default ../shared/win32/wx28.
# - The build lays out build-win/wine/python: those files, the standard library's .py files of the
#   build machine's Python 2.7 and python.exe, our launcher (launcher.cpp); and makes two 32-bit
#   wine prefixes (setup.py does both): build-win/wine/prefix for the suites without windows, and
#   build-win/wine/prefix-windows for the real-window suites, one at a time, each under a virtual
#   display of its own. Wine's desktop belongs to the display of the process that started the
#   prefix's wine server: sharing one, windows could not be made once that display was gone.
# - Where wine or the interpreter's files are missing, configure says so and each suite reports
#   itself skipped (status 77).
set(_default_runtime "${CMAKE_SOURCE_DIR}/../shared/win32/python27")
if(DEFINED ENV{NORVANE_WIN32_RUNTIME} AND NOT "$ENV{NORVANE_WIN32_RUNTIME}" STREQUAL "")
    set(_default_runtime "$ENV{NORVANE_WIN32_RUNTIME}")
endif()
get_filename_component(_default_runtime "${_default_runtime}" ABSOLUTE)
set(NORVANE_WIN32_RUNTIME "${_default_runtime}" CACHE PATH
    "Folder with the official 32-bit python27.dll and its DLLs folder, for the Windows suites")
get_filename_component(_default_wx "${CMAKE_SOURCE_DIR}/../shared/win32/wx28" ABSOLUTE)
set(NORVANE_WIN32_WX "${_default_wx}" CACHE PATH
    "Folder with the classic wxPython 2.8 (msw, unicode) for the real-window suites under wine")

find_program(WINE_EXECUTABLE wine)
find_program(WINESERVER_EXECUTABLE wineserver)
set(WINE_DIR "${CMAKE_BINARY_DIR}/wine")
set(WINE_PREFIX "${WINE_DIR}/prefix")
set(WINE_WINDOW_PREFIX "${WINE_DIR}/prefix-windows")
set(WINE_PYTHON_HOME "${WINE_DIR}/python")

# wine_path(<variable> <path>): the path as the Windows process sees it (drive Z: is the root).
function(wine_path variable path)
    string(REPLACE "/" "\\" path "${path}")
    set(${variable} "Z:${path}" PARENT_SCOPE)
endfunction()

# Our python.exe: linked against python27.dll as the modules are, through link_module.py.
add_executable(wine_launcher "${CMAKE_CURRENT_LIST_DIR}/launcher.cpp")
set_target_properties(wine_launcher PROPERTIES
    OUTPUT_NAME python
    RUNTIME_OUTPUT_DIRECTORY "${WINE_DIR}/launcher"
    CXX_LINKER_LAUNCHER "${PYTHON27_LINKER_LAUNCHER}")
target_link_libraries(wine_launcher PRIVATE Python2::Module)

set(WINE_SKIP_REASON "")
if(NOT EXISTS "${NORVANE_WIN32_RUNTIME}/python27.dll")
    set(WINE_SKIP_REASON "no python27.dll in NORVANE_WIN32_RUNTIME (${NORVANE_WIN32_RUNTIME})")
elseif(NOT WINE_EXECUTABLE OR NOT WINESERVER_EXECUTABLE)
    set(WINE_SKIP_REASON "wine is not installed (.ci/packages installs it: the i386 architecture, wine and wine32:i386)")
endif()

if(WINE_SKIP_REASON)
    message(STATUS "Windows suites: skipped, ${WINE_SKIP_REASON}")
else()
    execute_process(COMMAND "${Python2_EXECUTABLE}" -c
        "from distutils import sysconfig; print(sysconfig.get_python_lib(standard_lib=True))"
        OUTPUT_VARIABLE _library OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(_setup "${CMAKE_CURRENT_LIST_DIR}/setup.py")
    add_custom_command(OUTPUT "${WINE_DIR}/runtime.stamp"
        COMMAND "${Python2_EXECUTABLE}" "${_setup}" runtime "${NORVANE_WIN32_RUNTIME}"
                "${_library}" "$<TARGET_FILE:wine_launcher>" "${WINE_PYTHON_HOME}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${WINE_DIR}/runtime.stamp"
        DEPENDS wine_launcher "${_setup}" "${NORVANE_WIN32_RUNTIME}/python27.dll"
        COMMENT "Laying out python27.dll ${NORVANE_WIN32_RUNTIME} for the Windows suites"
        VERBATIM)
    foreach(_prefix "${WINE_PREFIX}" "${WINE_WINDOW_PREFIX}")
        add_custom_command(OUTPUT "${_prefix}/system.reg"
            COMMAND "${Python2_EXECUTABLE}" "${_setup}" prefix "${WINE_EXECUTABLE}"
                    "${WINESERVER_EXECUTABLE}" "${_prefix}"
            COMMENT "Making the 32-bit wine prefix ${_prefix}"
            VERBATIM)
    endforeach()
    add_custom_target(wine_runtime ALL DEPENDS "${WINE_DIR}/runtime.stamp"
        "${WINE_PREFIX}/system.reg" "${WINE_WINDOW_PREFIX}/system.reg")
    message(STATUS "Windows suites: python27.dll of ${NORVANE_WIN32_RUNTIME} under ${WINE_EXECUTABLE}")
endif()

wine_path(WINE_PYTHON "${WINE_PYTHON_HOME}/python.exe")
wine_path(_home "${WINE_PYTHON_HOME}")
# What every suite under wine is run with, beside its own settings.
set(WINE_ENVIRONMENT "WINEPREFIX=${WINE_PREFIX}" "WINEDEBUG=-all" "PYTHONHOME=${_home}")

# wine_command(<variable> <script> [<reason to skip>]): the command that runs <script> in the
# Windows interpreter, or that says why it cannot and ends with status 77.
function(wine_command variable script)
    wine_path(script "${script}")
    set(reason "${WINE_SKIP_REASON}")
    if(NOT reason AND ARGN)
        set(reason "${ARGN}")
    endif()
    if(reason)
        string(REPLACE ";" "," reason "${reason}")
        set(${variable} "${Python2_EXECUTABLE}" -E -S -c
            "import sys$<SEMICOLON> sys.stdout.write(sys.argv[1] + ': skipped\\n')$<SEMICOLON> sys.exit(77)"
            "${reason}" PARENT_SCOPE)
    else()
        set(${variable} "${WINE_EXECUTABLE}" "${WINE_PYTHON_HOME}/python.exe" -B "${script}"
            PARENT_SCOPE)
    endif()
endfunction()
