// A virtual X display (Xvfb) for the tests that look at the game as a desktop shows it:
// started on a display number of its own, stopped with the object.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include "posix_calls.h"

class VirtualDisplay {
public:
    // `pidFile` keeps the server's process id, in the test's own folder.
    explicit VirtualDisplay(int firstNumber, const std::string& pidFile = "xvfb.pid")
        : pidFile_(pidFile), name_(DisplayName(firstNumber + getpid() % 200))
    {
        const std::string start = "Xvfb " + name_ + " -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & echo $! > " +
                                  pidFile_;
        started_ = std::system(start.c_str()) == 0;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ~VirtualDisplay()
    {
        const std::string stop = "kill $(cat " + pidFile_ + ") 2>/dev/null";
        if (started_) std::system(stop.c_str());
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return started_; }
    const std::string& name() const { return name_; }

private:
    // ":N". Made by inserting the colon: GCC 12's optimiser misreads assigning ":" to
    // the member as an overflow (-Wstringop-overflow).
    static std::string DisplayName(int number)
    {
        std::string name = std::to_string(number);
        name.insert(name.begin(), ':');
        return name;
    }

    std::string pidFile_;
    std::string name_;
    bool started_ = false;
};
