// Archive open, lookup, search and member reads on arbitrary archive bytes: once
// from a memory image and once through the file functions from a Data.KVA on disk.
#include "core/archive.h"
#include "core/run_state.h"
#include "core/files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kMemberPaths[] = {"a.txt", "sub/b.bin", "SUB\\B.BIN", "./sub/../a.txt", "sub", "..\\a.txt", "/a.txt"};

void ReadWhole(ArchiveMemberReader& member)
{
    unsigned char buffer[4096];
    while (ArchiveMemberRead(member, buffer, 3, sizeof buffer / 3) > 0) {}
    ArchiveMemberSeek(member, -5, 2);
    ArchiveMemberRead(member, buffer, 1, 16);
}

void FromMemory(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> image(data, data + size);
    Archive* archive = nullptr;
    if (ArchiveOpenFromMemory(archive, image.data(), image.size(), nullptr) != 0) return;
    for (const char* path : kMemberPaths) {
        long long offset = 0, stored = 0;
        ArchiveFindMember(archive, path, offset, stored);
        ArchiveMemberReader member;
        if (ArchiveMemberOpen(member, archive, path, 0) == 0) ReadWhole(member);
        ArchiveMemberClose(member);
    }
    ArchiveClose(archive);
}

void FromDisk(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("fuzz_archive_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(made);
        SetStartDirectory(made.string());
        return made.string();
    }();
    if (std::FILE* file = std::fopen((folder + "/Data.KVA").c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    for (const char* path : {"/Data/a.txt", "/Data/sub/b.bin"}) {
        const int handle = FileOpen((folder + path).c_str());
        unsigned char buffer[512];
        while (handle != 0 && FileRead(buffer, 1, sizeof buffer, handle) > 0) {}
        FileClose(handle);
    }
    FindData found;
    const int search = FindFirst((folder + "/Data/*").c_str(), &found);
    if (search >= 0) {
        while (FindNext(search, &found) == 0) {}
        FindClose(search);
    }
    ArchiveLayerStart();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FromMemory(data, size);
    // Every access thread costs a few milliseconds under the sanitizers, so only
    // some inputs also go through the disk path.
    if (size % 4 == 0) FromDisk(data, size);
    return 0;
}
