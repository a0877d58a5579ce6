// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_manager.hpp"
#include "support/temporary_directory.hpp"
#include "ui/folder_listing.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A size x size puzzle with every cell filled; no title, so its progress goes by its name.
std::string full_square(int size) {
    std::string text =
        "width " + std::to_string(size) + "\nheight " + std::to_string(size) + "\n\nrows\n";
    // With every cell filled, each line's clue is a single run as long as the side: full_square(3)
    // writes "3" three times under rows and three times under columns.
    for (int i = 0; i < size; ++i) {
        text += std::to_string(size) + "\n";
    }
    text += "\ncolumns\n";
    for (int i = 0; i < size; ++i) {
        text += std::to_string(size) + "\n";
    }
    return text;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own folder, puzzle
// files and save data.
class FolderListingTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so saves is given the address of paths before
    // the two directories are set here.
    FolderListingTest() {
        paths.user_dir = (folder.root / "user").string();
        paths.data_dir = (folder.root / "data").string();
        puzzles = folder.root / "puzzles";
        // This makes puzzles and sub in one call. It must come before the writes, because an
        // ofstream does not create missing folders and would fail silently.
        fs::create_directories(puzzles / "sub");
        // By name: .e (hidden), a, b, bad, c, d; by size: b 1, c 2, a 3, d 4, .e 5.
        write("a.non", full_square(3));
        write("b.non", full_square(1));
        // A run of 9 cannot fit in a width of 2, and there is no columns section.
        write("bad.non", "width 2\nheight 2\nrows\n9\n");
        write("c.non", full_square(2));
        write("d.non", full_square(4));
        write(".e.non", full_square(5));
        write("notes.txt", "not a puzzle");
        write("sub/x.non", full_square(1));
        write("sub/y.non", full_square(2));
        write("sub/.z.non", full_square(2));
    }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is flushed
        // before the next step reads the folder.
        std::ofstream(puzzles / name) << text;
    }

    std::string path_of(const std::string& name) const { return (puzzles / name).string(); }

    // The name saved is the file's stem: "sub/y.non" gives "y" and ".e.non" gives ".e". The same 1
    // x 1 grid is stored whatever the puzzle's real size.
    void solve(const SaveManager& manager, const std::string& name) const {
        PuzzleProgress record(path_of(name));
        record.store(PuzzleGrid(1, 1), 1000, true);
        manager.save_progress(record, path_of(name), "Default", fs::path(name).stem().string());
    }

    // Members are destroyed in reverse order, so saves goes before the paths it was given, and the
    // folder goes last.
    TemporaryDirectory folder{"tavlo-folder-"};
    fs::path puzzles;
    Paths paths;
    SaveManager saves{&paths};
};

TEST_F(FolderListingTest, NextPuzzleIsTheNextUnsolvedReadableOneInTheBrowsersOrder) {
    struct Case {
        const char* note;
        const char* current;
        std::set<std::string> solved;
        FileSortOrder order;
        bool show_hidden;
        const char* expected; // "" for none
    };
    // By size, c (2) leads to a (3), while d (4) is the largest shown and wraps to b (1). By
    // completion the order is bad, c, d, a, b: after a comes the solved b, then the unreadable
    // bad, so c is next.
    const Case cases[] = {
        {"the next by name", "a.non", {}, FileSortOrder::NAME, false, "b.non"},
        {"an unreadable one is passed over", "b.non", {}, FileSortOrder::NAME, false, "c.non"},
        {"solved ones are passed over",
         "a.non",
         {"b.non", "c.non"},
         FileSortOrder::NAME,
         false,
         "d.non"},
        {"after the last, round to the first", "d.non", {}, FileSortOrder::NAME, false, "a.non"},
        {"none left", "a.non", {"b.non", "c.non", "d.non"}, FileSortOrder::NAME, false, ""},
        {"the puzzle itself is never next",
         "c.non",
         {"a.non", "b.non", "d.non"},
         FileSortOrder::NAME,
         false,
         ""},
        {"hidden ones only when shown",
         "d.non",
         {"a.non", "b.non", "c.non"},
         FileSortOrder::NAME,
         true,
         ".e.non"},
        {"a puzzle not listed goes on from the start",
         ".e.non",
         {},
         FileSortOrder::NAME,
         false,
         "a.non"},
        {"by size", "c.non", {}, FileSortOrder::SIZE, false, "a.non"},
        {"by size, round past the largest", "d.non", {}, FileSortOrder::SIZE, false, "b.non"},
        // Never played first (bad, c, d), then completed (a, b).
        {"by completion", "a.non", {"a.non", "b.non"}, FileSortOrder::COMPLETION, false, "c.non"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Saves from the previous case would make its puzzles count as solved here, so they are
        // removed before the new manager is made.
        fs::remove_all(paths.saves_dir());
        const SaveManager fresh{&paths};
        for (const std::string& name : c.solved) {
            solve(fresh, name);
        }
        const std::string next =
            next_unsolved_puzzle(path_of(c.current), c.order, c.show_hidden, fresh);
        // An empty expected string starts with the null character and so tests false. Without this
        // check, path_of("") would give the puzzles folder instead of an empty result.
        EXPECT_EQ(next, *c.expected ? path_of(c.expected) : "");
    }
    // A puzzle whose folder has gone has no next.
    EXPECT_EQ(next_unsolved_puzzle((folder.root / "gone" / "a.non").string(), FileSortOrder::NAME,
                                   false, saves),
              "");
}

// Only files directly in a folder count: the two solved in sub leave the parent's tally at 0.
TEST_F(FolderListingTest, FoldersCountTheirPuzzlesAndTheSolvedOnes) {
    solve(saves, "sub/y.non");
    solve(saves, "sub/.z.non");
    const SolvedPuzzles& solved = saves.solved_puzzles();
    // Without hidden files sub holds x and y, of which y is solved. Showing them adds .z to both
    // counts, giving 2 of 3.
    const FolderTally shown = tally_folder(path_of("sub"), false, solved);
    EXPECT_EQ(tally_text(shown), "1 of 2 solved");
    EXPECT_EQ(tally_text(tally_folder(path_of("sub"), true, solved)), "2 of 3 solved");
    // Six puzzle files, the unreadable one and the hidden one included; none solved.
    EXPECT_EQ(tally_text(tally_folder(puzzles.string(), true, solved)), "0 of 6 solved");
    // A folder without puzzles gets an empty text, not "0 of 0 solved".
    fs::create_directories(puzzles / "empty");
    EXPECT_EQ(tally_text(tally_folder(path_of("empty"), false, solved)), "");
}

} // namespace
