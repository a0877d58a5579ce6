// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/paths.hpp"
#include "save/save_manager.hpp"
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "support/temporary_directory.hpp"
#include "ui/file_selection_panel.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs FileSelectionPanel on real folders and files below a temporary directory, with scripted
// input and a recording renderer. A panel lists its folder when it is made, so tests write their
// files first. The summaries and progress records of puzzles arrive later, a few per update(), and
// decide what a row shows and how it can be sorted. The callbacks write to one shared list of
// events, which shows both what was reported and in which order. PuzzleRowsTest builds on the
// first fixture and adds puzzle and progress files.
void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

// Keeps the panel's current order, so one comparison checks both which entries are listed and how
// they are sorted.
std::vector<std::string> names_of(const FileSelectionPanel& panel) {
    std::vector<std::string> names;
    for (const FileEntry& entry : panel.file_entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// Icons 64 x 32: rows are 40 pixels high, the icon area is 32 x 32 at (x + 4, row top + 4)
// and the text column starts at x + 40.
class FileSelectionPanelTest : public ::testing::Test {
protected:
    // saves was built before this body runs and holds only the address of paths, so the folders
    // set here must be in place before a test loads or saves anything.
    FileSelectionPanelTest() {
        paths.data_dir = (folder.root / "data").string();
        paths.user_dir = (folder.root / "user").string();
        list_dir = folder.root / "list";
        fs::create_directories(list_dir);
    }

    // The panel is returned by value, so the callbacks capture the fixture and not the panel. A
    // width of 400 is too narrow for cards, which gives the tests plain rows unless they widen it.
    FileSelectionPanel make_panel(const fs::path& directory) {
        FileSelectionPanel panel(&saves, &name_font, &info_font, &icons, directory.string());
        panel.set_on_select(
            [this](const std::string& path) { events.push_back("select " + path); });
        panel.set_on_activate(
            [this](const std::string& path) { events.push_back("activate " + path); });
        panel.set_on_directory_changed(
            [this](const std::string& path) { events.push_back("directory " + path); });
        panel.set_size(400, panel.height);
        return panel;
    }

    // One frame of updates with the panel's own rectangle as clip.
    void frame(FileSelectionPanel& panel) { panel.update(16, input, panel.rect()); }

    void load_all(FileSelectionPanel& panel) {
        // A puzzle takes at most two reads, its summary and its progress record, and even without
        // a time budget a frame makes one read. Twice the number of entries plus one frame is
        // therefore enough, and the bound ends the loop if loading never finishes.
        for (std::size_t i = 0; i <= 2 * panel.file_entries().size() && !panel.all_loaded(); ++i) {
            input.next_frame();
            frame(panel);
        }
        // The frame that completes loading also sorts.
        input.next_frame();
        frame(panel);
    }

    // A double click is one press with a count of 2. No frame is run after the release, so the
    // events a test sees come from the press alone.
    void click(FileSelectionPanel& panel, int x, int y, int clicks = 1) {
        input.next_frame();
        input.move_mouse(x, y);
        input.press_mouse(MOUSE_LEFT, clicks);
        frame(panel);
        input.next_frame();
        input.release_mouse_button(MOUSE_LEFT);
    }

    std::string path_of(const std::string& name) const { return (list_dir / name).string(); }

    // Declared first, so that the directory is there before the members that use it and goes away
    // after them.
    TemporaryDirectory folder{"tavlo-list-"};
    Paths paths;
    SaveManager saves{&paths};
    fs::path list_dir;
    FakeFont name_font{9, 18};
    FakeFont info_font{8, 16};
    FakeTexture icons{64, 32};
    ScriptedInput input;
    RecordingRenderer renderer;
    // What the callbacks reported, in order: a verb, a space and the path.
    std::vector<std::string> events;
};

// Folders come first, then files, each group in byte order, where capitals precede small letters:
// "M.nin" and "X.NON" stand before "c.g". "X.NON" also shows that the case of the extension does
// not matter. The folder "drafts.tmp" stays, while files with such names are dropped.
TEST_F(FileSelectionPanelTest, ListsFoldersThenPuzzleFilesInByteOrder) {
    fs::create_directories(list_dir / "b");
    fs::create_directories(list_dir / "A");
    fs::create_directories(list_dir / ".git");
    fs::create_directories(list_dir / "drafts.tmp"); // only files are scratch files
    for (const char* name : {"z.non", "a.txt", "M.nin", "X.NON", "c.g", "d.mk", "notes", ".h.non",
                             "p.psv", "y.non.tmp", "w.non.tmpA1b2C3", "q.psv.damaged"}) {
        write_file(list_dir / name, "");
    }
    // What a save that was cut short leaves behind is never listed.
    write_file(list_dir / ".z.non.tmp-a1B2c3", "half a puzzle");
    FileSelectionPanel panel = make_panel(list_dir);

    // Other files, hidden names, temporary and damaged files are left out.
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"A", "b", "drafts.tmp", "M.nin", "X.NON",
                                                         "c.g", "d.mk", "z.non"}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.file_entries()[i].kind, FileEntryKind::DIRECTORY);
    }
    for (std::size_t i = 3; i < panel.file_entries().size(); ++i) {
        EXPECT_EQ(panel.file_entries()[i].kind, FileEntryKind::PUZZLE_FILE)
            << panel.file_entries()[i].name;
    }
    EXPECT_EQ(panel.file_entries()[0].path, path_of("A"));
    // A fresh listing has the size of its rows and no selection.
    FileSelectionPanel fresh(&saves, &name_font, &info_font, &icons, list_dir.string());
    // Three icon widths of 32 plus 24 is 120, the width of a panel that nobody has resized; the
    // height is 40 for each of the eight entries.
    EXPECT_EQ(fresh.width, 3 * 32 + 24);
    EXPECT_EQ(fresh.height, 8 * 40);
    EXPECT_FALSE(fresh.selection_valid());

    // Hidden ones on request, keeping the width; scratch files never.
    panel.set_show_hidden(true);
    // A dot sorts before letters, so each hidden name leads its own group. The leftover
    // ".z.non.tmp-a1B2c3" is hidden and scratch at once and stays out.
    EXPECT_EQ(names_of(panel),
              (std::vector<std::string>{".git", "A", "b", "drafts.tmp", ".h.non", "M.nin", "X.NON",
                                        "c.g", "d.mk", "z.non"}));
    // Listing again adjusts the height to the new number of rows but leaves the width that was
    // set.
    EXPECT_EQ(panel.width, 400);
    EXPECT_EQ(panel.height, 10 * 40);
    panel.set_show_hidden(false);
    EXPECT_EQ(panel.file_entries().size(), 8u);
}

