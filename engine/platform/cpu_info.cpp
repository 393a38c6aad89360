// What the processor is, from CPUID, and its time-stamp counter (the compiler's
// intrinsics, the same on every system the engine runs on), and how many threads the
// machine runs at once.
#include "platform/platform_clock.h"
#include "platform/platform_system.h"

#include <cstring>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

CpuInfo PlatformCpuInfo()
{
    CpuInfo info;
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return info;
    info.hasCpuid = true;
    char vendor[13] = {};
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    info.vendor = vendor;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        info.hasTsc = (edx >> 4) & 1;
        info.hasMmx = (edx >> 23) & 1;
        info.hasSse = (edx >> 25) & 1;
        info.hasSse2 = (edx >> 26) & 1;
    }
    if (unsigned(__get_cpuid_max(0x80000000u, nullptr)) >= 0x80000004u) { // int under clang
        char brand[49] = {};
        for (unsigned leaf = 0; leaf < 3; ++leaf) {
            unsigned words[4];
            __get_cpuid(0x80000002u + leaf, &words[0], &words[1], &words[2], &words[3]);
            std::memcpy(brand + leaf * 16, words, 16);
        }
        info.name = brand;
        const size_t first = info.name.find_first_not_of(' ');
        info.name = first == std::string::npos ? std::string() : info.name.substr(first);
    }
#endif
    return info;
}

int PlatformLogicalProcessorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : int(count);
}

uint64_t PlatformCycleCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_ia32_rdtsc();
#else
    return 0;
#endif
}
