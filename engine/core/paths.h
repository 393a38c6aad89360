// Path translation: engine and game paths are written with "\" or "/" as separators;
// a component that does not exist with its exact case is looked up ignoring ASCII
// case, as the original platform's file system would.
#pragma once

#include <string>

// "/" separators, no doubled separators.
std::string NormaliseSeparators(const std::string& path);

// The path as it exists on disk: each component resolved with the case-insensitive
// fallback. Components that exist in no case are kept as written, so a path to a file
// about to be created translates too.
std::string TranslatePath(const std::string& path);
