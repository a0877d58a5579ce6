// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile files met by the real program: a folder of bad puzzle files is browsed
// and every one of them opened, and progress saves fail in the ways a disk can make them
// fail. The program reports each failure in a message box and keeps running, and a failed
// save never costs the progress saved before.
#include "harness.hpp"
#include "support/file_size_limit.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/message_box.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const good_puzzle = "title \"Good\"\nwidth 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n";

void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string random_bytes(unsigned seed, std::size_t count) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Permissions do not stop root, who runs the tests in containers.
bool permissions_apply() {
    return geteuid() != 0;
}

class BadFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.step(3)); }

    ViewManager& manager() { return harness.game().view_manager(); }

    View* top() {
        const auto& views = manager().views();
        return views.empty() ? nullptr : views.back().get();
    }

    void tap(SDL_Scancode key) {
        harness.push_key(key, true);
        harness.step();
        harness.push_key(key, false);
        harness.step();
    }

    // "Play" from the main menu, then the folder; every summary loads, one a frame.
    FileView* browse(const fs::path& folder) {
        tap(SDL_SCANCODE_RETURN);
        harness.step(2);
        auto* view = dynamic_cast<FileView*>(top());
        if (view == nullptr) {
            return nullptr;
        }
        view->navigate_to(folder.string());
        harness.step(static_cast<int>(view->list().file_entries().size()) + 5);
        return view;
    }

    // The text of the message box on top, or "" when there is none.
    std::string shown_message() {
        auto* box = dynamic_cast<MessageBoxView*>(top());
        return box == nullptr ? "" : box->message_box().message();
    }

    // Opens a puzzle file through the browser's own activation of its entry.
    void open_entry(FileView& view, const std::string& name) {
        const auto& entries = view.list().file_entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == name) {
                view.list().activate(static_cast<int>(i));
                harness.step(3);
                harness.step_while_loading();
                return;
            }
        }
        ADD_FAILURE() << name << " is not listed";
    }

    // "Save Game" from the playing menu (Escape, then the second button).
    void save_game() {
        tap(SDL_SCANCODE_ESCAPE);
        harness.step(5);
        ASSERT_NE(dynamic_cast<MenuView*>(top()), nullptr);
        tap(SDL_SCANCODE_DOWN);
        tap(SDL_SCANCODE_RETURN);
        harness.step(3);
    }

    std::string progress_path_of(const fs::path& puzzle) {
        return manager().save_manager().progress_path(puzzle.string(), "Default", "Good");
    }

    Harness harness;
};

TEST_F(BadFiles, EveryBadPuzzleIsListedAndRefusedWhileTheProgramKeepsRunning) {
    const fs::path folder = harness.user_root() / "downloads";
    fs::create_directories(folder / "x.non");
    write_file(folder / "random.non", random_bytes(1, 4096));
    write_file(folder / "random.g", random_bytes(2, 4096));
    write_file(folder / "random.mk", random_bytes(3, 4096));
    write_file(folder / "empty.nin", "");
    write_file(folder / "huge_size.mk", "1000000000 1000000000\n");
    write_file(folder / "huge_size.non", "width 1000000000\nheight 1000000000\nrows\n");
    write_file(folder / "huge_clue.nin", "1 1\n" + std::string(1 << 20, '9') + "\n1\n");
    std::vector<std::string> bad = {"empty.nin", "huge_clue.nin", "huge_size.mk", "huge_size.non",
                                    "random.g",  "random.mk",     "random.non"};
    // Not readable even for root: a link to itself cannot be opened.
    fs::create_symlink("loop.non", folder / "loop.non");
    bad.push_back("loop.non");
    if (permissions_apply()) {
        write_file(folder / "unreadable.non", good_puzzle);
        fs::permissions(folder / "unreadable.non", fs::perms::none);
        bad.push_back("unreadable.non");
    } else {
        std::cout << "[ NOTE ] running as root: permissions do not make a file unreadable\n";
    }
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> listed;
    for (const FileEntry& entry : view->list().file_entries()) {
        listed.push_back(entry.name);
        if (entry.name == "x.non") {
            EXPECT_EQ(entry.kind, FileEntryKind::DIRECTORY);
        } else {
            EXPECT_EQ(entry.kind, FileEntryKind::PUZZLE_FILE) << entry.name;
            EXPECT_NE(entry.summary, nullptr) << entry.name;
        }
    }
    for (const std::string& name : bad) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    }

    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        open_entry(*view, name);
        EXPECT_EQ(dynamic_cast<PuzzleView*>(top()), nullptr);
        EXPECT_EQ(shown_message().rfind("Error loading puzzle:", 0), 0u) << shown_message();
        if (name != "good.non") {
            // The browser already knows that the puzzle cannot be played: after the message
            // the player is still in the folder.
            tap(SDL_SCANCODE_RETURN);
            ASSERT_TRUE(harness.step(3));
            EXPECT_EQ(top(), view);
            continue;
        }
        // The message leads back to the menu, and "Play" to the same folder.
        tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(harness.step(3));
        view = browse(folder);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(fs::path(view->current_directory()), fs::absolute(folder));
    }

    // The directory with a puzzle extension is entered, not read.
    open_entry(*view, "x.non");
    EXPECT_EQ(fs::path(view->current_directory()).filename(), "x.non");
    EXPECT_TRUE(view->list().file_entries().empty());
    EXPECT_TRUE(harness.step(3));
}

