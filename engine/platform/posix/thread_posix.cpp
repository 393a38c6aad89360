// Thread names with pthread_setname_np, which takes at most 15 bytes.
#include "platform/platform_thread.h"

#include <pthread.h>

void PlatformNameCurrentThread(const std::string& name)
{
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}
