// Worker threads on std::thread, each named by the system's own call before its body runs.
#include "platform/platform_thread.h"

#include <string>

PlatformThread::PlatformThread(const char* name, std::function<void()> body)
    : thread([shown = std::string(name), body = std::move(body)] {
          PlatformNameCurrentThread(shown);
          body();
      })
{
}

PlatformThread& PlatformThread::operator=(PlatformThread&& other) noexcept
{
    Join();
    thread = std::move(other.thread);
    return *this;
}

void PlatformThread::Join()
{
    if (thread.joinable()) thread.join();
}
