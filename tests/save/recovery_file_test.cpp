// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "save/recovery_file.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The user's folder is a subfolder of the temporary one, so a test can place puzzle files and
// refused origins beside it without mixing them with the recovery files.
class RecoveryFileTest : public testing::Test {
protected:
    RecoveryFileTest() {
        paths.user_dir = (folder.root / "user").string();
        fs::create_directories(paths.user_dir);
    }

    // A 4 by 3 drawing in two palette colours whose title contains quotation marks, so reading it
    // back also tests colours and the escaping of text.
    Puzzle drawing() const {
        Puzzle puzzle(default_multicolor_palette());
        puzzle.resize(4, 3);
        puzzle.set_filled(1, 2, puzzle.palette.entry(2).color);
        puzzle.set_filled(3, 0, puzzle.palette.entry(1).color);
        puzzle.properties["title"] = "Fox \"red\"";
        puzzle.update_lines(true);
        return puzzle;
    }

    TemporaryDirectory folder{"tavlo_recovery_"};
    Paths paths;
};

} // namespace

TEST_F(RecoveryFileTest, OneFileHoldsTheDrawingAndItsOriginAndGoesOnlyWhenDiscarded) {
    const std::string origin = (folder.root / "fox.non").string();
    RecoveryFile recovery = RecoveryFile::create(paths);
    // Creating the object is not enough to have something to offer; that takes a first write.
    EXPECT_TRUE(unclaimed_recoveries(paths).empty()) << "nothing written yet";
    recovery.write(drawing(), origin);
    Puzzle changed = drawing();
    changed.set_filled(0, 0, changed.palette.entry(1).color);
    changed.update_lines(true);
    // The second write replaces the first: below, one .recovery file is counted, and the cell at
    // 0, 0 that was filled in between must be read back.
    recovery.write(changed, origin);

    // Its editor holds it: another program neither offers nor takes it.
    EXPECT_TRUE(unclaimed_recoveries(paths).empty());
    // The claim fails even within the same process, because recovery still holds the file.
    EXPECT_FALSE(RecoveryFile::claim(recovery.path()).has_value());
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(paths.user_dir) / "recovery")) {
        files += entry.path().extension() == ".recovery" ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);

    const std::optional<RecoveredPuzzle> read = read_recovery(recovery.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->origin, origin);
    EXPECT_EQ(read->puzzle.grid.cells(), changed.grid.cells());
    EXPECT_EQ(read->puzzle.property("title"), "Fox \"red\"");

    // Its program gone, the next start finds it and may take it over.
    const std::string path = recovery.path();
    { RecoveryFile gone = std::move(recovery); }
    // The path was copied before the move, as recovery is moved from by now. The end of the inner
    // object gave up the hold but left the file on disk, which is what a program that ends without
    // discarding leaves behind.
    ASSERT_EQ(unclaimed_recoveries(paths), std::vector<std::string>{path});
    std::optional<RecoveryFile> claimed = RecoveryFile::claim(path);
    ASSERT_TRUE(claimed.has_value());
    EXPECT_TRUE(unclaimed_recoveries(paths).empty()) << "offered while taken";
    // Discarding deletes the file at once, while claimed still exists, and leaves nothing else in
    // the folder.
    claimed->discard();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(fs::path(paths.user_dir) / "recovery"));
}

TEST_F(RecoveryFileTest, AnOriginIsKeptOnlyWhenTheEditorCouldSaveThere) {
    const fs::path writable = folder.root / "mine";
    const fs::path locked = folder.root / "locked";
    // A folder with the extension of a puzzle file: its name would pass, so the refusal has to
    // come from what stands at the path.
    fs::create_directories(writable / "folder.non");
    fs::create_directories(locked);
    std::ofstream(writable / "cat.non") << "";
    ::mkfifo((writable / "pipe.non").c_str(), 0600);
    // Reading and entering stay allowed, so it is the missing write permission that decides the
    // case.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop the root user, so the locked folder counts as writable when the
    // tests run as root.
    const bool root_user = ::geteuid() == 0;
    struct Case {
        std::string origin;
        bool accepted;
    };
    // An accepted origin need not exist yet: new.G is taken because its folder exists and can be
    // written, and its upper-case extension does no harm. In contrast, gone/cat.non is refused as
    // its folder is missing.
    const Case cases[] = {
        {(writable / "cat.non").string(), true},
        {(writable / "new.G").string(), true},
        {"mine/cat.non", false},                     // relative
        {(writable / "notes.txt").string(), false},  // not a puzzle file
        {(folder.root / ".bashrc").string(), false}, // not a puzzle file
        {(writable / "folder.non").string(), false}, // a folder
        {(writable / "pipe.non").string(), false},   // a named pipe
        {(folder.root / "gone" / "cat.non").string(), false},
        {(locked / "cat.non").string(), root_user}, // a folder the user cannot write
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_acceptable_origin(c.origin), c.accepted) << c.origin;
    }

    // A recovery naming a refused origin opens as a new puzzle and says what it named.
    RecoveryFile recovery = RecoveryFile::create(paths);
    recovery.write(drawing(), (writable / "notes.txt").string());
    const std::optional<RecoveredPuzzle> read = read_recovery(recovery.path());
    ASSERT_TRUE(read.has_value());
    // The puzzle itself is still read. The refused path moves to refused_origin, so origin holds
    // nothing that a later save could write to.
    EXPECT_EQ(read->origin, "");
    EXPECT_EQ(read->refused_origin, (writable / "notes.txt").string());
    // The folder gets its write permission back before the fixture removes the tree.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(RecoveryFileTest, ARecoveryInTheTwoFilesOfOlderVersionsIsOfferedAsOne) {
    // This local folder hides the fixture's member of the same name for the rest of the test.
    const fs::path folder = fs::path(paths.user_dir) / "recovery";
    fs::create_directories(folder);
    // The old pair splits the drawing: puzzle.non holds the size and the clues, origin the path
    // and the cells. The two agree: the filled cells at column 3 of row 0 and column 1 of row 2
    // give the row clues 1, 0, 1 and the column clues 0, 1, 0, 1.
    std::ofstream(folder / "puzzle.non")
        << "width 4\nheight 3\nrows\n1\n0\n1\ncolumns\n0\n1\n0\n1\n";
    std::ofstream(folder / "origin")
        << "file \"/home/me/fox.non\"\ncells\n|...X|\n|....|\n|.X..|\n";
    // Listing the recoveries does the conversion as well. It returns the one new file and removes
    // both old ones, so the call changes the folder and is no mere query.
    const std::vector<std::string> found = unclaimed_recoveries(paths);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "origin"));
    EXPECT_FALSE(fs::exists(folder / "puzzle.non"));
    const std::optional<RecoveredPuzzle> read = read_recovery(found.front());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->puzzle.grid.at(3, 0).is_filled());
    EXPECT_TRUE(read->puzzle.grid.at(1, 2).is_filled());
    EXPECT_FALSE(read->puzzle.grid.at(0, 0).is_filled());
    // The old origin goes through the same check as a new one and is kept as refused.
    EXPECT_EQ(read->refused_origin, "/home/me/fox.non");
}