TEST_F(FileSelectionPanelTest, UnlistableDirectoriesShowAsEmptyLists) {
    write_file(list_dir / "plain.txt", "");
    // A path that does not exist, a path to a file, and an empty path.
    for (const fs::path& directory : {list_dir / "missing", list_dir / "plain.txt", fs::path()}) {
        FileSelectionPanel panel = make_panel(directory);
        EXPECT_TRUE(panel.file_entries().empty()) << directory;
        EXPECT_EQ(panel.height, 0);
        input.next_frame();
        // Wrapping over zero rows must not produce an index.
        input.press(KEY_DOWN);
        frame(panel);
        EXPECT_FALSE(panel.selection_valid());
    }
}

TEST_F(FileSelectionPanelTest, ArrowKeysSelectWithWrapping) {
    for (const char* name : {"a.non", "b.non", "c.non"}) {
        write_file(list_dir / name, "");
    }
    struct Step {
        Key key;
        int expected;
    };
    // Down without a selection takes the first entry, Up the last; both ends wrap.
    const std::vector<std::vector<Step>> cases = {
        {{KEY_DOWN, 0}, {KEY_DOWN, 1}, {KEY_DOWN, 2}, {KEY_DOWN, 0}},
        {{KEY_UP, 2}, {KEY_UP, 1}, {KEY_UP, 0}, {KEY_UP, 2}},
    };
    for (const auto& steps : cases) {
        // Each case needs a new panel, because its first key is meant to act without a selection.
        FileSelectionPanel panel = make_panel(list_dir);
        events.clear();
        for (const Step& step : steps) {
            input.tap(step.key);
            frame(panel);
            EXPECT_TRUE(panel.selection_valid());
            EXPECT_EQ(panel.selected_index(), step.expected);
        }
        // Every key press reports exactly one selection, the wrapping ones included.
        EXPECT_EQ(events.size(), steps.size());
        EXPECT_EQ(events.back(), "select " + panel.file_entries()[steps.back().expected].path);
    }
}

