// The few POSIX calls the tests make beside the engine (environment variables, a new
// temporary folder, the process id): <unistd.h> on POSIX, the C runtime's equivalents
// on Windows.
#pragma once

#if defined(_WIN32)
#include <cstdlib>
#include <filesystem>
#include <process.h>
#include <string>

inline int setenv(const char* name, const char* value, int overwrite)
{
    if (overwrite == 0 && std::getenv(name) != nullptr) return 0;
    return _putenv((std::string(name) + "=" + value).c_str());
}

// "NAME=" removes the variable from the C runtime's environment and the process's.
inline int unsetenv(const char* name) { return _putenv((std::string(name) + "=").c_str()); }

// Replaces the trailing XXXXXX of `pattern` and makes that folder; null when none could be made.
inline char* mkdtemp(char* pattern)
{
    std::string name(pattern);
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "XXXXXX") != 0) return nullptr;
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string suffix = std::to_string(100000 + (unsigned(_getpid()) * 7919u + attempt * 104729u + unsigned(std::rand())) % 900000);
        const std::string candidate = name.substr(0, name.size() - 6) + suffix;
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            candidate.copy(pattern, candidate.size());
            return pattern;
        }
    }
    return nullptr;
}
#else
#include <unistd.h>
#endif
