// System information from uname and sysinfo, and the heap setting of glibc.
#include "platform/platform_system.h"

#include <cstdio>
#include <malloc.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

OsVersionInfo PlatformOsVersion()
{
    OsVersionInfo info;
    utsname names{};
    // When uname fails, the returned info keeps its default fields.
    if (uname(&names) != 0) return info;
    info.name = std::string(names.sysname) + " " + names.release;
    int major = 0, minor = 0, patch = 0;
    // build takes the third number only when the release starts with three dotted numbers:
    // "6.1.12" gives 12, while "6.1" leaves build untouched.
    if (std::sscanf(names.release, "%d.%d.%d", &major, &minor, &patch) == 3) info.build = patch;
    info.details = names.version;
    return info;
}

MemoryInfo PlatformMemoryInfo()
{
    MemoryInfo info;
    struct sysinfo system{};
    if (sysinfo(&system) != 0) return info;
    info.totalPhysical = uint64_t(system.totalram) * system.mem_unit;
    // Free and buffer memory are both counted as available, scaled from mem_unit units into bytes.
    info.availablePhysical = uint64_t(system.freeram + system.bufferram) * system.mem_unit;
    return info;
}

void PlatformTuneHeap()
{
    // 16 << 20 is 16 MiB of free space kept at the heap top before glibc trims it; 1 << 20 sends
    // requests of 1 MiB and up to mmap, and M_ARENA_MAX 1 makes every thread share one arena.
    constexpr int kKeptAtTop = 16 << 20;
    constexpr int kMappedFrom = 1 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
}