TEST_F(FileSelectionPanelTest, ReturnActivatesTheSelectionAndEntersDirectories) {
    fs::create_directories(list_dir / "sub");
    write_file(list_dir / "sub" / "inner.g", "");
    write_file(list_dir / "z.non", "");
    FileSelectionPanel panel = make_panel(list_dir);

    // Up without a selection takes the last entry, which is the file, since folders come first.
    input.tap(KEY_UP);
    frame(panel);
    input.tap(KEY_RETURN);
    frame(panel);
    EXPECT_EQ(events.back(), "activate " + path_of("z.non"));

    input.tap(KEY_DOWN); // wraps to "sub"
    frame(panel);
    input.tap(KEY_KP_ENTER);
    frame(panel);
    // On a folder, Return reports the new directory in place of an activation. The list is
    // replaced, so the old selection has no meaning and is dropped.
    EXPECT_EQ(events.back(), "directory " + path_of("sub"));
    EXPECT_EQ(panel.current_directory(), path_of("sub"));
    EXPECT_EQ(names_of(panel), std::vector<std::string>{"inner.g"});
    EXPECT_FALSE(panel.selection_valid());
}

TEST_F(FileSelectionPanelTest, MouseSelectsRowsAndClearsBelowTheLastRow) {
    for (const char* name : {"a.non", "b.non"}) {
        write_file(list_dir / name, "");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    panel.set_position(10, 100);
    panel.set_size(400, 300); // taller than its rows, as inside a larger clip

    click(panel, 50, 100 + 40 + 39); // last pixel row of row 1
    EXPECT_TRUE(panel.selection_valid());
    EXPECT_EQ(panel.selected_index(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"select " + path_of("b.non")});

    events.clear();
    // 100 + 2 * 40 = 180 still lies within the 300-pixel panel, so the press reaches it but hits
    // no row.
    click(panel, 50, 100 + 80); // first pixel below the last row
    EXPECT_FALSE(panel.selection_valid());
    // Clearing the selection is not reported to the callback.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(panel.selected_name(), "");

    // A press outside the clip changes nothing.
    click(panel, 50, 120);
    input.next_frame();
    input.move_mouse(50, 120);
    input.press_mouse(MOUSE_RIGHT);
    // The clip starts at y = 200 and the pointer is at 120. Row 0, selected by the click before,
    // stays selected.
    panel.update(16, input, {10, 200, 400, 100});
    EXPECT_EQ(panel.selected_index(), 0);
    EXPECT_TRUE(panel.selection_valid());
}

TEST_F(FileSelectionPanelTest, DoubleClickActivatesFilesAndEntersDirectories) {
    fs::create_directories(list_dir / "sub");
    write_file(list_dir / "p.non", "");
    FileSelectionPanel panel = make_panel(list_dir);

    // y = 45 falls into row 1, the file, because the folder "sub" has row 0.
    click(panel, 50, 40 + 5, 2);
    // The second click of a pair still selects first and activates afterwards; callers can rely on
    // having the selection when the activation arrives.
    EXPECT_EQ(events, (std::vector<std::string>{"select " + path_of("p.non"),
                                                "activate " + path_of("p.non")}));

    events.clear();
    click(panel, 50, 5, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"select " + path_of("sub"),
                                                "directory " + path_of("sub")}));
    // "sub" has no files, so an empty list shows that the panel went into it.
    EXPECT_TRUE(panel.file_entries().empty());
}

