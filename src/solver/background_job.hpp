// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

// Work on a worker thread, for a frame loop that only polls: done() says when the result is
// there, cancel() asks the work to stop (it watches the flag it is given), and the share of
// the work done can be published for a progress bar. The result, or the exception the work
// threw, is kept for the owner.
//
// Destroying the job cancels it. A job made to be WAITED for is then joined, so the work may
// borrow from its owner; one that is LEFT to finish runs to its end on its own and must own
// everything it uses (for work that cannot stop in the middle, such as reading a file).
template <typename Result> class BackgroundJob {
public:
    enum class OnDestroy { WAIT, LEAVE };

    class Control {
    public:
        bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }
        const std::atomic<bool>& cancel_flag() const { return cancel_; }
        // The share done so far, from 0 to 1.
        void report_progress(double share) { progress_.store(share, std::memory_order_relaxed); }

    private:
        friend class BackgroundJob;
        std::atomic<bool> cancel_{false};
        std::atomic<double> progress_{0};
    };

    using Work = std::function<Result(Control&)>;

    explicit BackgroundJob(Work work, OnDestroy on_destroy = OnDestroy::WAIT)
        : state_(std::make_shared<State>()), on_destroy_(on_destroy) {
        worker_ = std::thread([state = state_, work = std::move(work)] {
            try {
                state->result = work(state->control);
            } catch (...) {
                state->failure = std::current_exception();
            }
            state->done.store(true, std::memory_order_release);
        });
        if (on_destroy_ == OnDestroy::LEAVE) {
            worker_.detach();
        }
    }
    ~BackgroundJob() {
        cancel();
        if (worker_.joinable()) {
            worker_.join();
        }
    }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool done() const { return state_->done.load(std::memory_order_acquire); }
    void cancel() { state_->control.cancel_.store(true); }
    double progress() const { return state_->control.progress_.load(std::memory_order_relaxed); }
    // Only once done: the result, or the work's exception thrown again.
    const Result& result() const {
        if (state_->failure) {
            std::rethrow_exception(state_->failure);
        }
        return state_->result;
    }
    Result take_result() {
        if (state_->failure) {
            std::rethrow_exception(state_->failure);
        }
        return std::move(state_->result);
    }

private:
    struct State {
        Control control;
        std::atomic<bool> done{false};
        Result result{};
        std::exception_ptr failure;
    };

    std::shared_ptr<State> state_;
    OnDestroy on_destroy_;
    std::thread worker_;
};
