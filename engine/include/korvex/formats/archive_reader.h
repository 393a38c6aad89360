/// @file
/// @brief Reading whole archives: list, extract and test (for kvapack and other tools).
///
/// Reading whole archives, for the packer's list, extract and test commands: the
/// engine's own archive reader over an archive file read into memory. Link
/// `korvex_formats`; no display or audio device is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// An archive as the engine's reader sees it; reached only through LoadedArchive.
struct Archive;

/// One entry of an archive, as ListArchive gives it.
struct ArchiveListing {
    std::string path;         ///< "/" separated, from the archive's root
    bool isDirectory = false; ///< a folder (size and storedSize are 0)
    uint32_t size = 0;        ///< the member's bytes
    long long storedSize = 0; ///< the bytes it takes in the archive
    bool compressed = false;  ///< stored compressed
};

/// An archive file read into memory; the bytes stay alive as long as the object.
class LoadedArchive {
public:
    LoadedArchive() = default;
    ~LoadedArchive();
    LoadedArchive(const LoadedArchive&) = delete;
    LoadedArchive& operator=(const LoadedArchive&) = delete;
    /// Reads an archive file.
    /// @param path The archive file.
    /// @param keyString The key string it was packed with ("" for the default key).
    /// @param error Receives the reason when the result is false.
    /// @return false when the file cannot be read or is no archive under that key.
    bool Load(const std::string& path, const std::string& keyString, std::string& error);
    /// @return The archive read by Load, or null; owned by this object.
    Archive* archive() const { return archive_; }

private:
    std::vector<unsigned char> image_;
    Archive* archive_ = nullptr;
};

/// Every entry of an archive, folders before their contents.
/// @param archive A loaded archive.
/// @param entries Receives the entries.
/// @param error Receives the reason when the result is false.
/// @return false when the archive's directory is damaged.
bool ListArchive(const Archive& archive, std::vector<ArchiveListing>& entries, std::string& error);

/// A member's bytes, decompressed.
/// @param archive A loaded archive.
/// @param path The member, "/" separated from the root.
/// @param data Receives the bytes.
/// @return false when there is no such member or it does not decode to its stated size.
bool ReadArchiveMember(Archive* archive, const std::string& path, std::vector<unsigned char>& data);
