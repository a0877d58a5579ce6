// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/format_errors.hpp"
#include "save/progress_key.hpp"
#include "save/save_manager.hpp"
#include "support/file_size_limit.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const Color red{255, 0, 0};

// Gives each test an empty user folder of its own and a manager working in it. The manager gets
// the address of paths before SetUp fills them in, so paths must be declared first and must not
// move.
class SaveManagerTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tavlo_save_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's name keeps the folders of different tests apart, but two runs can get the
        // same seed and so the same folder. What an earlier run left there has to go first, or its
        // records would be found.
        fs::remove_all(root);
        fs::create_directories(root);
        paths.user_dir = root.string();
        paths.data_dir = (root / "data").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode keeps the bytes as they are, for comparisons with the exact text of a file.
    std::string read_whole(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path root;
    Paths paths;
    SaveManager saves{&paths};
};

// Builds a grid from text, row by row: X is a black cell, r a red one, a space a cell marked
// blank, and another character such as a dot leaves the cell in its default state. The height
// follows from the length, so width 3 with "XX..X." gives the rows "XX." and ".X.".
PuzzleGrid grid_of(uint32_t width, const std::string& cells) {
    std::vector<Cell> grid_cells;
    for (char c : cells) {
        Cell cell;
        if (c == 'X') {
            cell = {CellState::FILLED, Color{0, 0, 0}};
        } else if (c == 'r') {
            cell = {CellState::FILLED, red};
        } else if (c == ' ') {
            cell.state = CellState::BLANK;
        }
        grid_cells.push_back(cell);
    }
    return PuzzleGrid(width, std::move(grid_cells));
}

} // namespace

TEST(Slugify, KeepsLettersAndDigitsAndReplacesSeparators) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In "My Puzzle: #1" the spaces become underscores, the colon a hyphen and the # is dropped,
    // which gives my_puzzle-_1. The 40 letters are cut to 32. The two bytes of the accented letter
    // are dropped, while the tab after them becomes an underscore. A text with nothing usable
    // gives an empty slug.
    const Case cases[] = {
        {"My Puzzle: #1", "my_puzzle-_1"},
        {"Cats & Dogs", "cats_and_dogs"},
        {"abcdefghijABCDEFGHIJabcdefghijABCDEFGHIJ", "abcdefghijabcdefghijabcdefghijab"},
        {"???", ""},
        {"a/b\\c:d", "a-b-c-d"},
        {"Caf\xC3\xA9\tnoir", "caf_noir"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveManager::slugify(c.text), c.expected) << c.text;
    }
}

TEST(PuzzleProgress, StoreKeepsTheBestTimeAndMovesTheGrid) {
    struct Case {
        uint32_t best_before;
        uint32_t elapsed;
        uint32_t best_after;
    };
    // A best time of 0 means there is none yet, so 90000 replaces it although 0 is smaller.
    // Otherwise the smaller of the two times stays.
    const Case cases[] = {{80000, 90000, 80000}, {0, 90000, 90000}, {90000, 80000, 80000}};
    PuzzleGrid grid = grid_of(2, "X ");
    for (const Case& c : cases) {
        PuzzleProgress record("p.non");
        record.best_time = c.best_before;
        // The time and the progress are set beforehand so that the checks below can see a
        // completed store clear both of them.
        record.time = 5000;
        record.progress = grid_of(1, "X");
        record.store(grid, c.elapsed, true);
        EXPECT_TRUE(record.completed);
        EXPECT_EQ(record.best_time, c.best_after);
        EXPECT_EQ(record.time, 0u);
        EXPECT_TRUE(record.progress.cells().empty());
        EXPECT_EQ(record.solution, grid);
    }
    // Replaying a solved puzzle: the solution and best time stay, the attempt is progress.
    PuzzleProgress replay("p.non");
    replay.store(grid, 1000, true);
    // An unfinished store writes to time and progress and leaves completed, best time and solution
    // from the earlier solve alone.
    replay.store(grid_of(2, ".X"), 7000, false);
    EXPECT_TRUE(replay.completed);
    EXPECT_EQ(replay.best_time, 1000u);
    EXPECT_EQ(replay.time, 7000u);
    EXPECT_EQ(replay.solution, grid);
    EXPECT_EQ(replay.progress, grid_of(2, ".X"));
}

