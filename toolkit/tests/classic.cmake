# Included by tests/CMakeLists.txt in the 32-bit Windows build, after wine/wine.cmake: the
# real-window suites (test_ventana_real_*.py) in the classic wxPython 2.8 of NORVANE_WIN32_WX,
# which the host runs, in python27.dll under wine and a virtual display, against the .pyd
# module and against the plain-Python reference (label `wine`). They run one at a time in the
# prefix kept for windows (wine.cmake) and hold the virtual display's lock, as those over our
# binding do; each says why and reports itself skipped where something is missing.
find_program(XVFB_RUN xvfb-run)
set(_classic_skip "")
if(NOT EXISTS "${NORVANE_WIN32_WX}/wx/_core_.pyd")
    set(_classic_skip "no classic wxPython 2.8 in NORVANE_WIN32_WX (${NORVANE_WIN32_WX})")
elseif(NOT XVFB_RUN)
    set(_classic_skip "xvfb-run is not installed (apt-get install xvfb xauth)")
endif()
if(_classic_skip AND NOT WINE_SKIP_REASON)
    message(STATUS "Real-window suites under wine: skipped, ${_classic_skip}")
endif()

set(_tests "${CMAKE_CURRENT_LIST_DIR}")
wine_path(_host "${CMAKE_SOURCE_DIR}/host")
wine_path(_modules "${NATIVE_PYTHON_DIR}")
wine_path(_wx "${NORVANE_WIN32_WX}")
wine_path(_support "${_tests}")
wine_path(_home "${WINE_PYTHON_HOME}")
file(GLOB _suites CONFIGURE_DEPENDS "${_tests}/test_ventana_real_*.py")
foreach(_script IN LISTS _suites)
    get_filename_component(_suite "${_script}" NAME_WE)
    foreach(_reference 0 1)
        set(_name ${_suite})
        if(_reference)
            set(_name ${_name}_reference)
        endif()
        set(_work "${CMAKE_BINARY_DIR}/tests/work/${_name}")
        file(MAKE_DIRECTORY "${_work}")
        wine_path(_work_setting "${_work}")
        wine_command(_command "${_script}" "${_classic_skip}")
        if(NOT _classic_skip AND NOT WINE_SKIP_REASON)
            set(_command "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" ${_command})
        endif()
        add_test(NAME ${_name} COMMAND ${_command} WORKING_DIRECTORY "${_work}")
        # The toolkit's DLLs are found on the Windows PATH, which WINEPATH heads.
        set_tests_properties(${_name} PROPERTIES
            ENVIRONMENT "PYTHONPATH=${_host}\\;${_modules}\\;${_wx}\\;${_support};WINEPATH=${_wx};WINEPREFIX=${WINE_WINDOW_PREFIX};WINEDEBUG=-all;PYTHONHOME=${_home};PYTHONDONTWRITEBYTECODE=1;NORVANE_TEST_WORK=${_work_setting};NORVANE_DIALOG_REFERENCE=${_reference}"
            LABELS wine
            SKIP_RETURN_CODE 77
            RESOURCE_LOCK virtual_display
            TIMEOUT 300)
    endforeach()
endforeach()

# `preview`: the screenshots of the dialog as the classic toolkit draws them,
# docs/dialogo/<mode>-wx28.png, by toolkit/preview.py under wine (beside the Linux build's, which
# are our binding's). It uses the windows' prefix: not while the suites run.
if(NOT _classic_skip AND NOT WINE_SKIP_REASON)
    wine_path(_docs "${CMAKE_SOURCE_DIR}/docs/dialogo")
    wine_path(_preview "${CMAKE_SOURCE_DIR}/toolkit/preview.py")
    add_custom_target(preview
        COMMAND "${CMAKE_COMMAND}" -E env
                "PYTHONPATH=${_host}$<SEMICOLON>${_modules}$<SEMICOLON>${_wx}$<SEMICOLON>${_support}"
                "WINEPATH=${_wx}" "WINEPREFIX=${WINE_WINDOW_PREFIX}" "WINEDEBUG=-all"
                "PYTHONHOME=${_home}"
                "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24"
                "${WINE_EXECUTABLE}" "${WINE_PYTHON_HOME}/python.exe" -B "${_preview}"
                --docs "${_docs}"
        COMMENT "Screenshots of the naming dialog in the classic toolkit into docs/dialogo"
        USES_TERMINAL
        VERBATIM)
    add_dependencies(preview wine_runtime rotuladorMedidas)
endif()
