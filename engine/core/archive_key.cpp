// Archive key derivation and the positional XOR.
#include "core/archive_key.h"

#include <cstring>

namespace {

// Derives the twelve-byte key from a key string and applies it by file position, so a range can be
// scrambled or unscrambled starting at any offset.
constexpr unsigned char kDefaultKeyByte = 0xC5;
constexpr unsigned char kFallbackKeyByte = 0x3A;
constexpr unsigned char kKeyMix[kArchiveKeySize] = {0x9E, 0x37, 0x79, 0xB9, 0x7F, 0x4A, 0x7C, 0x15, 0xF3, 0x9C, 0xC0, 0x60};

unsigned char RotateLeft(unsigned char value, unsigned count)
{
    count &= 7;
    return count == 0 ? value : (unsigned char)((value << count) | (value >> (8 - count)));
}

unsigned char SwapNibbles(unsigned char value) { return (unsigned char)((value << 4) | (value >> 4)); }

} // namespace

ArchiveKey ArchiveKeyFromString(const char* keyString)
{
    ArchiveKey key;
    const size_t length = keyString == nullptr ? 0 : std::strlen(keyString);
    for (size_t i = 0; i < kArchiveKeySize; ++i)
        key[i] = length == 0 ? kDefaultKeyByte : (unsigned char)keyString[i % length];
    for (size_t i = 0; i < kArchiveKeySize; ++i) {
        unsigned char byte = (unsigned char)~key[i];
        if (i % 3 == 1) byte = SwapNibbles(byte);
        byte = RotateLeft(byte, unsigned(i % 7) + 1);
        // Each byte is inverted, nibble-swapped at positions 1, 4, 7 and 10, and rotated left by 1
        // to 7 bits (position 7 wraps back to 1). It is then XORed with the mix table.
        key[i] = byte ^ kKeyMix[i];
    }
    return key;
}

ArchiveKey ArchiveFallbackKey()
{
    ArchiveKey key;
    key.fill(kFallbackKeyByte);
    return key;
}

void ArchiveScramble(void* data, size_t size, long long filePosition, const ArchiveKey& key)
{
    auto* bytes = static_cast<unsigned char*>(data);
    // The phase follows the absolute file position, so a range starting at offset 30 begins with
    // key byte 6.
    size_t phase = size_t(filePosition % (long long)kArchiveKeySize);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] ^= key[phase];
        if (++phase == kArchiveKeySize) phase = 0;
    }
}
