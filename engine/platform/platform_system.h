// What the system information dump reports about the machine.
#pragma once

#include <cstdint>
#include <string>

struct OsVersionInfo {
    std::string name;    // kernel name and release, e.g. "Linux 6.1.0"
    int build = 0;       // the release's first number after major.minor, or 0
    std::string details; // the kernel's version text
};

struct CpuInfo {
    bool hasCpuid = false;
    std::string vendor; // 12 characters from CPUID leaf 0
    bool hasTsc = false;
    bool hasMmx = false;
    bool hasSse = false;
    bool hasSse2 = false;
    std::string name;   // the brand text, empty when the processor has none
};

struct MemoryInfo {
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
};

OsVersionInfo PlatformOsVersion();
CpuInfo PlatformCpuInfo();
MemoryInfo PlatformMemoryInfo();
int PlatformLogicalProcessorCount();

// Sets the heap up for a long-running game, before start-up starts a thread:
// - every thread allocates from the one heap the main thread uses. The engine's threads
//   (workers, the mixer, the refill) allocate rarely; a heap of their own each would
//   keep the memory they free resident;
// - up to 16 MiB freed at the top of the heap stays there. The driver allocates and
//   frees several MiB of scratch memory every frame; returned to the system each time,
//   it came back as hundreds of thousands of page faults a second;
// - blocks under 1 MiB come from the heap. Setting the trim threshold fixes the C
//   library's mapping threshold at 128 KiB, and blocks between the two (a font record,
//   a MIDI piece's events) were mapped fresh and faulted in on every allocation.
void PlatformTuneHeap();
