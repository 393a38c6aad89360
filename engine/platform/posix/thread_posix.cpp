// Worker threads on std::thread, named with pthread_setname_np.
#include "platform/platform_thread.h"

#include <pthread.h>

#include <string>

PlatformThread::PlatformThread(const char* name, std::function<void()> body)
    : thread([shown = std::string(name).substr(0, 15), body = std::move(body)] {
          pthread_setname_np(pthread_self(), shown.c_str());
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
