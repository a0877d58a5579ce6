// SPDX-License-Identifier: GPL-3.0-or-later
// The program killed outright (kill -9, a crash, the out-of-memory killer) a few seconds
// after the player's or the author's last stroke: the stroke is on the disk all the same.
#include "formats/puzzle_file.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "save/puzzle_progress.hpp"
#include "save/recovery_file.hpp"
#include "save/save_manager.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the program in a child process on the user folder: prepare gets it to the stroke,
// then the child runs frames in real time, as the program's own loop would, until the test
// kills it with SIGKILL delay after the stroke. False when the child failed before that.
bool kill_after_stroke(const fs::path& user_folder, const std::function<bool(Harness&)>& prepare,
                       std::chrono::milliseconds delay) {
    // The pipe carries a single byte from the child to the parent, sent once the stroke is made,
    // so that the delay counts from the stroke and not from the start of the program.
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        close(ready[0]);
        Harness harness(user_folder);
        if (!prepare(harness)) {
            // _exit ends the child at once, without destructors or exit handlers, so it never
            // returns into the test runner it was forked from. The codes 3 and 4 make it an
            // ordinary exit, which the parent's WIFSIGNALED check turns down.
            _exit(3);
        }
        const char stroke_done = 's';
        if (write(ready[1], &stroke_done, 1) != 1) {
            _exit(4);
        }
        auto last = std::chrono::steady_clock::now();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = std::chrono::steady_clock::now();
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
            last = now;
            // The step gets the milliseconds that really passed, the 10 of the sleep plus the work
            // of the last frame, so timed saving in the program keeps pace with the parent's
            // delay.
            harness.step(1, static_cast<uint32_t>(elapsed));
        }
    }
    // With the parent's copy of the write end closed, a child that exits early leaves no writer,
    // and the parent sees the end of the pipe instead of waiting out the full minute.
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char stroke_done = 0;
    // poll also returns 1 when the child has hung up; read then gives 0 bytes and the stroke
    // counts as not made.
    const bool stroked = poll(&waiting, 1, 60000) == 1 && read(ready[0], &stroke_done, 1) == 1;
    if (stroked) {
        std::this_thread::sleep_for(delay);
    }
    // This runs on the failure path too. A child that has already exited keeps its process id
    // until waitpid collects it, so the signal cannot hit another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    // A child that crashed by itself during the delay ended by another signal and fails the test
    // as well.
    return stroked && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The parent reads the files without a Harness, so these paths have to name the same folders the
// killed child wrote to.
Paths user_paths(const fs::path& user_folder) {
    Paths paths;
    paths.user_dir = (user_folder / "tavlo").string();
    paths.data_dir = TAVLO_BINARY_DIR;
    return paths;
}

// Each test gets a fixture object, and so a folder, of its own. Only the parent reaches TearDown,
// after the child has been collected.
class KillTest : public testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(user_folder, ignored);
    }
    fs::path user_folder = Harness::make_temporary_folder("tavlo-e2e-kill");
};

} // namespace

TEST_F(KillTest, TwoSecondsAfterAStrokeInPlayTheProgressFileHasIt) {
    const fs::path puzzle_file = user_folder / "cross.non";
    Puzzle cross(default_palette());
    cross.resize(5, 5);
    // Column 2 and row 2 are filled and meet at (2, 2), which gives nine filled cells; the strokes
    // below, (2, 0) and (4, 2), both lie on the cross.
    for (int i = 0; i < 5; ++i) {
        cross.set_filled(2, i, Color{0, 0, 0});
        cross.set_filled(i, 2, Color{0, 0, 0});
    }
    cross.update_lines(true);
    save_puzzle_file(puzzle_file.string(), cross);

    // The lambda runs in the child on its copy of the memory, so nothing it changes is visible
    // here; the checks below can rely only on what reached the disk.
    ASSERT_TRUE(kill_after_stroke(
        user_folder,
        [&](Harness& harness) {
            harness.game().view_manager().set_action(ViewManager::OPEN_FILE, puzzle_file.string());
            harness.step(30);
            auto* view = harness.top<PuzzleView>();
            if (!view) {
                return false;
            }
            harness.fill_with_keyboard(view->puzzle_panel(), {{2, 0}, {4, 2}});
            return view->puzzle().grid.at(4, 2).is_filled();
        },
        std::chrono::seconds(2)));

    const Paths paths = user_paths(user_folder);
    const SaveManager saves(&paths);
    PuzzleProgress record;
    saves.load_progress(record, puzzle_file.string(), "Default", "cross");
    // A 5 by 5 puzzle has 25 cells, and the size has to be right before at() is used.
    ASSERT_EQ(record.progress.cells().size(), 25u) << "no progress file";
    EXPECT_TRUE(record.progress.at(2, 0).is_filled());
    EXPECT_TRUE(record.progress.at(4, 2).is_filled());
    EXPECT_EQ(record.progress.at(0, 0).state, CellState::UNKNOWN);
}

TEST_F(KillTest, TenSecondsAfterAStrokeInTheEditorTheRecoveryHasTheDrawing) {
    ASSERT_TRUE(kill_after_stroke(
        user_folder,
        [&](Harness& harness) {
            harness.click_menu("Create");
            harness.step(30);
            auto* view = harness.top<PuzzleView>();
            if (!view) {
                return false;
            }
            harness.fill_with_keyboard(view->puzzle_panel(), {{1, 1}, {3, 4}});
            return view->puzzle().grid.at(3, 4).is_filled();
        },
        std::chrono::seconds(10)));

    const Paths paths = user_paths(user_folder);
    const std::vector<std::string> recoveries = unclaimed_recoveries(paths);
    // The folder started out new, so the one recovery is the killed child's.
    ASSERT_EQ(recoveries.size(), 1u);
    const std::optional<RecoveredPuzzle> recovered = read_recovery(recoveries.front());
    ASSERT_TRUE(recovered.has_value());
    EXPECT_TRUE(recovered->puzzle.grid.at(1, 1).is_filled());
    EXPECT_TRUE(recovered->puzzle.grid.at(3, 4).is_filled());
    EXPECT_FALSE(recovered->puzzle.grid.at(0, 0).is_filled());
    EXPECT_EQ(recovered->origin, "");
}
