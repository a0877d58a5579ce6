// SPDX-License-Identifier: GPL-3.0-or-later
// Check and the hints on a 30 x 30 puzzle in the real program: a stored solution is used at
// once, a solver that cannot finish in time is given up with a message and leaves the
// program idle, and a hint names its line, shows its cells in view and points at mistakes.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "platform/event_handler.hpp"
#include "play/found_hint.hpp"
#include "play/play_assists.hpp"
#include "solver/job_gate.hpp"
#include "ui/notice.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int side = 30;
// The one full row: the hint's line on a fresh board. Row 3 (index) stays empty.
constexpr int full_row = 26;
constexpr int empty_row = 3;

// Sparse single cells that line logic can place nowhere at first, and one full row.
bool filled_in_picture(int column, int row) {
    if (row == full_row) {
        return true;
    }
    return row != empty_row && row != full_row - 1 && row != full_row + 1 &&
           (column + row) % 6 == 0;
}

// Writes the puzzle as .non; with_goal adds its solution as a goal line.
fs::path write_puzzle_file(const fs::path& folder, const std::string& name, bool with_goal) {
    Puzzle puzzle(default_palette());
    puzzle.resize(side, side);
    std::string goal;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const bool filled = filled_in_picture(column, row);
            if (filled) {
                puzzle.set_filled(column, row, Color{0, 0, 0});
            }
            goal += filled ? '1' : '0';
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    const fs::path path = folder / name;
    std::ofstream out(path);
    write_puzzle(out, puzzle, PuzzleFormat::NON);
    if (with_goal) {
        out << "goal \"" << goal << "\"\n";
    }
    return path;
}

void set_check(Harness& harness, bool on) {
    PlayAssists assists = harness.game().view_manager().play_assists();
    assists.check = on;
    harness.game().view_manager().set_play_assists(assists);
}

bool is_dark(const Color& c) {
    return c.r < 90 && c.g < 90 && c.b < 90;
}

bool is_red(const Color& c) {
    return c.r > 170 && c.g < 60 && c.b < 60;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

void click_side_bar_slot(Harness& harness, PuzzleView& view, int slot) {
    const Rect button = view.info_panel().button(slot)->rect();
    harness.click(button.x + button.width / 2, button.y + button.height / 2);
}

constexpr int hints_slot = 3;
constexpr int analyze_slot = 7;

class CheckAndHints : public ::testing::Test {
protected:
    fs::path folder = Harness::make_temporary_folder("tavlo-check-");
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(CheckAndHints, CheckWithAGoalLineMarksMistakesAtOnceWithoutSolving) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, "goal.non", true));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->check_source(), PuzzleView::CheckSource::STORED);
    PuzzlePanel& panel = view->puzzle_panel();
    ASSERT_TRUE(panel.controller().has_solution());

    // A wrong cell in the empty row.
    harness.move_cursor_to(panel, 5, empty_row);
    harness.tap(SDL_SCANCODE_SPACE);
    harness.step(2);
    set_check(harness, true);
    harness.step();
    EXPECT_EQ(view->check_source(), PuzzleView::CheckSource::STORED) << "no solver ran";
    EXPECT_TRUE(panel.controller().is_mistake(5, empty_row));
    EXPECT_FALSE(view->notice().is_shown());
    EXPECT_TRUE(panel.show_mistakes());
}

// The real frame loop on the real clock; it ends at a deadline that the test may move.
class TimedEvents : public EventHandler {
public:
    explicit TimedEvents(EventHandler& real)
        : real(real), end(std::chrono::steady_clock::now() + std::chrono::seconds(10)) {}

