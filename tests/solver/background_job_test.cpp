// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/background_job.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

template <typename Result> void wait_for(const BackgroundJob<Result>& job) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job.done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(BackgroundJob, GivesTheResultTheFailureOrStopsWhenCancelled) {
    BackgroundJob<int> answer([](BackgroundJob<int>::Control& control) {
        control.report_progress(1);
        return 42;
    });
    wait_for(answer);
    ASSERT_TRUE(answer.done());
    EXPECT_EQ(answer.result(), 42);
    EXPECT_EQ(answer.progress(), 1);

    BackgroundJob<int> failing(
        [](BackgroundJob<int>::Control&) -> int { throw std::runtime_error("refused"); });
    wait_for(failing);
    EXPECT_THROW(failing.result(), std::runtime_error);

    // Work that runs until cancelled ends with the job's owner.
    bool stopped = false;
    {
        BackgroundJob<int> endless([&stopped](BackgroundJob<int>::Control& control) {
            while (!control.cancelled()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            stopped = true;
            return 0;
        });
    }
    EXPECT_TRUE(stopped);
}

// Work that cannot stop in the middle is left to finish on its own: the owner does not wait
// for it (were it to, this test would never end), and the work still runs to its end.
TEST(BackgroundJob, ALeftJobDoesNotHoldUpItsOwner) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        BackgroundJob<int> stubborn(
            [release, finished](BackgroundJob<int>::Control&) {
                while (!release->load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                finished->store(true);
                return 1;
            },
            BackgroundJob<int>::OnDestroy::LEAVE);
    }
    release->store(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!finished->load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(finished->load());
}
