/*
 * These tests exercise HandleTable's handles, which pack a slot into the low 16 bits, an 11-bit
 * check code above it and a type in higher bits. Lookup and Free refuse any handle whose type,
 * slot or code does not match a live record. Further cases cover the code wrapping, the order in
 * which slots are handed out and nextSlot's rise and fall, and AllocateAt taking a chosen handle.
 */
#include "core/handle_table.h"

#include <gtest/gtest.h>

namespace {

struct TestRecord {
    int checkCode;
    int payload;
};

constexpr int kType = kHandleSound;

TEST(HandleTable, RefusesMalformedAndStaleHandles)
{
    HandleTable<TestRecord> table(kType, 40);
    const Handle live = table.Allocate();
    ASSERT_GE(live, 0);
    const Handle deleted = table.Allocate();
    ASSERT_EQ(table.Free(deleted), 0);
    const Handle reused = table.Allocate(); // takes the freed slot with a new check code
    // Same slot, new check code, so the handle from before the Free has gone stale.
    ASSERT_EQ(reused & 0xFFFF, deleted & 0xFFFF);

    struct Case {
        const char* what;
        Handle handle;
    } cases[] = {
        {"none", -1},
        {"another kind", MakeHandle(live & 0xFFFF, (live >> 16) & 0x7FF, kHandlePicture)},
        {"bit 15 set", live | 0x8000},
        {"beyond capacity", MakeHandle(40, (live >> 16) & 0x7FF, kType)},
        {"free slot", MakeHandle(30, (live >> 16) & 0x7FF, kType)},
        {"stale check code", deleted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Lookup(c.handle), nullptr) << c.what;
        EXPECT_EQ(table.Free(c.handle), -1) << c.what;
    }
    EXPECT_NE(table.Lookup(live), nullptr);
    EXPECT_NE(table.Lookup(reused), nullptr);
}

TEST(HandleTable, HandleCarriesTypeCheckCodeAndSlot)
{
    HandleTable<TestRecord> table(kHandlePicture, 32768);
    const Handle first = table.Allocate();
    const Handle second = table.Allocate();
    // For a picture handle, code 0 and slot 0 give 0x08000000. Code 1 sits at bit 16 and slot 1 in
    // the low bits, giving 0x08010001.
    EXPECT_EQ(first, 0x08000000);           // picture type, code 0, slot 0
    EXPECT_EQ(second, 0x08000000 | 0x10001); // code 1, slot 1
    ASSERT_NE(table.Lookup(second), nullptr);
    EXPECT_EQ(table.Lookup(second)->payload, 0); // records start zeroed
}

TEST(HandleTable, CheckCodeWrapsAfter2048Records)
{
    HandleTable<TestRecord> table(kType, 40);
    const Handle first = table.Allocate();
    table.Free(first);
    Handle handle = -1;
    // After each Free the table is empty, so nextSlot returns to 0 and every allocation reuses
    // slot 0. The first handle plus 2047 more use 2048 codes, and the next one wraps back to the
    // first code.
    for (int i = 0; i < 2047; ++i) {
        handle = table.Allocate();
        table.Free(handle);
    }
    EXPECT_NE((handle >> 16) & 0x7FF, (first >> 16) & 0x7FF);
    EXPECT_EQ(table.Allocate(), first); // the same slot and, after 2048 codes, the same code
}

TEST(HandleTable, NextSlotRisesThenFallsBackAndReusesLowestSlotWhenFull)
{
    HandleTable<TestRecord> table(kType, 4);
    Handle handles[4];
    for (Handle& handle : handles) handle = table.Allocate();
    EXPECT_EQ(table.nextSlot(), 4);
    EXPECT_EQ(table.Allocate(), -1); // full

    // With slot 1 freed below occupied slots, nextSlot stays at the top, 4.
    table.Free(handles[1]);
    EXPECT_EQ(table.nextSlot(), 4);
    EXPECT_EQ(table.Allocate() & 0xFFFF, 1); // at the top: the lowest free slot

    table.Free(handles[3]);
    table.Free(handles[2]);
    // Freeing 3 then 2 lowers nextSlot to 2, because slot 1 is still in use. Freeing slot 0 below
    // it leaves nextSlot unchanged.
    EXPECT_EQ(table.nextSlot(), 2); // shrinks past the free slots below the freed top
    table.Free(handles[0]);
    EXPECT_EQ(table.nextSlot(), 2);
    EXPECT_EQ(table.Allocate() & 0xFFFF, 2); // new records go above, not into slot 0
}

TEST(HandleTable, LastFreeResetsNextSlotAndForEachMayDelete)
{
    HandleTable<TestRecord> table(kType, 8);
    for (int i = 0; i < 5; ++i) table.Allocate();
    int visited = 0;
    // Each record is freed from inside the ForEach callback, and all five are still visited.
    table.ForEach([&](Handle handle) {
        ++visited;
        EXPECT_EQ(table.Free(handle), 0);
    });
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(table.usedCount(), 0);
    EXPECT_EQ(table.nextSlot(), 0);
}

TEST(HandleTable, AllocateAtTakesOnlyAFreeWellFormedSlot)
{
    HandleTable<TestRecord> table(kType, 8);
    const Handle held = MakeHandle(5, 77, kType);
    // The handle is taken as given, with code 77 in slot 5, and nextSlot becomes slot + 1 = 6.
    EXPECT_EQ(table.AllocateAt(held), held);
    EXPECT_NE(table.Lookup(held), nullptr);
    EXPECT_EQ(table.nextSlot(), 6);
    EXPECT_EQ(table.AllocateAt(held), -1);                       // occupied
    // Slot 9 is past the capacity of 8.
    EXPECT_EQ(table.AllocateAt(MakeHandle(9, 1, kType)), -1);     // beyond capacity
    EXPECT_EQ(table.AllocateAt(MakeHandle(1, 1, kHandleFont)), -1); // wrong kind
}

} // namespace
