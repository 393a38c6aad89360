# The key names GetKeyName and GetKeyCodeFromName know (engine/input/key_names.cpp),
# made from the key constants of <korvex/input.h>, so that the header stays the one
# list of key codes: each constant's name after kKey, in words ("PageUp" is "Page Up",
# "NumPad7" is "Numpad 7"). The key constants are the ones documented on their own line
# (`constexpr int kKeyZ = 44; ///< Z`); the count after them is not a key.
set(KORVEX_INPUT_HEADER ${CMAKE_CURRENT_SOURCE_DIR}/engine/include/korvex/input.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KORVEX_INPUT_HEADER})
# Only the declarations are taken, without their semicolons, since a CMake list would
# split at a ";" and join lines at a comment's lone "[".
file(READ ${KORVEX_INPUT_HEADER} KORVEX_INPUT_TEXT)
string(REPLACE ";" "," KORVEX_INPUT_TEXT "${KORVEX_INPUT_TEXT}")
string(REGEX MATCHALL "\nconstexpr int kKey[A-Za-z0-9]+ = [0-9]+, ///<" KORVEX_KEY_LINES "${KORVEX_INPUT_TEXT}")
set(KORVEX_KEY_NAME_ROWS "")
foreach(line IN LISTS KORVEX_KEY_LINES)
  string(REGEX REPLACE "^\nconstexpr int kKey([A-Za-z0-9]+) = .*" "\\1" identifier "${line}")
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1 \\2" name "${identifier}")
  string(REGEX REPLACE "([a-z])([0-9])" "\\1 \\2" name "${name}")
  string(REPLACE "Num Pad" "Numpad" name "${name}")
  string(APPEND KORVEX_KEY_NAME_ROWS "    {kKey${identifier}, \"${name}\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/key_name_table.inc CONTENT "${KORVEX_KEY_NAME_ROWS}" @ONLY)
target_include_directories(korvex PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
