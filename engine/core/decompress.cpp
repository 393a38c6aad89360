// The decoder of the engine's compressed blocks: a 9-byte header (decompressed size,
// compressed size including the header, key code) followed by literals and matches.
// A match is the key code, a code byte, an optional length extension byte and a
// distance of one to three bytes. Every read and write is checked against the two
// buffers, so damaged data fails instead of reading or writing outside them.
#include "core/files.h"
#include <korvex/formats/compression.h>
#include "core/little_endian.h"

#include <climits>
#include <cstdint>
#include <cstring>

int Decompress(const void* source, size_t sourceLength, void* destination, size_t capacity)
{
    const auto* input = static_cast<const unsigned char*>(source);
    if (input == nullptr || sourceLength < kCompressedHeaderSize) return -1;
    const uint32_t statedSize = ReadLe32(input);
    const uint32_t compressedSize = ReadLe32(input + 4);
    if (statedSize > uint32_t(INT_MAX) || compressedSize < kCompressedHeaderSize || compressedSize > sourceLength) return -1;
    if (destination == nullptr) return int(statedSize);
    if (capacity != statedSize) return -1;

    const unsigned char keyCode = input[8];
    auto* output = static_cast<unsigned char*>(destination);
    const size_t size = statedSize;
    const size_t end = compressedSize;
    size_t in = kCompressedHeaderSize;
    size_t out = 0;
    while (in < end) {
        // A run of literals up to the next key code.
        const void* found = std::memchr(input + in, keyCode, end - in);
        const size_t literalEnd = found ? size_t(static_cast<const unsigned char*>(found) - input) : end;
        const size_t literals = literalEnd - in;
        if (literals > size - out) return -1;
        std::memcpy(output + out, input + in, literals);
        out += literals;
        in = literalEnd;
        if (in == end) break;

        if (++in == end) return -1;
        const unsigned char code = input[in++];
        if (code == keyCode) {
            if (out == size) return -1;
            output[out++] = keyCode;
            continue;
        }
        const unsigned e = code > keyCode ? code - 1u : code;
        size_t length = e >> 3;
        if (e & 4) {
            if (in == end) return -1;
            length |= size_t(input[in++]) << 5;
        }
        length += 4;
        const unsigned distanceBytes = (e & 3) + 1;
        if (distanceBytes == 4 || end - in < distanceBytes) return -1;
        size_t distance = input[in];
        if (distanceBytes >= 2) distance |= size_t(input[in + 1]) << 8;
        if (distanceBytes == 3) distance |= size_t(input[in + 2]) << 16;
        distance += 1;
        in += distanceBytes;
        if (distance > out || length > size - out) return -1;

        unsigned char* to = output + out;
        const unsigned char* from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else if (distance == 1) {
            std::memset(to, *from, length);
        } else {
            for (size_t i = 0; i < length; ++i) to[i] = from[i];
        }
        out += length;
    }
    return out == size ? int(size) : -1;
}
