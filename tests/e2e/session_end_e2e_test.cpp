// SPDX-License-Identifier: GPL-3.0-or-later
// The program ended from outside (logout, shutdown): SIGTERM or SIGHUP saves what there is
// to save without asking, and ends the program; the next start offers an unsaved editor
// puzzle back.
#include "formats/puzzle_file.hpp"
#include "harness.hpp"
#include "save/puzzle_progress.hpp"
#include "save/save_manager.hpp"
#include "ui/message_box.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the top view is not a message box, so the tests compare with "" to
// learn whether a question is on screen, and can print it when another view was expected.
std::string shown_message(Harness& harness) {
    auto* box = harness.top<MessageBoxView>();
    return box == nullptr ? "" : box->message_box().message();
}

} // namespace

TEST(SessionEnd, AnUnsavedEditorPuzzleIsOfferedBackAfterSIGTERM) {
    // Each block below is one run of the program on this same folder. A harness is destroyed at
    // the end of its block, so one run is over before the next starts.
    const fs::path user_folder = Harness::make_temporary_folder("tavlo-e2e-session");
    {
        Harness harness(user_folder);
        harness.click_menu("Create");
        harness.step(20);
        auto* editor = harness.top<PuzzleView>();
        ASSERT_NE(editor, nullptr);
        harness.fill_with_keyboard(editor->puzzle_panel(), {{2, 3}, {4, 5}});
        ASSERT_TRUE(editor->is_modified());
        // raise returns only after the handler has run in this thread, so the very next frame must
        // already see the request. Without a handler in place the signal would end the test
        // process itself.
        std::raise(SIGTERM);
        // No question: the program ends in the next frame.
        EXPECT_FALSE(harness.step(1));
    }
    {
        Harness harness(user_folder);
        harness.step(3);
        EXPECT_EQ(shown_message(harness),
                  "Tavlo was closed while a new puzzle had unsaved changes in the editor. Do you "
                  "want to open it in the editor again? \"No\" discards the changes.");
        harness.keep_screenshot("session_recovery_offer");
        // "Cancel", the default, keeps it for the next start.
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(3);
        EXPECT_NE(harness.top<MenuView>(), nullptr);
    }
    {
        Harness harness(user_folder);
        harness.step(3);
        ASSERT_NE(shown_message(harness), "");
        // The selection starts on "Cancel", and two steps to the left bring it to "Yes".
        harness.tap(SDL_SCANCODE_LEFT);
        harness.tap(SDL_SCANCODE_LEFT);
        harness.tap(SDL_SCANCODE_RETURN); // "Yes"
        harness.step(20);
        auto* editor = harness.top<PuzzleView>();
        ASSERT_NE(editor, nullptr) << shown_message(harness);
        EXPECT_TRUE(editor->is_editing());
        // A restored puzzle still counts as unsaved, and the next block relies on this: closing
        // without an answer has to lead to another offer.
        EXPECT_TRUE(editor->is_modified());
        EXPECT_TRUE(editor->puzzle().grid.at(2, 3).is_filled());
        EXPECT_TRUE(editor->puzzle().grid.at(4, 5).is_filled());
        // A cell that was not filled before the signal has to come back empty, so a grid filled
        // all over would not pass.
        EXPECT_FALSE(editor->puzzle().grid.at(0, 0).is_filled());
    }
    {
        // Restored, but neither saved nor given up: offered again. Leaving it without saving
        // gives it up.
        Harness harness(user_folder);
        harness.step(3);
        ASSERT_NE(shown_message(harness), "");
        harness.click_box_button("Yes");
        harness.step(20);
        ASSERT_NE(harness.top<PuzzleView>(), nullptr);
        // Unlike the signal, an ordinary quit event asks first, so the program is still running
        // after these two frames and the answer "No" ends it.
        harness.push_quit();
        harness.step(2);
        EXPECT_EQ(shown_message(harness), "Do you want to save your puzzle before exiting?");
        harness.click_box_button("No");
        EXPECT_FALSE(harness.step(2));
    }
    {
        Harness harness(user_folder);
        harness.step(3);
        // The "No" of the run before has removed the stored puzzle, so this start has nothing to
        // ask.
        EXPECT_EQ(shown_message(harness), "");
    }
    // The overload with an error code does not throw on a failed removal, so cleaning up cannot
    // fail the test.
    std::error_code ignored;
    fs::remove_all(user_folder, ignored);
}

