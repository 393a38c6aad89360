// The table through which the lifecycle and the message pump reach the subsystems
// above core. Each subsystem registers its hooks in its own slot before start-up;
// core calls them in its fixed orders and never includes the subsystems themselves.
#pragma once

#include <span>

// One slot per subsystem. The declaration order is the order of the pump's services
// and of the activation and repaint hooks; start-up and shut-down name their own.
enum class SubsystemSlot { Sound, Music, Input, Graphics, Count };

// Any hook may be left empty.
struct SubsystemHooks {
    int (*start)() = nullptr; // 0, or -1 when the subsystem cannot run
    void (*stop)() = nullptr;
    void (*activate)(bool active) = nullptr; // the window was activated or deactivated
    void (*releaseDevice)() = nullptr;       // a full screen gives its device up
    void (*rebuildDevice)() = nullptr;       // the window is active again: rebuild what was lost
    void (*repaint)() = nullptr;             // show the last frame again
    void (*pumpService)() = nullptr;         // the end of every message pump
};

using SubsystemHook = void (*SubsystemHooks::*)();

// Replaces the slot's hooks.
void RegisterSubsystem(SubsystemSlot slot, const SubsystemHooks& hooks);
const SubsystemHooks& RegisteredHooks(SubsystemSlot slot);

// Calls `hook` of every slot in `order` that has one.
void CallSubsystemHook(std::span<const SubsystemSlot> order, SubsystemHook hook);
// Calls `hook` of every slot in declaration order.
void CallSubsystemHook(SubsystemHook hook);
void CallActivationHooks(bool active);
