// Writing archive files: a tree of folders and files becomes one scrambled archive
// of format version 0 to 4, its members compressed where that makes them smaller.
// For the packer and for programs that make archives of their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PackNode {
    std::string name;
    bool isDirectory = false;
    std::vector<unsigned char> data;
    uint64_t writeTime = 0; // FILETIME
    std::vector<PackNode> children;
};

struct PackOptions {
    int version = 4;
    bool store = false;    // never compress
    std::string keyString; // empty: the default key
    // The twelve scrambling bytes given directly, overriding keyString.
    std::optional<std::array<unsigned char, 12>> key;
};

struct PackStats {
    long long files = 0;
    long long bytesIn = 0;
    long long bytesOut = 0;
};

// The archive for `root` (its name is not stored). False with a message in `error`
// when a name cannot be stored (two names that differ only in case, a name with a
// separator) or the archive would exceed the format's 4 GB offsets.
bool WriteArchive(const PackNode& root, const PackOptions& options, std::vector<unsigned char>& archive,
                  PackStats& stats, std::string& error);

// Seconds since 1970 as FILETIME.
uint64_t FileTimeFromUnixSeconds(int64_t seconds);
