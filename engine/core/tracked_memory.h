// Tracked memory: every engine heap block carries a header with its size, a source
// tag, a line number and an allocation number, and is linked into a list of live
// blocks that can be dumped to the log and checked for corrupted headers.
#pragma once

#include <cstddef>

void* TrackedAlloc(int size, const char* file, int line);
void* TrackedAllocZero(int size, const char* file, int line);
void* TrackedRealloc(void* data, int size, const char* file, int line);
void TrackedFree(void* data);
void DumpAllocations();
int CheckAllocations();

// Trace settings; none is changed by the game.
struct MemoryTraceSettings {
    int traceSize = 0;      // a block of exactly this size is traced; negative traces all
    int traceAll = 0;
    int traceTotals = 0;    // log the totals line after each operation
    int checkEveryCall = 0; // run the corruption check on each allocation and free
};
void SetMemoryTraceSettings(const MemoryTraceSettings& settings);

struct MemoryTotals {
    long long totalSize;
    int blockCount;
};
MemoryTotals GetMemoryTotals();

// Bytes of bookkeeping in front of every block's data.
constexpr size_t kTrackedHeaderSize = 96;
