/// @file
/// @brief The archives' block compression and decompression.
///
/// The archives' block compression: the format is a 9-byte header, then literals with
/// key code escapes and matches of 1 to 3 byte distances.
#pragma once

#include <cstddef>
#include <vector>

/// Compresses a block (LZ matches found with hash chains).
/// @param data The bytes to compress.
/// @param size Their count, at most INT_MAX.
/// @return The compressed block, header included.
std::vector<unsigned char> CompressBlock(const unsigned char* data, size_t size);

/// Decompresses a block, or reads its stated size.
/// @param source The compressed block.
/// @param sourceLength Its bytes.
/// @param destination Receives the decompressed bytes; null reads only the header.
/// @param capacity The destination's bytes: must equal the stated size.
/// @return The decompressed size; -1 unless exactly that many bytes decode.
int Decompress(const void* source, size_t sourceLength, void* destination, size_t capacity);
