// Engine records and data blocks on the tracked allocator: records are constructed
// in zero-filled blocks, data blocks are owned by a unique pointer that frees them.
#pragma once

#include "core/tracked_memory.h"

#include <climits>
#include <memory>
#include <new>

template <class T>
T* TrackedNew()
{
    void* block = TrackedAllocZero(int(sizeof(T)), "", 0);
    return block == nullptr ? nullptr : new (block) T();
}

template <class T>
void TrackedDelete(T* object)
{
    if (object == nullptr) return;
    object->~T();
    TrackedFree(object);
}

struct TrackedBlockFree {
    void operator()(unsigned char* block) const { TrackedFree(block); }
};
using TrackedBlock = std::unique_ptr<unsigned char[], TrackedBlockFree>;

// A block of `size` bytes (at least one is allocated); empty when the size is
// negative, larger than the allocator takes, or the allocation failed.
inline TrackedBlock AllocateTrackedBlock(long long size)
{
    if (size < 0 || size > INT_MAX) return TrackedBlock();
    return TrackedBlock(static_cast<unsigned char*>(TrackedAlloc(size == 0 ? 1 : int(size), "", 0)));
}
