// The scrambling of archive files: every byte is XORed with one of twelve key bytes
// chosen by its position in the file. The key comes from an application's key string
// through a fixed transformation; writer and reader share this code. It hides the
// contents from casual viewing and protects nothing.
#pragma once

#include <array>
#include <cstddef>

constexpr size_t kArchiveKeySize = 12;
using ArchiveKey = std::array<unsigned char, kArchiveKeySize>;

// The key for a key string; none (null) and the empty string give the default key.
ArchiveKey ArchiveKeyFromString(const char* keyString);

// The key tried when the first eight bytes do not decode under the configured one.
ArchiveKey ArchiveFallbackKey();

// XORs `size` bytes that sit at `filePosition` in the archive file with the key;
// scrambling and unscrambling are the same operation.
void ArchiveScramble(void* data, size_t size, long long filePosition, const ArchiveKey& key);
