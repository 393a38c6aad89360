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
