# Where `cmake --install` puts the game on a Linux system, and the .deb that CPack makes of it:
# the program in bin/, the generated assets in share/bubblywheels/ (where the program looks for
# them beside ../share), the menu entry, the icons drawn by the asset generator, the AppStream
# metainfo, the manual page and Debian's copyright and changelog.
include(GNUInstallDirs)
set(BW_APP_ID org.bubblywheels.BubblyWheels)
set(BW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(BW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS bubblywheels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian keeps games in games/ beside bin/: a link there finds the one program.
file(MAKE_DIRECTORY ${BW_PACKAGING_OUT})
file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/bubblywheels ${BW_PACKAGING_OUT}/bubblywheels SYMBOLIC)
install(FILES ${BW_PACKAGING_OUT}/bubblywheels DESTINATION games)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/bubblywheels
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${BW_PACKAGING}/${BW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/assets/iPhone/icons/app-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BW_APP_ID}.png)
endforeach()

# The version goes into the metainfo, the manual page and the changelog; Debian wants the last
# two compressed, without time stamps so that builds are reproducible.
configure_file(${BW_PACKAGING}/${BW_APP_ID}.metainfo.xml ${BW_PACKAGING_OUT}/${BW_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${BW_PACKAGING}/bubblywheels.6 ${BW_PACKAGING_OUT}/bubblywheels.6 @ONLY)
configure_file(${BW_PACKAGING}/changelog ${BW_PACKAGING_OUT}/changelog @ONLY)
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
install(FILES ${BW_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bubblywheels)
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