TEST(PuzzleProgress, RestoreIntoAppliesOnlyAGridOfThePuzzlesSize) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(2, 2);
    restore_into(puzzle, grid_of(2, "X r."));
    EXPECT_EQ(puzzle.grid, grid_of(2, "X r."));

    // The grids for the 2 by 2 puzzle are wrong in different ways: 3 by 2 has the wrong width, 2
    // by 1 the wrong height, and 1 by 4 has the right number of cells in the wrong shape, so
    // comparing the cell count would not be enough. The last one is empty.
    for (const PuzzleGrid& other :
         {grid_of(3, "XXXXXX"), grid_of(2, "XX"), grid_of(1, "XXXX"), PuzzleGrid()}) {
        Puzzle fresh;
        fresh.grid = PuzzleGrid(2, 2);
        restore_into(fresh, other);
        EXPECT_EQ(fresh.grid, PuzzleGrid(2, 2));
    }
}

TEST_F(SaveManagerTest, ProgressFileFormat) {
    PuzzleProgress record("/puzzles/cat.non");
    // Completing in 0 ms leaves both times at zero in the file, and moves the grid to the
    // solution.
    record.store(grid_of(3, "XX..X."), 0, true);
    saves.save_progress(record, record.file, "", "Cat");
    std::string path = saves.progress_path(record.file, "", "Cat");
    // An empty collection is stored in the folder "default", and the name is turned into a slug.
    EXPECT_EQ(path, paths.saves_dir() + "/default/cat.psv");
    // The progress heading is written even when its grid is empty. A blank line ends each grid,
    // which lets a reader notice a file that was cut off.
    EXPECT_EQ(read_whole(path), "file \"/puzzles/cat.non\"\ncompleted yes\nbest_time \"00:00.0\"\n"
                                "time \"00:00.0\"\nsolution\n|XX.|\n|.X.|\n\nprogress\n\n");
}

TEST_F(SaveManagerTest, SaveAndLoadRoundTrip) {
    // The backslashes and quotation marks in the path must survive being written between quotes.
    PuzzleProgress record("C:\\Users\\me\\puzzles\\flag \"one\".non");
    record.store(grid_of(2, "rX"), 61200, true);
    // The second store makes the record hold both grids at once: the solution from the solve and
    // the progress of the replay. The time is 1 h 2 min 3.4 s, so times past an hour are covered,
    // and both times are whole tenths of a second because the file keeps no finer ones.
    record.store(grid_of(2, "r "), 3723400, false);
    saves.save_progress(record, record.file, "Flags & Banners", "Flag");

    PuzzleProgress loaded;
    saves.load_progress(loaded, record.file, "Flags & Banners", "Flag");
    EXPECT_EQ(loaded.file, record.file);
    EXPECT_TRUE(loaded.completed);
    EXPECT_EQ(loaded.best_time, 61200u);
    EXPECT_EQ(loaded.time, 3723400u);
    EXPECT_EQ(loaded.solution, record.solution);
    EXPECT_EQ(loaded.progress, record.progress);
    EXPECT_TRUE(fs::exists(paths.saves_dir() + "/flags_and_banners/flag.psv"));
}

