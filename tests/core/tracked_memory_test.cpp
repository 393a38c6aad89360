/*
 * Tests the tracked allocator through its totals and the lines it logs. Each block has
 * kTrackedHeaderSize bytes in front of its data, and the first of these bytes begins the file tag.
 * GetMemoryTotals counts live blocks and bytes, and DumpAllocations logs every live block, newest
 * first. CheckAllocations returns -1 and logs a block whose header no longer checks out. The
 * fixture resets the trace settings to their defaults and takes a baseline of the totals, so each
 * test measures only its own blocks.
 */
#include "core/log.h"
#include "core/tracked_memory.h"

#include "log_capture.h"
#include "test_support.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class TrackedMemoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(folder.path().string());
        SetLogFileEnabled(1);
        LogOpen();
        // Empty settings are the defaults. The next test shows that under them only zero-byte
        // blocks are traced.
        SetMemoryTraceSettings({});
        baseline = GetMemoryTotals();
    }
    void TearDown() override { SetMemoryTraceSettings({}); }
    TemporaryFolder folder;
    LogCapture log;
    MemoryTotals baseline{};
};

TEST_F(TrackedMemoryTest, DumpListsLiveBlocksNewestFirstWithTotals)
{
    char* oldest = static_cast<char*>(TrackedAlloc(5, "oldest.cpp", 11));
    char* middle = static_cast<char*>(TrackedAlloc(7, "middle.cpp", 22));
    // The 20-character name keeps its last 15 characters in the tag, "g_file_name.cpp".
    char* newest = static_cast<char*>(TrackedAlloc(3, "a_ratg_file_name.cpp", 33));
    // The 5 bytes include the literal's terminating zero. The dump shows printable bytes as they
    // are and the rest as dots, then every byte in hex: "ab..." and [61 62 01 ff 00].
    std::memcpy(oldest, "ab\x01\xff", 5);
    std::memcpy(newest, "xyz", 3);
    TrackedFree(middle);
    EXPECT_EQ(GetMemoryTotals().blockCount, baseline.blockCount + 2);
    // 5 + 3 = 8 bytes in two blocks remain once the middle one is freed.
    EXPECT_EQ(GetMemoryTotals().totalSize, baseline.totalSize + 8);

    ASSERT_EQ(baseline.blockCount, 0) << "the dump lists this test's blocks alone";
    DumpAllocations();
    // Newest first, the file tag holding the last 15 characters of a long name; the
    // freed block is gone.
    EXPECT_THAT(log.lines(),
                testing::ElementsAre("", "Alloc memory dump",
                                     testing::MatchesRegex("\tsize:         3\\(     0\\.003kb\\)  file:g_file_name.cpp +"
                                                           "line:33 +ID:[0-9]+ +addr:0x[0-9a-f]+  data:<xyz> \\[78 79 7a\\]"),
                                     testing::MatchesRegex("\tsize:         5\\(     0\\.005kb\\)  file:oldest.cpp +"
                                                           "line:11 +ID:[0-9]+ +addr:0x[0-9a-f]+  data:<ab\\.\\.\\.> "
                                                           "\\[61 62 01 ff 00\\]"),
                                     "\tTotal size:8(0.008kb)  Alloc num:2", ""));

    TrackedFree(oldest);
    TrackedFree(newest);
    EXPECT_EQ(GetMemoryTotals().blockCount, baseline.blockCount);
}

TEST_F(TrackedMemoryTest, ZeroByteBlocksAreTracedByDefault)
{
    // Only the zero-byte block's alloc and free are logged. The 8-byte block and the null free add
    // no line.
    void* empty = TrackedAlloc(0, "", 0);
    void* other = TrackedAlloc(8, "", 0);
    TrackedFree(empty);
    TrackedFree(other);
    TrackedFree(nullptr);
    EXPECT_THAT(log.lines(),
                testing::ElementsAre(testing::MatchesRegex("mem alloc  \tsize:         0\\(     0\\.000kb\\)  file: +line:0 +"
                                                           "ID:[0-9]+ +addr:0x[0-9a-f]+  data:<> \\[\\]"),
                                     testing::MatchesRegex("mem free  \tsize:         0\\(     0\\.000kb\\)  file: +line:0 +"
                                                           "ID:[0-9]+ +addr:0x[0-9a-f]+  data:<> \\[\\]")));
}

TEST_F(TrackedMemoryTest, ReallocKeepsDataZeroesGrowthAndNullActsAsAlloc)
{
    // A null block makes TrackedRealloc allocate, here 4 bytes.
    auto* block = static_cast<unsigned char*>(TrackedRealloc(nullptr, 4, "", 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetMemoryTotals().totalSize, baseline.totalSize + 4);
    std::memcpy(block, "abcd", 4);
    // Growing to 4096 keeps the first 4 bytes and zero-fills the 4092 new ones. The totals then
    // count the new size, not the sum of both.
    block = static_cast<unsigned char*>(TrackedRealloc(block, 4096, "", 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    for (int i = 4; i < 4096; ++i) ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(GetMemoryTotals().totalSize, baseline.totalSize + 4096);
    EXPECT_EQ(CheckAllocations(), 0);
    TrackedFree(block);
}

TEST_F(TrackedMemoryTest, ImpossibleSizesFailWithADump)
{
    // Negative and INT_MAX sizes give null, and a failing request logs an allocation dump, which
    // the final check looks for.
    EXPECT_EQ(TrackedAlloc(-1, "", 0), nullptr);
    EXPECT_EQ(TrackedAlloc(INT_MAX, "", 0), nullptr);
    void* block = TrackedAlloc(16, "", 0);
    EXPECT_EQ(TrackedRealloc(block, INT_MAX - 10, "", 0), nullptr); // the old block is untouched
    EXPECT_EQ(CheckAllocations(), 0);
    TrackedFree(block);
    EXPECT_THAT(log.lines(), testing::Contains("Alloc memory dump"));
}

TEST_F(TrackedMemoryTest, OverwrittenHeaderIsReported)
{
    auto* block = static_cast<unsigned char*>(TrackedAlloc(32, "victim.cpp", 7));
    // The saved byte puts the header back later so the block can be checked and freed normally.
    const unsigned char saved = block[-kTrackedHeaderSize];
    block[-kTrackedHeaderSize] = 'Z'; // a write before the data start
    EXPECT_EQ(CheckAllocations(), -1);
    // The line shows the block as it is now: its file tag begins with the stray byte.
    EXPECT_THAT(log.lines(), testing::ElementsAre(testing::MatchesRegex(
                                 "以下のメモリ確保情報が破損しました\tsize:        32\\(     0\\.031kb\\)  file:Zictim.cpp +"
                                 "line:7 +ID:[0-9]+ +addr:0x[0-9a-f]+  data:<.{16}> \\[([0-9a-f]{2} ){15}[0-9a-f]{2}\\]")));
    block[-kTrackedHeaderSize] = saved;
    // With the byte restored, the same block passes the check again.
    EXPECT_EQ(CheckAllocations(), 0);
    TrackedFree(block);
}

} // namespace
