#include "paths/paths.hpp"
#include "save/save_manager.hpp"
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "support/temporary_directory.hpp"
#include "ui/file_selection_panel.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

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
    FileSelectionPanelTest() {
        paths.data_dir = (folder.root / "data").string();
        paths.user_dir = (folder.root / "user").string();
        list_dir = folder.root / "list";
        fs::create_directories(list_dir);
    }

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
        for (std::size_t i = 0; i < panel.file_entries().size(); ++i) {
            input.next_frame();
            frame(panel);
        }
    }

    void click(FileSelectionPanel& panel, int x, int y, int clicks = 1) {
        input.next_frame();
        input.move_mouse(x, y);
        input.press_mouse(MOUSE_LEFT, clicks);
        frame(panel);
        input.next_frame();
        input.release_mouse_button(MOUSE_LEFT);
    }

    std::string path_of(const std::string& name) const { return (list_dir / name).string(); }

    TemporaryDirectory folder{"tavlo-list-"};
    Paths paths;
    SaveManager saves{&paths};
    fs::path list_dir;
    FakeFont name_font{9, 18};
    FakeFont info_font{8, 16};
    FakeTexture icons{64, 32};
    ScriptedInput input;
    RecordingRenderer renderer;
    std::vector<std::string> events;
};

TEST_F(FileSelectionPanelTest, ListsDirectoriesFirstThenNamesInByteOrder) {
    fs::create_directories(list_dir / "b");
    fs::create_directories(list_dir / "A");
    for (const char* name : {"z.non", "a.txt", "M.nin", "X.NON", "c.g", "d.mk"}) {
        write_file(list_dir / name, "");
    }
    // What a save that was cut short leaves behind is never listed.
    write_file(list_dir / ".z.non.tmp-a1B2c3", "half a puzzle");
    FileSelectionPanel panel = make_panel(list_dir);

    EXPECT_EQ(names_of(panel), (std::vector<std::string>{"A", "b", "M.nin", "X.NON", "a.txt", "c.g",
                                                         "d.mk", "z.non"}));
    const std::vector<FileEntryKind> kinds = {
        FileEntryKind::DIRECTORY,   FileEntryKind::DIRECTORY,  FileEntryKind::PUZZLE_FILE,
        FileEntryKind::OTHER_FILE,  FileEntryKind::OTHER_FILE, FileEntryKind::PUZZLE_FILE,
        FileEntryKind::PUZZLE_FILE, FileEntryKind::PUZZLE_FILE};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(panel.file_entries()[i].kind, kinds[i]) << panel.file_entries()[i].name;
    }
    EXPECT_EQ(panel.file_entries()[0].path, path_of("A"));
    // A fresh listing has the size of its rows and no selection.
    FileSelectionPanel fresh(&saves, &name_font, &info_font, &icons, list_dir.string());
    EXPECT_EQ(fresh.width, 3 * 32 + 24);
    EXPECT_EQ(fresh.height, 8 * 40);
    EXPECT_FALSE(fresh.selection_valid());
}

TEST_F(FileSelectionPanelTest, UnlistableDirectoriesShowAsEmptyLists) {
    write_file(list_dir / "plain.txt", "");
    for (const fs::path& directory : {list_dir / "missing", list_dir / "plain.txt", fs::path()}) {
        FileSelectionPanel panel = make_panel(directory);
        EXPECT_TRUE(panel.file_entries().empty()) << directory;
        EXPECT_EQ(panel.height, 0);
        input.next_frame();
        input.press(KEY_DOWN);
        frame(panel);
        EXPECT_FALSE(panel.selection_valid());
    }
}