TEST_F(SaveManagerTest, ThePlayersViewIsKeptAndFilesWithoutOneOrWithABadOneReadAsBefore) {
    PuzzleProgress record("/puzzles/whale.non");
    record.store(grid_of(2, "X."), 5000, false);
    record.view = SavedView{48, 12.5, 7.25, true, 3, 9};
    saves.save_progress(record, record.file, "", "Whale");
    const std::string path = saves.progress_path(record.file, "", "Whale");
    const std::string text = read_whole(path);
    EXPECT_NE(text.find("zoom 48\ncentre \"12.50 7.25\"\ncursor \"3 9\"\n"), std::string::npos)
        << text;
    PuzzleProgress loaded;
    // The result tells whether the file was damaged, so false means that it was read in full.
    EXPECT_FALSE(saves.load_progress(loaded, record.file, "", "Whale"));
    EXPECT_EQ(loaded.view, record.view);
    EXPECT_EQ(loaded.progress, record.progress);

    // A file of an older version has no view; a view line that does not read is passed
    // over, and a view without its zoom is none. Either way the rest of the record stands.
    const std::string header = "file \"/puzzles/whale.non\"\ncompleted no\nbest_time "
                               "\"00:00.0\"\ntime \"00:05.0\"\n";
    // Without a cursor line the view has no cursor and its position is 0, 0. An unreadable zoom
    // drops the whole view, even with a good centre and cursor. With a good zoom, a centre that is
    // not a number or is far too large falls back to 0, 0, and a cursor with a negative or missing
    // coordinate counts as none.
    const struct {
        const char* view_lines;
        std::optional<SavedView> expected;
    } cases[] = {
        {"", std::nullopt},
        {"zoom 48\ncentre \"1.5 2\"\n", SavedView{48, 1.5, 2, false, 0, 0}},
        {"zoom big\ncentre \"1.5 2\"\ncursor \"1 1\"\n", std::nullopt},
        {"zoom 16\ncentre \"nan 2\"\ncursor \"-1 4\"\n", SavedView{16, 0, 0, false, 0, 0}},
        {"zoom 16\ncentre \"1e300 2\"\ncursor \"2\"\n", SavedView{16, 0, 0, false, 0, 0}},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << header << c.view_lines << "progress\n|X.|\n\n";
        PuzzleProgress old;
        // A bad view line does not count as damage, so the caller is not told that progress was
        // lost.
        EXPECT_FALSE(saves.load_progress(old, record.file, "", "Whale")) << c.view_lines;
        EXPECT_EQ(old.view, c.expected) << c.view_lines;
        EXPECT_EQ(old.time, 5000u);
        EXPECT_EQ(old.progress, grid_of(2, "X."));
    }
}

TEST_F(SaveManagerTest, UncompletedRecordWritesNoSolutionAndMissingFileLoadsFresh) {
    PuzzleProgress record("a.non");
    record.store(PuzzleGrid(), 1500, false);
    saves.save_progress(record, "a.non", "x", "a");
    std::string text = read_whole(saves.progress_path("a.non", "x", "a"));
    EXPECT_EQ(text.find("solution"), std::string::npos);
    EXPECT_NE(text.find("completed no\n"), std::string::npos);

    PuzzleProgress loaded;
    saves.load_progress(loaded, "a.non", "x", "a");
    EXPECT_EQ(loaded.time, 1500u);
    EXPECT_TRUE(loaded.progress.cells().empty());

    PuzzleProgress missing;
    // The stale time shows that loading resets the record it is given: with no file to read, it
    // ends up as a fresh record that carries the path asked for.
    missing.time = 99;
    saves.load_progress(missing, "b.non", "x", "b");
    EXPECT_EQ(missing.file, "b.non");
    EXPECT_EQ(missing.time, 0u);
    EXPECT_FALSE(missing.completed);
}

TEST_F(SaveManagerTest, UncompletedRecordKeepsASolutionItHas) {
    PuzzleProgress record("a.non");
    // The solution is set directly, without a completing store. Whether the section is written
    // thus depends on the solution having cells and not on the completed flag.
    record.solution = PuzzleGrid(2, 1);
    record.solution.set(0, 0, Cell{CellState::FILLED, Color{}});
    saves.save_progress(record, "a.non", "x", "a");

    PuzzleProgress loaded;
    saves.load_progress(loaded, "a.non", "x", "a");
    EXPECT_FALSE(loaded.completed);
    EXPECT_EQ(loaded.solution, record.solution);
    EXPECT_TRUE(loaded.progress.cells().empty());
}

