// SPDX-License-Identifier: GPL-3.0-or-later
// The editor puzzle a closed program left unsaved is offered back at every start, named by
// its full path, and kept until its author saves it or gives the changes up.
#include "formats/puzzle_file.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "save/recovery_file.hpp"
#include "ui/message_box.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Prepares a per-user folder as a closed program would leave it, with a puzzle file and a recovery
// file holding a different drawing, then starts the program on it twice. The first run accepts the
// offer, saves the puzzle and sees the recovery file disappear; the second must start without a
// message. The blocks depend on their order and share the folder, and each harness ends with its
// block before the next begins.
std::string shown_message(Harness& harness) {
    auto* box = harness.top<MessageBoxView>();
    return box == nullptr ? "" : box->message_box().message();
}

// Cell (2, 2) is common to all drawings, and the marked cell in row 1 tells them apart. The lines
// are updated last, so that the clues describe the finished grid.
Puzzle drawing(int marked_column) {
    Puzzle puzzle(default_palette());
    puzzle.resize(5, 5);
    puzzle.set_filled(marked_column, 1, Color{0, 0, 0});
    puzzle.set_filled(2, 2, Color{0, 0, 0});
    puzzle.update_lines(true);
    return puzzle;
}

// A missing folder sets the error and gives 0 instead of throwing.
std::size_t recovery_files_in(const fs::path& user_folder) {
    std::size_t count = 0;
    std::error_code error;
    for (fs::directory_iterator it(user_folder / "tavlo" / "recovery", error), end;
         !error && it != end; it.increment(error)) {
        count += it->path().extension() == ".recovery" ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(Recovery, ACommandLineStartOffersItByItsFullPathAndSavingThePuzzleEndsIt) {
    const fs::path user_folder = Harness::make_temporary_folder("tavlo-e2e-recovery");
    const fs::path origin = user_folder / "mine" / "fox.non";
    fs::create_directories(origin.parent_path());
    save_puzzle_file(origin.string(), drawing(0));
    {
        // This must be the folder the harness uses for the same user folder, or the program would
        // find nothing to offer.
        Paths paths;
        paths.user_dir = (user_folder / "tavlo").string();
        RecoveryFile::create(paths).write(drawing(4), origin.string());
    }
    {
        Harness harness(user_folder);
        // As main does with a file on the command line.
        harness.game().view_manager().set_action(
            ViewManager::OPEN_FILE,
            (fs::path(TAVLO_BINARY_DIR) / "puzzles/starter/cat.non").string());
        harness.step(5);
        EXPECT_EQ(shown_message(harness),
                  "Tavlo was closed while \"" + origin.string() +
                      "\" had unsaved changes in the editor. Do you want to open it in the "
                      "editor again? \"No\" discards the changes.");
        harness.keep_screenshot("recovery_offer_full_path");
        harness.click_box_button("Yes");
        harness.step(20);
        auto* editor = harness.top<PuzzleView>();
        ASSERT_NE(editor, nullptr) << shown_message(harness);
        EXPECT_TRUE(editor->is_editing());
        EXPECT_EQ(editor->path(), origin.string());
        // Only the recovered drawing fills column 4 of row 1; the file on disk has column 0 there.
        EXPECT_TRUE(editor->puzzle().grid.at(4, 1).is_filled());
        EXPECT_EQ(recovery_files_in(user_folder), 1u) << "gone before the puzzle was saved";

        harness.ctrl_tap(SDL_SCANCODE_S);
        harness.step(2);
        EXPECT_EQ(shown_message(harness),
                  "Are you sure you want to overwrite the file \"fox.non\"?");
        harness.click_box_button("Yes");
        harness.step(5);
        EXPECT_EQ(recovery_files_in(user_folder), 0u);
        // Row clues could not tell the drawings apart, as both have a single 1 in rows 1 and 2.
        // The column clues differ: columns 2 and 4 against 0 and 2.
        EXPECT_EQ(load_puzzle_file(origin.string()).column_clues, drawing(4).column_clues);
    }
    {
        Harness harness(user_folder);
        harness.step(5);
        EXPECT_EQ(shown_message(harness), "");
    }
    // With an error code a failed cleanup does not throw and so cannot fail the test.
    std::error_code ignored;
    fs::remove_all(user_folder, ignored);
}
