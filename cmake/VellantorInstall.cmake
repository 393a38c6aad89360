# The game's install rules and its Debian package. Everything the player needs is in the
# install component "vellantor": the executable in games/, the data in
# share/games/vellantor/Data/ (the game finds it from the executable's own folder, so an
# unpacked package works anywhere), the desktop entry, the AppStream metainfo, the icons
# in the hicolor theme, the man page, and the player's README, changelog and copyright in
# share/doc/vellantor. CPack packages that component alone.
include(GNUInstallDirs)

set(VELLANTOR_APP_ID io.github.vellantor.Vellantor)
set(VELLANTOR_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS vellantor RUNTIME DESTINATION games COMPONENT vellantor)
# A stripped install (as the package is) also drops the compilers' .comment and .note
# sections, which only name the compilers, as Debian's own strip step does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/vellantor\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT vellantor)
# The data without the best score and the replays a portable run may have left in the
# source tree.
install(DIRECTORY Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/vellantor/Data COMPONENT vellantor
        PATTERN score.txt EXCLUDE PATTERN score.txt.* EXCLUDE PATTERN replays EXCLUDE)
install(FILES ${VELLANTOR_PACKAGING}/${VELLANTOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT vellantor)
install(FILES ${VELLANTOR_PACKAGING}/${VELLANTOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT vellantor)
install(DIRECTORY ${VELLANTOR_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        COMPONENT vellantor)

# The files Debian wants beside a program, made when the game is built: the manual page
# and the changelog compressed with gzip -9n, and the copyright file in the
# machine-readable format, made from LICENSE.
set(VELLANTOR_DOC_BUILD ${CMAKE_CURRENT_BINARY_DIR}/vellantor-doc)
set(VELLANTOR_DOC_FILES ${VELLANTOR_DOC_BUILD}/vellantor.6.gz ${VELLANTOR_DOC_BUILD}/changelog.gz
                        ${VELLANTOR_DOC_BUILD}/copyright)
foreach(source vellantor.6 changelog)
  add_custom_command(OUTPUT ${VELLANTOR_DOC_BUILD}/${source}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${VELLANTOR_DOC_BUILD}
                     COMMAND ${CMAKE_COMMAND} -DIN=${VELLANTOR_PACKAGING}/${source} -DOUT=${VELLANTOR_DOC_BUILD}/${source}.gz
                             -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/GzipFile.cmake
                     DEPENDS ${VELLANTOR_PACKAGING}/${source} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/GzipFile.cmake
                     VERBATIM)
endforeach()
add_custom_command(OUTPUT ${VELLANTOR_DOC_BUILD}/copyright
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${VELLANTOR_DOC_BUILD}
                   COMMAND ${CMAKE_COMMAND} -DLICENSE=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE -DNAME=Vellantor
                           -DSOURCE=https://github.com/vellantor/vellantor -DOUT=${VELLANTOR_DOC_BUILD}/copyright
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebianCopyright.cmake
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebianCopyright.cmake
                   VERBATIM)
add_custom_target(vellantor_doc_files DEPENDS ${VELLANTOR_DOC_FILES})
# Built with the game, so that installing or packaging right after building it finds them.
add_dependencies(vellantor vellantor_doc_files)
install(FILES ${VELLANTOR_DOC_BUILD}/vellantor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT vellantor)
install(FILES ${VELLANTOR_DOC_BUILD}/changelog.gz ${VELLANTOR_DOC_BUILD}/copyright ${VELLANTOR_PACKAGING}/README
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellantor COMPONENT vellantor)

# The Debian package: `cpack -G DEB` in an optimised build folder.
set(CPACK_PACKAGE_NAME vellantor)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Vellantor")
set(CPACK_PACKAGE_CONTACT "Vellantor developers <vellantor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling shoot-'em-up in the air war of the 1940s")
# The long description, its lines under 80 columns as Debian's tools show them; CPack
# marks the empty line between its paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "Fly a fighter through five stages of enemy aircraft, cars, mounted guns and
ship turrets, and beat four bosses on the way to the ending and its credits
roll. The best score is kept between runs.

Play with the keyboard or a game pad, in a window or full screen, with the
texts in Japanese or English.")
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