TEST_F(SaveManagerTest, CollidingNamesGetNumberedFilesAndFindTheirOwn) {
    PuzzleProgress first("one/cat.non");
    first.store(grid_of(1, "X"), 1000, false);
    // Both names give the slug "cat", so the two puzzles compete for one file name within the
    // collection.
    PuzzleProgress second("two/Cat!.non");
    second.store(grid_of(1, " "), 2000, false);
    saves.save_progress(first, first.file, "Pets", "cat");
    saves.save_progress(second, second.file, "Pets", "Cat!");

    const std::string dir = paths.saves_dir() + "/pets/";
    EXPECT_EQ(saves.progress_path(first.file, "Pets", "cat"), dir + "cat.psv");
    EXPECT_EQ(saves.progress_path(second.file, "Pets", "Cat!"), dir + "cat1.psv");
    // A puzzle with no record is given the next free number, here 2, as the path inside cat.psv
    // and cat1.psv names other puzzles. The files that are there are recognised by that path and
    // not by their names.
    EXPECT_EQ(saves.progress_path("three/cat.non", "Pets", "cat"), dir + "cat2.psv");

    PuzzleProgress loaded;
    saves.load_progress(loaded, second.file, "Pets", "Cat!");
    EXPECT_EQ(loaded.time, 2000u);
    // Empty slugs are replaced: the collection by "default" and the name by "untitled".
    EXPECT_EQ(saves.progress_path("x", "???", "???"), paths.saves_dir() + "/default/untitled.psv");
}

TEST_F(SaveManagerTest, AFullDiskThrowsAndKeepsThePreviousFile) {
    PuzzleProgress record("cat.non");
    record.store(grid_of(1, "X"), 1000, false);
    saves.save_progress(record, "cat.non", "", "cat");
    const std::string path = saves.progress_path("cat.non", "", "cat");
    const std::string before = read_whole(path);

    record.store(grid_of(1, " "), 2000, false);
    // The first puzzle already has a file that must survive, while the second has none, so that a
    // failed first save can be seen to leave nothing behind.
    for (const char* name : {"cat", "dog"}) {
        // A record takes more than 16 bytes, so the write fails partway. The limit ends with the
        // loop's body, before the files are checked.
        FileSizeLimit full_disk(16);
        const std::string target = saves.progress_path(std::string(name) + ".non", "", name);
        try {
            saves.save_progress(record, std::string(name) + ".non", "", name);
            // Reaching this line means that save_progress returned normally and hid the failure.
            ADD_FAILURE() << "the save reported success";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "SaveManager::save_progress: could not save to file " + target);
        }
    }
    EXPECT_EQ(read_whole(path), before);
    // Neither a new progress file nor a temporary one is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(SaveManagerTest, ADamagedFileKeepsWhatIsSoundAndCanBeSetAside) {
    struct Case {
        const char* name;
        std::string text;
        bool completed;
        uint32_t best_time;
    };
    // The sound header holds a best time of 60000 ms and a time of 7000 ms.
    const std::string header = "completed yes\nbest_time \"01:00.0\"\ntime \"00:07.0\"\n";
    // The completion and the best time survive wherever they could be read; the second file breaks
    // off within the best time line, which leaves 0. A solution with uneven rows and a file that
    // ends before its progress section both count as damage.
    const Case cases[] = {
        {"rows of unequal length", header + "progress\n|XX|\n|X|\n\n", true, 60000},
        {"cut short in the header", "completed yes\nbest_ti", true, 0},
        {"cut short before the progress", header + "solution\n|X|\n", true, 60000},
        {"a bad solution", header + "solution\n|XX|\n|X|\n\nprogress\n|X|\n\n", true, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = saves.progress_path("m.non", "", "m");
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "file \"m.non\"\n" << c.text;
        PuzzleProgress loaded;
        EXPECT_TRUE(saves.load_progress(loaded, "m.non", "", "m"));
        EXPECT_EQ(loaded.completed, c.completed);
        EXPECT_EQ(loaded.best_time, c.best_time);
        // The header says 7 seconds, but the time belongs to the attempt whose grid is lost, so it
        // is dropped together with the grid.
        EXPECT_EQ(loaded.time, 0u);
        EXPECT_TRUE(loaded.progress.cells().empty());

        // The original bytes are kept beside the record under ".damaged", and the sound part takes
        // their place. That is why the next load reports no damage and still finds the completion
        // and the best time.
        saves.set_aside_damaged(loaded, "m.non", "", "m");
        EXPECT_EQ(read_whole(path + ".damaged"), "file \"m.non\"\n" + c.text);
        PuzzleProgress again;
        EXPECT_FALSE(saves.load_progress(again, "m.non", "", "m"));
        EXPECT_EQ(again.completed, c.completed);
        EXPECT_EQ(again.best_time, c.best_time);
    }
}

