# The engine's install rules: what a game maker builds against, in two components.
#   korvex_dev    the korvex and korvex_formats libraries, the public headers, the CMake
#                 package (find_package(Korvex), targets Korvex::korvex, Korvex::formats)
#                 and korvex.pc for pkg-config
#   korvex_tools  kvapack, exported as Korvex::kvapack when installed
#   korvex_docs   the API reference (HTML) in share/doc/korvex/html, when this build has
#                 made it (the docs target, docs/api.cmake); nothing otherwise
# The libraries are static, so the package names their dependencies: the CMake package
# finds them again (cmake/KorvexDependencies.cmake) and korvex.pc requires them.
include(CMakePackageConfigHelpers)

set(KORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Korvex)

install(TARGETS korvex korvex_formats EXPORT KorvexTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT korvex_dev)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/engine/include/korvex
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT korvex_dev)
install(EXPORT KorvexTargets NAMESPACE Korvex:: DESTINATION ${KORVEX_CMAKE_DIR} COMPONENT korvex_dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KorvexConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/KorvexConfig.cmake
                              INSTALL_DESTINATION ${KORVEX_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KorvexConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KorvexConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/KorvexConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/KorvexDependencies.cmake
        DESTINATION ${KORVEX_CMAKE_DIR} COMPONENT korvex_dev)

# korvex.pc finds the prefix from its own place, so an install moved elsewhere (or made
# with cmake --install --prefix) still points at its headers and libraries.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(KORVEX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  string(REGEX REPLACE "[^/]+" ".." KORVEX_PC_UP "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  set(KORVEX_PC_PREFIX "\${pcfiledir}/${KORVEX_PC_UP}")
endif()
# On Windows every library is static in the cross-build's sysroot (use pkg-config
# --static there) and OpenGL, the Known Folders and the MIDI output are system DLLs.
if(WIN32)
  set(KORVEX_PC_REQUIRES "sdl2 libpng libjpeg freetype2 libmpg123 sndfile vorbisfile")
  set(KORVEX_PC_SYSTEM_LIBS "-pthread -lopengl32 -lshell32 -lole32 -lwinmm")
else()
  set(KORVEX_PC_REQUIRES "sdl2 gl egl x11 libpng libjpeg freetype2 fontconfig fluidsynth libmpg123 sndfile vorbisfile")
  set(KORVEX_PC_SYSTEM_LIBS "-pthread")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/korvex.pc.in ${CMAKE_CURRENT_BINARY_DIR}/korvex.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvex.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT korvex_dev)

if(TARGET kvapack)
  install(TARGETS kvapack EXPORT KorvexToolTargets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT korvex_tools)
  install(EXPORT KorvexToolTargets NAMESPACE Korvex:: DESTINATION ${KORVEX_CMAKE_DIR} COMPONENT korvex_tools)
endif()

# The reference goes where the docs target writes it; OPTIONAL: a build that has not
# made it installs everything else as before.
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/docs/html/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korvex/html
        COMPONENT korvex_docs OPTIONAL)
