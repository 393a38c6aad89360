# cmake -DLICENSE=FILE -DNAME=NAME -DSOURCE=URL -DOUT=FILE -P DebianCopyright.cmake
# Writes the package's copyright file in Debian's machine-readable format from the
# project's LICENSE: its first line is the copyright notice, the zlib licence follows
# from "This software is provided" to the end of its third condition.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LICENSE}" lines)
list(GET lines 0 notice)
string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" holders "${notice}")

set(text "")
set(in_licence FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^This software is provided")
    set(in_licence TRUE)
  endif()
  if(NOT in_licence)
    continue()
  endif()
  if(line STREQUAL "")
    string(APPEND text " .\n")
  else()
    string(APPEND text " ${line}\n")
  endif()
  if(line MATCHES "^3\\. This notice may not be removed")
    break()
  endif()
endforeach()
if(text STREQUAL "")
  message(FATAL_ERROR "${LICENSE}: no zlib licence text found")
endif()

file(WRITE "${OUT}"
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${NAME}\n"
     "Source: ${SOURCE}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Zlib\n"
     "${text}")
