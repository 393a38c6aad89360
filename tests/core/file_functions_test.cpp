// The file functions on disk and in archives: element reads, seeking, the handle
// limit, bad handles, threaded disk files, search, byte sources, temporary files.
#include "file_test_folder.h"
#include "posix_calls.h"

#include "core/byte_source.h"
#include "platform/platform_disk.h"

#include <cstring>

namespace {

using FileFunctionsTest = FileTestFolder;

// Ten bytes read as 4-byte elements give two whole elements plus two bytes left over, which the
// reading tests rely on.
const std::vector<unsigned char> kTenBytes = Bytes("0123456789");

// Disk, stored member, compressed member: the same reading rules.
class ElementReads : public FileTestFolder, public ::testing::WithParamInterface<const char*> {
protected:
    // The same ten-byte length is placed on disk, as a stored member and as a compressed member.
    // The compressed copy holds 'z' bytes, but ThreeFourByteElementsFromTenBytes checks only
    // counts and positions, never the bytes read.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        WriteFile("Disk/ten.bin", kTenBytes);
        std::vector<unsigned char> runs(10, 'z'); // compresses
        WriteArchiveFile("Stored.KVA", Folder("", {File("ten.bin", kTenBytes)}), PackOptions{4, true, "", std::nullopt});
        WriteArchiveFile("Packed.KVA", Folder("", {File("ten.bin", runs)}));
    }
};

// Trace: 4 x 3 from position 0 gets two elements (8 bytes) and leaves two bytes, so FileAtEnd is
// still 0. The next 4-byte read gets none, so FileAtEnd turns -1. Seeking -3 from the end (origin
// 2) lands on 7 and clears that state, so a 1 x 12 read gets 3 bytes.
TEST_P(ElementReads, ThreeFourByteElementsFromTenBytes)
{
    const int handle = FileOpen(GetParam());
    ASSERT_NE(handle, 0);
    unsigned char buffer[12] = {};
    EXPECT_EQ(FileRead(buffer, 4, 3, handle), 2u);
    EXPECT_EQ(FileTell(handle), 8);
    EXPECT_EQ(FileAtEnd(handle), 0);
    EXPECT_EQ(FileRead(buffer, 4, 3, handle), 0u);
    EXPECT_EQ(FileAtEnd(handle), -1);
    EXPECT_EQ(FileRead(buffer, 0, 3, handle), 0u);
    EXPECT_EQ(FileSeek(handle, -3, 2), 0);
    EXPECT_EQ(FileAtEnd(handle), 0);
    EXPECT_EQ(FileRead(buffer, 1, 12, handle), 3u);
    EXPECT_EQ(FileSize(handle), 10);
    EXPECT_EQ(FileClose(handle), 0);
}

// A path such as Stored/ten.bin names ten.bin inside Stored.KVA, the archive file name without its
// extension acting as a folder.
INSTANTIATE_TEST_SUITE_P(DiskAndArchive, ElementReads, ::testing::Values("Disk/ten.bin", "Stored/ten.bin", "Packed/ten.bin"));

TEST_F(FileFunctionsTest, SeekPastTheEndClampsInAnArchiveButNotOnDisk)
{
    WriteFile("Disk/ten.bin", kTenBytes);
    WriteArchiveFile("Data.KVA", Folder("", {File("ten.bin", kTenBytes)}));
    const int disk = FileOpen("Disk/ten.bin");
    const int member = FileOpen("Data/ten.bin");
    ASSERT_NE(disk, 0);
    ASSERT_NE(member, 0);
    // Origin 0 is the start. The disk file may sit at 100, past its 10 bytes, while the member is
    // held at its size.
    for (int handle : {disk, member}) EXPECT_EQ(FileSeek(handle, 100, 0), 0);
    EXPECT_EQ(FileTell(disk), 100);
    EXPECT_EQ(FileTell(member), 10);
    EXPECT_EQ(FileSeek(disk, -200, 1), -1); // before the start: refused, position kept
    EXPECT_EQ(FileTell(disk), 100);
    // From 10, moving -200 in a member clamps to 0 and counts as success, unlike the refused disk
    // seek above.
    EXPECT_EQ(FileSeek(member, -200, 1), 0);
    EXPECT_EQ(FileTell(member), 0);
    FileClose(disk);
    FileClose(member);
}

TEST_F(FileFunctionsTest, The513thOpenFailsWithItsMessage)
{
    WriteFile("one.txt", Bytes("1"));
    std::vector<int> handles;
    // 512 opens succeed; the next one returns 0 and logs the limit message.
    for (int i = 0; i < 512; ++i) {
        handles.push_back(FileOpen("one.txt"));
        ASSERT_NE(handles.back(), 0) << i;
    }
    EXPECT_EQ(FileOpen("one.txt"), 0);
    EXPECT_THAT(log_.lines(), testing::Contains("同時に開けるファイルの数が限界を超えました"));
    // Handles carry the top four bits set, which is why the refusal test builds bad handles around
    // 0xF0000000.
    EXPECT_EQ(handles[0] & int(0xF0000000u), int(0xF0000000u));
    for (int handle : handles) EXPECT_EQ(FileClose(handle), 0);
    // Closing every handle frees the slots, so opening works again.
    EXPECT_NE(FileOpen("one.txt"), 0);
}