    uint32_t ticks() override { return real.ticks(); }
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop) override {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left > 0) {
            real.wait_for_event(std::min<uint32_t>(timeout_ms, static_cast<uint32_t>(left)), stop);
        }
    }
    PlatformEvents pump(InputHandler& input) override {
        ++pumps;
        if (on_pump) {
            on_pump();
        }
        if (std::chrono::steady_clock::now() >= end && !quit_pushed) {
            quit_pushed = true;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return real.pump(input);
    }

    EventHandler& real;
    std::chrono::steady_clock::time_point end;
    std::function<void()> on_pump;
    int pumps = 0;
    bool quit_pushed = false;
};

double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(CheckAndHints, CheckOnAPuzzleUnsolvableInTimeSaysSoWithinItsCapAndTheProgramIdles) {
    using Clock = std::chrono::steady_clock;
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, "hard.non", false));
    ASSERT_NE(view, nullptr);
    // The solver never gets past the held gate: to the view the puzzle is too hard.
    constexpr auto cap = std::chrono::milliseconds(600);
    view->set_check_time_limit(cap);
    auto gate = std::make_shared<JobGate>();
    view->set_check_gate(gate);
    set_check(harness, true);
    // The frame after the menu closes starts the search.
    harness.step();
    ASSERT_EQ(view->check_source(), PuzzleView::CheckSource::SEARCHING);

    TimedEvents events(harness.game().event_handler());
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> given_up;
    int pumps_while_searching = 0;
    int pumps_after_give_up = 0;
    double cpu_at_give_up = 0;
    events.on_pump = [&] {
        if (view->check_source() == PuzzleView::CheckSource::SEARCHING) {
            ++pumps_while_searching;
        }
        if (given_up) {
            ++pumps_after_give_up;
        }

        if (!given_up && view->check_source() == PuzzleView::CheckSource::UNAVAILABLE) {
            given_up = Clock::now();
            cpu_at_give_up = process_cpu_seconds();
            events.end = *given_up + std::chrono::milliseconds(1500);
        }
    };
    harness.game().run_loop(harness.game().input_handler(), events);
    const double idle_cpu = process_cpu_seconds() - cpu_at_give_up;

    ASSERT_TRUE(given_up.has_value()) << "Check never gave up";
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(*given_up - start);
    EXPECT_GE(waited.count(), cap.count() - 50);
    EXPECT_LE(waited.count(), cap.count() + 400) << "said so within its cap";
    // Nothing redraws every frame while it waits: a few cue updates a second.
    EXPECT_LE(pumps_while_searching, 10);
    // 1.5 s of an idle program: it wakes for the message and the clock's seconds only, which
    // keeps it far under 3 % of a core on any machine. The share itself is recorded, not
    // judged, since it depends on the machine's speed.
    EXPECT_LE(pumps_after_give_up, 5);
    RecordProperty("idle_cpu_percent", std::to_string(idle_cpu / 1.5 * 100));
}

TEST_F(CheckAndHints, CheckThatCouldNotHelpIsNotRunAgainAndSaysSoEachTimeItIsTurnedOn) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, "hard.non", false));
    ASSERT_NE(view, nullptr);
    view->set_check_time_limit(std::chrono::milliseconds(100));
    view->set_check_gate(std::make_shared<JobGate>());
    set_check(harness, true);
    harness.step();
    EXPECT_EQ(view->check_source(), PuzzleView::CheckSource::SEARCHING);
    harness.keep_screenshot("check_searching");
    harness.step(10);
    ASSERT_EQ(view->check_source(), PuzzleView::CheckSource::UNAVAILABLE);
    EXPECT_EQ(view->notice().text(), PuzzleView::check_unavailable_message);
    harness.keep_screenshot("check_unavailable");
    harness.step(200); // the notice goes
    EXPECT_FALSE(view->notice().is_shown());

    set_check(harness, false);
    harness.step();
    set_check(harness, true);
    harness.step();
    EXPECT_EQ(view->check_source(), PuzzleView::CheckSource::UNAVAILABLE) << "not run again";
    EXPECT_TRUE(view->notice().is_shown());
    EXPECT_EQ(view->notice().text(), PuzzleView::check_unavailable_message);
}

