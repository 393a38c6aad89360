// Fuzz target: the PNG image decoder on arbitrary bytes. Chunk checksums are
// recomputed first, so that mutations reach the decoding instead of failing the
// checksum test.
#include "image_fuzz.h"

#include <vector>
#include <zlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> file(data, data + size);
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint64_t length = uint64_t(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        if (at + 12 + length > file.size()) break;
        const uint32_t crc = uint32_t(crc32(0, file.data() + at + 4, uInt(length + 4)));
        for (int i = 0; i < 4; ++i) file[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return FuzzImageDecoder(DecodePng, file.data(), file.size());
}