TEST_F(FileSelectionPanelTest, ArrowKeysSelectWithWrapping) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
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
        FileSelectionPanel panel = make_panel(list_dir);
        events.clear();
        for (const Step& step : steps) {
            input.tap(step.key);
            frame(panel);
            EXPECT_TRUE(panel.selection_valid());
            EXPECT_EQ(panel.selected_index(), step.expected);
        }
        EXPECT_EQ(events.size(), steps.size());
        EXPECT_EQ(events.back(), "select " + panel.file_entries()[steps.back().expected].path);
    }
}

TEST_F(FileSelectionPanelTest, ReturnActivatesTheSelectionAndEntersDirectories) {
    fs::create_directories(list_dir / "sub");
    write_file(list_dir / "sub" / "inner.txt", "");
    write_file(list_dir / "z.txt", "");
    FileSelectionPanel panel = make_panel(list_dir);

    input.tap(KEY_UP);
    frame(panel);
    input.tap(KEY_RETURN);
    frame(panel);
    EXPECT_EQ(events.back(), "activate " + path_of("z.txt"));

    input.tap(KEY_DOWN); // wraps to "sub"
    frame(panel);
    input.tap(KEY_KP_ENTER);
    frame(panel);
    EXPECT_EQ(events.back(), "directory " + path_of("sub"));
    EXPECT_EQ(panel.current_directory(), path_of("sub"));
    EXPECT_EQ(names_of(panel), std::vector<std::string>{"inner.txt"});
    EXPECT_FALSE(panel.selection_valid());
}

TEST_F(FileSelectionPanelTest, MouseSelectsRowsAndClearsBelowTheLastRow) {
    for (const char* name : {"a.txt", "b.txt"}) {
        write_file(list_dir / name, "");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    panel.set_position(10, 100);
    panel.set_size(400, 300); // taller than its rows, as inside a larger clip

    click(panel, 50, 100 + 40 + 39); // last pixel row of row 1
    EXPECT_TRUE(panel.selection_valid());
    EXPECT_EQ(panel.selected_index(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"select " + path_of("b.txt")});

    events.clear();
    click(panel, 50, 100 + 80); // first pixel below the last row
    EXPECT_FALSE(panel.selection_valid());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(panel.selected_name(), "");

    // A press outside the clip changes nothing.
    click(panel, 50, 120);
    input.next_frame();
    input.move_mouse(50, 120);
    input.press_mouse(MOUSE_RIGHT);
    panel.update(16, input, {10, 200, 400, 100});
    EXPECT_EQ(panel.selected_index(), 0);
    EXPECT_TRUE(panel.selection_valid());
}

TEST_F(FileSelectionPanelTest, DoubleClickActivatesFilesAndEntersDirectories) {
    fs::create_directories(list_dir / "sub");
    write_file(list_dir / "p.txt", "");
    FileSelectionPanel panel = make_panel(list_dir);

    click(panel, 50, 40 + 5, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"select " + path_of("p.txt"),
                                                "activate " + path_of("p.txt")}));

    events.clear();
    click(panel, 50, 5, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"select " + path_of("sub"),
                                                "directory " + path_of("sub")}));
    EXPECT_TRUE(panel.file_entries().empty());
}