TEST_F(CheckAndHints, AHintNamesItsLineShowsItsCellsInViewAndIsDrawnInsideTheGrid) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, "fresh.non", false));
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    const Rect area = view->puzzle_area().rect();
    // Zoomed in on the top-left corner, the full row is out of sight.
    panel.zoom_to(40, {area.x, area.y});
    harness.step(5);
    ASSERT_FALSE(inside(panel.cell_rect(0, full_row), area));

    click_side_bar_slot(harness, *view, hints_slot);
    harness.step(3);
    ASSERT_TRUE(panel.controller().hint());
    EXPECT_EQ(view->hint_caption().text(), "Row 27: these 30 cells must be filled");
    EXPECT_TRUE(view->hint_caption().is_shown());
    EXPECT_EQ(panel.controller().hint_cells().size(), 30u);
    harness.keep_screenshot("hint_row_800x600");

    // Scrolled into view: the first cells of the row show, each as a small filled square
    // (not yet the whole cell), with the grid line around it intact.
    const Rect first = panel.cell_rect(0, full_row);
    ASSERT_TRUE(inside(first, area));
    const Rect centre{first.x + first.width / 2 - 3, first.y + first.height / 2 - 3, 6, 6};
    EXPECT_EQ(harness.pixels_where(centre, is_dark), 36) << "the preview of a filled cell";
    const Rect corner{first.x + 4, first.y + 4, 2, 2};
    EXPECT_EQ(harness.pixels_where(corner, is_dark), 0) << "smaller than a filled cell";
    // Nothing of the hint beyond the row's last cell.
    const Rect last = panel.cell_rect(side - 1, full_row);
    if (last.x + last.width + 12 <= area.x + area.width) {
        const Rect beyond{last.x + last.width + 2, last.y, 10, last.height};
        EXPECT_EQ(
            harness.pixels_where(beyond, [](const Color& c) { return c.g > 120 && c.r < 60; }), 0);
    }

    // Filling the row as shown takes the hint away.
    panel.controller().toggle_hints();
    harness.step();
    EXPECT_FALSE(view->hint_caption().is_shown());
}

TEST_F(CheckAndHints, WithAMistakeOnTheBoardTheHintSaysSoFirst) {
    struct Case {
        const char* file;
        bool with_goal;
        std::string message;
    };
    const Case cases[] = {
        // Without the solution: the line that can no longer match its clue.
        {"no_goal.non", false, "Row 4 cannot match its clue"},
        // With it: the wrong cell itself.
        {"goal.non", true, "Row 4: this cell is wrong"},
    };
    for (const Case& c : cases) {
        Harness harness;
        PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, c.file, c.with_goal));
        ASSERT_NE(view, nullptr) << c.file;
        PuzzlePanel& panel = view->puzzle_panel();
        harness.move_cursor_to(panel, 7, empty_row);
        harness.tap(SDL_SCANCODE_SPACE);
        harness.step(2);
        click_side_bar_slot(harness, *view, hints_slot);
        harness.step(3);
        EXPECT_EQ(view->hint_caption().text(), c.message) << c.file;
        harness.keep_screenshot(std::string("hint_mistake_") + (c.with_goal ? "goal" : "clue"));
        // The line is framed in red inside the grid.
        const Rect row_start = panel.cell_rect(0, empty_row);
        EXPECT_GT(harness.pixels_where({row_start.x, row_start.y, 3, row_start.height}, is_red), 0)
            << c.file;
    }
}

TEST_F(CheckAndHints, SolveAsksBeforeShowingTheSolution) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_puzzle_file(folder, "ask.non", false));
    ASSERT_NE(view, nullptr);
    click_side_bar_slot(harness, *view, analyze_slot);
    harness.step(2);
    ASSERT_NE(harness.top<MessageBoxView>(), nullptr) << "asked first";
    harness.click_box_button("No");
    harness.step(2);
    EXPECT_EQ(harness.top_view(), view) << "nothing shown";
}

} // namespace