TEST_F(FileFunctionsTest, HandlesThatAreNotOpenAreRefused)
{
    unsigned char byte;
    // No file is open in this test, so even a well-formed slot such as 511 is refused. The other
    // values lack the top bits or lie outside the slot range.
    for (int handle : {0, 1, -1, int(0xF0000000u) | 511, int(0xF0000000u) | 0x0FFFFFFF, int(0x70000000)}) {
        EXPECT_EQ(FileClose(handle), -1);
        EXPECT_EQ(FileTell(handle), -1);
        EXPECT_EQ(FileSeek(handle, 0, 0), -1);
        EXPECT_EQ(FileRead(&byte, 1, 1, handle), 0u);
        EXPECT_EQ(FileAtEnd(handle), -1);
        // A bad handle reports idle (1), so a wait loop on FileIsIdle ends instead of spinning.
        EXPECT_EQ(FileIsIdle(handle), 1);
    }
}

TEST_F(FileFunctionsTest, ThreadedDiskFilesReadLikePlainOnes)
{
    const std::vector<unsigned char> data = MixedBytes(400000, 9);
    WriteFile("big.bin", data);
    // The pairs cover the cache alone, the reading thread alone, and both together.
    for (auto [useCache, asyncRead] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        const int handle = FileOpen("big.bin", useCache, 1, asyncRead);
        ASSERT_NE(handle, 0);
        std::vector<unsigned char> back(data.size());
        size_t done = 0;
        // 400000 bytes in 50000-byte reads takes eight rounds. A read of 0 breaks the loop so a
        // short file cannot loop forever.
        while (done < back.size()) {
            const size_t got = FileRead(back.data() + done, 1, 50000, handle);
            // The read may still be filling the buffer on another thread, so the loop waits for
            // idle before the bytes or the next read are used.
            while (!FileIsIdle(handle)) {}
            if (got == 0) break;
            done += got;
        }
        EXPECT_EQ(back, data) << useCache << asyncRead;
        EXPECT_EQ(FileSeek(handle, 123, 0), 0);
        unsigned char byte = 0;
        EXPECT_EQ(FileRead(&byte, 1, 1, handle), 1u);
        while (!FileIsIdle(handle)) {}
        EXPECT_EQ(byte, data[123]);
        EXPECT_EQ(FileClose(handle), 0);
    }
    EXPECT_EQ(FileOpen("missing.bin", 1, 1, 0), 0);
}

// Folders get a trailing "/" so the expected lists can tell them from files. A negative FindFirst
// gives an empty list. FindFirst already fills the first entry, hence do-while.
std::vector<std::string> SearchNames(const char* pattern)
{
    std::vector<std::string> names;
    FindData data;
    const int search = FindFirst(pattern, &data);
    if (search < 0) return names;
    do names.push_back(std::string(data.name) + (data.isDirectory ? "/" : "")); while (FindNext(search, &data) == 0);
    EXPECT_EQ(FindClose(search), 0);
    return names;
}

TEST_F(FileFunctionsTest, WildcardSearchInsideAnArchiveAndOnDisk)
{
    const PackNode tree = Folder("", {File("A.B.PNG", Bytes("1")), File("b.txt", Bytes("22")), File("c.txt", Bytes("333")),
                                      Folder("sub", {File("d.png", Bytes("4"))})});
    WriteArchiveFile("Data.KVA", tree);
    using Names = std::vector<std::string>;
    // At the archive root the listing has "./" but no "../"; the sub folder lists both.
    EXPECT_EQ(SearchNames("Data/*"), (Names{"./", "A.B.PNG", "b.txt", "c.txt", "sub/"}));
    // Matching ignores case: *.png finds A.B.PNG.
    EXPECT_EQ(SearchNames("Data/*.png"), (Names{"A.B.PNG"}));
    // A backslash separator and a lowercase archive name still find Data.KVA. ? matches one
    // character, so b.txt and c.txt match and A.B.PNG does not.
    EXPECT_EQ(SearchNames("data\\?.TXT"), (Names{"b.txt", "c.txt"}));
    EXPECT_EQ(SearchNames("Data/sub/*"), (Names{"./", "../", "d.png"}));
    EXPECT_TRUE(SearchNames("Data/*.bmp").empty());
    EXPECT_EQ(FindFirst("Data/nothing/*", nullptr), -1);

    FindData data;
    const int search = FindFirst("Data/c.txt", &data);
    ASSERT_GE(search, 0);
    // The size is 3 from the "333" content.
    EXPECT_EQ(data.size, 3);
    EXPECT_EQ(data.isDirectory, 0);
    FindClose(search);

    WriteFile("Loose/x.png", Bytes("1"));
    WriteFile("Loose/y.PNG", Bytes("1"));
    WriteFile("Loose/z.txt", Bytes("1"));
    // On disk too, *.png matches y.PNG but not z.txt.
    EXPECT_EQ(SearchNames("Loose/*.png"), (Names{"x.png", "y.PNG"}));
    EXPECT_EQ(FindNext(12345, &data), -1);
    EXPECT_EQ(FindClose(-1), -1);
}

