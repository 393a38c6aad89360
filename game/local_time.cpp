#include "local_time.h"

#include <ctime>

std::string LocalTimeText(const char* format)
{
    char text[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The standard call (on every system); only the main thread asks for the time.
    if (const std::tm* found = std::localtime(&now)) local = *found;
    if (std::strftime(text, sizeof text, format, &local) == 0) return {};
    return text;
}
