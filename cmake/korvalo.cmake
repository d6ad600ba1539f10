# What the program's build and the fuzz build (fuzz/) share: the core library's
# sources and the warnings of the project's own code. The including project
# finds Qt6 first (Core Gui Widgets Sql Network PrintSupport).

option(KORVALO_WERROR "Treat compiler warnings as errors (CI turns this on)" OFF)

# Every subsystem folder belongs to the core library; only main() stays outside.
# Features beside the browsing lists (find, compare, export) each have a folder too.
set(KORVALO_SUBSYSTEMS shell catalogue common update info find compare export)
get_filename_component(KORVALO_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# The catalogue server's client library, spoken to directly (waits off the
# user-interface thread, TLS checked, character set and database in the handshake).
include(${CMAKE_CURRENT_LIST_DIR}/mariadb.cmake)

# korvalo_warnings(<target>): the warnings every target of the project builds with.
function(korvalo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${KORVALO_WERROR}>:-Werror>)
endfunction()

# korvalo_add_core(<target> <data folder> <system configuration folder>):
# the core library, with the folders compiled into it.
function(korvalo_add_core target datadir sysconfdir)
    set(_sources)
    foreach(_dir ${KORVALO_SUBSYSTEMS})
        file(GLOB _src CONFIGURE_DEPENDS ${KORVALO_ROOT}/${_dir}/*.cpp ${KORVALO_ROOT}/${_dir}/*.h)
        list(APPEND _sources ${_src})
    endforeach()
    list(REMOVE_ITEM _sources ${KORVALO_ROOT}/shell/main.cpp)

    add_library(${target} STATIC ${_sources} ${KORVALO_ROOT}/resources/korvalo.qrc)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(${target} PUBLIC ${KORVALO_ROOT})
    target_compile_definitions(${target} PRIVATE KORVALO_DATADIR="${datadir}"
                                                 KORVALO_SYSCONFDIR="${sysconfdir}")
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql
                                           Qt6::Network Qt6::PrintSupport PkgConfig::MARIADB)
    korvalo_warnings(${target})
endfunction()
