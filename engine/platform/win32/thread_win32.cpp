// Thread names through SetThreadDescription (Windows 10 1607 and later, looked up at
// run time so that the program still starts where it is missing).
#include "platform/platform_thread.h"
#include "platform/win32/win32_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

void PlatformNameCurrentThread(const std::string& name)
{
    using DescribeCall = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto describe = kernel == nullptr ? nullptr
                                            : reinterpret_cast<DescribeCall>(reinterpret_cast<void*>(
                                                  GetProcAddress(kernel, "SetThreadDescription")));
    if (describe != nullptr) describe(GetCurrentThread(), WideText(name).c_str());
}
