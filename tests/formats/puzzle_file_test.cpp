// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "support/file_size_limit.hpp"
#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string cross_text = "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\n";

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text can be read right after the call.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// GoogleTest builds a new fixture for each test, so every test has its own directory and may reuse
// names such as kept.non.
class PuzzleFileTest : public ::testing::Test {
protected:
    TemporaryDirectory folder{"tavlo_puzzle_file_"};
    fs::path path_of(const std::string& name) const { return folder.root / name; }
};

} // namespace

TEST_F(PuzzleFileTest, EveryFormatHasOneRowFoundByItsExtension) {
    for (const PuzzleCodec& codec : puzzle_codecs()) {
        // Compares addresses and not values: codec_of must return the table's own row. If two rows
        // had the same format, one of them would fail here.
        EXPECT_EQ(&codec_of(codec.format), &codec);
        EXPECT_EQ(format_of("dir/puzzle" + std::string(codec.extension)), codec.format);
    }
}

TEST_F(PuzzleFileTest, LoadsAndSavesInTheFormatOfTheExtension) {
    write_file(path_of("cross.non"), cross_text);
    const Puzzle puzzle = load_puzzle_file(path_of("cross.non").string());
    EXPECT_EQ(puzzle.width(), 2);
    EXPECT_EQ(puzzle.height(), 1);

    save_puzzle_file(path_of("cross.mk").string(), puzzle);
    // The saved file is read with the format given outright, so the check does not depend on the
    // extension lookup that the save itself used.
    std::istringstream written(contents_of(path_of("cross.mk")));
    Puzzle again;
    read_puzzle(written, again, PuzzleFormat::MK);
    EXPECT_EQ(again.row_clues, puzzle.row_clues);
    EXPECT_EQ(again.column_clues, puzzle.column_clues);
}

TEST_F(PuzzleFileTest, LoadRefusesWhatIsNotARegularFileOrHasNoLines) {
    const fs::path pipe = path_of("pipe.non");
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The
    // loader must therefore look at the kind of file before opening it, or this test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(path_of("folder.non"));
    write_file(path_of("empty.non"), "title \"Nothing\"\n");
    for (const char* name : {"pipe.non", "folder.non", "missing.non"}) {
        const std::string path = path_of(name).string();
        try {
            load_puzzle_file(path);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "load_puzzle_file: could not open puzzle file " + path);
        }
    }
    // This file opens normally but holds only a title, so it is refused as an invalid puzzle and
    // not with the message about opening.
    EXPECT_THROW(load_puzzle_file(path_of("empty.non").string()), InvalidPuzzleFile);
}

TEST_F(PuzzleFileTest, SaveRefusalsLeaveTheOldFileAsItWas) {
    write_file(path_of("cross.non"), cross_text);
    const Puzzle puzzle = load_puzzle_file(path_of("cross.non").string());

    // An empty puzzle is never written: it could not be opened again.
    write_file(path_of("kept.non"), cross_text);
    EXPECT_THROW(save_puzzle_file(path_of("kept.non").string(), Puzzle()), InvalidPuzzleFile);
    EXPECT_EQ(contents_of(path_of("kept.non")), cross_text);

    // A writer that refuses the puzzle: the .mk format has no colours.
    const Puzzle colored = load_puzzle_file(std::string(TAVLO_FIXTURES_DIR) + "/red_blue.non");
    // The old content is not a puzzle at all, so it can only survive if the save leaves the file
    // alone.
    write_file(path_of("kept.mk"), "old");
    EXPECT_THROW(save_puzzle_file(path_of("kept.mk").string(), colored), UnsupportedFeature);
    EXPECT_EQ(contents_of(path_of("kept.mk")), "old");

    // Something other than a regular file under that name.
    const fs::path pipe = path_of("pipe.non");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(path_of("folder.non"));
    for (const char* name : {"pipe.non", "folder.non"}) {
        EXPECT_THROW(save_puzzle_file(path_of(name).string(), puzzle), std::runtime_error) << name;
    }
    // Throwing is not enough: a save that first replaced the path by a new file would have turned
    // the pipe into a regular file.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(path_of("folder.non")));
}

