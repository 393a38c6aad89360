#include "core/engine_lock.h"

#include <atomic>
#include <chrono>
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
        std::atomic<bool> running{false};
        waiters.emplace_back([&, i] {
            running = true;
            std::lock_guard held(lock);
            std::lock_guard guard(orderGuard);
            order.push_back(i);
        });
        // Each waiter queues before the next one starts. A busy machine may take long to
        // start a thread, so the pause counts from the moment it runs.
        while (!running) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    lock.unlock();
    {
        std::lock_guard guard(orderGuard);
        EXPECT_TRUE(order.empty()); // still held once
    }
    lock.unlock();
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
