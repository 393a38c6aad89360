// EngineCallLock: serialises start-up, shut-down and the message pump. Recursive for
// its holder; waiting threads are served in the order they arrived.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class EngineCallLock {
public:
    void lock();
    void unlock();
    // How many threads have queued for the lock and not yet taken it.
    int waiting();

private:
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    std::thread::id holder_;
    int recursion_ = 0;
    uint64_t nextTicket_ = 0;   // handed to the next thread that has to wait
    uint64_t servingTicket_ = 0; // the waiter whose turn comes next
};

// Holds the engine's one call lock until the returned guard goes out of scope.
[[nodiscard]] std::unique_lock<EngineCallLock> HoldEngineCalls();
