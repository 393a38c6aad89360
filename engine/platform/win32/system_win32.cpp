// System information from the kernel's own version call and the memory status, and the
// heap's hardening.
#include "platform/platform_system.h"
#include "platform/win32/win32_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// GetVersionExW answers with the version a program's manifest names; ntdll's
// RtlGetVersion tells the truth.
bool KernelVersion(OSVERSIONINFOW& version)
{
    using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return false;
    const auto call = reinterpret_cast<RtlGetVersionCall>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    version.dwOSVersionInfoSize = sizeof version;
    return call != nullptr && call(&version) == 0;
}

// The compatibility layer's own version when the program runs under one, else empty.
std::string CompatibilityLayerVersion()
{
    using VersionCall = const char*(__cdecl*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto call = ntdll == nullptr ? nullptr
                                       : reinterpret_cast<VersionCall>(
                                             reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    const char* version = call != nullptr ? call() : nullptr;
    return version != nullptr ? std::string(" (Wine ") + version + ")" : std::string();
}

} // namespace

OsVersionInfo PlatformOsVersion()
{
    OsVersionInfo info;
    OSVERSIONINFOW version{};
    if (!KernelVersion(version)) return info;
    info.name = "Windows " + std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion);
    info.build = int(version.dwBuildNumber);
    // The service pack, if any, and the compatibility layer, if any.
    info.details = Utf8Text(version.szCSDVersion, wcslen(version.szCSDVersion));
    info.details.append(CompatibilityLayerVersion());
    return info;
}

MemoryInfo PlatformMemoryInfo()
{
    MemoryInfo info;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return info;
    info.totalPhysical = status.ullTotalPhys;
    info.availablePhysical = status.ullAvailPhys;
    return info;
}

void PlatformTuneHeap()
{
    // Windows' heap already serves every thread from one low-fragmentation heap and
    // keeps freed blocks for reuse; what is left to set is that a heap found corrupt
    // ends the process at once rather than running on.
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
}
