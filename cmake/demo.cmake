# Target `demo`: builds the catalogue module, loads the sample catalogue of host/muestras into a
# fresh database under the build folder with the catalogue tool, and lists it.
#
#   cmake -S . -B build && cmake --build build --target demo
set(DEMO_DIR "${CMAKE_BINARY_DIR}/demo")
set(DEMO_DATABASE "${DEMO_DIR}/catalogo.sqlite")
file(MAKE_DIRECTORY "${DEMO_DIR}")
if(WIN32)
    set(_demo_sep "$<SEMICOLON>")
else()
    set(_demo_sep ":")
endif()
set(_demo_run
    "${CMAKE_COMMAND}" -E env
    "PYTHONPATH=${CMAKE_SOURCE_DIR}/host${_demo_sep}${NATIVE_PYTHON_DIR}"
    "${Python2_EXECUTABLE}" -B "${CMAKE_SOURCE_DIR}/host/catalogo.py" --bd "${DEMO_DATABASE}")

add_custom_target(demo
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${DEMO_DATABASE}"
    COMMAND ${_demo_run} importar "${CMAKE_SOURCE_DIR}/host/muestras"
    COMMAND ${_demo_run} listar
    WORKING_DIRECTORY "${DEMO_DIR}"
    COMMENT "Loading the sample catalogue into ${DEMO_DATABASE}"
    USES_TERMINAL
    VERBATIM)
add_dependencies(demo catalogoEquipos)
