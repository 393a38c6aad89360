// The engine's own worker threads: each runs one function under a name the system's
// tools show (top, gdb, perf), and its owner joins it.
#pragma once

#include <functional>
#include <string>
#include <thread>

class PlatformThread {
public:
    PlatformThread() = default;
    // Starts `body` on a new thread named `name` (at most 15 bytes are shown).
    PlatformThread(const char* name, std::function<void()> body);
    PlatformThread(PlatformThread&& other) noexcept = default;
    PlatformThread& operator=(PlatformThread&& other) noexcept;
    ~PlatformThread() { Join(); }

    // Waits for the body to return; nothing when the thread was never started or is joined.
    void Join();
    bool Running() const { return thread.joinable(); }

private:
    std::thread thread;
};

// Gives the calling thread the name the system's tools show (on POSIX its first 15 bytes).
void PlatformNameCurrentThread(const std::string& name);