// Scrolling moves the panel itself, and only as far as the selected row needs. Row 2 ends at 120
// and the clip at 100, so y becomes -20. The last row ends at 400, so y becomes 100 - 400 = -300.
TEST_F(FileSelectionPanelTest, ScrollIntoViewMovesTheSelectedRowInsideTheClip) {
    for (int i = 0; i < 10; ++i) {
        write_file(list_dir / ("f" + std::to_string(i) + ".non"), "");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    const Rect clip{0, 0, 400, 100}; // two and a half rows

    input.tap(KEY_DOWN);
    panel.update(16, input, clip);
    input.tap(KEY_DOWN);
    panel.update(16, input, clip);
    input.tap(KEY_DOWN); // row 2 spans 80..120
    panel.update(16, input, clip);
    EXPECT_EQ(panel.y, -20);

    input.tap(KEY_UP);
    panel.update(16, input, clip);
    EXPECT_EQ(panel.y, -20); // row 1 (20..60) is inside
    input.tap(KEY_UP);
    panel.update(16, input, clip);
    EXPECT_EQ(panel.y, 0);
    input.tap(KEY_UP); // wraps to the last row, 360..400 from the top
    panel.update(16, input, clip);
    EXPECT_EQ(panel.y, -300);
}

TEST_F(FileSelectionPanelTest, DrawsOnlyTheRowsInsideTheClip) {
    for (int i = 0; i < 10; ++i) {
        fs::create_directories(list_dir / ("f" + std::to_string(i)));
    }
    FileSelectionPanel panel = make_panel(list_dir);
    panel.set_position(0, -100); // rows 2 and 3 (and part of 4) are visible in 0..100

    // With y at -100, row 2 covers -20 to 20, and row 5 starts at 100, right on the far edge of
    // the clip, and is drawn too. The folders are empty, so a row has no text but its name.
    panel.draw(renderer, {0, 0, 400, 100});
    // One row before the first visible one is drawn as well.
    EXPECT_EQ(renderer.texts(), (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5"}));
    EXPECT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    EXPECT_EQ(renderer.calls.front().rect, (Rect{0, 0, 400, 100}));
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);

    // The folder icon is the left half of the sheet.
    const auto copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies[0].rect, (Rect{0, 0, 32, 32}));
    EXPECT_EQ(copies[0].destination, (Rect{4, -100 + 40 + 4, 32, 32}));
}

TEST_F(FileSelectionPanelTest, SelectedRowIsBlueWithWhiteText) {
    fs::create_directories(list_dir / "dir");
    fs::create_directories(list_dir / "x");
    FileSelectionPanel panel = make_panel(list_dir);
    panel.select(1);
    panel.draw(renderer);

    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    // The white background first, then the blue bar of row 1 over it; in the other order the bar
    // would be hidden.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, (Color{255, 255, 255}));
    EXPECT_EQ(fills[1].color, (Color{0, 0, 255}));
    EXPECT_EQ(fills[1].rect, (Rect{0, 40, 400, 40}));
    EXPECT_EQ(renderer.find_text("dir")->color, (Color{0, 0, 0}));
    EXPECT_EQ(renderer.find_text("x")->color, (Color{255, 255, 255}));
    EXPECT_EQ(renderer.find_text("x")->from, (Point{40, 44}));
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY)[0].rect, (Rect{0, 0, 32, 32}));
}

// Puzzle rows: summaries and progress records loaded within a time budget, and the records that
// decide between the solution, the progress grid and the "?" mark.
class PuzzleRowsTest : public FileSelectionPanelTest {
protected:
    // The puzzle is always 2 cells wide and 1 high, with both cells filled. Title and author go
    // into the file as given, so a test can pass entities such as "&eacute;" and see them decoded
    // in the row.
    void write_puzzle(const std::string& name, const std::string& title, const std::string& by) {
        write_file(list_dir / name, "title \"" + title + "\"\nby \"" + by +
                                        "\"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
    }

    // Asks saves for the path, so the record lies where the panel will look for it. The title has
    // to be passed as it stands in the puzzle file, and the "file" line ties the record to that
    // puzzle.
    void write_progress(const std::string& name, const std::string& title,
                        const std::string& body) {
        const std::string file = path_of(name);
        const fs::path progress = saves.progress_path(file, "Default", title);
        write_file(progress, "file \"" + file + "\"\n" + body);
    }

    // The strings drawn for one row, in order.
    std::vector<std::string> row_texts(FileSelectionPanel& panel, int row) {
        // Clears the recorded calls but not created_images, which keeps growing over the draws;
        // tests use its size to see whether a picture was made again.
        renderer.reset();
        const Rect clip{0, panel.y + 40 * row, panel.width, 40};
        panel.draw(renderer, clip);
        std::vector<std::string> texts;
        for (const DrawCall& call : renderer.of_kind(DrawCall::TEXT)) {
            // Neighbouring rows are drawn along with the wanted one, so their texts are sorted out
            // by position.
            if (call.from.y >= clip.y && call.from.y < clip.y + clip.height) {
                texts.push_back(call.text);
            }
        }
        return texts;
    }

    // The filled rectangles of the row drawn last by row_texts.
    std::vector<DrawCall> row_fills(FileSelectionPanel& panel, int row) const {
        const int top = panel.y + 40 * row;
        std::vector<DrawCall> fills;
        for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
            if (call.rect.y >= top && call.rect.y < top + 40) {
                fills.push_back(call);
            }
        }
        return fills;
    }
};