TEST(SessionEnd, SIGHUPSavesThePlayProgressAsSaveGameDoes) {
    Harness harness;
    const fs::path folder = harness.user_root() / "mine";
    fs::create_directories(folder);
    const std::string path = (folder / "cross.non").string();
    {
        // The middle row and the middle column are filled: five of the nine cells, since (1, 1) is
        // set twice when i is 1.
        Puzzle cross(default_palette());
        cross.resize(3, 3);
        for (int i = 0; i < 3; ++i) {
            cross.set_filled(1, i, Color{0, 0, 0});
            cross.set_filled(i, 1, Color{0, 0, 0});
        }
        cross.update_lines(true);
        save_puzzle_file(path, cross);
    }
    harness.step(3);
    harness.game().view_manager().set_action(ViewManager::OPEN_PUZZLE, path);
    harness.step(20);
    auto* puzzle = harness.top<PuzzleView>();
    ASSERT_NE(puzzle, nullptr) << shown_message(harness);
    // (1, 0) is the top of the cross, so the saved game holds one right cell of an unfinished
    // puzzle.
    harness.fill_with_keyboard(puzzle->puzzle_panel(), {{1, 0}});
    // Playing on for some frames gives the record a time above zero to check.
    harness.step(30, 100);
    std::raise(SIGHUP);
    EXPECT_FALSE(harness.step(1));

    // The save manager gets a pointer to this copy, so the copy is declared first and outlives it.
    Paths paths = harness.game().paths();
    const SaveManager saves(&paths);
    PuzzleProgress record;
    saves.load_progress(record, path, "Default", "cross");
    // Nine cells for the 3 x 3 grid show that a record was loaded; at() below is reached only with
    // a grid of that size.
    ASSERT_EQ(record.progress.cells().size(), 9u);
    EXPECT_TRUE(record.progress.at(1, 0).is_filled());
    EXPECT_GT(record.time, 0u);
}

// The real program, sent SIGTERM as a session manager would: it ends by itself, at once and
// with status 0.
TEST(SessionEnd, TheRealProgramEndsWithStatusZeroSoonAfterSIGTERM) {
    const fs::path program = fs::path(TAVLO_BINARY_DIR) / "tavlo";
    if (!fs::exists(program)) {
        GTEST_SKIP() << "the program is not built";
    }
    const fs::path home = Harness::make_temporary_folder("tavlo-e2e-sigterm");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The environment is changed in the child alone, so the test's own process keeps its
    // variables. execl returns only when it fails; _exit then ends the child without running the
    // rest of the tests or the parent's exit handlers in it.
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        // A sanitizer build reports the media libraries' own leaks through the exit status.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The per-user folder is made once the program has started and can take the signal.
    const auto started = std::chrono::steady_clock::now();
    // Gives up after 20 s, so a program that never makes the folder cannot hang the test.
    while (!fs::exists(home / "tavlo") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto sent = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its process id once it has ended, so
    // the loop stops at the end of the child or after 5 s.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto took = std::chrono::steady_clock::now() - sent;
    // A child that ignores SIGTERM is killed and then waited for, so that no process is left
    // behind.
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "still running 5 s after SIGTERM";
    }
    // The exit status has a meaning only after a normal exit: a child that died of SIGTERM fails
    // here, and one whose execl failed shows 127 below.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Stricter than the wait above: a program that takes 3 s is still collected but fails here.
    EXPECT_LT(took, std::chrono::seconds(2));
    std::error_code ignored;
    fs::remove_all(home, ignored);
}
