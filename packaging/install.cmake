# Where `cmake --install` puts the game on a Linux system, and the .deb that CPack makes of it:
# the program in games/, the generated assets in share/bubblywheels/ (where the program looks
# for them beside ../share), the menu entry, the icons drawn by the asset generator, the
# AppStream metainfo, the manual page and Debian's copyright and changelog (debian/ holds the
# two, for the distribution's own build too).
include(GNUInstallDirs)
set(BW_APP_ID org.bubblywheels.BubblyWheels)
set(BW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(BW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# Debian keeps games in /usr/games (and /usr/local/games), both on its users' PATH; a
# distribution that keeps them in bin/ says so here.
set(BW_INSTALL_GAMESDIR games CACHE STRING "Where the program goes, under the install prefix")

install(TARGETS bubblywheels RUNTIME DESTINATION ${BW_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/bubblywheels
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${BW_PACKAGING}/${BW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/assets/iPhone/icons/app-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BW_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/assets/iPhone/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BW_APP_ID}.svg)

# The version goes into the metainfo and the manual page; Debian wants the manual page and the
# changelog compressed, without time stamps so that builds are reproducible.
configure_file(${BW_PACKAGING}/${BW_APP_ID}.metainfo.xml ${BW_PACKAGING_OUT}/${BW_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${BW_PACKAGING}/bubblywheels.6 ${BW_PACKAGING_OUT}/bubblywheels.6 @ONLY)
# The changelog's newest entry names the version this tree builds.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog BW_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT BW_CHANGELOG_TOP MATCHES "^bubblywheels \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog's newest entry is not version ${PROJECT_VERSION}")
endif()
file(MAKE_DIRECTORY ${BW_PACKAGING_OUT})
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog ${BW_PACKAGING_OUT}/changelog COPYONLY)
find_program(BW_GZIP gzip REQUIRED)
foreach(page bubblywheels.6 changelog)
  add_custom_command(OUTPUT ${BW_PACKAGING_OUT}/${page}.gz
                     COMMAND ${BW_GZIP} -9nkf ${BW_PACKAGING_OUT}/${page}
                     DEPENDS ${BW_PACKAGING_OUT}/${page}
                     VERBATIM)
  list(APPEND BW_PACKAGING_GZ ${BW_PACKAGING_OUT}/${page}.gz)
endforeach()
add_custom_target(packaging-files ALL DEPENDS ${BW_PACKAGING_GZ})

install(FILES ${BW_PACKAGING_OUT}/${BW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BW_PACKAGING_OUT}/bubblywheels.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bubblywheels)
install(FILES ${BW_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bubblywheels)

# cpack -G DEB in a release build folder makes bubblywheels_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bubblywheels)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Bubbly Wheels developers <developers@bubblywheels.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The fonts the labels are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, fonts-comic-neue")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car wash and dress-up game for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A child picks one of four cartoon cars and takes it to a spa, where
twelve drag-and-drop tools clean and mend it, or to the dress-up, where
hats, glasses, wheels and stickers go onto the car and its picture is
saved. It plays with a mouse or a touchscreen and needs no reading.")
include(CPack)
