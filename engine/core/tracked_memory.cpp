// Tracked memory. The header is widened from the classic 64 bytes so that two 64-bit
// links and a copy of the first 40 header bytes fit; the data stays 16-byte aligned.
#include "core/tracked_memory.h"

#include "core/log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The first 40 header bytes hold the tag, id, line, size and both links. headerCopy keeps a copy
// of them so CheckAllocations can spot a write over them.
constexpr size_t kCheckedBytes = 40;
constexpr size_t kShownDataBytes = 16;

struct BlockHeader {
    char fileTag[16];
    uint16_t allocId;
    uint16_t line;
    int32_t size;
    BlockHeader* older;
    BlockHeader* newer;
    unsigned char headerCopy[kCheckedBytes];
    unsigned char padding[16];
};
static_assert(sizeof(BlockHeader) == kTrackedHeaderSize);
static_assert(offsetof(BlockHeader, headerCopy) == kCheckedBytes);

struct MemoryState {
    // The oldest block's older link points at sentinel, so Unlink never meets a null older.
    // newestBlock is null until the first allocation, and the sentinel once every block is freed.
    BlockHeader sentinel{};
    BlockHeader* newestBlock = nullptr;
    long long totalSize = 0;
    int blockCount = 0;
    uint16_t nextAllocId = 0;
    MemoryTraceSettings trace;
    bool reporting = false; // a dump or check is logging; do not start another
};

MemoryState memory;

// Recursive because locked calls call other locked ones: TrackedAlloc runs CheckAllocations, and
// on failure DumpAllocations, while holding the lock.
std::recursive_mutex& MemoryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

unsigned char* DataOf(BlockHeader* header) { return reinterpret_cast<unsigned char*>(header) + sizeof(BlockHeader); }

BlockHeader* HeaderOf(void* data)
{
    return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(data) - sizeof(BlockHeader));
}

void RefreshCopy(BlockHeader* header)
{
    if (header != nullptr) std::memcpy(header->headerCopy, header, kCheckedBytes);
}

void StampHeader(BlockHeader* header, int size, const char* file, int line)
{
    const char* tag = file != nullptr ? file : "";
    const size_t length = std::strlen(tag);
    // Keeps only the last 15 characters of a long path: "engine/core/tracked_memory.cpp" becomes
    // "cked_memory.cpp". The 16th byte stays zero.
    if (length >= 15) tag += length - 15;
    std::memset(header->fileTag, 0, sizeof header->fileTag);
    std::strncpy(header->fileTag, tag, 15);
    // line is cut to 16 bits, and allocId wraps after 65,536 allocations, so ids repeat in a long
    // run.
    header->line = uint16_t(line);
    header->size = size;
    header->allocId = memory.nextAllocId++;
}

// Rejects negative sizes and any size whose header plus data would pass INT_MAX.
bool SizeIsAllocatable(int size) { return size >= 0 && size_t(size) <= size_t(INT_MAX) - sizeof(BlockHeader); }

void LogBlockLine(const BlockHeader* header)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(header) + sizeof(BlockHeader);
    const size_t shown = std::min<size_t>(size_t(header->size), kShownDataBytes);
    char start[256];
    std::snprintf(start, sizeof start, "\tsize:%10d(%10.3fkb)  file:%-26.16s  line:%-5d  ID:%-5d  addr:%p  data:<",
                  header->size, double(uint32_t(header->size)) / 1024.0, header->fileTag, int(header->line),
                  int(header->allocId), static_cast<const void*>(data));
    std::string text = start;
    // Shows at most 16 data bytes, first as text with bytes below 0x20 or above 0x7F as dots, then
    // as hex.
    for (size_t i = 0; i < shown; ++i) text += (data[i] < 0x20 || data[i] > 0x7F) ? '.' : char(data[i]);
    text += "> [";
    for (size_t i = 0; i < shown; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x ", data[i]);
        text += hex;
    }
    if (shown > 0) text.pop_back();
    text += "]\n";
    LogWrite(text.c_str());
}

void LogTotalsLine()
{
    LogPrintf("\tTotal size:%lld(%.3fkb)  Alloc num:%d", memory.totalSize, double(memory.totalSize) / 1024.0,
              memory.blockCount);
}

void Trace(const char* action, const BlockHeader* header)
{
    const MemoryTraceSettings& trace = memory.trace;
    // With the default traceSize of 0, only zero-byte blocks are traced; a negative size or
    // traceAll traces every block.
    if (trace.traceSize < 0 || trace.traceSize == header->size || trace.traceAll == 1) {
        LogWrite(action);
        LogBlockLine(header);
    }
    if (trace.traceTotals == 1) LogTotalsLine();
}

void LinkAsNewest(BlockHeader* header)
{
    if (memory.newestBlock == nullptr) memory.newestBlock = &memory.sentinel;
    BlockHeader* previous = memory.newestBlock;
    previous->newer = header;
    header->older = previous;
    header->newer = nullptr;
    memory.newestBlock = header;
    // Both headers changed links, so both checked copies are refreshed; otherwise the next check
    // would report them as corrupt.
    RefreshCopy(header);
    RefreshCopy(previous);
}