TEST_F(PuzzleRowsTest, LoadsWithinTheBudgetRowsInSightFirst) {
    for (int i = 0; i < 6; ++i) {
        write_puzzle("p" + std::to_string(i) + ".non", "P" + std::to_string(i), "");
    }
    fs::create_directories(list_dir / "folder");
    FileSelectionPanel panel = make_panel(list_dir);
    EXPECT_EQ(panel.loaded_entries(), 1); // the folder has nothing to load
    EXPECT_EQ(row_texts(panel, 1), (std::vector<std::string>{"p0.non", "Loading information..."}));

    // With no time to spare, one read a frame (a summary, then a progress record), the rows
    // in sight first (rows 4 and 5, and the row above them).
    panel.set_load_budget(std::chrono::microseconds(0));
    // Rows 4 and 5. Row 0 is the folder, so row 3 is "p2.non" and row 4 is "p3.non".
    const Rect bottom_rows{0, 4 * 40, 400, 80};
    input.next_frame();
    panel.update(16, input, bottom_rows); // the frame of the listing reads no file
    EXPECT_FALSE(panel.file_entries()[3].loaded());
    input.next_frame();
    panel.update(16, input, bottom_rows);
    EXPECT_TRUE(panel.file_entries()[3].loaded());
    // The single read of this frame went to the summary. The row can show the size already, but no
    // word on completion until the record has been read as well.
    EXPECT_EQ(panel.file_entries()[3].progress, nullptr);
    EXPECT_EQ(row_texts(panel, 3), (std::vector<std::string>{"p2.non", "???",
                                                             "2\xC3\x97"
                                                             "1"}));
    // Three more reads: the record of row 3, then the summary and the record of row 4.
    for (int i = 0; i < 3; ++i) {
        input.next_frame();
        panel.update(16, input, bottom_rows);
    }
    // The folder, row 3 and row 4.
    EXPECT_EQ(panel.loaded_entries(), 3);
    EXPECT_TRUE(panel.file_entries()[3].fully_loaded());
    EXPECT_TRUE(panel.file_entries()[4].fully_loaded());
    EXPECT_FALSE(panel.file_entries()[1].loaded());

    // With time to spare, the rest in one frame.
    panel.set_load_budget(std::chrono::seconds(10));
    input.next_frame();
    frame(panel);
    EXPECT_TRUE(panel.all_loaded());
    // The title stays hidden as long as the puzzle is not solved.
    EXPECT_EQ(row_texts(panel, 1).at(2), "???");
}

TEST_F(PuzzleRowsTest, CompletionDecidesTitleThumbnailAndMark) {
    write_puzzle("solved.non", "Caf&eacute;", "");
    write_puzzle("started.non", "Started", "&copy; Me");
    write_puzzle("untouched.non", "Untouched", "");
    write_puzzle("broken.non", "Broken", "");
    // The solution line defines 0 as red and draws "|0X|", so its picture has a red pixel and then
    // a black one. The title is given undecoded, as in the puzzle file.
    write_progress("solved.non", "Caf&eacute;",
                   "completed yes\nbest_time \"01:02.3\"\ntime \"00:00.0\"\n"
                   "solution\n0=FF0000\n|0X|\n\nprogress\n\n");
    write_progress("started.non", "Started",
                   "completed no\nbest_time \"00:00.0\"\ntime \"00:05.0\"\nprogress\n|X |\n\n");
    // The puzzle has one row, but this grid has two of different lengths, so it cannot be used.
    write_progress("broken.non", "Broken", "completed yes\nprogress\n|XX|\n|X|\n\n");
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    ASSERT_EQ(names_of(panel), (std::vector<std::string>{"broken.non", "solved.non", "started.non",
                                                         "untouched.non"}));

    EXPECT_EQ(row_texts(panel, 1),
              (std::vector<std::string>{"solved.non", "Café",
                                        "2\xC3\x97"
                                        "1    Completed: Yes    Best time: 01:02.3"}));
    // The solution's picture, one pixel per cell, copied as 16-pixel cells, centred. (The
    // started puzzle's row below is drawn as well.)
    ASSERT_EQ(renderer.created_images.size(), 2u);
    EXPECT_EQ(renderer.created_images[0].at(0, 0), (Color{255, 0, 0}));
    EXPECT_EQ(renderer.created_images[0].at(1, 0), (Color{0, 0, 0}));
    // Two cells of 16 fill the 32-pixel width; the height of 16 leaves 8 above and 8 below.
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).at(0).destination, (Rect{4, 40 + 4 + 8, 32, 16}));

    // The author shows while the title is hidden; " No" is red.
    EXPECT_EQ(row_texts(panel, 2), (std::vector<std::string>{"started.non", "??? by © Me",
                                                             "2\xC3\x97"
                                                             "1    Completed:",
                                                             " No"}));
    EXPECT_EQ(renderer.find_text(" No")->color, (Color{210, 0, 0}));
    EXPECT_EQ(renderer.created_images.size(), 2u); // the progress grid, made before
    // The started grid "|X |" gives black for the filled cell and white for the open one.
    EXPECT_EQ(renderer.created_images[1].at(0, 0), (Color{0, 0, 0}));
    EXPECT_EQ(renderer.created_images[1].at(1, 0), (Color{255, 255, 255}));

    // Without any progress there is no picture to show, and a "?" is drawn as text in its place.
    EXPECT_EQ(row_texts(panel, 3), (std::vector<std::string>{"?", "untouched.non", "???",
                                                             "2\xC3\x97"
                                                             "1    Completed:",
                                                             " No"}));
    // A damaged progress file still tells what is sound in it: here the completed mark.
    EXPECT_EQ(row_texts(panel, 0), (std::vector<std::string>{"broken.non", "Broken",
                                                             "2\xC3\x97"
                                                             "1    Completed: Yes    Best time: "
                                                             "00:00.0"}));

    // Drawn again, the pictures come from their textures.
    row_texts(panel, 1);
    row_texts(panel, 2);
    // Still the two pictures from the first draws: a redraw must not make new ones.
    EXPECT_EQ(renderer.created_images.size(), 2u);
}