TEST_F(FileSelectionPanelTest, ScrollIntoViewMovesTheSelectedRowInsideTheClip) {
    for (int i = 0; i < 10; ++i) {
        write_file(list_dir / ("f" + std::to_string(i) + ".txt"), "");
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
        write_file(list_dir / ("f" + std::to_string(i) + ".txt"), "");
    }
    FileSelectionPanel panel = make_panel(list_dir);
    panel.set_position(0, -100); // rows 2 and 3 (and part of 4) are visible in 0..100

    panel.draw(renderer, {0, 0, 400, 100});
    // One row before the first visible one is drawn as well.
    EXPECT_EQ(renderer.texts(),
              (std::vector<std::string>{"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}));
    EXPECT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    EXPECT_EQ(renderer.calls.front().rect, (Rect{0, 0, 400, 100}));
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);

    // Icons of other files are the right half of the sheet, directories the left half.
    const auto copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies[0].rect, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(copies[0].destination, (Rect{4, -100 + 40 + 4, 32, 32}));
}

TEST_F(FileSelectionPanelTest, SelectedRowIsBlueWithWhiteText) {
    fs::create_directories(list_dir / "dir");
    write_file(list_dir / "x.txt", "");
    FileSelectionPanel panel = make_panel(list_dir);
    panel.select(1);
    panel.draw(renderer);

    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, (Color{255, 255, 255}));
    EXPECT_EQ(fills[1].color, (Color{0, 0, 255}));
    EXPECT_EQ(fills[1].rect, (Rect{0, 40, 400, 40}));
    EXPECT_EQ(renderer.find_text("dir")->color, (Color{0, 0, 0}));
    EXPECT_EQ(renderer.find_text("x.txt")->color, (Color{255, 255, 255}));
    EXPECT_EQ(renderer.find_text("x.txt")->from, (Point{40, 44}));
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY)[0].rect, (Rect{0, 0, 32, 32}));
}

TEST(DrawGridThumbnail, FitsSquareCellsAndCentresThem) {
    PuzzleGrid grid(20, 10);
    grid.at(0, 0) = {CellState::FILLED, Color{255, 0, 0}};
    grid.at(19, 9) = {CellState::FILLED, Color{0, 0, 0}};
    grid.at(5, 5) = {CellState::BLANK, Color{0, 0, 0}};
    RecordingRenderer renderer;
    draw_grid_thumbnail(renderer, grid, {100, 200, 40, 40});

    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 2u);
    // 2-pixel cells in a 40 x 20 block, vertically centred.
    EXPECT_EQ(fills[0].rect, (Rect{100, 210, 2, 2}));
    EXPECT_EQ(fills[0].color, (Color{255, 0, 0}));
    EXPECT_EQ(fills[1].rect, (Rect{138, 228, 2, 2}));

    renderer.reset();
    draw_grid_thumbnail(renderer, PuzzleGrid(), {0, 0, 40, 40});
    EXPECT_TRUE(renderer.calls.empty());
}

