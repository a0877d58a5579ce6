// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A gate that background work passes between its steps, for tests: held, the work waits in
// front of its next step until the gate opens or the work is cancelled, so that a test can
// see it running for as long as it needs to.
class JobGate {
public:
    explicit JobGate(bool open = false) : open_(open) {}

    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void hold() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    // The cancel flag is polled, as nothing notifies the gate of it.
    void pass(const std::atomic<bool>& cancelled) {
        std::unique_lock lock(mutex_);
        while (!open_ && !cancelled.load(std::memory_order_relaxed)) {
            opened_.wait_for(lock, std::chrono::milliseconds(2));
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_;
};
