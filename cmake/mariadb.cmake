# The catalogue server's client library as PkgConfig::MARIADB. Connector/C
# installs no pkg-config file on Windows: there the cross build passes its
# folder in CMAKE_PREFIX_PATH and the same target is made by hand.
if(TARGET PkgConfig::MARIADB)
    return()
endif()
if(WIN32)
    find_path(KORVALO_MARIADB_INCLUDE mysql.h PATH_SUFFIXES mariadb REQUIRED)
    find_library(KORVALO_MARIADB_LIBRARY NAMES libmariadb mariadb PATH_SUFFIXES mariadb REQUIRED)
    add_library(PkgConfig::MARIADB UNKNOWN IMPORTED)
    set_target_properties(PkgConfig::MARIADB PROPERTIES
        IMPORTED_LOCATION ${KORVALO_MARIADB_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${KORVALO_MARIADB_INCLUDE})
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)
endif()
