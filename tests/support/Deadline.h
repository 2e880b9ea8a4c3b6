#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace testing_support
{
// Runs the work on a thread of its own and reports whether it finished in
// time, so that a hang fails its test instead of stopping the suite. The work
// must own what it touches: on a hang the thread is left behind.
inline bool finishesWithin (std::chrono::seconds limit, std::function<void()> work)
{
    std::packaged_task<void()> task (std::move (work));
    auto done = task.get_future();
    std::thread (std::move (task)).detach();
    return done.wait_for (limit) == std::future_status::ready;
}
} // namespace testing_support
