// The name every system's instance lock takes from a program's key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The key's 64-bit FNV-1a hash as 16 hexadecimal digits: a name of fixed length and
// safe characters, whatever the key holds.
inline std::string InstanceKeyHash(const std::string& programKey)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : programKey) hash = (hash ^ uint8_t(c)) * 0x100000001B3ull;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}
