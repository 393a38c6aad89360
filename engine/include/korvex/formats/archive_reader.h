// Reading whole archives, for the packer's list, extract and test commands: the
// engine's own archive reader over an archive file read into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Archive;

struct ArchiveListing {
    std::string path; // "/" separated, from the root
    bool isDirectory = false;
    uint32_t size = 0;
    long long storedSize = 0;
    bool compressed = false;
};

// An archive read into memory; the image stays alive as long as the archive.
class LoadedArchive {
public:
    LoadedArchive() = default;
    ~LoadedArchive();
    LoadedArchive(const LoadedArchive&) = delete;
    LoadedArchive& operator=(const LoadedArchive&) = delete;
    // False with a message when the file cannot be read or is no archive.
    bool Load(const std::string& path, const std::string& keyString, std::string& error);
    Archive* archive() const { return archive_; }

private:
    std::vector<unsigned char> image_;
    Archive* archive_ = nullptr;
};

// Every entry, folders before their contents; false when the directory is damaged.
bool ListArchive(const Archive& archive, std::vector<ArchiveListing>& entries, std::string& error);

// A member's bytes, decompressed; false when it does not decode to its stated size.
bool ReadArchiveMember(Archive* archive, const std::string& path, std::vector<unsigned char>& data);
