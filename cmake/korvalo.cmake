# What the program's build and the fuzz build (fuzz/) share: the program's
# libraries, their link lines, and the warnings of the project's own code. The
# including project finds Qt6 first (Core Gui Widgets Network PrintSupport).

option(KORVALO_WERROR "Treat compiler warnings as errors (CI turns this on)" OFF)

get_filename_component(KORVALO_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# The catalogue server's client library, spoken to directly (waits off the
# user-interface thread, TLS checked, character set and database in the handshake).
include(${CMAKE_CURRENT_LIST_DIR}/mariadb.cmake)
# The catalogue on disk and its full-text index.
include(${CMAKE_CURRENT_LIST_DIR}/sqlite.cmake)

# The layers, lowest first: each is one folder tree and one static library,
# linking only the ones below it, so a call upwards fails to link.
#   base       number and text utilities, platform, the event loop of a wait,
#              error reports, HTTP, files; no widgets
#   catalogue  the catalogue service and its forms (server, snapshot,
#              switching), deployment settings, statements, the wire client,
#              the snapshot, pictures, machine loading; no widgets
#   logic      what the windows show, without widgets: find criteria, results
#              and matching, comparison table, export layout and saving, the
#              transfer record, start flags, the program's documents, update
#              page, RTF, the snapshot tasks' progress texts
#   windows    every window (the main one in windows/main/), the message
#              window and boxes, the general error display, the wait's cursor
#              and status text
#   app        start-up and the assembly of the windows; it only wires
set(KORVALO_LAYERS base catalogue logic windows app)

# korvalo_warnings(<target>): the warnings every target of the project builds with.
function(korvalo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${KORVALO_WERROR}>:-Werror>)
endfunction()

# What differs between the systems lives in <layer>/platform/, one file pair per
# concern with a form for each system: <concern>_linux.cpp and
# <concern>_windows.cpp. The build takes the form of the system it builds for.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(KORVALO_OTHER_PLATFORM linux)
else()
    set(KORVALO_OTHER_PLATFORM windows)
endif()

# The sources of one layer (its folder tree), in <out>.
function(_korvalo_layer_sources layer out)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${KORVALO_ROOT}/${layer}/*.cpp
                                                 ${KORVALO_ROOT}/${layer}/*.h)
    list(REMOVE_ITEM _sources ${KORVALO_ROOT}/app/main.cpp)
    list(FILTER _sources EXCLUDE REGEX "/platform/[^/]+_${KORVALO_OTHER_PLATFORM}\\.cpp$")
    set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# korvalo_add_core(<prefix> <data folder> <system configuration folder>):
# the libraries <prefix>_base ... <prefix>_app, and <prefix>_core, which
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
    # Gui for images, the clipboard and the cursor; nothing below the windows
    # links Widgets (korvalo_check_layers proves it).
    target_link_libraries(${prefix}_base PUBLIC Qt6::Core Qt6::Gui Qt6::Network)
    target_link_libraries(${prefix}_catalogue PUBLIC ${prefix}_base PRIVATE PkgConfig::MARIADB
                                                                        SQLite::SQLite3)
    target_link_libraries(${prefix}_logic PUBLIC ${prefix}_catalogue)
    target_sources(${prefix}_windows PRIVATE ${KORVALO_ROOT}/resources/korvalo.qrc)
    target_link_libraries(${prefix}_windows PUBLIC ${prefix}_logic Qt6::Widgets
                                                   Qt6::PrintSupport)
    target_link_libraries(${prefix}_app PUBLIC ${prefix}_windows)
    # The version record, from the project's version and release date.
    target_compile_definitions(${prefix}_app PRIVATE KORVALO_VERSION="${PROJECT_VERSION}"
                                                     KORVALO_RELEASE_DATE="${KORVALO_RELEASE_DATE}")
    add_library(${prefix}_core INTERFACE)
    target_link_libraries(${prefix}_core INTERFACE ${prefix}_app)
endfunction()

# The layers that show nothing: neither they nor anything they link may bring
# in Qt Widgets or Print Support.
set(KORVALO_LAYERS_WITHOUT_WIDGETS base catalogue)

# Every library <target> links, directly or through the libraries it links, in <out>.
function(_korvalo_linked target out)
    set(_seen)
    set(_todo ${target})
    while(_todo)
        list(POP_FRONT _todo _t)
        if(NOT TARGET ${_t} OR _t IN_LIST _seen)
            continue()
        endif()
        list(APPEND _seen ${_t})
        get_target_property(_type ${_t} TYPE)
        set(_libs)
        if(NOT _type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(_direct ${_t} LINK_LIBRARIES)
            if(_direct)
                list(APPEND _libs ${_direct})
            endif()
        endif()
        get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
        if(_iface)
            list(APPEND _libs ${_iface})
        endif()
        foreach(_l ${_libs})
            # $<LINK_ONLY:x> and other wrappers of a plain target name.
            string(REGEX REPLACE "^\\$<[A-Z_]+:([^>]+)>$" "\\1" _l "${_l}")
            list(APPEND _todo ${_l})
        endforeach()
    endwhile()
    set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# korvalo_check_layers(<prefix>): build-time proof of the layers. Each library
# is linked alone into a shared object that must resolve every symbol from its
# own link line, so a call into a higher layer fails the build; base and
# catalogue are refused at configure time if their link lines reach Qt Widgets;
# and no file may include a header of a layer above its own.
function(korvalo_check_layers prefix)
    foreach(_l ${KORVALO_LAYERS_WITHOUT_WIDGETS})
        _korvalo_linked(${prefix}_${_l} _linked)
        foreach(_bad Qt6::Widgets Qt6::PrintSupport)
            if(_bad IN_LIST _linked)
                message(FATAL_ERROR "${prefix}_${_l} links ${_bad}: the ${_l}/ layer shows no window")
            endif()
        endforeach()
    endforeach()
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
    string(REPLACE ";" "," _folders "${KORVALO_LAYERS}")
    add_custom_command(
        OUTPUT ${_stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${KORVALO_ROOT} -DFOLDERS=${_folders}
                -DSTAMP=${_stamp} -P ${KORVALO_ROOT}/cmake/includecheck.cmake
        VERBATIM
        DEPENDS ${_all} ${KORVALO_ROOT}/cmake/includecheck.cmake
        COMMENT "Checking that no layer includes one above it")
    add_custom_target(${prefix}_layers ALL DEPENDS ${_stamp})
    if(_checks)
        add_dependencies(${prefix}_layers ${_checks})
    endif()
endfunction()
