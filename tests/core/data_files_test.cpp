// A game's data files (<korvex/files.h>): the same path reads the same bytes from disk
// and from the archive standing in for its folder, piecewise reads after random seeks
// match the file, seeks outside the file and bad handles are refused with their error
// texts, and whole files load, empty and large.
#include <korvex/files.h>

#include "file_test_folder.h"

#include <random>

namespace {

// Adds one check shared by the disk and archive cases, so both are held to identical results.
class DataFilesTest : public FileTestFolder {
protected:
    // Reads `path` piece by piece after random seeks and checks every piece against
    // `expected`.
    void CheckRandomReads(const char* path, const std::vector<unsigned char>& expected)
    {
        // Success gives a positive handle; failure gives -1 with an error text, which is streamed
        // here.
        const int handle = OpenDataFile(path);
        ASSERT_GT(handle, 0) << GetLastErrorText();
        EXPECT_EQ(GetDataFileSize(handle), (long long)expected.size());
        // The fixed seed 7 makes the 200 seeks and lengths the same on every run.
        std::mt19937 random(7);
        const long long size = (long long)expected.size();
        for (int i = 0; i < 200; ++i) {
            // The range is inclusive of size, so the end itself is sometimes chosen, giving
            // zero-byte reads.
            const long long at = std::uniform_int_distribution<long long>(0, size)(random);
            // i % 3 cycles origins 0, 1 and 2: start, current and end, as the error texts below
            // number them.
            const int origin = i % 3;
            // Each offset is chosen to land on the same position. For size 50000 and at 100: from
            // the end it is -49900, and from the current position it is 100 minus the position
            // Tell reports.
            const long long offset = origin == kSeekFromStart ? at : origin == kSeekFromEnd ? at - size : at - TellDataFile(handle);
            ASSERT_EQ(SeekDataFile(handle, offset, origin), 0) << GetLastErrorText();
            ASSERT_EQ(TellDataFile(handle), at);
            unsigned char piece[700];
            // Zero is a possible length, so empty reads are checked too.
            const size_t wanted = std::uniform_int_distribution<size_t>(0, sizeof piece)(random);
            const long long got = ReadDataFile(handle, piece, wanted);
            // Reads stop at the end: at 49800, a wanted 700 returns 200.
            ASSERT_EQ(got, std::min<long long>((long long)wanted, size - at)) << path << " at " << at;
            EXPECT_TRUE(std::equal(piece, piece + got, expected.begin() + at)) << path << " at " << at;
            // The file is at its end exactly when this read reached size; this includes a
            // zero-byte read made at the end.
            EXPECT_EQ(IsDataFileAtEnd(handle), at + got == size ? 1 : 0);
        }
        EXPECT_EQ(CloseDataFile(handle), 0);
    }
};

// The same bytes are read loose, from a keyed archive, and through backslash separators, and must
// all match.
TEST_F(DataFilesTest, OnePathReadsTheSameBytesFromDiskAndFromTheArchive)
{
    const std::vector<unsigned char> bytes = MixedBytes(50000, 4);
    WriteFile("Loose/stage.bin", bytes);
    PackOptions options;
    options.keyString = "secret";
    WriteArchiveFile("Data.KVA", Folder("", {Folder("maps", {File("stage.bin", bytes)})}), options);
    SetArchiveKeyString("secret");
    CheckRandomReads("Loose/stage.bin", bytes);
    CheckRandomReads("Data/maps/stage.bin", bytes);
    CheckRandomReads("Data\\maps\\stage.bin", bytes);
    std::string whole;
    // The whole-file load goes through the same archive path as the piecewise reads.
    ASSERT_EQ(LoadDataFile("Data/maps/stage.bin", &whole), 0) << GetLastErrorText();
    EXPECT_EQ(std::vector<unsigned char>(whole.begin(), whole.end()), bytes);
    EXPECT_STREQ(GetLastErrorText(), "") << "calls that succeed set no error text";
    EXPECT_TRUE(log_.lines().empty()) << log_;
}

TEST_F(DataFilesTest, ReadsStopAtTheEndAndSeeksOutsideTheFileAreRefused)
{
    WriteFile("Data/ten.bin", Bytes("0123456789"));
    const int handle = OpenDataFile("Data/ten.bin");
    ASSERT_GT(handle, 0);
    char buffer[32] = {};
    // The position advances by what was read, so the next read starts at "4".
    EXPECT_EQ(ReadDataFile(handle, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(ReadDataFile(handle, buffer, sizeof buffer), 6) << "only what is left";
    EXPECT_EQ(IsDataFileAtEnd(handle), 1);
    EXPECT_EQ(ReadDataFile(handle, buffer, sizeof buffer), 0) << "0 at the end";
    // A null buffer is accepted for zero bytes, unlike the two-byte request refused later.
    EXPECT_EQ(ReadDataFile(handle, nullptr, 0), 0);
    // Each text holds %d for the handle, which is filled in by snprintf below.
    struct Seek {
        long long offset;
        int origin;
        const char* text;
    } refused[] = {
        {-1, kSeekFromStart, "SeekDataFile: offset -1 from origin 0 is outside data file %d of 10 bytes"},
        {11, kSeekFromStart, "SeekDataFile: offset 11 from origin 0 is outside data file %d of 10 bytes"},
        {1, kSeekFromEnd, "SeekDataFile: offset 1 from origin 2 is outside data file %d of 10 bytes"},
        {-11, kSeekFromEnd, "SeekDataFile: offset -11 from origin 2 is outside data file %d of 10 bytes"},
        {LLONG_MAX, kSeekFromCurrent, "SeekDataFile: offset 9223372036854775807 from origin 1 is outside data file %d of 10 bytes"},
        {0, 3, "SeekDataFile: origin 3 out of range 0..2"},
    };
    // The seek to 7 comes first, so each refusal can be shown to leave the position alone.
    ASSERT_EQ(SeekDataFile(handle, 7, kSeekFromStart), 0);
    for (const Seek& seek : refused) {
        EXPECT_EQ(SeekDataFile(handle, seek.offset, seek.origin), -1) << seek.offset;
        char text[160];
        std::snprintf(text, sizeof text, seek.text, handle);
        EXPECT_STREQ(GetLastErrorText(), text);
        // A 10-byte file accepts positions 0 to 10. So -1 and 11 from the start, and 1 and -11
        // from the end, are outside, and LLONG_MAX from position 7 is refused as outside too.
        EXPECT_EQ(TellDataFile(handle), 7) << "the position stays";
    }
    EXPECT_EQ(SeekDataFile(handle, 0, kSeekFromEnd), 0) << "the end itself is inside";
    // From 10, -10 relative to the current position reaches 0, so the next read returns "012".
    EXPECT_EQ(SeekDataFile(handle, -10, kSeekFromCurrent), 0);
    EXPECT_EQ(ReadDataFile(handle, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "012");
    EXPECT_EQ(CloseDataFile(handle), 0);
}

// The closed handle is taken before the open one, so the first is stale while the second is live.
TEST_F(DataFilesTest, BadHandlesAndArgumentsAreRefusedWithTheirTexts)
{
    WriteFile("Data/a.bin", Bytes("abc"));
    const int closed = OpenDataFile("Data/a.bin");
    ASSERT_GT(closed, 0);
    ASSERT_EQ(CloseDataFile(closed), 0);
    const int open = OpenDataFile("Data/a.bin");
    ASSERT_GT(open, 0);
    char buffer[4];
    // Stale, zero, negative, never issued, one past the live handle, and the live handle with
    // 0x8000 set: each is refused by every call, and the text names the call and the handle in
    // decimal.
    for (const int handle : {closed, 0, -1, 12, open + 1, open | 0x8000}) {
        const std::string suffix = " " + std::to_string(handle);
        EXPECT_EQ(ReadDataFile(handle, buffer, 1), -1);
        EXPECT_EQ(GetLastErrorText(), "ReadDataFile: invalid data file handle" + suffix);
        EXPECT_EQ(SeekDataFile(handle, 0, kSeekFromStart), -1);
        EXPECT_EQ(GetLastErrorText(), "SeekDataFile: invalid data file handle" + suffix);
        EXPECT_EQ(TellDataFile(handle), -1);
        EXPECT_EQ(GetLastErrorText(), "TellDataFile: invalid data file handle" + suffix);
        EXPECT_EQ(GetDataFileSize(handle), -1);
        EXPECT_EQ(GetLastErrorText(), "GetDataFileSize: invalid data file handle" + suffix);
        EXPECT_EQ(IsDataFileAtEnd(handle), -1);
        EXPECT_EQ(GetLastErrorText(), "IsDataFileAtEnd: invalid data file handle" + suffix);
        EXPECT_EQ(CloseDataFile(handle), -1);
        EXPECT_EQ(GetLastErrorText(), "CloseDataFile: invalid data file handle" + suffix);
    }
    // The handle is valid here; it is the null buffer for two bytes that is refused.
    EXPECT_EQ(ReadDataFile(open, nullptr, 2), -1);
    EXPECT_STREQ(GetLastErrorText(), "ReadDataFile: no buffer given for 2 bytes");
    EXPECT_EQ(OpenDataFile(nullptr), -1);
    EXPECT_STREQ(GetLastErrorText(), "OpenDataFile: no path given");
    EXPECT_EQ(LoadDataFile("Data/a.bin", nullptr), -1);
    EXPECT_STREQ(GetLastErrorText(), "LoadDataFile: no string given for Data/a.bin");
    // None of the refused calls disturbed the live file.
    EXPECT_EQ(GetDataFileSize(open), 3) << "the open file is untouched";
    EXPECT_EQ(CloseDataFile(open), 0);
}

// Four different reasons a path fails to open; OpenDataFile and LoadDataFile give the same reason,
// prefixed with their own names.
TEST_F(DataFilesTest, AFailedOpenSaysWhyAsTheLoadsDo)
{
    PackOptions keyed;
    keyed.keyString = "right";
    WriteArchiveFile("Keyed.KVA", Folder("", {File("a.bin", Bytes("x"))}), keyed);
    WriteArchiveFile("Open.KVA", Folder("", {File("a.bin", Bytes("x"))}));
    // Cut.KVA holds only the first half of a valid archive image, so it is found but reported as
    // damaged.
    const std::vector<unsigned char> whole = ArchiveBytes(Folder("", {File("a.bin", MixedBytes(4000, 1))}));
    WriteFile("Cut.KVA", std::vector<unsigned char>(whole.begin(), whole.begin() + long(whole.size() / 2)));
    const std::string root = root_.string();
    struct Case {
        const char* path;
        std::string reason;
    } cases[] = {
        {"Data/none.bin", "no such file"},
        {"Keyed/a.bin", "the archive " + root + "/Keyed.KVA does not open with the archive key (SetArchiveKeyString)"},
        {"Open/b.bin", "not in the archive " + root + "/Open.KVA"},
        {"Cut/a.bin", "the archive " + root + "/Cut.KVA is damaged"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenDataFile(c.path), -1) << c.path;
        EXPECT_EQ(GetLastErrorText(), "OpenDataFile: cannot open " + std::string(c.path) + ": " + c.reason);
        // Starts non-empty to prove a failed load leaves the string alone.
        std::string bytes = "kept";
        EXPECT_EQ(LoadDataFile(c.path, &bytes), -1) << c.path;
        EXPECT_EQ(GetLastErrorText(), "LoadDataFile: cannot open " + std::string(c.path) + ": " + c.reason);
        EXPECT_EQ(bytes, "kept") << "unchanged on failure";
    }
    EXPECT_TRUE(log_.lines().empty()) << "no log line for a failed open\n" << log_;
}

TEST_F(DataFilesTest, WholeFilesLoadEmptyAndLarge)
{
    // 3 << 20 is 3 MiB, well beyond the 700-byte pieces used elsewhere.
    const std::vector<unsigned char> large = MixedBytes(3 << 20, 9);
    WriteFile("Disk/empty.bin", {});
    WriteFile("Disk/large.bin", large);
    WriteArchiveFile("Packed.KVA", Folder("", {File("empty.bin", {}), File("large.bin", large)}));
    for (const char* folder : {"Disk", "Packed"}) {
        // "old" proves an empty file replaces the contents instead of appending to them or leaving
        // them.
        std::string bytes = "old";
        ASSERT_EQ(LoadDataFile((std::string(folder) + "/empty.bin").c_str(), &bytes), 0) << GetLastErrorText();
        EXPECT_EQ(bytes, "");
        ASSERT_EQ(LoadDataFile((std::string(folder) + "/large.bin").c_str(), &bytes), 0) << GetLastErrorText();
        EXPECT_EQ(bytes.size(), large.size());
        // The string holds char, so each byte is cast to unsigned char before comparing with the
        // expected bytes.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), large.begin(), [](char a, unsigned char b) {
            return (unsigned char)a == b;
        })) << folder;
        // An empty file is at its end straight after opening, and a read returns 0 rather than -1.
        const int handle = OpenDataFile((std::string(folder) + "/empty.bin").c_str());
        ASSERT_GT(handle, 0);
        EXPECT_EQ(IsDataFileAtEnd(handle), 1);
        char byte;
        EXPECT_EQ(ReadDataFile(handle, &byte, 1), 0);
        EXPECT_EQ(CloseDataFile(handle), 0);
    }
}

} // namespace
