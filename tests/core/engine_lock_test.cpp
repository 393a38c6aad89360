#include "core/engine_lock.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(EngineCallLock, IsRecursiveAndServesWaitersInArrivalOrder)
{
    EngineCallLock lock;
    std::vector<int> order;
    std::mutex orderGuard;
    lock.lock();
    lock.lock(); // the holder may enter again
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.emplace_back([&, i] {
            std::lock_guard held(lock);
            std::lock_guard guard(orderGuard);
            order.push_back(i);
        });
        // Each waiter has queued before the next one starts.
        while (lock.waiting() != i + 1) std::this_thread::yield();
    }
    lock.unlock();
    {
        std::lock_guard guard(orderGuard);
        EXPECT_TRUE(order.empty()); // still held once
    }
    lock.unlock();
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(lock.waiting(), 0);
}

} // namespace