void Unlink(BlockHeader* header)
{
    BlockHeader* older = header->older;
    BlockHeader* newer = header->newer;
    older->newer = newer;
    if (newer != nullptr) newer->older = older;
    if (memory.newestBlock == header) memory.newestBlock = older;
    RefreshCopy(older);
    RefreshCopy(newer);
}

// reporting keeps a failure met while a report is logging from starting a second report.
void ReportFailure(bool alsoCheck)
{
    if (memory.reporting) return;
    memory.reporting = true;
    DumpAllocations();
    if (alsoCheck) CheckAllocations();
    memory.reporting = false;
}

} // namespace

void SetMemoryTraceSettings(const MemoryTraceSettings& settings)
{
    std::lock_guard guard(MemoryLock());
    memory.trace = settings;
}

MemoryTotals GetMemoryTotals()
{
    std::lock_guard guard(MemoryLock());
    return {memory.totalSize, memory.blockCount};
}

void* TrackedAlloc(int size, const char* file, int line)
{
    std::lock_guard guard(MemoryLock());
    // The size check comes first, so header plus size never overflows the malloc request.
    auto* header = SizeIsAllocatable(size) ? static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size)) : nullptr;
    if (header == nullptr) {
        ReportFailure(true);
        return nullptr;
    }
    // Zeroing the header clears the padding and links before they are copied into headerCopy.
    std::memset(header, 0, sizeof(BlockHeader));
    StampHeader(header, size, file, line);
    LinkAsNewest(header);
    memory.totalSize += size;
    ++memory.blockCount;
    Trace("mem alloc  ", header);
    if (memory.trace.checkEveryCall == 1) CheckAllocations();
    return DataOf(header);
}

void* TrackedAllocZero(int size, const char* file, int line)
{
    void* data = TrackedAlloc(size, file, line);
    if (data != nullptr) std::memset(data, 0, size_t(size));
    return data;
}

void* TrackedRealloc(void* data, int size, const char* file, int line)
{
    if (data == nullptr) return TrackedAlloc(size, file, line);
    std::lock_guard guard(MemoryLock());
    BlockHeader* header = HeaderOf(data);
    const int oldSize = header->size;
    auto* moved = SizeIsAllocatable(size) ? static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size))
                                          : nullptr;
    // When realloc fails, the old block is left as it was and stays linked.
    if (moved == nullptr) {
        ReportFailure(false);
        return nullptr;
    }
    // Growth is zero-filled, so bytes beyond the old size read as 0.
    if (size > oldSize) std::memset(DataOf(moved) + oldSize, 0, size_t(size - oldSize));
    // Restamps the block with the new file, line and a fresh allocation id.
    StampHeader(moved, size, file, line);
    // realloc may move the header, so the neighbours' links and newestBlock, which still hold the
    // old address, are pointed at the new one.
    moved->older->newer = moved;
    if (moved->newer != nullptr) moved->newer->older = moved;
    if (memory.newestBlock == header) memory.newestBlock = moved;
    memory.totalSize += size - oldSize;
    // Refreshes the copies of the block and both neighbours; older is never null, and newer is
    // null for the newest block.
    RefreshCopy(moved);
    RefreshCopy(moved->older);
    RefreshCopy(moved->newer);
    Trace("mem realloc  ", moved);
    if (memory.trace.checkEveryCall == 1) CheckAllocations();
    return DataOf(moved);
}

void TrackedFree(void* data)
{
    if (data == nullptr) return;
    std::lock_guard guard(MemoryLock());
    BlockHeader* header = HeaderOf(data);
    memory.totalSize -= header->size;
    --memory.blockCount;
    // The check runs before Unlink, while this block is still in the list.
    if (memory.trace.checkEveryCall == 1) CheckAllocations();
    Unlink(header);
    // Traced after unlinking but before free, while the header can still be read.
    Trace("mem free  ", header);
    std::free(header);
}

void DumpAllocations()
{
    std::lock_guard guard(MemoryLock());
    LogWrite("\n");
    LogWrite("Alloc memory dump\n");
    // Walks from newest to oldest and stops at the sentinel; if no block was ever made,
    // newestBlock is null and only the totals line prints.
    for (BlockHeader* block = memory.newestBlock; block != nullptr && block != &memory.sentinel; block = block->older)
        LogBlockLine(block);
    LogTotalsLine();
    LogWrite("\n");
}

int CheckAllocations()
{
    std::lock_guard guard(MemoryLock());
    for (BlockHeader* block = memory.newestBlock; block != nullptr && block != &memory.sentinel; block = block->older) {
        // Stops at the first mismatch, newest first, logging that block and returning -1; returns
        // 0 when every header matches.
        if (std::memcmp(block, block->headerCopy, kCheckedBytes) != 0) {
            LogWrite("以下のメモリ確保情報が破損しました");
            LogBlockLine(block);
            return -1;
        }
    }
    return 0;
}