TEST_F(PuzzleRowsTest, CompletionAndFolderCountsReadOnTheSelection) {
    write_puzzle("solved.non", "Solved", "");
    write_puzzle("unsolved.non", "Unsolved", "");
    write_progress("solved.non", "Solved",
                   "completed yes\nbest_time \"00:09.0\"\ntime \"00:00.0\"\n"
                   "solution\n|XX|\n\nprogress\n\n");
    fs::create_directories(list_dir / "sub");
    // Empty files are enough here, since the folder's count goes by the listed names and these two
    // have no progress records.
    write_file(list_dir / "sub" / "x.non", "");
    write_file(list_dir / "sub" / "y.non", "");
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    ASSERT_EQ(names_of(panel), (std::vector<std::string>{"sub", "solved.non", "unsolved.non"}));

    EXPECT_EQ(row_texts(panel, 0), (std::vector<std::string>{"sub", "0 of 2 solved"}));
    row_texts(panel, 2);
    EXPECT_EQ(renderer.find_text(" No")->color, (Color{210, 0, 0}));
    // Red on the blue of the selection would hardly show: it turns light.
    panel.select(2);
    row_texts(panel, 2);
    const Color on_selection = renderer.find_text(" No")->color;
    EXPECT_GT(on_selection.g, 150);
    EXPECT_GT(on_selection.b, 150);
}