TEST_F(SaveManagerTest, ACompletionOrBestTimeSavedMeanwhileIsNeverLost) {
    // Two instances open the same puzzle; the first solves it and saves, the second, which
    // read the record before that, saves its unfinished attempt later.
    Paths same_paths = paths;
    SaveManager other{&same_paths};
    PuzzleProgress first;
    saves.load_progress(first, "cat.non", "", "cat");
    PuzzleProgress second;
    // Both records must be loaded before either is saved, so that the second knows nothing of the
    // solve.
    other.load_progress(second, "cat.non", "", "cat");

    first.store(grid_of(1, "X"), 5000, true);
    saves.save_progress(first, "cat.non", "", "cat");
    second.store(grid_of(1, " "), 9000, false);
    // Saving combines the record with what is on disk by then. The completion, the best time of
    // 5000 and the solution come from the file, the time of 9000 and the grid from the record
    // being saved.
    other.save_progress(second, "cat.non", "", "cat");

    PuzzleProgress merged;
    saves.load_progress(merged, "cat.non", "", "cat");
    EXPECT_TRUE(merged.completed);
    EXPECT_EQ(merged.best_time, 5000u);
    EXPECT_EQ(merged.solution, grid_of(1, "X"));
    EXPECT_EQ(merged.time, 9000u);
    EXPECT_EQ(merged.progress, grid_of(1, " "));

    // A slower solve elsewhere does not make the best time worse.
    second.store(grid_of(1, "X"), 7000, true);
    // The file holds 5000 and this solve took 7000; the smaller one has to stay.
    other.save_progress(second, "cat.non", "", "cat");
    saves.load_progress(merged, "cat.non", "", "cat");
    EXPECT_EQ(merged.best_time, 5000u);
}

TEST_F(SaveManagerTest, WritersInManyThreadsTakeTurns) {
    // Each writer has its own manager and its own open files, as two programs would.
    constexpr int writers = 8;
    constexpr int saves_each = 20;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([this, w] {
            SaveManager mine{&paths};
            for (int i = 0; i < saves_each; ++i) {
                PuzzleProgress record;
                mine.load_progress(record, "cat.non", "", "cat");
                // Each writer solves the shared puzzle once, in its last round, so the earlier
                // saves of slower writers run against completions that are already on disk.
                const bool solve = i == saves_each - 1;
                // Times in tenths of a second, the resolution of the file.
                record.store(grid_of(1, solve ? "X" : " "), 1000u * (w + 1) + 100u * i, solve);
                mine.save_progress(record, "cat.non", "", "cat");
                // And a puzzle of its own under the same name, which needs a slot.
                PuzzleProgress own(std::to_string(w) + "/cat.non");
                // The time marks the owner: writer 0 stores 100 ms and writer 7 stores 800 ms. A
                // record that ended up in the wrong slot would show the wrong time below.
                own.store(grid_of(1, "X"), 100u * (w + 1), false);
                mine.save_progress(own, own.file, "", "cat");
            }
        });
    }
    // The results are read once the writers are done; an earlier look could miss the last solves.
    for (std::thread& thread : threads) {
        thread.join();
    }
    PuzzleProgress merged;
    EXPECT_FALSE(saves.load_progress(merged, "cat.non", "", "cat"));
    EXPECT_TRUE(merged.completed);
    // The solves take 1000 * (w + 1) + 1900 ms, so the best is that of writer 0 with 2900 ms,
    // whichever thread saved last.
    EXPECT_EQ(merged.best_time, 1000u + 100u * (saves_each - 1));
    std::set<std::string> slots;
    for (int w = 0; w < writers; ++w) {
        const std::string file = std::to_string(w) + "/cat.non";
        PuzzleProgress own;
        EXPECT_FALSE(saves.load_progress(own, file, "", "cat"));
        EXPECT_EQ(own.time, 100u * (w + 1)) << file;
        slots.insert(saves.progress_path(file, "", "cat"));
    }
    // Eight different paths mean that no two puzzles called "cat" were given the same slot while
    // racing for one.
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(writers));
    // The folder holds the shared record and the eight own ones, nine files in all, so no
    // temporary file or second copy of a record remains in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(paths.saves_dir() + "/default"),
                            fs::directory_iterator()),
              writers + 1);
}

