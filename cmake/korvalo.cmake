# What the program's build and the fuzz build (fuzz/) share: the program's
# libraries, their link lines, and the warnings of the project's own code. The
# including project finds Qt6 first (Core Gui Widgets Network PrintSupport).

option(KORVALO_WERROR "Treat compiler warnings as errors (CI turns this on)" OFF)

get_filename_component(KORVALO_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# The catalogue server's client library, spoken to directly (waits off the
# user-interface thread, TLS checked, character set and database in the handshake).
include(${CMAKE_CURRENT_LIST_DIR}/mariadb.cmake)

# The layers, lowest first. Each library lists whole folders and single units
# (folder/name: its .h and .cpp); a unit named in any list belongs there and
# not to its folder's library. A library links only the ones below it, so a
# call upwards fails to link.
#   base       number and text utilities, platform, waits, messages, settings
#   catalogue  client, connection, statements, picture lookup, machine loading;
#              no widgets
#   logic      what the windows show, without widgets: find criteria and
#              results, comparison table, export layout and saving, the
#              transfer record, documents, update page, RTF
#   windows    every window but the main one
#   shell      main window, start-up, the assembly of the windows
set(KORVALO_LAYERS base catalogue logic windows shell)
set(KORVALO_UNITS_base common catalogue/settings)
set(KORVALO_UNITS_catalogue catalogue)
set(KORVALO_UNITS_logic
    find/kryteria find/ostatnie find/wyniki
    compare/tabelaporownania compare/modelporownania compare/drukporownania compare/opisy
    export
    shell/transferrecord shell/startflags
    info/documents info/rtf
    update/updatepage)
set(KORVALO_UNITS_windows
    catalogue/OpcjeU catalogue/Haslou
    find compare export/dialogi info update)
set(KORVALO_UNITS_shell shell)

# Which folder may include which: a folder includes only itself and folders
# before it here (checked at build time, so the include graph has no cycle).
set(KORVALO_FOLDERS common catalogue export find compare info update shell)

# korvalo_warnings(<target>): the warnings every target of the project builds with.
function(korvalo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${KORVALO_WERROR}>:-Werror>)
endfunction()

# The sources of one layer, in <out>.
function(_korvalo_layer_sources layer out)
    set(_named)
    foreach(_l ${KORVALO_LAYERS})
        foreach(_u ${KORVALO_UNITS_${_l}})
            if(_u MATCHES "/")
                list(APPEND _named ${KORVALO_ROOT}/${_u}.h ${KORVALO_ROOT}/${_u}.cpp)
            endif()
        endforeach()
    endforeach()
    set(_sources)
    foreach(_u ${KORVALO_UNITS_${layer}})
        if(_u MATCHES "/")
            foreach(_f ${KORVALO_ROOT}/${_u}.h ${KORVALO_ROOT}/${_u}.cpp)
                if(EXISTS ${_f})
                    list(APPEND _sources ${_f})
                endif()
            endforeach()
        else()
            file(GLOB _src CONFIGURE_DEPENDS ${KORVALO_ROOT}/${_u}/*.cpp ${KORVALO_ROOT}/${_u}/*.h)
            foreach(_f ${_src})
                if(NOT _f IN_LIST _named)
                    list(APPEND _sources ${_f})
                endif()
            endforeach()
        endif()
    endforeach()
    list(REMOVE_ITEM _sources ${KORVALO_ROOT}/shell/main.cpp)
    set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# korvalo_add_core(<prefix> <data folder> <system configuration folder>):
# the libraries <prefix>_base ... <prefix>_shell, and <prefix>_core, which
# is all of them (for the program, the tests and the tools).
function(korvalo_add_core prefix datadir sysconfdir)
    foreach(_l ${KORVALO_LAYERS})
        _korvalo_layer_sources(${_l} _src)
        add_library(${prefix}_${_l} STATIC ${_src})
        set_target_properties(${prefix}_${_l} PROPERTIES AUTOMOC ON AUTORCC ON)
        target_include_directories(${prefix}_${_l} PUBLIC ${KORVALO_ROOT})
        korvalo_warnings(${prefix}_${_l})
    endforeach()
    target_compile_definitions(${prefix}_base PRIVATE KORVALO_DATADIR="${datadir}"
                                                      KORVALO_SYSCONFDIR="${sysconfdir}")
    # The message window, the message boxes and the wait's status text are
    # widgets, but none of base's headers shows one to the layers above.
    target_link_libraries(${prefix}_base PUBLIC Qt6::Core Qt6::Gui Qt6::Network
                                         PRIVATE Qt6::Widgets)
    target_link_libraries(${prefix}_catalogue PUBLIC ${prefix}_base PRIVATE PkgConfig::MARIADB)
    target_link_libraries(${prefix}_logic PUBLIC ${prefix}_catalogue)
    target_sources(${prefix}_windows PRIVATE ${KORVALO_ROOT}/resources/korvalo.qrc)
    target_link_libraries(${prefix}_windows PUBLIC ${prefix}_logic Qt6::Widgets
                                                   Qt6::PrintSupport)
    target_link_libraries(${prefix}_shell PUBLIC ${prefix}_windows)
    add_library(${prefix}_core INTERFACE)
    target_link_libraries(${prefix}_core INTERFACE ${prefix}_shell)
endfunction()

# korvalo_check_layers(<prefix>): build-time proof of the layers. Each library
# is linked alone into a shared object that must resolve every symbol from its
# own link line, so a call into a higher layer fails the build; and no folder
# may include one after it in KORVALO_FOLDERS.
function(korvalo_check_layers prefix)
    set(_all)
    set(_checks)
    foreach(_l ${KORVALO_LAYERS})
        _korvalo_layer_sources(${_l} _src)
        list(APPEND _all ${_src})
        if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
            add_library(${prefix}_${_l}_linkcheck SHARED EXCLUDE_FROM_ALL)
            target_link_libraries(${prefix}_${_l}_linkcheck PRIVATE
                                  "$<LINK_LIBRARY:WHOLE_ARCHIVE,${prefix}_${_l}>")
            target_link_options(${prefix}_${_l}_linkcheck PRIVATE -Wl,--no-undefined)
            list(APPEND _checks ${prefix}_${_l}_linkcheck)
        endif()
    endforeach()
    set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/korvalo_includes.stamp)
    string(REPLACE ";" "," _folders "${KORVALO_FOLDERS}")
    add_custom_command(
        OUTPUT ${_stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${KORVALO_ROOT} -DFOLDERS=${_folders}
                -DSTAMP=${_stamp} -P ${KORVALO_ROOT}/cmake/includecheck.cmake
        VERBATIM
        DEPENDS ${_all} ${KORVALO_ROOT}/cmake/includecheck.cmake
        COMMENT "Checking that no folder includes one above it")
    add_custom_target(${prefix}_layers ALL DEPENDS ${_stamp})
    if(_checks)
        add_dependencies(${prefix}_layers ${_checks})
    endif()
endfunction()
