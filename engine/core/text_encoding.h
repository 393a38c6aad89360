// Multi-byte text rules: how many bytes the character at a position takes in the
// system's code page (UTF-8 here, or one of the double-byte code pages when data
// says it uses one), and cutting text at a character boundary.
#pragma once

#include <cstddef>
#include <string_view>

constexpr int kCodePageUtf8 = 65001;

// Bytes of the character starting at text[0], never more than `available` and never
// less than 1 (a broken or truncated sequence counts as one byte).
size_t CharacterByteLength(const char* text, size_t available, int codePage);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character
// boundary.
std::string_view CutAtCharacterBoundary(std::string_view text, size_t maxBytes, int codePage);
