// The engine call lock: a ticket queue gives waiting threads the lock in arrival order.
#include "core/engine_lock.h"

void EngineCallLock::lock()
{
    std::unique_lock guard(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    // The holder only adds a level and takes no ticket, so it never queues behind itself.
    if (recursion_ > 0 && holder_ == self) {
        ++recursion_;
        return;
    }
    const uint64_t ticket = nextTicket_++;
    // Waiters pass in ticket order: ticket 6 waits until ticket 5 has taken the lock and every
    // level of it is released.
    turnChanged_.wait(guard, [&] { return recursion_ == 0 && servingTicket_ == ticket; });
    ++servingTicket_;
    holder_ = self;
    recursion_ = 1;
}

void EngineCallLock::unlock()
{
    {
        std::lock_guard guard(mutex_);
        if (--recursion_ > 0) return;
        holder_ = std::thread::id();
    }
    // All waiters are woken because only the one holding the served ticket may go on.
    turnChanged_.notify_all();
}

int EngineCallLock::waiting()
{
    std::lock_guard guard(mutex_);
    return int(nextTicket_ - servingTicket_);
}

std::unique_lock<EngineCallLock> HoldEngineCalls()
{
    static EngineCallLock lock;
    return std::unique_lock(lock);
}
