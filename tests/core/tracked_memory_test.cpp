#include "core/log.h"
#include "core/tracked_memory.h"

#include "test_support.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>

namespace {

class TrackedMemoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(folder.path().string());
        SetLogFileEnabled(1);
        LogOpen();
        SetMemoryTraceSettings({});
        baseline = GetMemoryTotals();
    }
    void TearDown() override { SetMemoryTraceSettings({}); }
    std::string Log() const { return ReadWholeFile(LogFilePath()); }

    TemporaryFolder folder;
    MemoryTotals baseline{};
};

TEST_F(TrackedMemoryTest, DumpListsLiveBlocksNewestFirstWithTotals)
{
    char* oldest = static_cast<char*>(TrackedAlloc(5, "oldest.cpp", 11));
    char* middle = static_cast<char*>(TrackedAlloc(7, "middle.cpp", 22));
    char* newest = static_cast<char*>(TrackedAlloc(3, "a_ratg_file_name.cpp", 33));
    std::memcpy(oldest, "ab\x01\xff", 5);
    std::memcpy(newest, "xyz", 3);
    TrackedFree(middle);
    EXPECT_EQ(GetMemoryTotals().blockCount, baseline.blockCount + 2);
    EXPECT_EQ(GetMemoryTotals().totalSize, baseline.totalSize + 8);

    LogOpen();
    DumpAllocations();
    const std::string log = Log();
    const size_t newestAt = log.find("file:g_file_name.cpp");
    const size_t oldestAt = log.find("file:oldest.cpp");
    ASSERT_NE(newestAt, std::string::npos) << log; // the last 15 characters of a long name
    ASSERT_NE(oldestAt, std::string::npos) << log;
    EXPECT_LT(newestAt, oldestAt);
    EXPECT_EQ(log.find("middle.cpp"), std::string::npos);
    EXPECT_NE(log.find("Alloc memory dump\r\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(log, std::regex("size:         3\\(     0\\.003kb\\)  file:g_file_name.cpp +line:33 +ID:\\d+ +addr:0x[0-9a-f]+  data:<xyz> \\[78 79 7a\\]\r\n")))
        << log;
    EXPECT_NE(log.find("data:<ab...> [61 62 01 ff 00]\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Alloc num:" + std::to_string(baseline.blockCount + 2)), std::string::npos);

    TrackedFree(oldest);
    TrackedFree(newest);
    EXPECT_EQ(GetMemoryTotals().blockCount, baseline.blockCount);
}

TEST_F(TrackedMemoryTest, ZeroByteBlocksAreTracedByDefault)
{
    void* empty = TrackedAlloc(0, "", 0);
    void* other = TrackedAlloc(8, "", 0);
    TrackedFree(empty);
    TrackedFree(other);
    TrackedFree(nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("mem alloc  \tsize:         0"), std::string::npos) << log;
    EXPECT_NE(log.find("mem free  \tsize:         0"), std::string::npos) << log;
    EXPECT_EQ(log.find("size:         8"), std::string::npos) << log;
}

TEST_F(TrackedMemoryTest, ReallocKeepsDataZeroesGrowthAndNullActsAsAlloc)
{
    auto* block = static_cast<unsigned char*>(TrackedRealloc(nullptr, 4, "", 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetMemoryTotals().totalSize, baseline.totalSize + 4);
    std::memcpy(block, "abcd", 4);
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
    EXPECT_EQ(TrackedAlloc(-1, "", 0), nullptr);
    EXPECT_EQ(TrackedAlloc(INT_MAX, "", 0), nullptr);
    void* block = TrackedAlloc(16, "", 0);
    EXPECT_EQ(TrackedRealloc(block, INT_MAX - 10, "", 0), nullptr); // the old block is untouched
    EXPECT_EQ(CheckAllocations(), 0);
    TrackedFree(block);
    EXPECT_NE(Log().find("Alloc memory dump"), std::string::npos);
}

TEST_F(TrackedMemoryTest, OverwrittenHeaderIsReported)
{
    auto* block = static_cast<unsigned char*>(TrackedAlloc(32, "victim.cpp", 7));
    const unsigned char saved = block[-kTrackedHeaderSize];
    block[-kTrackedHeaderSize] = 'Z'; // a write before the data start
    EXPECT_EQ(CheckAllocations(), -1);
    EXPECT_NE(Log().find("以下のメモリ確保情報が破損しました"), std::string::npos);
    block[-kTrackedHeaderSize] = saved;
    EXPECT_EQ(CheckAllocations(), 0);
    TrackedFree(block);
}

} // namespace