TEST_F(BadFiles, ADamagedProgressFileIsSetAsideAndThePuzzleOpensAfresh) {
    const fs::path folder = harness.user_root() / "mine";
    fs::create_directories(folder);
    write_file(folder / "good.non", good_puzzle);
    const std::string puzzle_path = fs::absolute(folder / "good.non").string();
    const std::string progress = progress_path_of(puzzle_path);
    fs::create_directories(fs::path(progress).parent_path());
    // Rows of unequal length, as a file cut short or edited by hand may have.
    const std::string damaged = "file \"" + puzzle_path +
                                "\"\ncompleted yes\nbest_time \"01:02.3\"\ntime \"00:07.0\"\n"
                                "progress\n|X.|\n|X..|\n\n";
    write_file(progress, damaged);

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        FileView* view = browse(folder);
        ASSERT_NE(view, nullptr);
        open_entry(*view, "good.non");
        const std::string message = shown_message();
        if (opening == 0) {
            EXPECT_EQ(message, "The saved progress of \"good.non\" was damaged, so the puzzle "
                               "starts afresh; it still counts as completed.");
            tap(SDL_SCANCODE_RETURN);
            harness.step(3);
        } else {
            EXPECT_EQ(message, "") << "told twice";
        }
        auto* puzzle = dynamic_cast<PuzzleView*>(top());
        ASSERT_NE(puzzle, nullptr) << shown_message();
        EXPECT_EQ(puzzle->best_time(), 62300u);
        EXPECT_EQ(puzzle->elapsed_time() / 1000, 0u);
        // Back to the main menu through the playing menu's "Quit Puzzle".
        tap(SDL_SCANCODE_ESCAPE);
        harness.step(3);
        manager().set_action(ViewManager::QUIT_PUZZLE);
        harness.step(3);
        manager().set_action(ViewManager::SHOW_MENU);
        harness.step(3);
        ASSERT_NE(dynamic_cast<MenuView*>(top()), nullptr);
    }
    EXPECT_EQ(read_file(progress + ".damaged"), damaged);
}