TEST_F(SaveManagerTest, ARecordNeverServesAnotherPuzzleEvenWhenTheSlotsRunOut) {
    // 9,999 puzzles titled "Same" fill every numbered slot.
    const std::string dir = paths.saves_dir() + "/default/";
    fs::create_directories(dir);
    // The names run from same.psv over same1.psv to same9998.psv, and file k names puzzle
    // same/k.non with a time of k % 10 seconds. The puzzle same/9999.non is thus the first one
    // without a slot.
    for (int k = 0; k < 9999; ++k) {
        std::ofstream(dir + "same" + (k == 0 ? "" : std::to_string(k)) + ".psv")
            << "file \"same/" << k << ".non\"\ncompleted no\nbest_time \"00:00.0\"\n"
            << "time \"00:0" << k % 10 << ".0\"\nprogress\n\n";
    }
    PuzzleProgress fresh;
    saves.load_progress(fresh, "same/9999.non", "", "Same");
    EXPECT_EQ(fresh.time, 0u) << "the record of another puzzle";

    PuzzleProgress record("same/9999.non");
    record.store(grid_of(1, "X"), 4200, false);
    saves.save_progress(record, record.file, "", "Same");
    const std::string path = saves.progress_path(record.file, "", "Same");
    EXPECT_NE(path, dir + "same.psv");
    // Past the last number the name continues with a hyphen instead of a digit, so it cannot meet
    // a numbered slot. Searching backwards from position 0 tests whether the path starts with this
    // text.
    EXPECT_EQ(path.rfind(dir + "same-", 0), 0u) << path;
    PuzzleProgress loaded;
    saves.load_progress(loaded, record.file, "", "Same");
    EXPECT_EQ(loaded.time, 4200u);
    PuzzleProgress first;
    saves.load_progress(first, "same/0.non", "", "Same");
    // The puzzle in the first slot still owns its record after the extra one was saved.
    EXPECT_EQ(first.file, "same/0.non");
    EXPECT_EQ(read_whole(dir + "same.psv").find("4200"), std::string::npos);

    // Another manager, as after a restart, finds the same file through its own index.
    SaveManager restarted{&paths};
    EXPECT_EQ(restarted.progress_path(record.file, "", "Same"), path);
}

