// Decompress on arbitrary blocks, and compress-then-decompress round trips of the
// input itself.
#include <korvex/formats/compression.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A null buffer of capacity zero returns only the size the block states; a negative size, or
    // one over 1 MiB, is not allocated or read.
    const int stated = Decompress(data, size, nullptr, 0);
    if (stated >= 0 && stated <= (1 << 20)) {
        std::vector<unsigned char> out(static_cast<size_t>(stated));
        Decompress(data, size, out.data(), out.size());
        // The same block into a buffer one byte shorter than it states.
        if (stated > 0) Decompress(data, size, out.data(), out.size() - 1);
    }
    const std::vector<unsigned char> packed = CompressBlock(data, size);
    std::vector<unsigned char> back(size);
    // The packed input must give back exactly size bytes, equal to the input; at size zero there
    // is nothing to compare.
    if (Decompress(packed.data(), packed.size(), back.data(), back.size()) != int(size) ||
        (size > 0 && std::memcmp(back.data(), data, size) != 0))
        std::abort();
    return 0;
}