TEST_F(BadFiles, ALoadErrorNamesTheFileAndTheProblemInsideTheBox) {
    const fs::path folder =
        harness.user_root() / "a_folder_with_a_rather_long_name_for_its_puzzles" /
        "and_another_one_below_it_that_is_just_as_long" / "and_a_third_for_good_measure";
    fs::create_directories(folder);
    // A .g clue whose colour symbol the colour table does not define.
    write_file(folder / "bad_symbol.g", "#d\n   b:X  #000000   black\n: rows\n1q\n: columns\n1\n");
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    open_entry(*view, "bad_symbol.g");
    const std::string message = shown_message();
    EXPECT_EQ(message.rfind("Error loading puzzle:\n\n", 0), 0u) << message;
    EXPECT_NE(message.find("\xE2\x80\xA6"), std::string::npos) << "the path is not shortened";
    EXPECT_NE(message.find("/bad_symbol.g\n\nLine 4: The clues of row 1 use the colour symbol 'q', "
                           "which the colour table does not define."),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("map<"), std::string::npos);
    auto* box = dynamic_cast<MessageBoxView*>(top());
    ASSERT_NE(box, nullptr);
    const Rect area = box->message_box().rect();
    EXPECT_GE(area.x, 0);
    EXPECT_LE(area.x + area.width, 800);
    // The text keeps clear of the frame: a band of plain grey inside it on every side but
    // the bottom, where the button sits.
    const Color grey{192, 192, 192};
    const int band = 20;
    const Rect inner{area.x + 1, area.y + 1, area.width - 2, area.height - 2};
    EXPECT_EQ(harness.pixels_unlike(grey, {inner.x, inner.y, inner.width, band}), 0);
    EXPECT_EQ(harness.pixels_unlike(grey, {inner.x, inner.y, band, inner.height}), 0);
    EXPECT_EQ(
        harness.pixels_unlike(grey, {inner.x + inner.width - band, inner.y, band, inner.height}),
        0);
    harness.keep_screenshot("load_error_long_path");
}

TEST_F(BadFiles, AFailedProgressSaveIsReportedAndKeepsTheSavedProgress) {
    const fs::path folder = harness.user_root() / "mine";
    fs::create_directories(folder);
    write_file(folder / "good.non", good_puzzle);
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    open_entry(*view, "good.non");
    auto* puzzle = dynamic_cast<PuzzleView*>(top());
    ASSERT_NE(puzzle, nullptr) << shown_message();

    // A first save that works.
    save_game();
    ASSERT_EQ(shown_message(), "");
    const fs::path progress = progress_path_of(puzzle->path());
    const std::string saved = read_file(progress);
    ASSERT_NE(saved.find("progress"), std::string::npos) << saved;

    const auto save_fails_and_keeps_the_old_file = [&](const std::string& how) {
        SCOPED_TRACE(how);
        puzzle->puzzle().set_filled(0, 0, Color{0, 0, 0});
        save_game();
        EXPECT_EQ(shown_message().rfind("Your progress could not be saved.", 0), 0u)
            << shown_message();
        tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(harness.step(3));
        EXPECT_EQ(top(), puzzle);
    };

    {
        FileSizeLimit full_disk(16);
        save_fails_and_keeps_the_old_file("full disk");
    }
    EXPECT_EQ(read_file(progress), saved);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(progress.parent_path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";

    // The saves folder cannot be made: a regular file holds its name.
    const fs::path saves = harness.game().paths().saves_dir();
    fs::rename(saves, saves.string() + ".kept");
    write_file(saves, "not a folder");
    save_fails_and_keeps_the_old_file("saves folder blocked");
    fs::remove(saves);
    fs::rename(saves.string() + ".kept", saves);
    EXPECT_EQ(read_file(progress), saved);

    if (permissions_apply()) {
        const fs::path collection = progress.parent_path();
        fs::permissions(collection, fs::perms::owner_read | fs::perms::owner_exec);
        save_fails_and_keeps_the_old_file("read-only saves folder");
        fs::permissions(collection, fs::perms::owner_all);
        EXPECT_EQ(read_file(progress), saved);
    } else {
        std::cout << "[ NOTE ] running as root: a read-only folder does not stop saving\n";
    }

    // Once the disk is writable again, saving works.
    save_game();
    EXPECT_EQ(shown_message(), "");
    EXPECT_NE(read_file(progress), saved);
}

} // namespace

