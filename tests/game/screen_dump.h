// Screen dumps of a virtual X display (xwd -root), read back for the tests that look
// at what a player would see.
#pragma once

#include "test_support.h"

#include <cstdint>
#include <string>
#include <vector>

// The pixels of an XWD screen dump of 24- or 32-bit pixels as 0xRRGGBB, or empty.
inline std::vector<uint32_t> ReadScreenDump(const std::string& path, int* width)
{
    const std::string dump = ReadWholeFile(path);
    if (dump.size() < 100) return {};
    const auto field = [&dump](size_t index) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(dump[index * 4 + i]);
        return value;
    };
    const uint32_t headerSize = field(0), w = field(4), h = field(5), byteOrder = field(7), bitsPerPixel = field(11),
                   bytesPerLine = field(12), colours = field(19);
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    const size_t bytesPerPixel = bitsPerPixel / 8;
    if ((bitsPerPixel != 32 && bitsPerPixel != 24) || dump.size() < start + size_t(bytesPerLine) * h) return {};
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * bytesPerPixel;
            uint32_t value = 0;
            for (size_t i = 0; i < bytesPerPixel; ++i) {
                const uint32_t byte = uint8_t(dump[at + i]);
                value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            pixels.push_back(value & 0xFFFFFFu);
        }
    *width = int(w);
    return pixels;
}
