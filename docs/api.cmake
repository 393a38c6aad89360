# The API reference: Doxygen over the public headers in engine/include/ (installed by
# scripts/deps.sh --docs; scripts/build-docs.sh builds it). Every public item must
# carry a comment: an undocumented one is a warning, and a warning fails the target.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  set(DOXYGEN_PROJECT_NAME "Korvex")
  set(DOXYGEN_PROJECT_BRIEF "A small 2D game engine on SDL2 and OpenGL 3.3")
  set(DOXYGEN_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/docs)
  set(DOXYGEN_GENERATE_HTML YES)
  set(DOXYGEN_GENERATE_LATEX NO)
  set(DOXYGEN_HAVE_DOT NO)
  set(DOXYGEN_RECURSIVE YES)
  set(DOXYGEN_EXTRACT_ALL NO)
  set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
  set(DOXYGEN_WARN_IF_DOC_ERROR YES)
  set(DOXYGEN_WARN_AS_ERROR YES)
  set(DOXYGEN_QUIET YES)
  set(DOXYGEN_FULL_PATH_NAMES YES)
  set(DOXYGEN_STRIP_FROM_INC_PATH ${CMAKE_CURRENT_SOURCE_DIR}/engine/include)
  set(DOXYGEN_ENABLE_PREPROCESSING YES)
  set(DOXYGEN_MACRO_EXPANSION YES)
  set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
  set(DOXYGEN_PREDEFINED "__attribute__(x)=")
  set(DOXYGEN_SORT_MEMBER_DOCS NO)
  # The first sentence of a comment is its brief, shown beside the call in the lists.
  set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
  # The main page and the game maker's pages are part of the reference, so an installed
  # copy is whole; links between the pages work as in the source tree.
  set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${CMAKE_CURRENT_SOURCE_DIR}/docs/mainpage.md)
  set(DOXYGEN_STRIP_FROM_PATH ${CMAKE_CURRENT_SOURCE_DIR}/engine/include ${CMAKE_CURRENT_SOURCE_DIR}/docs)
  doxygen_add_docs(docs ${CMAKE_CURRENT_SOURCE_DIR}/engine/include ${CMAKE_CURRENT_SOURCE_DIR}/docs/mainpage.md
                   ${CMAKE_CURRENT_SOURCE_DIR}/docs/getting-started.md ${CMAKE_CURRENT_SOURCE_DIR}/docs/cheatsheet.md
                   ${CMAKE_CURRENT_SOURCE_DIR}/docs/files-and-archives.md
                   COMMENT "API reference from engine/include and docs/ (build/docs/docs/html/index.html)")
endif()
