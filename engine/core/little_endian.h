// Little-endian fields in file data, read byte by byte so that alignment and the
// machine's byte order never matter.
#pragma once

#include <cstdint>

inline uint32_t ReadLe16(const unsigned char* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }
inline uint32_t ReadLe32(const unsigned char* bytes) { return ReadLe16(bytes) | ReadLe16(bytes + 2) << 16; }
inline uint64_t ReadLe64(const unsigned char* bytes) { return uint64_t(ReadLe32(bytes)) | uint64_t(ReadLe32(bytes + 4)) << 32; }
