// A scratch folder for file-layer tests: the current and start-up directory while the
// test runs, the log goes there, and archives can be written into it.
#pragma once

#include "core/archive.h"
#include "core/run_state.h"
#include "core/files.h"
#include "core/log.h"
#include <korvex/formats/archive_writer.h>
#include <korvex/formats/compression.h>
#include "log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The characters of text, without a terminating zero byte.
inline std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline PackNode File(const std::string& name, std::vector<unsigned char> data)
{
    PackNode node;
    node.name = name;
    node.data = std::move(data);
    return node;
}

// The tests use an empty name for the root folder of an archive.
inline PackNode Folder(const std::string& name, std::vector<PackNode> children)
{
    PackNode node;
    node.name = name;
    node.isDirectory = true;
    node.children = std::move(children);
    return node;
}

// Text that compresses well, with every byte value somewhere in it.
inline std::vector<unsigned char> MixedBytes(size_t size, unsigned seed)
{
    std::vector<unsigned char> data(size);
    unsigned state = seed * 2654435761u + 1;
    // Blocks of 97 bytes cycle through three kinds: the repeated phrase, the high byte of the
    // generator state, and i / 7. For example, bytes 0 to 96 are phrase, 97 to 193 are generated,
    // and 194 to 290 hold 27 to 41. The same seed gives the same bytes.
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        const unsigned kind = (i / 97) % 3;
        data[i] = kind == 0 ? (unsigned char)("the quick brown fox "[i % 20]) : kind == 1 ? (unsigned char)(state >> 24) : (unsigned char)(i / 7);
    }
    return data;
}

class FileTestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named by suite and test so each test gets its own folder. Anything left from an earlier
        // run is removed first.
        root_ = fs::temp_directory_path() / (std::string("korvex_files_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
        SetStartDirectory(root_.string());
        SetLogFolder(root_.string());
        // Archive settings such as a key set with SetArchiveKeyString are reset before the archive
        // layer starts, so one test's settings do not reach the next.
        ResetArchiveSettings();
        ArchiveLayerStart();
    }

    void TearDown() override
    {
        ArchiveLayerStart();
        // The saved directory is restored before the folder that was current is removed.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    void WriteFile(const fs::path& path, const std::vector<unsigned char>& data)
    {
        // Paths are relative to root_, and missing parent folders are made. An existing file is
        // truncated.
        fs::create_directories((root_ / path).parent_path());
        std::ofstream file(root_ / path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }

    std::vector<unsigned char> ArchiveBytes(const PackNode& tree, const PackOptions& options = {})
    {
        std::vector<unsigned char> archive;
        PackStats stats;
        std::string error;
        // A failed write is reported with the writer's error text, but the bytes are still
        // returned, so the test goes on.
        EXPECT_TRUE(WriteArchive(tree, options, archive, stats, error)) << error;
        return archive;
    }

    void WriteArchiveFile(const fs::path& path, const PackNode& tree, const PackOptions& options = {})
    {
        WriteFile(path, ArchiveBytes(tree, options));
    }

    // The whole file through the file functions; `opened` tells whether it opened.
    std::vector<unsigned char> ReadThroughEngine(const std::string& path, bool* opened = nullptr)
    {
        // Reads go in 777-byte pieces until FileRead returns 0. A handle of 0 gives empty data and
        // no close.
        const int handle = FileOpen(path.c_str());
        if (opened != nullptr) *opened = handle != 0;
        std::vector<unsigned char> data;
        unsigned char buffer[777];
        size_t got;
        while (handle != 0 && (got = FileRead(buffer, 1, sizeof buffer, handle)) > 0) data.insert(data.end(), buffer, buffer + got);
        if (handle != 0) {
            EXPECT_EQ(FileClose(handle), 0);
        }
        return data;
    }

    fs::path root_;
    fs::path previous_;
    LogCapture log_;
};
