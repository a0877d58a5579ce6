// SPDX-License-Identifier: GPL-3.0-or-later
// Every write, fsync and rename of a save fails in turn: each time the old file stays as it
// was and the failure is reported, or the new file is already whole in its place.
#include "files/atomic_file.hpp"
#include "formats/puzzle_file.hpp"
#include "model/color_palette.hpp"
#include "save/save_manager.hpp"
#include "save/settings.hpp"
#include "support/file_faults.hpp"
#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The search goes down into subfolders, because the saves write to different places: cat.non lies
// in the folder itself, the settings in config below it. After a faulted save the test expects a
// count of 0.
int temporary_files_in(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += is_temporary_file_name(entry.path().filename().string()) ? 1 : 0;
    }
    return count;
}

// Builds a square puzzle with a black diagonal. The editor save uses its size as the version:
// version 1 gives a 5 by 5 puzzle and version 2 a 6 by 6 one, so the two files differ in their
// text. The lines are updated after the cells are set, since they depend on them.
Puzzle diagonal(int size) {
    Puzzle puzzle(default_palette());
    puzzle.resize(size, size);
    for (int i = 0; i < size; ++i) {
        puzzle.set_filled(i, i, Color{0, 0, 0});
    }
    puzzle.update_lines(true);
    return puzzle;
}

// One kind of save: writes version n of its file (1 or 2) and reports whether it succeeded;
// file is where it writes.
struct Saver {
    std::string name;
    std::function<bool(int version)> save;
    fs::path file;
};

class FaultInjectionTest : public testing::Test {
protected:
    void SetUp() override {
        paths.user_dir = folder.root.string();
        paths.data_dir = folder.root.string();
    }

    // Two of the lambdas turn an exception into false, while the settings report through the
    // result of save(), so the test can treat the three alike. The progress save hands over an
    // empty file path, because the manager chooses that path itself. Its lambda holds this, so the
    // list must not outlive the fixture.
    std::vector<Saver> savers() {
        const std::string puzzle = (folder.root / "cat.non").string();
        std::vector<Saver> list;
        list.push_back({"progress save",
                        [this, puzzle](int version) {
                            PuzzleProgress record(puzzle);
                            // The time carries the version: 1000 ms or 2000 ms, with the same
                            // empty grid.
                            record.store(PuzzleGrid(4, 4), 1000u * version, false);
                            try {
                                saves.save_progress(record, puzzle, "", "Cat");
                            } catch (const std::exception&) {
                                return false;
                            }
                            return true;
                        },
                        {}});
        list.push_back({"editor save",
                        [puzzle](int version) {
                            try {
                                save_puzzle_file(puzzle, diagonal(version + 4));
                            } catch (const std::exception&) {
                                return false;
                            }
                            return true;
                        },
                        puzzle});
        const std::string settings_path = (folder.root / "config" / "settings").string();
        list.push_back({"settings write",
                        [settings_path](int version) {
                            Settings settings = Settings::load(settings_path);
                            settings.set_int("version", version);
                            return settings.save();
                        },
                        settings_path});
        return list;
    }

    TemporaryDirectory folder{"tavlo_fault_injection_"};
    Paths paths;
    // The manager is built before SetUp fills in paths and is given their address, so paths must
    // be declared before it and stay in place.
    SaveManager saves{&paths};
};

} // namespace

TEST_F(FaultInjectionTest, EachFailingCallLeavesTheOldFileOrTheWholeNewOne) {
    const std::string cat = (folder.root / "cat.non").string();
    // The saver is a copy, because its empty path is filled in below and then kept for the
    // remaining kinds and calls.
    for (Saver saver : savers()) {
        for (FileFault::Kind kind : {FileFault::WRITE, FileFault::FSYNC, FileFault::RENAME}) {
            int faults = 0;
            // Has no upper bound of its own: the loop ends at the first call number the save does
            // not reach. If a save made two writes, calls 1 and 2 would fail in turn and call 3
            // would end the loop.
            for (int call = 1;; ++call) {
                SCOPED_TRACE(saver.name + ", kind " + std::to_string(kind) + ", call " +
                             std::to_string(call));
                // Saving 1, 2 and 1 again yields both expected texts and puts the old version back
                // in place. This is repeated in each round, because a round whose save succeeded
                // leaves version 2 behind.
                ASSERT_TRUE(saver.save(1));
                if (saver.file.empty()) {
                    saver.file = saves.progress_path(cat, "", "Cat");
                }
                const std::string old_text = contents_of(saver.file);
                ASSERT_TRUE(saver.save(2));
                const std::string new_text = contents_of(saver.file);
                ASSERT_TRUE(saver.save(1));
                // With equal texts the comparisons below could not tell an old file from a new
                // one.
                ASSERT_NE(old_text, new_text);

                bool saved = false;
                bool fired = false;
                {
                    // The fault lives just for this one save. It must be gone before the files are
                    // read and before the next round saves normally, and fired() has to be asked
                    // while it still exists.
                    FileFault fault(kind, call);
                    saved = saver.save(2);
                    fired = fault.fired();
                }
                if (!fired) {
                    break;
                }
                ++faults;
                if (saved) {
                    // Only the sync of the folder comes after the rename; the new file is
                    // whole then, and nothing the user could do would help.
                    EXPECT_EQ(kind, FileFault::FSYNC);
                    // A failure of the first sync has to be reported, as the new file is not in
                    // place by then.
                    EXPECT_GT(call, 1);
                    EXPECT_EQ(contents_of(saver.file), new_text);
                } else {
                    EXPECT_EQ(contents_of(saver.file), old_text);
                }
                EXPECT_EQ(temporary_files_in(folder.root), 0);
            }
            // Without this, a save that never made a call of this kind would leave the loop at
            // once and pass with nothing tested.
            EXPECT_GE(faults, 1) << saver.name << " made no call of kind " << kind;
        }
    }
}
