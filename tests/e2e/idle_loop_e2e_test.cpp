// SPDX-License-Identifier: GPL-3.0-or-later
// The real frame loop at rest: it sleeps while nothing on screen changes by itself, wakes
// for the timed changes and for input, and draws nothing while the window is hidden.
#include "harness.hpp"
#include "platform/event_handler.hpp"
#include "ui/button.hpp"
#include "ui/side_bar.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The real event pump on a clock the test drives: every pump is a 16 ms frame, and a wait
// takes no real time but moves the clock on by the time asked for. The run ends when the
// loop would sleep with nothing due, or when the test's wait handler asks for it.
class SteppedClockEvents : public EventHandler {
public:
    static constexpr uint32_t frame_ms = 16;

    explicit SteppedClockEvents(Harness& harness)
        : program_events(harness.game().event_handler()) {}

    uint32_t ticks() override { return clock; }
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>&) override {
        waits.push_back(timeout_ms);
        pumps_before_wait.push_back(pumps);
        const bool keep_running = on_wait ? on_wait(timeout_ms) : false;
        if (!keep_running || timeout_ms == no_tick_due) {
            if (!keep_running) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            return;
        }
        clock += timeout_ms;
    }
    PlatformEvents pump(InputHandler& input) override {
        clock += frame_ms;
        pumps += 1;
        return program_events.pump(input);
    }

    // Returns whether the run goes on.
    std::function<bool(uint32_t timeout_ms)> on_wait;
    std::vector<uint32_t> waits;
    std::vector<int> pumps_before_wait;
    uint32_t clock = 0;
    int pumps = 0;

private:
    EventHandler& program_events;
};

Point centre_of_menu_button(Harness& harness, const std::string& caption) {
    for (const auto& control : harness.top<MenuView>()->menu().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            return {button->x + button->width / 2, button->y + button->height / 2};
        }
    }
    ADD_FAILURE() << "no menu button " << caption;
    return {};
}

TEST(IdleLoop, TheMenuSleepsOnceItHasSlidIn) {
    Harness harness;
    SteppedClockEvents events(harness);
    bool sliding_at_first_wait = true;
    events.on_wait = [&](uint32_t) {
        sliding_at_first_wait = harness.top<MenuView>()->is_sliding();
        return false;
    };
    harness.game().run_loop(harness.game().input_handler(), events);

    ASSERT_FALSE(events.waits.empty());
    EXPECT_EQ(events.waits.front(), no_tick_due);
    EXPECT_FALSE(sliding_at_first_wait);
    // The slide-in itself ran frame after frame without sleeping.
    EXPECT_GT(events.pumps_before_wait.front(), 10);
}

TEST(IdleLoop, ThePuzzleWakesForEachSecondOfItsTimerAndTheTimerKeepsTheTimeSlept) {
    Harness harness;
    ViewManager& manager = harness.game().view_manager();
    harness.step();
    manager.set_action(ViewManager::PLAY);
    harness.step();
    manager.set_action(ViewManager::OPEN_PUZZLE,
                       harness.game().paths().puzzles_dir() + "/starter/heart.non");
    harness.step(60);
    PuzzleView* puzzle = harness.top<PuzzleView>();
    ASSERT_NE(puzzle, nullptr);

    SteppedClockEvents events(harness);
    std::vector<uint32_t> timer_at_wait;
    std::vector<uint32_t> clock_at_wait;
    events.on_wait = [&](uint32_t) {
        timer_at_wait.push_back(puzzle->elapsed_time());
        clock_at_wait.push_back(events.clock);
        return events.waits.size() < 5;
    };
    harness.game().run_loop(harness.game().input_handler(), events);

    ASSERT_EQ(events.waits.size(), 5u);
    for (size_t i = 0; i < events.waits.size(); ++i) {
        EXPECT_GT(events.waits[i], 0u);
        EXPECT_LE(events.waits[i], 1000u);
        // Every wait ends as the shown second changes, and no millisecond is lost.
        EXPECT_EQ((timer_at_wait[i] + events.waits[i]) % 1000, 0u) << i;
    }
    // Between two sleeps the timer gains exactly the time that passed, the sleep included.
    for (size_t i = 2; i < events.waits.size(); ++i) {
        EXPECT_EQ(timer_at_wait[i] - timer_at_wait[i - 1], clock_at_wait[i] - clock_at_wait[i - 1])
            << i;
    }
}

TEST(IdleLoop, AClickDuringTheSleepCompletesWithoutFurtherInput) {
    Harness harness;
    harness.step(60);
    const Point play = centre_of_menu_button(harness, "Play");
    SteppedClockEvents events(harness);
    bool browser_at_second_wait = false;
    events.on_wait = [&](uint32_t) {
        browser_at_second_wait = harness.top<FileView>() != nullptr;
        if (events.waits.size() == 1) {
            // The button and its release arrive together while the menu sleeps; the button
            // acts on the release, which only the next frame reports.
            harness.push_motion(play.x, play.y);
            harness.push_mouse_button(play.x, play.y, true);
            harness.push_mouse_button(play.x, play.y, false);
            return true;
        }
        return false;
    };
    harness.game().run_loop(harness.game().input_handler(), events);

    ASSERT_EQ(events.waits.size(), 2u);
    EXPECT_TRUE(browser_at_second_wait);
    // The browser read its summaries and then slept as well.
    EXPECT_EQ(events.waits.back(), no_tick_due);
}

// The pixels of the last frame.
std::vector<uint8_t> frame_pixels(Harness& harness) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(harness.renderer(), &width, &height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    SDL_RenderReadPixels(harness.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         width * 4);
    return pixels;
}

TEST(IdleLoop, AHiddenWindowIsNotDrawnAndShowsTheCurrentScreenAgainWhenShown) {
    Harness harness;
    harness.step(60);
    const std::vector<uint8_t> menu = frame_pixels(harness);
    SDL_HideWindow(harness.window());
    harness.click_menu("Play");
    harness.step(10);
    ASSERT_NE(harness.top<FileView>(), nullptr);
    EXPECT_EQ(frame_pixels(harness), menu);

    SDL_ShowWindow(harness.window());
    harness.step();
    EXPECT_NE(frame_pixels(harness), menu);
}

} // namespace
