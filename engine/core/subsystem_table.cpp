// The subsystem table: one set of hooks per slot, filled by the subsystems' own
// registration calls.
#include "core/subsystem_table.h"

#include <array>

namespace {

// Slots never registered keep all-null hooks, so every call below skips them.
std::array<SubsystemHooks, size_t(SubsystemSlot::Count)> table;

} // namespace

void RegisterSubsystem(SubsystemSlot slot, const SubsystemHooks& hooks) { table[size_t(slot)] = hooks; }

const SubsystemHooks& RegisteredHooks(SubsystemSlot slot) { return table[size_t(slot)]; }

void CallSubsystemHook(std::span<const SubsystemSlot> order, SubsystemHook hook)
{
    for (const SubsystemSlot slot : order) {
        const SubsystemHooks& hooks = RegisteredHooks(slot);
        // `hook` picks one no-argument member; a slot named twice in `order` is called twice.
        if (hooks.*hook != nullptr) (hooks.*hook)();
    }
}

void CallSubsystemHook(SubsystemHook hook)
{
    for (const SubsystemHooks& hooks : table)
        if (hooks.*hook != nullptr) (hooks.*hook)();
}

// activate takes a bool, so it cannot be passed as a SubsystemHook and gets its own loop.
void CallActivationHooks(bool active)
{
    for (const SubsystemHooks& hooks : table)
        if (hooks.activate != nullptr) hooks.activate(active);
}