TEST_F(PuzzleFileTest, AFullDiskKeepsTheOldPuzzleAndMakesNoNewFile) {
    // A puzzle a little under one disk block, overwritten by a larger one.
    Puzzle small = load_puzzle_file(std::string(TAVLO_FIXTURES_DIR) + "/red_blue.non");
    // With its title of 3000 characters the puzzle fits below the 4096 bytes allowed further down,
    // while the one with 20000 cannot, so the large save has to fail partway through writing.
    small.properties["title"] = std::string(3000, 'c');
    save_puzzle_file(path_of("kept.non").string(), small);
    const std::string old_text = contents_of(path_of("kept.non"));
    Puzzle large = small;
    large.properties["title"] = std::string(20000, 'c');
    {
        // The limit is confined to this block, and the comparisons that follow are made outside
        // it.
        FileSizeLimit full_disk(4096);
        EXPECT_THROW(save_puzzle_file(path_of("kept.non").string(), large), std::runtime_error);
        EXPECT_THROW(save_puzzle_file(path_of("new.non").string(), large), std::runtime_error);
    }
    EXPECT_EQ(contents_of(path_of("kept.non")), old_text);
    // Exactly one entry means that kept.non is alone: new.non was not left half written, and no
    // helper file stayed behind from either save.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), fs::directory_iterator()), 1);
}

// Saving over a set of puzzles (the editor's save of a set it opened, or a conversion onto
// the set itself) replaces the first puzzle, the one the file opens as, and keeps the others
// byte for byte, with what surrounds them.
TEST_F(PuzzleFileTest, SavingOverAPuzzleSetKeepsTheOtherPuzzles) {
    const std::string puzzle = "<puzzle><clues type=\"columns\"><line><count>1</count></line>"
                               "</clues><clues type=\"rows\"><line><count>1</count></line>"
                               "</clues></puzzle>";
    const std::string second = "<puzzle>\r\n  <title>Two &copy; &amp; &lt;3</title>\r\n"
                               "  <!-- kept -->" +
                               puzzle.substr(8);
    const std::string third = "<puzzle type=\"grid\">" + puzzle.substr(8);
    const std::string head = "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"pbn-0.3.dtd\">\n"
                             "<puzzleset>\n  ";
    const fs::path set = path_of("set.xml");
    write_file(set, head + puzzle + "\n  " + second + "\n  " + third + "\n</puzzleset>\n");

    Puzzle edited = load_puzzle_file(set.string());
    edited.properties["title"] = "Edited <one>";
    save_puzzle_file(set.string(), edited);
    const std::string saved = contents_of(set);
    // The document type stays; the line breaks outside the set are not kept.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?><!DOCTYPE pbn SYSTEM \"pbn-0.3.dtd\">", 0), 0u)
        << saved;
    EXPECT_NE(saved.find("\n  " + second + "\n  " + third + "\n</puzzleset>\n"), std::string::npos)
        << saved;
    EXPECT_EQ(load_puzzle_file(set.string()).property("title"), "Edited <one>");
    std::istringstream in(saved);
    PuzzleSummary summary;
    read_summary(in, summary, PuzzleFormat::XML);
    EXPECT_EQ(summary.puzzle_count, 3);

    // A conversion of the set onto itself, as a tool's output, keeps the set as it is.
    export_puzzle_file(set.string(), load_puzzle_file(set.string()));
    EXPECT_EQ(contents_of(set), saved);

    // A file of one puzzle is simply written anew, in every format.
    const fs::path single = path_of("one.xml");
    write_file(single, "<puzzleset>" + puzzle + "</puzzleset>");
    save_puzzle_file(single.string(), edited);
    EXPECT_EQ(load_puzzle_file(single.string()).property("title"), "Edited <one>");
}

// The editor saves through a link to the file it opened; a conversion's output replaces a
// link instead, never writing where it points. Neither writes to a device.
TEST_F(PuzzleFileTest, SavesFollowALinkToAFileAndExportsReplaceTheLink) {
    write_file(path_of("cross.non"), cross_text);
    const Puzzle puzzle = load_puzzle_file(path_of("cross.non").string());
    save_puzzle_file(path_of("plain.non").string(), puzzle);
    const std::string written = contents_of(path_of("plain.non"));
    write_file(path_of("target.non"), "old");
    fs::create_symlink(path_of("target.non"), path_of("saved.non"));
    fs::create_symlink(path_of("target.non"), path_of("exported.non"));
    fs::create_symlink("/dev/full", path_of("full.non"));

    save_puzzle_file(path_of("saved.non").string(), puzzle);
    EXPECT_TRUE(fs::is_symlink(path_of("saved.non")));
    EXPECT_EQ(contents_of(path_of("target.non")), written);

    write_file(path_of("target.non"), "old");
    export_puzzle_file(path_of("exported.non").string(), puzzle);
    EXPECT_FALSE(fs::is_symlink(path_of("exported.non")));
    EXPECT_EQ(contents_of(path_of("exported.non")), written);
    EXPECT_EQ(contents_of(path_of("target.non")), "old");

    EXPECT_THROW(save_puzzle_file(path_of("full.non").string(), puzzle), NotARegularFile);
    export_puzzle_file(path_of("full.non").string(), puzzle);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::symlink_status(path_of("full.non")).permissions(),
              static_cast<fs::perms>(0666 & ~mask));
}
