/// @file
/// @brief Writing archive files from a tree of folders and files.
///
/// Writing archive files: a tree of folders and files becomes one scrambled archive
/// of format version 0 to 4, its members compressed where that makes them smaller.
/// For the packer and for programs that make archives of their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A file or a folder of the tree to pack.
struct PackNode {
    std::string name;                ///< UTF-8, without separators
    bool isDirectory = false;        ///< a folder: `children` count, `data` does not
    std::vector<unsigned char> data; ///< a file's bytes
    uint64_t writeTime = 0;          ///< 100-nanosecond units since 1601 (FileTimeFromUnixSeconds)
    std::vector<PackNode> children;  ///< a folder's entries
};

/// How WriteArchive packs.
struct PackOptions {
    int version = 4;       ///< format version, 0..4; 2 and above compress
    bool store = false;    ///< never compress
    std::string keyString; ///< the key string (a game sets the same with SetArchiveKeyString); empty: the default key
    /// The twelve scrambling bytes given directly, overriding keyString.
    std::optional<std::array<unsigned char, 12>> key;
};

/// What WriteArchive packed.
struct PackStats {
    long long files = 0;    ///< files packed
    long long bytesIn = 0;  ///< their bytes
    long long bytesOut = 0; ///< the archive's bytes
};

/// Packs a tree into an archive in memory.
/// @param root The tree's root folder (its name is not stored).
/// @param options How to pack.
/// @param archive Receives the archive file's bytes.
/// @param stats Receives what was packed.
/// @param error Receives the reason when the result is false.
/// @return false when a name cannot be stored (two names that differ only in case, a
///         name with a separator) or the archive would exceed the format's 4 GB offsets.
bool WriteArchive(const PackNode& root, const PackOptions& options, std::vector<unsigned char>& archive,
                  PackStats& stats, std::string& error);

/// @param seconds Seconds since 1970.
/// @return The same moment in 100-nanosecond units since 1601, as PackNode::writeTime holds it.
uint64_t FileTimeFromUnixSeconds(int64_t seconds);