namespace {

// Far more clues than the line has cells: the puzzle cannot be solved, but it is a puzzle.
// Opening it must neither hang nor exhaust the program.
TEST_F(BadFiles, ARowWithAHugeNumberOfCluesOpensOrIsRefused) {
    const fs::path folder = harness.user_root() / "clues";
    fs::create_directories(folder);
    std::string row;
    for (int i = 0; i < 100000; ++i) {
        row += "1 ";
    }
    write_file(folder / "many_clues.nin", "2 2\n" + row + "\n1\n1\n1\n");
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    open_entry(*view, "many_clues.nin");
    ASSERT_TRUE(harness.step(5));
    const bool refused = shown_message().rfind("Error loading puzzle:", 0) == 0;
    EXPECT_TRUE(refused || dynamic_cast<PuzzleView*>(top()) != nullptr) << shown_message();
}

} // namespace

namespace {

long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Things in the saves folder that are no progress files: a named pipe (opening it waited for
// a writer for ever, before the window appeared), a link to /dev/zero (read whole, it took
// gigabytes), a folder and a file larger than any progress file. They hold the names this
// puzzle's progress would take; the program lists the folder, opens and saves the puzzle,
// and leaves each of them as it was.
TEST_F(BadFiles, OddFilesInTheSavesFolderNeitherBlockNorFillTheMemory) {
    const fs::path folder = harness.user_root() / "mine";
    fs::create_directories(folder);
    write_file(folder / "good.non", good_puzzle);
    const fs::path saves = fs::path(harness.game().paths().saves_dir()) / "default";
    fs::create_directories(saves);
    ASSERT_EQ(::mkfifo((saves / "good.psv").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", saves / "good1.psv");
    fs::create_directory(saves / "good2.psv");
    const std::string oversized =
        "file \"" + (folder / "good.non").string() + "\"\n" + std::string(17 << 20, ' ');
    write_file(saves / "good3.psv", oversized);

    const long peak_before = peak_memory_kb();
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    open_entry(*view, "good.non");
    auto* puzzle = dynamic_cast<PuzzleView*>(top());
    ASSERT_NE(puzzle, nullptr) << shown_message();
    puzzle->puzzle().set_filled(0, 0, Color{0, 0, 0});
    save_game();
    EXPECT_EQ(shown_message(), "");
    EXPECT_EQ(progress_path_of(puzzle->path()), (saves / "good4.psv").string());
    EXPECT_NE(read_file(saves / "good4.psv").find("progress\n|X.|"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(saves / "good.psv"));
    EXPECT_EQ(fs::read_symlink(saves / "good1.psv"), "/dev/zero");
    EXPECT_TRUE(fs::is_directory(saves / "good2.psv"));
    EXPECT_EQ(fs::file_size(saves / "good3.psv"), oversized.size());
    EXPECT_LT(peak_memory_kb() - peak_before, 64 * 1024);
    std::cout << "[ NOTE ] the peak memory grew by " << peak_memory_kb() - peak_before << " KB\n";
}

// A colour table of 40,000 lines (reading one took 3 s, every table line searching all
// the colours before it) is refused after the 32nd colour, with the line; the browser lists
// it at once.
TEST_F(BadFiles, AColourTableOfFortyThousandLinesIsRefusedAtOnce) {
    const fs::path folder = harness.user_root() / "colours";
    fs::create_directories(folder);
    std::string text = "title \"Many\"\nwidth 1\nheight 1\n";
    for (int i = 0; i < 40'000; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "color c%d %02X%02X%02X\n", i, i & 0xFF, (i >> 8) & 0xFF,
                      (i >> 16) & 0xFF);
        text += line;
    }
    write_file(folder / "many.non", text + "rows\nc1 1\ncolumns\nc1 1\n");
    FileView* view = browse(folder);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list().file_entries().size(), 1u);
    EXPECT_NE(view->list().file_entries()[0].summary, nullptr);
    open_entry(*view, "many.non");
    EXPECT_NE(shown_message().find("Line 36: It has more than 31 colours besides the background, "
                                   "the most a puzzle can have."),
              std::string::npos)
        << shown_message();
}
