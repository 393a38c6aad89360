# The game's install rules and its Debian package. Everything the player needs is in the
# install component "vellantor": the executable in games/, the data in
# share/games/vellantor/Data/ (the game finds it from the executable's own folder, so an
# unpacked package works anywhere), the desktop entry, the AppStream metainfo, the icons
# in the hicolor theme and the man page. CPack packages that component alone.
include(GNUInstallDirs)

set(VELLANTOR_APP_ID io.github.vellantor.Vellantor)
set(VELLANTOR_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS vellantor RUNTIME DESTINATION games COMPONENT vellantor)
# The data without the best score a portable run may have left in the source tree.
install(DIRECTORY Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/vellantor/Data COMPONENT vellantor
        PATTERN score.txt EXCLUDE PATTERN score.txt.* EXCLUDE)
install(FILES ${VELLANTOR_PACKAGING}/${VELLANTOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT vellantor)
install(FILES ${VELLANTOR_PACKAGING}/${VELLANTOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT vellantor)
install(DIRECTORY ${VELLANTOR_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        COMPONENT vellantor)
install(FILES ${VELLANTOR_PACKAGING}/vellantor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT vellantor)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellantor RENAME copyright
        COMPONENT vellantor)

# The Debian package: `cpack -G DEB` in an optimised build folder.
set(CPACK_PACKAGE_NAME vellantor)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Vellantor")
set(CPACK_PACKAGE_CONTACT "Vellantor developers <vellantor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling shoot-'em-up in the air war of the 1940s")
set(CPACK_PACKAGE_DESCRIPTION
    "Five stages of enemy aircraft, cars, mounted guns and ship turrets, four bosses, an ending with a credits roll, and a best score kept between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL vellantor)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME vellantor)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/vellantor/vellantor")
# The libraries it links, found by dpkg-shlibdeps; then what it opens at run time: the
# General MIDI SoundFont, the Japanese gothic font, EGL (SDL loads it for its headless
# drivers) and Mesa's OpenGL and EGL drivers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, fonts-ipafont-gothic, libgl1-mesa-dri, libegl1, libegl-mesa0")
# The start-up question's box is drawn with the X core fonts; zenity asks on Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity")
include(CPack)