// Puzzle rows: a summary that loads one entry per frame, and the progress records that
// decide between the solution, the progress grid and the "?" mark.
class PuzzleRowsTest : public FileSelectionPanelTest {
protected:
    void write_puzzle(const std::string& name, const std::string& title, const std::string& by) {
        write_file(list_dir / name, "title \"" + title + "\"\nby \"" + by +
                                        "\"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
    }

    void write_progress(const std::string& name, const std::string& title,
                        const std::string& body) {
        const std::string file = path_of(name);
        const fs::path progress = saves.progress_path(file, "Default", title);
        write_file(progress, "file \"" + file + "\"\n" + body);
    }

    // The strings drawn for one row, in order.
    std::vector<std::string> row_texts(FileSelectionPanel& panel, int row) {
        renderer.reset();
        const Rect clip{0, panel.y + 40 * row, panel.width, 40};
        panel.draw(renderer, clip);
        std::vector<std::string> texts;
        for (const DrawCall& call : renderer.of_kind(DrawCall::TEXT)) {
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

TEST_F(PuzzleRowsTest, LoadsOneEntryPerFrameAndShowsLoadingUntilThen) {
    write_puzzle("a.non", "Alpha", "");
    write_puzzle("b.non", "Beta", "");
    FileSelectionPanel panel = make_panel(list_dir);
    EXPECT_EQ(row_texts(panel, 0), (std::vector<std::string>{"a.non", "Loading information..."}));

    input.next_frame();
    frame(panel);
    EXPECT_EQ(panel.loaded_entries(), 1);
    ASSERT_NE(panel.file_entries()[0].summary, nullptr);
    EXPECT_EQ(panel.file_entries()[1].summary, nullptr);
    EXPECT_EQ(row_texts(panel, 1), (std::vector<std::string>{"b.non", "Loading information..."}));

    load_all(panel);
    EXPECT_EQ(panel.loaded_entries(), 2);
}

TEST_F(PuzzleRowsTest, CompletionDecidesTitleThumbnailAndMark) {
    write_puzzle("solved.non", "Caf&eacute;", "");
    write_puzzle("started.non", "Started", "&copy; Me");
    write_puzzle("untouched.non", "Untouched", "");
    write_puzzle("broken.non", "Broken", "");
    write_file(list_dir / "empty.non", "");
    write_progress("solved.non", "Caf&eacute;",
                   "completed yes\nbest_time \"01:02.3\"\ntime \"00:00.0\"\n"
                   "solution\n0=FF0000\n|0X|\n\nprogress\n\n");
    write_progress("started.non", "Started",
                   "completed no\nbest_time \"00:00.0\"\ntime \"00:05.0\"\nprogress\n|X |\n\n");
    write_progress("broken.non", "Broken", "completed yes\nprogress\n|XX|\n|X|\n\n");
    FileSelectionPanel panel = make_panel(list_dir);
    load_all(panel);
    ASSERT_EQ(names_of(panel), (std::vector<std::string>{"broken.non", "empty.non", "solved.non",
                                                         "started.non", "untouched.non"}));

    EXPECT_EQ(row_texts(panel, 2),
              (std::vector<std::string>{"solved.non", "Café",
                                        "2\xC3\x97"
                                        "1    Completed: Yes    Best time: 01:02.3"}));
    auto fills = row_fills(panel, 2);
    // Row, icon background, then the solution's two cells (16-pixel cells, centred).
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[2].rect, (Rect{4, 80 + 4 + 8, 16, 16}));
    EXPECT_EQ(fills[2].color, (Color{255, 0, 0}));
    EXPECT_EQ(fills[3].rect, (Rect{20, 92, 16, 16}));

    // The author shows while the title is hidden; " No" is red.
    EXPECT_EQ(row_texts(panel, 3), (std::vector<std::string>{"started.non", "??? by © Me",
                                                             "2\xC3\x97"
                                                             "1    Completed:",
                                                             " No"}));
    EXPECT_EQ(renderer.find_text(" No")->color, (Color{255, 0, 0}));
    fills = row_fills(panel, 3);
    ASSERT_EQ(fills.size(), 3u); // one filled cell of the progress grid
    EXPECT_EQ(fills[2].color, (Color{0, 0, 0}));

    EXPECT_EQ(row_texts(panel, 4), (std::vector<std::string>{"?", "untouched.non", "???",
                                                             "2\xC3\x97"
                                                             "1    Completed:",
                                                             " No"}));
    // A damaged progress file still tells what is sound in it: here the completed mark.
    EXPECT_EQ(row_texts(panel, 0), (std::vector<std::string>{"broken.non", "Broken",
                                                             "2\xC3\x97"
                                                             "1    Completed: Yes    Best time: "
                                                             "00:00.0"}));
    EXPECT_EQ(row_texts(panel, 1), (std::vector<std::string>{"?", "empty.non", "Untitled",
                                                             "0\xC3\x97"
                                                             "0    Completed:",
                                                             " No"}));
}

} // namespace

TEST_F(PuzzleRowsTest, TenThousandPuzzlesOfOneTitleAllLoadTheirOwnProgress) {
    // Every puzzle titled "Same": their progress records compete for the same file names.
    constexpr int count = 10000;
    const auto name_of = [](int i) {
        std::string digits = std::to_string(i);
        return std::string(5 - digits.size(), '0') + digits + ".non";
    };
    for (int i = 0; i < count; ++i) {
        write_puzzle(name_of(i), "Same", "");
    }
    for (int i : {0, count - 1}) {
        PuzzleProgress record(path_of(name_of(i)));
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
    EXPECT_EQ(panel.file_entries()[1].progress->time, 0u);
}
