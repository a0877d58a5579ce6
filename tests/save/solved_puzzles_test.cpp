// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_manager.hpp"
#include "save/solved_puzzles.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test its own user, data and puzzle folders under one temporary root. The tests create
// no puzzle files, only paths to them; the puzzles folder itself is real so that a symbolic link
// can point to it. Member order matters: the folder must exist before the constructor body builds
// paths from it, and saves keeps company with paths by address, so paths is declared first and
// destroyed after it.
class SolvedPuzzlesTest : public testing::Test {
protected:
    SolvedPuzzlesTest() {
        paths.user_dir = (folder.root / "user").string();
        paths.data_dir = (folder.root / "data").string();
        fs::create_directories(folder.root / "puzzles");
    }

    std::string puzzle(const std::string& name) const {
        return (folder.root / "puzzles" / name).string();
    }

    // Takes the manager as an argument so that a test can also write through a second one. The
    // record's name is the file's stem, so "a.non" is saved as "a".
    static void save(const SaveManager& manager, const std::string& file,
                     const std::string& collection, bool solved) {
        PuzzleProgress record(file);
        record.store(PuzzleGrid(2, 1), 1234, solved);
        manager.save_progress(record, file, collection, fs::path(file).stem().string());
    }

    TemporaryDirectory folder{"tavlo-solved-"};
    Paths paths;
    SaveManager saves{&paths};
};

TEST_F(SolvedPuzzlesTest, CompletedRecordsOfEveryCollectionCountHoweverThePathIsWritten) {
    // Asking before anything is saved must give a plain no, and must not keep the records saved
    // next from being seen.
    EXPECT_FALSE(saves.solved_puzzles().is_solved(puzzle("a.non"))) << "no saves folder yet";
    save(saves, puzzle("a.non"), "Default", true);
    save(saves, puzzle("b.non"), "Other", true);
    save(saves, puzzle("c.non"), "Default", false);

    const SolvedPuzzles& solved = saves.solved_puzzles();
    EXPECT_TRUE(solved.is_solved(puzzle("a.non")));
    EXPECT_TRUE(solved.is_solved(puzzle("b.non")));
    EXPECT_FALSE(solved.is_solved(puzzle("c.non"))) << "started, not solved";
    EXPECT_FALSE(solved.is_solved(puzzle("d.non")));
    // The same file by another spelling of its path.
    EXPECT_TRUE(solved.is_solved((folder.root / "puzzles" / "." / "a.non").string()));
    // Tidying the text of a path is enough for the "." above but not here: link/b.non matches
    // puzzles/b.non only once the link is resolved.
    const fs::path link = folder.root / "link";
    fs::create_directory_symlink(folder.root / "puzzles", link);
    EXPECT_TRUE(solved.is_solved((link / "b.non").string()));
}

TEST_F(SolvedPuzzlesTest, RecordsWrittenByAnotherProgramAreSeenAtTheNextLook) {
    save(saves, puzzle("a.non"), "Default", false);
    // This first look matters: it gives the manager a chance to hold on to an answer, which the
    // records written below then make out of date.
    EXPECT_FALSE(saves.solved_puzzles().is_solved(puzzle("a.non")));

    // Another window solves it, and starts a new collection with another puzzle.
    const SaveManager other{&paths};
    save(other, puzzle("a.non"), "Default", true);
    save(other, puzzle("b.non"), "New", true);
    EXPECT_TRUE(saves.solved_puzzles().is_solved(puzzle("a.non")));
    EXPECT_TRUE(saves.solved_puzzles().is_solved(puzzle("b.non")));

    // What is not a progress file, or is damaged, solves nothing.
    const fs::path saves_folder = fs::path(paths.saves_dir()) / "default";
    // The text claims a completed puzzle, but the name does not end in .psv, so it must not count.
    // The second file has the right ending but breaks off inside the quoted path, with no closing
    // quote and no completed line.
    std::ofstream(saves_folder / "notes.txt")
        << "file \"" << puzzle("c.non") << "\"\ncompleted yes\n";
    std::ofstream(saves_folder / "cut.psv") << "file \"" << puzzle("d.non");
    EXPECT_FALSE(saves.solved_puzzles().is_solved(puzzle("c.non")));
    EXPECT_FALSE(saves.solved_puzzles().is_solved(puzzle("d.non")));
}

} // namespace