TEST_F(FileFunctionsTest, MemorySourceEndOfDataRules)
{
    const unsigned char data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ByteSource source = MemoryByteSource(data, sizeof data);
    ASSERT_NE(source.user, nullptr);
    unsigned char buffer[12];
    // 4 x 3 from ten bytes gives two elements. Unlike FileRead, the next 4-byte read returns one
    // element built from the last two bytes.
    EXPECT_EQ(source.read(buffer, 4, 3, source.user), 2u);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(source.read(buffer, 4, 1, source.user), 1u); // two bytes left: copied, the rest zeroed
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(buffer[1], 10);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 0);
    // A partial read does not set the end state. Only the following empty read makes atEnd 1,
    // where FileAtEnd gives -1.
    EXPECT_EQ(source.atEnd(source.user), 0);
    EXPECT_EQ(source.read(buffer, 4, 1, source.user), 0u);
    EXPECT_EQ(source.atEnd(source.user), 1);
    // Seeking to 100 clamps to the size, 10, and clears the end state. A relative -100 clamps to
    // 0.
    EXPECT_EQ(source.seek(source.user, 100, 0), 0);
    EXPECT_EQ(source.tell(source.user), 10);
    EXPECT_EQ(source.atEnd(source.user), 0);
    EXPECT_EQ(source.seek(source.user, -100, 1), 0);
    EXPECT_EQ(source.tell(source.user), 0);
    EXPECT_EQ(source.isReady(source.user), 1);
    EXPECT_EQ(source.close(source.user), 0);
}

TEST_F(FileFunctionsTest, FileSourceReadsThroughTheFileFunctions)
{
    WriteArchiveFile("Data.KVA", Folder("", {File("ten.bin", kTenBytes)}));
    ByteSource source = FileByteSource(FileOpen("Data/ten.bin"));
    unsigned char buffer[8];
    // 8 x 2 from ten bytes gives one element and position 8. The next 8-byte read returns 0, as
    // FileRead does, not a zero-padded element as the memory source does.
    EXPECT_EQ(source.read(buffer, 8, 2, source.user), 1u);
    EXPECT_EQ(source.tell(source.user), 8);
    EXPECT_EQ(source.read(buffer, 8, 1, source.user), 0u);
    EXPECT_EQ(source.atEnd(source.user), -1);
    EXPECT_EQ(source.seek(source.user, 0, 0), 0);
    EXPECT_EQ(source.isReady(source.user), 1);
    EXPECT_EQ(source.close(source.user), 0);
    // The first close already closed the handle, so a second close is refused.
    EXPECT_EQ(source.close(source.user), -1);
}

TEST_F(FileFunctionsTest, TemporaryFileIsNewAndPrivate)
{
    // TMPDIR points at the scratch folder so the files land there and are removed with it. It is
    // unset right after so later code does not see it.
    setenv("TMPDIR", root_.string().c_str(), 1);
    std::string first, second;
    const int a = CreateTemporaryFile(first);
    const int b = CreateTemporaryFile(second);
    unsetenv("TMPDIR");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), root_);
    EXPECT_EQ(fs::path(first).filename().string().rfind("tmp", 0), 0u);
    EXPECT_TRUE(PlatformWriteAll(a, "midi", 4));
    EXPECT_EQ(PlatformCloseDescriptor(a), 0);
    EXPECT_EQ(PlatformCloseDescriptor(b), 0);
    EXPECT_EQ(fs::file_size(first), 4u);
    // Only the owner may read and write the new file.
    EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileFunctionsTest, DirectoryFunctions)
{
    fs::create_directories(root_ / "Sub");
    // "sub" finds the folder made as "Sub", and FileGetDirectory then gives the name as it is on
    // disk.
    EXPECT_EQ(FileSetDirectory("sub"), 0);
    char buffer[256];
    EXPECT_EQ(FileGetDirectory(buffer), 0);
    EXPECT_EQ(fs::path(buffer), root_ / "Sub");
    EXPECT_EQ(FileSetDirectory("nowhere"), -1);
    ArchiveLayerStop(); // back to the start-up directory
    // The start-up directory is root_, set by SetStartDirectory in the fixture.
    EXPECT_EQ(fs::current_path(), root_);
}

} // namespace
