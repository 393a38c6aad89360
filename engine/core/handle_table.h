// Handle tables. A Handle packs a resource's type (bits 27..30), an 11-bit check
// code (bits 16..26) and a slot index (bits 0..14); -1 means none. Each resource kind
// keeps one table of this design. New records go to ever higher slots until the top
// is reached, and the check code changes with every record, so a deleted handle stays
// invalid for a long time even when its slot is reused.
#pragma once

#include "core/tracked_memory.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

using Handle = int32_t;

enum HandleType : int {
    kHandlePicture = 1,
    kHandleSound = 2,
    kHandleMovie = 3,
    kHandleFont = 4,
    kHandleDataFile = 5,
    kHandleMusic = 8,
};

constexpr int kCheckCodeCount = 2048;

constexpr Handle MakeHandle(int slot, int checkCode, int type)
{
    return Handle(slot | ((checkCode | (type << 11)) << 16));
}

// Record is the subsystem's own record for one handle; its first field is `int checkCode`.
template <typename Record>
class HandleTable {
public:
    HandleTable(int type, int capacity) : type_(type), capacity_(capacity), slots_(size_t(capacity), nullptr) {}
    ~HandleTable() { FreeAll(); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // A new zero-initialised record in a free slot; -1 when the table is full or the
    // record cannot be allocated.
    Handle Allocate()
    {
        if (usedCount_ == capacity_) return -1;
        int slot = nextSlot_;
        if (slot >= capacity_) {
            slot = 0;
            while (slots_[size_t(slot)] != nullptr) ++slot;
        }
        return Place(slot, checkCounter_, true);
    }

    // Re-creates a record under a handle the caller already holds. The handle must be
    // of this table's type and in range, and its slot must be free; otherwise -1.
    Handle AllocateAt(Handle handle)
    {
        if (!IsWellFormed(handle) || slots_[size_t(handle & 0xFFFF)] != nullptr) return -1;
        return Place(handle & 0xFFFF, (handle >> 16) & 0x7FF, false);
    }

    // The record named by `handle`, or null when the handle is refused.
    Record* Lookup(Handle handle) const
    {
        if (!IsWellFormed(handle)) return nullptr;
        Record* record = slots_[size_t(handle & 0xFFFF)];
        if (record == nullptr || (uint32_t(record->checkCode) << 16) != (uint32_t(handle) & 0x07FF0000u)) return nullptr;
        return record;
    }

    // Frees the record (its owner has released what it holds); -1 for a refused handle.
    int Free(Handle handle)
    {
        Record* record = Lookup(handle);
        if (record == nullptr) return -1;
        const int slot = handle & 0xFFFF;
        --usedCount_;
        if (slot == nextSlot_ - 1) {
            if (usedCount_ == 0) {
                nextSlot_ = 0;
            } else {
                nextSlot_ = slot;
                while (nextSlot_ > 0 && slots_[size_t(nextSlot_ - 1)] == nullptr) --nextSlot_;
            }
        }
        record->~Record();
        TrackedFree(record);
        slots_[size_t(slot)] = nullptr;
        return 0;
    }

    // Applies action(handle) to every live record in slot order. The action may free
    // records, the current one included.
    template <typename Action>
    void ForEach(Action&& action)
    {
        for (int slot = 0; slot < nextSlot_; ++slot) {
            Record* record = slots_[size_t(slot)];
            if (record != nullptr) action(MakeHandle(slot, record->checkCode, type_));
        }
    }

    void FreeAll()
    {
        ForEach([this](Handle handle) { Free(handle); });
    }

    int usedCount() const { return usedCount_; }
    int nextSlot() const { return nextSlot_; }
    int capacity() const { return capacity_; }

private:
    bool IsWellFormed(Handle handle) const
    {
        if (handle < 0 || ((handle >> 27) & 0xF) != type_) return false;
        return (handle & 0xFFFF) < capacity_;
    }

    Handle Place(int slot, int checkCode, bool advanceCounter)
    {
        void* memory = TrackedAllocZero(int(sizeof(Record)), "", 0);
        if (memory == nullptr) return -1;
        Record* record = new (memory) Record{};
        record->checkCode = checkCode;
        slots_[size_t(slot)] = record;
        if (advanceCounter) checkCounter_ = (checkCounter_ + 1) % kCheckCodeCount;
        ++usedCount_;
        if (slot >= nextSlot_) nextSlot_ = slot + 1;
        return MakeHandle(slot, checkCode, type_);
    }

    int type_;
    int capacity_;
    std::vector<Record*> slots_;
    int usedCount_ = 0;
    int nextSlot_ = 0;
    int checkCounter_ = 0;
};
