// The archives' block compression: the format is a 9-byte header, then literals with
// key code escapes and matches of 1 to 3 byte distances.
#pragma once

#include <cstddef>
#include <vector>

// The compressed block for `size` bytes (at most INT_MAX), header included. LZ
// matches are found with hash chains.
std::vector<unsigned char> CompressBlock(const unsigned char* data, size_t size);

// The decompressed size. With no destination only the header is read; otherwise
// `capacity` must equal the stated size and -1 comes back unless exactly that many
// bytes decode from the `sourceLength` bytes at `source`.
int Decompress(const void* source, size_t sourceLength, void* destination, size_t capacity);
