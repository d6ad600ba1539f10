# SQLite 3 (the catalogue on disk) as SQLite::SQLite3. Debian's libsqlite3-dev on
# Linux; the Windows cross build passes the folder of its own build of Debian's
# sqlite3 source in CMAKE_PREFIX_PATH.
if(TARGET SQLite::SQLite3)
    return()
endif()
if(WIN32)
    find_path(KORVALO_SQLITE_INCLUDE sqlite3.h REQUIRED)
    find_library(KORVALO_SQLITE_LIBRARY NAMES sqlite3 libsqlite3 REQUIRED)
    add_library(SQLite::SQLite3 UNKNOWN IMPORTED)
    set_target_properties(SQLite::SQLite3 PROPERTIES
        IMPORTED_LOCATION ${KORVALO_SQLITE_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${KORVALO_SQLITE_INCLUDE})
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(KORVALO_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
    add_library(SQLite::SQLite3 INTERFACE IMPORTED)
    target_link_libraries(SQLite::SQLite3 INTERFACE PkgConfig::KORVALO_SQLITE)
endif()
