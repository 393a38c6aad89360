// The packer's compressor: LZ matches found with hash chains, written in the engine's
// compressed block format (9-byte header, key code escapes, 1 to 3 byte distances).
#pragma once

#include <cstddef>
#include <vector>

// The compressed block for `size` bytes (at most INT_MAX), header included.
std::vector<unsigned char> CompressBlock(const unsigned char* data, size_t size);
