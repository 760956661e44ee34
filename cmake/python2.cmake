# Locates the Python 2.7 interpreter the modules are built for.
#
# Order: -DPython2_EXECUTABLE=..., then the PYTHON2 environment setting, then pyenv's
# versions folder. The `python2.7` on PATH may be a pyenv shim that fails unless a version
# is selected, so PATH is never trusted on its own.
#
# A build folder keeps the interpreter of its first configuration (in its cache, with the
# headers and library found for it): a PYTHON2 given to a later configuration is not used, and
# the configuration says so, and how to change it.
if(DEFINED ENV{PYTHON2} AND NOT "$ENV{PYTHON2}" STREQUAL "" AND Python2_EXECUTABLE
   AND NOT "$ENV{PYTHON2}" STREQUAL "${Python2_EXECUTABLE}")
    if(NORVANE_PYTHON2_CONFIGURED)
        message(WARNING "PYTHON2=$ENV{PYTHON2} is not used: this build folder keeps the "
            "interpreter it was configured with, ${Python2_EXECUTABLE}. To build with another, "
            "configure a new build folder, or delete ${CMAKE_BINARY_DIR}/CMakeCache.txt first.")
    else()
        message(STATUS "PYTHON2=$ENV{PYTHON2} is not used: -DPython2_EXECUTABLE wins")
    endif()
endif()
if(NOT Python2_EXECUTABLE AND DEFINED ENV{PYTHON2} AND NOT "$ENV{PYTHON2}" STREQUAL "")
    set(Python2_EXECUTABLE "$ENV{PYTHON2}")
endif()
if(NOT Python2_EXECUTABLE)
    set(_pyenv_roots)
    if(DEFINED ENV{PYENV_ROOT})
        list(APPEND _pyenv_roots "$ENV{PYENV_ROOT}")
    endif()
    if(DEFINED ENV{HOME})
        list(APPEND _pyenv_roots "$ENV{HOME}/.pyenv")
    endif()
    foreach(_root IN LISTS _pyenv_roots)
        file(GLOB _candidates "${_root}/versions/2.7*/bin/python2.7")
        if(_candidates)
            list(SORT _candidates COMPARE NATURAL ORDER DESCENDING)
            list(GET _candidates 0 Python2_EXECUTABLE)
            break()
        endif()
    endforeach()
endif()
if(NOT Python2_EXECUTABLE)
    message(FATAL_ERROR
        "No Python 2.7 interpreter found. Point at one with "
        "'cmake -DPython2_EXECUTABLE=/path/to/python2.7 ...' or the PYTHON2 environment "
        "setting (with pyenv: PYTHON2=\"$(pyenv prefix 2.7.18)/bin/python2.7\").")
endif()
if(NOT EXISTS "${Python2_EXECUTABLE}" OR IS_DIRECTORY "${Python2_EXECUTABLE}")
    message(FATAL_ERROR
        "'${Python2_EXECUTABLE}' (the Python 2.7 interpreter: -DPython2_EXECUTABLE, PYTHON2 or "
        "this build folder's cache) names no file. Set -DPython2_EXECUTABLE= or PYTHON2 to a "
        "python2.7 (with pyenv: PYTHON2=\"$(pyenv prefix 2.7.18)/bin/python2.7\"), in a new build "
        "folder or after deleting ${CMAKE_BINARY_DIR}/CMakeCache.txt.")
endif()
execute_process(COMMAND "${Python2_EXECUTABLE}" -c "import sys; print('%d.%d' % sys.version_info[:2])"
    OUTPUT_VARIABLE _py2_version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _py2_rc)
if(NOT _py2_rc EQUAL 0 OR NOT _py2_version STREQUAL "2.7")
    if(_py2_rc EQUAL 0)
        set(_py2_said "reported '${_py2_version}'")
    else()
        set(_py2_said "running it gave: ${_py2_rc}")
    endif()
    message(FATAL_ERROR
        "'${Python2_EXECUTABLE}' is not a working Python 2.7 interpreter (${_py2_said}). Set "
        "-DPython2_EXECUTABLE= or PYTHON2 to a python2.7.")
endif()
set(Python2_EXECUTABLE "${Python2_EXECUTABLE}" CACHE FILEPATH "Python 2.7 interpreter" FORCE)
set(NORVANE_PYTHON2_CONFIGURED ON CACHE INTERNAL "the interpreter of this build folder is chosen")
if(CMAKE_CROSSCOMPILING AND WIN32)
    include("${CMAKE_CURRENT_LIST_DIR}/windows/python27.cmake")
else()
    find_package(Python2 2.7 EXACT REQUIRED COMPONENTS Interpreter Development)
endif()
message(STATUS "Python 2.7: ${Python2_EXECUTABLE}")