TEST_F(SaveManagerTest, TwoProgramsSavingOnePuzzleNeitherSpliceNorDropARecord) {
    // Two processes, as two instances of the game: one solves the puzzle early on and keeps
    // saving replays, the other saves an unfinished attempt from a record read before.
    constexpr int saves_each = 100;
    pid_t children[2] = {};
    for (int who = 0; who < 2; ++who) {
        // Fork returns 0 in the child and the child's id in the parent, or a negative number on
        // failure, so the parent goes on to start the second child while the first is running.
        children[who] = fork();
        ASSERT_GE(children[who], 0);
        if (children[who] == 0) {
            SaveManager mine{&paths};
            PuzzleProgress stale;
            // Read once, before the loop. The second process starts each round from this copy and
            // so keeps saving a record that may know nothing of the other's solve.
            mine.load_progress(stale, "cat.non", "", "cat");
            for (int i = 0; i < saves_each; ++i) {
                PuzzleProgress record = stale;
                if (who == 0) {
                    mine.load_progress(record, "cat.non", "", "cat");
                    // Round 3 is the one solve, with 5000 ms. The other rounds store unfinished
                    // replays from 9000 ms up, so the best time has to remain 5000.
                    record.store(grid_of(2, "XX"), i == 3 ? 5000 : 9000 + 100u * i, i == 3);
                } else {
                    record.store(grid_of(2, "X "), 100u * i, false);
                }
                mine.save_progress(record, "cat.non", "", "cat");
            }
            // The child must end here. If it returned from the test, its own TearDown would delete
            // the folder that the other processes are still using.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // Waiting for both children ensures that the last save is done before the file is read,
        // and the status shows a child that crashed instead of finishing its rounds.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PuzzleProgress merged;
    EXPECT_FALSE(saves.load_progress(merged, "cat.non", "", "cat")) << "a spliced file";
    EXPECT_TRUE(merged.completed);
    EXPECT_EQ(merged.best_time, 5000u);
    EXPECT_EQ(merged.solution, grid_of(2, "XX"));
}

namespace {

// Runs in another current folder while it lives.
class CurrentFolder {
public:
    // The old folder is stored before the change, as the destructor needs it to go back. The
    // current folder belongs to the whole process, so this must not be used while other threads
    // resolve relative paths.
    explicit CurrentFolder(const fs::path& folder) : old(fs::current_path()) {
        fs::current_path(folder);
    }
    // Locals of a test end before TearDown runs, so the process has left the test's folder again
    // by the time it is removed.
    ~CurrentFolder() { fs::current_path(old); }
    // A copy would change the folder back a second time, at the end of its own life.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path old;
};

// An unfinished record with an empty 2 by 1 grid. The time is what tells one record from another
// in the tests below.
PuzzleProgress attempt(const std::string& file, uint32_t time) {
    PuzzleProgress record(file);
    record.store(PuzzleGrid(2, 1), time, false);
    return record;
}

} // namespace

TEST_F(SaveManagerTest, EverySpellingOfAPuzzleFileFindsOneRecordUnderItsCanonicalPath) {
    fs::create_directories(root / "a" / "p");
    fs::create_directories(root / "links");
    // The folder is resolved first, because the path of the temporary folder may itself contain
    // links and the file does not exist until the next line.
    const fs::path canonical = fs::canonical(root / "a" / "p") / "cat.non";
    std::ofstream(canonical) << "";
    fs::create_symlink(root / "a" / "p", root / "links" / "p");
    saves.save_progress(attempt(canonical.string(), 5000), canonical.string(), "", "Cat");

    CurrentFolder in_a(root / "a");
    // The spellings are a relative path, one with a detour through "..", one through the symbolic
    // link, and an absolute one with a "." in it. The relative ones depend on the current folder
    // set above.
    for (const std::string& typed :
         {std::string("p/cat.non"), std::string("./p/../p/cat.non"),
          (root / "links" / "p" / "cat.non").string(), (root / "a" / "." / "p/cat.non").string()}) {
        SCOPED_TRACE(typed);
        PuzzleProgress record;
        saves.load_progress(record, typed, "", "Cat");
        EXPECT_EQ(record.time, 5000u);
        // The record in memory keeps the path as it was typed; the canonical one is used for
        // finding the file and is written into it.
        EXPECT_EQ(record.file, typed);
        EXPECT_EQ(saves.progress_path(typed, "", "Cat"),
                  saves.progress_path(canonical.string(), "", "Cat"));
    }
    // Saving under a relative path must write the canonical one, so that the record can still be
    // found from another folder.
    saves.save_progress(attempt("p/cat.non", 6000), "p/cat.non", "", "Cat");
    EXPECT_NE(read_whole(saves.progress_path("p/cat.non", "", "Cat"))
                  .find("file \"" + canonical.string() + "\""),
              std::string::npos);
    EXPECT_EQ(fs::directory_iterator(root / "saves" / "default")->path().filename(), "cat.psv");
}

TEST_F(SaveManagerTest, OneTypedPathInTwoFoldersIsTwoPuzzles) {
    for (const char* folder : {"a", "b"}) {
        fs::create_directories(root / folder / "p");
        std::ofstream(root / folder / "p" / "cat.non") << "";
    }
    {
        // The scope ends the stay in the first folder before the second begins, so the same typed
        // path now means another file.
        CurrentFolder in_a(root / "a");
        saves.save_progress(attempt("p/cat.non", 1000), "p/cat.non", "", "Cat");
    }
    CurrentFolder in_b(root / "b");
    PuzzleProgress record;
    saves.load_progress(record, "p/cat.non", "", "Cat");
    EXPECT_EQ(record.time, 0u) << "puzzle b shows the progress of puzzle a";
    saves.save_progress(attempt("p/cat.non", 2000), "p/cat.non", "", "Cat");
    PuzzleProgress of_a;
    // Asked for by its absolute path, puzzle a still has 1000 ms, so saving puzzle b with 2000 ms
    // took a slot of its own.
    saves.load_progress(of_a, (root / "a" / "p" / "cat.non").string(), "", "Cat");
    EXPECT_EQ(of_a.time, 1000u);
}

TEST_F(SaveManagerTest, ARecordUnderTheTypedPathIsFoundAndMigrated) {
    fs::create_directories(root / "a" / "p");
    std::ofstream(root / "a" / "p" / "cat.non") << "";
    fs::create_directories(root / "saves" / "default");
    // As older versions wrote it: the path as it was typed on the command line.
    std::ofstream(root / "saves" / "default" / "cat.psv")
        << "file \"p/cat.non\"\ncompleted no\nbest_time \"00:00.0\"\ntime \"00:07.0\"\n"
           "progress\n|X.|\n\n";
    // The old record holds the relative path and the load below asks for this absolute one, so the
    // two do not match as text.
    const std::string absolute = (fs::canonical(root / "a" / "p") / "cat.non").string();
    {
        CurrentFolder in_a(root / "a");
        PuzzleProgress record;
        // The old record is found because "p/cat.non", seen from the current folder, is the same
        // file as the absolute path. The test therefore has to be in folder a at this point.
        saves.load_progress(record, absolute, "", "Cat");
        EXPECT_EQ(record.time, 7000u);
        // The size is checked with an assertion that stops the test, so that no cell of an empty
        // grid is read below.
        ASSERT_EQ(record.progress.cells().size(), 2u);
        EXPECT_TRUE(record.progress.at(0, 0).is_filled());
        // The save migrates the record: it goes back to the same cat.psv, now with the absolute
        // path in its first line.
        saves.save_progress(record, absolute, "", "Cat");
    }
    EXPECT_NE(read_whole((root / "saves" / "default" / "cat.psv").string())
                  .find("file \"" + absolute + "\""),
              std::string::npos);
    // Once migrated, the record is no longer taken for p/cat.non of another folder.
    fs::create_directories(root / "b" / "p");
    CurrentFolder in_b(root / "b");
    // A new manager has no answers left over from the earlier lookups and must go by what the file
    // says.
    SaveManager fresh(&paths);
    PuzzleProgress other;
    fresh.load_progress(other, "p/cat.non", "", "Cat");
    EXPECT_EQ(other.time, 0u);
}

TEST(ProgressKey, PropertiesGiveTheCollectionAndNameAndEmptyOnesCountAsNone) {
    struct Case {
        const char* collection;
        const char* id;
        const char* title;
        const char* path;
        const char* expected_collection;
        const char* expected_name;
    };
    // The name is the id if there is one, else the title, else the file's name without its folder
    // and last extension, so cat.tar.non gives "cat.tar". An empty collection becomes "Default".
    // The results are not slugs yet: "Zoo" and "Cat" keep their capitals.
    const Case cases[] = {
        {"", "", "", "C:/a/b/cat.g", "Default", "cat"},
        {"Zoo", "z-17", "Cat", "/p/cat.non", "Zoo", "z-17"},
        {"", "", "Cat", "/p/cat.non", "Default", "Cat"},
        {"", "", "", "/p/cat.tar.non", "Default", "cat.tar"},
        {"", "", "", "cat", "Default", "cat"},
    };
    for (const Case& c : cases) {
        const ProgressKey key = progress_key(c.collection, c.id, c.title, c.path);
        EXPECT_EQ(key.collection, c.expected_collection) << c.path;
        EXPECT_EQ(key.name, c.expected_name) << c.path;
    }
}
