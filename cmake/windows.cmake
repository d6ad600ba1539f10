# The resources of a Windows program: the program's icon (made from the PNGs in
# resources/windows/ with icoutils' icotool), its version information from the
# project's version, and its manifest (Windows 10 and 11, per-monitor DPI
# awareness as Qt 6 expects, run with the user's own rights). Compiled by
# MinGW's windres; on other systems the function does nothing.
#   korvalo_windows_resources(<target> <file description>)

set(_korvalo_windows_dir ${CMAKE_CURRENT_LIST_DIR}/windows)

function(korvalo_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    if(NOT CMAKE_RC_COMPILER)
        message(FATAL_ERROR "korvalo_windows_resources needs the RC language enabled")
    endif()
    find_program(KORVALO_ICOTOOL icotool REQUIRED)
    set(_art ${KORVALO_ROOT}/resources/windows)
    set(_ico ${CMAKE_BINARY_DIR}/korvalo.ico)
    if(NOT TARGET korvalo_icon)
        # Small sizes as bitmaps, the large one as PNG, as Windows Vista and later read it.
        set(_png)
        foreach(_s 16 24 32 48 64)
            list(APPEND _png ${_art}/korvalo-${_s}.png)
        endforeach()
        add_custom_command(
            OUTPUT ${_ico}
            COMMAND ${KORVALO_ICOTOOL} -c -o ${_ico} ${_png} --raw=${_art}/korvalo-256.png
            DEPENDS ${_png} ${_art}/korvalo-256.png
            COMMENT "Making the program icon"
            VERBATIM)
        add_custom_target(korvalo_icon DEPENDS ${_ico})
    endif()

    get_target_property(_name ${target} OUTPUT_NAME)
    if(NOT _name)
        set(_name ${target})
    endif()
    set(KORVALO_RC_NAME ${_name})
    set(KORVALO_RC_DESCRIPTION "${description}")
    set(KORVALO_RC_ICON ${_ico})
    # Four numbers, as Windows shows them: 1.12 is 1.12.0.0.
    set(_v ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
           ${PROJECT_VERSION_TWEAK})
    set(_four)
    foreach(_n ${_v})
        if(_n STREQUAL "")
            set(_n 0)
        endif()
        list(APPEND _four ${_n})
    endforeach()
    list(LENGTH _four _len)
    while(_len LESS 4)
        list(APPEND _four 0)
        list(LENGTH _four _len)
    endwhile()
    string(REPLACE ";" "," KORVALO_RC_VERSION_COMMAS "${_four}")
    string(REPLACE ";" "." KORVALO_RC_VERSION "${_four}")
    set(KORVALO_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${_korvalo_windows_dir}/program.manifest.in ${KORVALO_RC_MANIFEST} @ONLY)
    set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    configure_file(${_korvalo_windows_dir}/program.rc.in ${_rc} @ONLY)
    set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS "${_ico};${KORVALO_RC_MANIFEST}")
    target_sources(${target} PRIVATE ${_rc})
    add_dependencies(${target} korvalo_icon)
endfunction()
