// The wall-clock time as text, for file names and the dates players read.
#pragma once

#include <string>

// The local time now through strftime's `format` ("%Y-%m-%d %H:%M:%S"); at most 63
// characters.
std::string LocalTimeText(const char* format);