// Wide enough, the list is a grid of cards: 1000 pixels hold four 226-pixel cards with
// 16-pixel gaps, clear of the scroll bar at the right.
TEST_F(PuzzleRowsTest, WideListsAreCardsThatTheArrowsMoveAcrossAndDown) {
    for (int i = 0; i < 6; ++i) {
        write_puzzle("p" + std::to_string(i) + ".non", "P" + std::to_string(i), "");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    EXPECT_FALSE(panel.shows_cards());
    // The height passed in does not matter; the panel works out its own from the number of
    // entries.
    panel.set_size(1000, 0);
    ASSERT_TRUE(panel.shows_cards());
    EXPECT_EQ(panel.columns(), 4);
    // Six cards in four columns make two lines, each 220 high with a gap of 16, plus the gap at
    // the top: 488.
    EXPECT_EQ(panel.height, 2 * (220 + 16) + 16);
    EXPECT_EQ(panel.entry_rect(0), (Rect{16, 16, 226, 220}));
    // Entry 5 is column 1 of the second line. A step is 226 + 16 = 242 across and 220 + 16 = 236
    // down.
    EXPECT_EQ(panel.entry_rect(5), (Rect{16 + 242, 16 + 236, 226, 220}));
    EXPECT_EQ(panel.entry_at({20, 20}), 0);
    EXPECT_EQ(panel.entry_at({16 + 226 + 8, 20}), -1) << "the gap between cards";
    EXPECT_EQ(panel.entry_at({20, 16 + 236 + 10}), 4);
    // Column 2 of the second line would be index 4 + 2 = 6, and the last entry is 5.
    EXPECT_EQ(panel.entry_at({16 + 2 * 242 + 10, 16 + 236 + 10}), -1) << "no seventh card";

    struct Step {
        Key key;
        int expected;
    };
    // Down and Up move by the four columns, 0 to 4 and 5 to 1. Right on the last card and Left on
    // the first stay where they are, unlike the rows, where the ends wrap.
    const Step steps[] = {{KEY_DOWN, 0}, {KEY_DOWN, 4}, {KEY_RIGHT, 5}, {KEY_RIGHT, 5},
                          {KEY_UP, 1},   {KEY_LEFT, 0}, {KEY_LEFT, 0},  {KEY_END, 5}};
    for (const Step& step : steps) {
        input.tap(step.key);
        frame(panel);
        EXPECT_EQ(panel.selected_index(), step.expected) << step.key;
    }

    // A click on a card selects it; in the gap beside it, nothing.
    const Rect third = panel.entry_rect(2);
    click(panel, third.x + 5, third.y + 5);
    EXPECT_EQ(panel.selected_index(), 2);
    // The third card starts at 16 + 2 * 242 = 500 and the second ends at 484, so 495 lies between
    // them.
    click(panel, third.x - 5, third.y + 5);
    EXPECT_FALSE(panel.selection_valid());

    // Narrow again, rows.
    panel.set_size(400, 0);
    EXPECT_FALSE(panel.shows_cards());
    EXPECT_EQ(panel.height, 6 * 40);
}

TEST_F(PuzzleRowsTest, UnreadablePuzzlesShowAMarkAndTheReason) {
    write_file(list_dir / "empty.non", "");
    // The last column clue is not a number, so reading fails partway; "empty.non" fails for having
    // nothing in it.
    write_file(list_dir / "bad.non", "width 2\nheight 1\nrows\n2\ncolumns\n1\nx\n");
    fs::create_directories(list_dir / "folder.non");
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);

    const std::vector<std::string> bad = row_texts(panel, 1);
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[0], "!");
    EXPECT_EQ(bad[1], "bad.non");
    // As much of the reason as the row has room for.
    const std::string& problem = panel.file_entries()[1].problem;
    ASSERT_FALSE(problem.empty());
    // The ellipsis takes three bytes. Without the last three bytes the text must be the start of
    // the full reason, which holds whether or not the row had to cut it.
    EXPECT_EQ(problem.rfind(bad[2].substr(0, bad[2].size() - 3), 0), 0u) << bad[2];
    EXPECT_EQ(bad[2].find("::"), std::string::npos) << bad[2];
    EXPECT_EQ(renderer.find_text(bad[2])->color, (Color{200, 0, 0}));
    EXPECT_EQ(panel.file_entries()[2].problem,
              "It holds no puzzle: there are no rows or no columns.");
    EXPECT_EQ(row_texts(panel, 2).at(1), "empty.non");
    // A folder is a folder, whatever its name.
    EXPECT_EQ(panel.file_entries()[0].kind, FileEntryKind::DIRECTORY);

    // A reason wider than the row ends in an ellipsis and fits.
    panel.set_size(40 + 4 + 8 * 10, panel.height);
    const std::string cut = row_texts(panel, 2).at(2);
    EXPECT_EQ(cut, "It hold\xE2\x80\xA6");
}

TEST_F(PuzzleRowsTest, SortsBySizeOrCompletionOnceLoadedAndKeepsTheSelection) {
    // Writes a puzzle one cell high with all cells filled, so its size is simply the width.
    const auto puzzle = [this](const std::string& name, int width) {
        std::string text = "width " + std::to_string(width) + "\nheight 1\nrows\n" +
                           std::to_string(width) + "\ncolumns\n";
        for (int i = 0; i < width; ++i) {
            text += "1\n";
        }
        write_file(list_dir / name, text);
    };
    puzzle("a.non", 3);
    puzzle("b.non", 1);
    puzzle("c.non", 2);
    write_file(list_dir / "d.non", "");
    fs::create_directories(list_dir / "z");
    // These puzzles have no title line, and their records are stored under the file name without
    // its extension.
    write_progress("a.non", "a",
                   "completed no\nbest_time \"00:00.0\"\ntime \"00:05.0\"\nprogress\n|X  |\n\n");
    write_progress("b.non", "b", "completed yes\nbest_time \"00:03.0\"\nsolution\n|X|\n\n");

    FileSelectionPanel panel = make_panel(list_dir);
    // No time to spare, so that the summaries cannot all arrive before the waiting order has been
    // checked.
    panel.set_load_budget(std::chrono::microseconds(0));
    panel.select(2); // b.non
    panel.set_sort_order(FileSortOrder::SIZE);
    // Summaries are not in yet: the order waits.
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"z", "a.non", "b.non", "c.non", "d.non"}));
    load_all(panel);
    // The widths are 1, 2 and 3 for b, c and a. The unreadable "d.non" has no size and goes last,
    // and the folder stays first whatever the order.
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"z", "b.non", "c.non", "a.non", "d.non"}));
    // The selection belongs to the entry and not to the row: "b.non" moved from index 2 to 1 and
    // is still selected.
    EXPECT_EQ(panel.selected_name(), "b.non");

    panel.set_sort_order(FileSortOrder::COMPLETION);
    // Untouched comes before started, started before completed, and the unreadable file is last.
    // Everything is loaded by now, so the order applies at once.
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"z", "c.non", "a.non", "b.non", "d.non"}));
    EXPECT_EQ(panel.selected_name(), "b.non");
    panel.set_sort_order(FileSortOrder::NAME);
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"z", "a.non", "b.non", "c.non", "d.non"}));

    // A new listing keeps the order.
    panel.set_sort_order(FileSortOrder::SIZE);
    // Reads the folder again, so the summaries are gone and the size order has to wait for loading
    // once more.
    panel.refresh();
    load_all(panel);
    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"z", "b.non", "c.non", "a.non", "d.non"}));
}

TEST_F(PuzzleRowsTest, KeepsThumbnailsOnlyForRowsNearSight) {
    // More rows than pictures allowed, so some have to be given up on the way down.
    const int count = FileSelectionPanel::max_thumbnails + 40;
    for (int i = 0; i < count; ++i) {
        char name[16];
        // Padding with zeros makes the order by name the same as the order by number.
        std::snprintf(name, sizeof name, "p%04d.non", i);
        write_puzzle(name, name, "");
        write_progress(name, name,
                       "completed no\nbest_time \"00:00.0\"\ntime \"00:01.0\"\nprogress\n|X |\n\n");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    // The clip shows two rows, so steps of two bring every row into sight once. The limit has to
    // hold after each draw, not only at the end.
    for (int row = 0; row < count; row += 2) {
        panel.draw(renderer, {0, row * 40, 400, 80});
        EXPECT_LE(panel.thumbnail_count(), FileSelectionPanel::max_thumbnails);
    }
    // Without this, a panel that never made a picture would pass as well.
    EXPECT_GT(panel.thumbnail_count(), 0);
}

} // namespace

// The row starts with "?", the name and the title, so the line of details is text 3. The count
// shows only when a file holds more than one puzzle.
TEST_F(PuzzleRowsTest, ACollectionFileSaysHowManyPuzzlesItHolds) {
    const std::string puzzle = "<puzzle><title>P</title><clues type=\"rows\"><line><count>1</count>"
                               "</line></clues><clues type=\"columns\"><line><count>1</count>"
                               "</line></clues></puzzle>";
    write_file(list_dir / "set.xml", "<puzzleset>" + puzzle + puzzle + puzzle + "</puzzleset>");
    write_file(list_dir / "one.xml", "<puzzleset>" + puzzle + "</puzzleset>");
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    ASSERT_EQ(names_of(panel), (std::vector<std::string>{"one.xml", "set.xml"}));
    const std::vector<std::string> set = row_texts(panel, 1);
    ASSERT_GE(set.size(), 4u);
    EXPECT_EQ(set[3].rfind("1\xC3\x97"
                           "1    First of 3 puzzles    Completed:",
                           0),
              0u)
        << set[3];
    const std::vector<std::string> one = row_texts(panel, 0);
    ASSERT_GE(one.size(), 4u);
    EXPECT_EQ(one[3].find("First of"), std::string::npos) << one[3];
}

TEST_F(PuzzleRowsTest, TenThousandPuzzlesOfOneTitleAllLoadTheirOwnProgress) {
    // Every puzzle titled "Same": their progress records compete for the same file names.
    constexpr int count = 10000;
    // Five digits with leading zeros, so the listing order is the number order and front() and
    // back() are puzzles 0 and 9999.
    const auto name_of = [](int i) {
        std::string digits = std::to_string(i);
        return std::string(5 - digits.size(), '0') + digits + ".non";
    };
    for (int i = 0; i < count; ++i) {
        write_puzzle(name_of(i), "Same", "");
    }
    // Only the first and the last puzzle get a record, with times of 1000 and 10000000, so that a
    // mix-up between them would show.
    for (int i : {0, count - 1}) {
        PuzzleProgress record(path_of(name_of(i)));
        // The grid has the size that write_puzzle gives every puzzle, 2 by 1.
        record.store(PuzzleGrid(2, 1), 1000u * (i + 1), false);
        saves.save_progress(record, record.file, "Default", "Same");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    ASSERT_EQ(panel.loaded_entries(), count);
    const auto& last = panel.file_entries().back();
    ASSERT_NE(last.progress, nullptr);
    EXPECT_EQ(last.progress->time, 1000u * count);
    EXPECT_EQ(panel.file_entries().front().progress->time, 1000u);
    // This puzzle has the same title but no record of its own. A time of 1000 would mean that it
    // had picked up the record of its neighbour.
    EXPECT_EQ(panel.file_entries()[1].progress->time, 0u);
}
