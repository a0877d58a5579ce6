// SPDX-License-Identifier: GPL-3.0-or-later
// The real program played hard: every real-world puzzle file through a full round of play,
// puzzles at the size limit, windows shrunk to a pixel and stretched past any screen on every
// screen, the editor pushed to its extremes, and folders holding things that are not files.
// Through all of it the program keeps running and no exception reaches its frame loop.
#include "harness.hpp"
#include "model/puzzle.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/option_dialog.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/analyze_view.hpp"
#include "views/data_edit_view.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"
#include "views/view_manager.hpp"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* load_error = "Error loading puzzle:";
constexpr const char* save_error = "Error saving puzzle:";

// The info panel's slots: "Solve and analyze", and the editor's four shifts.
constexpr int analyze_slot = 7;
constexpr int first_shift_slot = 8;

// A frame long enough for any zoom animation to reach its target at once.
constexpr uint32_t long_frame_ms = 1000;

ViewManager& manager(Harness& harness) {
    return harness.game().view_manager();
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string top_name(Harness& harness) {
    View* view = harness.top_view();
    return view ? typeid(*view).name() : "no view";
}

// The wheel scrolls; with Ctrl held it zooms.
void wheel(Harness& harness, Point at, int amount, bool ctrl = false) {
    harness.push_motion(at.x, at.y);
    if (ctrl) {
        harness.push_key(SDL_SCANCODE_LCTRL, true);
    }
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = amount;
    harness.push(event);
    harness.step();
    if (ctrl) {
        // Let go in the next frame.
        harness.push_key(SDL_SCANCODE_LCTRL, false);
    }
}

// Like the harness's click_menu, but lets the menu settle in a few long frames: the rounds
// below pass through the menus many times.
void choose(Harness& harness, const std::string& caption) {
    harness.step(3, long_frame_ms);
    auto* menu = harness.top<MenuView>();
    ASSERT_NE(menu, nullptr) << "no menu for " << caption << " over " << top_name(harness);
    for (const auto& control : menu->menu().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            harness.click(button->x + button->width / 2, button->y + button->height / 2);
            // An action may request a second one, such as a question.
            harness.step(2);
            return;
        }
    }
    FAIL() << "no menu button " << caption;
}

void click_slot(Harness& harness, PuzzleView& view, int slot) {
    const auto& button = view.info_panel().button(slot);
    ASSERT_NE(button, nullptr) << "slot " << slot;
    harness.click(button->x + button->width / 2, button->y + button->height / 2);
    harness.step();
}

Point area_centre(const PuzzleView& view) {
    const Rect area = view.puzzle_area().rect();
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// The clue lengths and colours, without the states play gives them.
std::vector<std::vector<std::pair<int, Color>>> clue_shape(const std::vector<ClueList>& lists) {
    std::vector<std::vector<std::pair<int, Color>>> shape;
    for (const ClueList& list : lists) {
        auto& line = shape.emplace_back();
        for (const Clue& clue : list) {
            line.emplace_back(clue.length, clue.color);
        }
    }
    return shape;
}

std::string clue_text(const std::vector<bool>& cells) {
    std::string text;
    int run = 0;
    for (std::size_t i = 0; i <= cells.size(); ++i) {
        if (i < cells.size() && cells[i]) {
            ++run;
        } else if (run > 0) {
            text += (text.empty() ? "" : ",") + std::to_string(run);
            run = 0;
        }
    }
    return text.empty() ? "0" : text;
}

// A square random picture's clues as a .non file.
void write_random_puzzle(const fs::path& path, int side) {
    std::mt19937 random(static_cast<unsigned>(side));
    std::vector<std::vector<bool>> rows(side, std::vector<bool>(side));
    for (auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = random() % 3 != 0;
        }
    }
    std::ofstream out(path);
    out << "title \"Huge\"\nwidth " << side << "\nheight " << side << "\nrows\n";
    for (const auto& row : rows) {
        out << clue_text(row) << "\n";
    }
    out << "columns\n";
    for (int column = 0; column < side; ++column) {
        std::vector<bool> cells(side);
        for (int row = 0; row < side; ++row) {
            cells[row] = rows[row][column];
        }
        out << clue_text(cells) << "\n";
    }
}

int filled_cells(const Puzzle& puzzle) {
    int count = 0;
    for (const Cell& cell : puzzle.grid.cells()) {
        count += cell.is_filled() ? 1 : 0;
    }
    return count;
}

// "Play" from the main menu, then the file straight from the browser's choice.
void open_from_main_menu(Harness& harness, const fs::path& file) {
    choose(harness, "Play");
    ASSERT_NE(harness.top<FileView>(), nullptr);
    manager(harness).set_action(ViewManager::OPEN_PUZZLE, file.string());
    ASSERT_TRUE(harness.step(3));
}

// Escape, "Quit Puzzle" and, when asked, not saving: back on the main menu, through the
// puzzle's folder when it was chosen in the browser.
void quit_puzzle(Harness& harness, bool chosen_in_browser) {
    harness.tap(SDL_SCANCODE_ESCAPE);
    choose(harness, "Quit Puzzle");
    if (harness.top<MessageBoxView>()) {
        harness.click_box_button("No");
    }
    ASSERT_TRUE(harness.step(2));
    if (chosen_in_browser) {
        ASSERT_NE(harness.top<FileView>(), nullptr) << top_name(harness);
        harness.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(harness.step(2));
    }
    ASSERT_NE(harness.top<MenuView>(), nullptr) << top_name(harness);
    EXPECT_EQ(manager(harness).views().size(), 1u);
}

// A full round on an open puzzle: a stroke, undo and redo, hints, the zoom to both ends,
// then the editor (solving first when the puzzle is small enough to solve in a moment) and
// a while of analysis.
void play_a_round(Harness& harness, PuzzleView& view, const std::string& name) {
    PuzzlePanel& panel = view.puzzle_panel();
    Puzzle& puzzle = view.puzzle();
    const auto row_clues = clue_shape(puzzle.row_clues);
    const auto column_clues = clue_shape(puzzle.column_clues);
    harness.step(3, long_frame_ms);

    // A stroke of three cells from the middle of the screen.
    const Point centre = area_centre(view);
    const std::vector<Cell> before = puzzle.grid.cells();
    harness.push_motion(centre.x, centre.y);
    harness.step();
    ASSERT_TRUE(panel.controller().cursor_shown()) << name;
    harness.push_mouse_button(centre.x, centre.y, true);
    harness.step();
    const int pitch = panel.cell_size() + 1;
    for (int i = 1; i < 3; ++i) {
        harness.push_motion(centre.x + i * pitch, centre.y);
        harness.step();
    }
    harness.push_mouse_button(centre.x + 2 * pitch, centre.y, false);
    harness.step(2);
    const std::vector<Cell> stroked = puzzle.grid.cells();
    EXPECT_NE(stroked, before) << name;
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step();
    EXPECT_EQ(puzzle.grid.cells(), before) << name;
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step();
    EXPECT_EQ(puzzle.grid.cells(), stroked) << name;

    panel.controller().toggle_hints();
    harness.step();
    panel.controller().toggle_hints();

    for (int amount : {1, -1}) {
        for (int i = 0; i < 20; ++i) {
            wheel(harness, centre, amount, true);
        }
        ASSERT_TRUE(harness.step(2, long_frame_ms));
        EXPECT_EQ(panel.cell_size(), panel.target_cell_size()) << name;
        EXPECT_TRUE(amount > 0 ? panel.cell_size() > PuzzlePanel::default_cell_size
                               : panel.cell_size() < PuzzlePanel::default_cell_size)
            << name << " at " << panel.cell_size();
    }
    harness.keep_screenshot("robust_" + name + "_zoomed_out");

    harness.tap(SDL_SCANCODE_ESCAPE);
    choose(harness, "Edit Puzzle");
    harness.step();
    ASSERT_NE(harness.top<MessageBoxView>(), nullptr) << name;
    const bool small = puzzle.width() * puzzle.height() <= 1000;
    harness.click_box_button(small ? "Yes" : "No");
    ASSERT_TRUE(harness.step(2));
    // The solve before editing runs on a worker thread; the frames go on while it works.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (view.is_solving_for_edit() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(harness.step());
    }
    ASSERT_EQ(harness.top_view(), &view) << name << ": " << top_name(harness);
    EXPECT_EQ(view.is_editing(), small) << name;
    if (small) {
        // The solver's picture has the file's clues, which the editor now derives from it.
        harness.step(2);
        EXPECT_EQ(clue_shape(puzzle.row_clues), row_clues) << name;
        EXPECT_EQ(clue_shape(puzzle.column_clues), column_clues) << name;
        harness.keep_screenshot("robust_" + name + "_solved_in_editor");
    }

    click_slot(harness, view, analyze_slot);
    harness.step();
    if (!view.is_editing()) {
        // In play, showing the solution is confirmed first.
        harness.click_box_button("Yes");
        harness.step();
    }
    auto* analysis = harness.top<AnalyzeView>();
    ASSERT_NE(analysis, nullptr) << name << ": " << top_name(harness);
    const Rect solve = analysis->analysis_panel().solve().rect();
    harness.click(solve.x + solve.width / 2, solve.y + solve.height / 2);
    ASSERT_TRUE(harness.step(20));
    EXPECT_TRUE(starts_with(analysis->analysis_panel().status_lines().at(0), "Status: "));
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    ASSERT_EQ(harness.top_view(), &view) << name;
}

// Writes to the pipe whenever something opens it for reading, so that a program blocked on
// it goes on (seeing an empty file) and the test can tell that it was opened at all.
class PipeWatch {
public:
    explicit PipeWatch(const fs::path& pipe)
        : watcher([this, pipe] {
              while (!stopping) {
                  const int end = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                  if (end >= 0) {
                      opened = true;
                      ::close(end);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~PipeWatch() {
        stopping = true;
        watcher.join();
    }
    bool was_opened() const { return opened; }

private:
    std::atomic<bool> stopping{false};
    std::atomic<bool> opened{false};
    std::thread watcher;
};

} // namespace

TEST(Robustness, EveryCorpusFileSurvivesARoundOfPlayOrIsRefusedWithAMessage) {
    const fs::path corpus = TAVLO_CORPUS_DIR;
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".md") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    // One run of the program for all of them: each round must leave it fit for the next.
    Harness harness;
    int opened = 0;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        open_from_main_menu(harness, file);
        if (auto* box = harness.top<MessageBoxView>()) {
            EXPECT_TRUE(starts_with(box->message_box().message(), load_error))
                << box->message_box().message();
            harness.click_box_button("Okay");
            ASSERT_TRUE(harness.step(2));
            ASSERT_NE(harness.top<MenuView>(), nullptr) << top_name(harness);
            continue;
        }
        auto* view = harness.top<PuzzleView>();
        ASSERT_NE(view, nullptr) << top_name(harness);
        ++opened;
        play_a_round(harness, *view, name);
        if (HasFatalFailure()) {
            return;
        }
        quit_puzzle(harness, true);
    }
    // The corpus holds one file every reader must refuse, the triddler; the rest open.
    EXPECT_EQ(opened, static_cast<int>(files.size()) - 1);
}

TEST(Robustness, APuzzleAtTheSizeLimitIsListedOpensDrawsZoomsAndUndoes) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-huge");
    const fs::path file = folder / "huge.non";
    write_random_puzzle(file, 1024);
    Harness harness;

    // The browser lists the folder with the puzzle's size read from the file.
    choose(harness, "Play");
    auto* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    browser->navigate_to(folder.string());
    harness.step(5);
    const auto& entries = browser->list().file_entries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_NE(entries[0].summary, nullptr);
    EXPECT_EQ(entries[0].summary->width, 1024);
    EXPECT_EQ(entries[0].summary->height, 1024);

    manager(harness).set_action(ViewManager::OPEN_PUZZLE, file.string());
    ASSERT_TRUE(harness.step(3));
    ASSERT_TRUE(harness.step_while_loading());
    auto* view = harness.top<PuzzleView>();
    ASSERT_NE(view, nullptr) << top_name(harness);
    PuzzlePanel& panel = view->puzzle_panel();
    harness.step(3, long_frame_ms);

    const Point centre = area_centre(*view);
    harness.push_motion(centre.x, centre.y);
    harness.step();
    harness.push_mouse_button(centre.x, centre.y, true);
    harness.step();
    for (int i = 1; i < 10; ++i) {
        harness.push_motion(centre.x + i * (panel.cell_size() + 1), centre.y);
        harness.step();
    }
    harness.push_mouse_button(centre.x, centre.y, false);
    harness.step(2);
    EXPECT_EQ(filled_cells(view->puzzle()), 10);

    for (int amount : {-1, 1}) {
        for (int i = 0; i < 20; ++i) {
            wheel(harness, centre, amount, true);
        }
        ASSERT_TRUE(harness.step(2, long_frame_ms));
        EXPECT_EQ(panel.cell_size(), panel.target_cell_size());
        harness.keep_screenshot(amount < 0 ? "robust_huge_zoomed_out" : "robust_huge_zoomed_in");
    }
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step();
    EXPECT_EQ(filled_cells(view->puzzle()), 0);
    quit_puzzle(harness, true);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(Robustness, EveryScreenSurvivesTinyAndHugeWindows) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-sizes");
    const fs::path one_cell = folder / "one.non";
    std::ofstream(one_cell) << "width 1\nheight 1\nrows\n1\ncolumns\n1\n";
    Harness harness;

    // Through the sizes and back, with the pointer, the wheel and a key at each.
    const auto survive_sizes = [&harness](const std::string& screen) {
        View* const shown = harness.top_view();
        ASSERT_NE(shown, nullptr) << screen;
        for (auto [width, height] :
             {std::pair{1, 1}, {50, 30}, {3000, 2000}, {1, 2000}, {3000, 1}, {800, 600}}) {
            harness.push_resize(width, height);
            ASSERT_TRUE(harness.step(2)) << screen << " at " << width << "x" << height;
            wheel(harness, {width / 2, height / 2}, -1);
            wheel(harness, {width / 2, height / 2}, -1, true);
            harness.tap(SDL_SCANCODE_DOWN);
            if (width == 3000 && height == 2000) {
                harness.keep_screenshot("robust_" + screen + "_3000x2000");
            }
            ASSERT_EQ(harness.top_view(), shown)
                << screen << " at " << width << "x" << height << ": " << top_name(harness);
        }
        EXPECT_EQ(manager(harness).width(), 800) << screen;
        EXPECT_EQ(manager(harness).height(), 600) << screen;
    };

    harness.step(3, long_frame_ms);
    survive_sizes("menu");
    choose(harness, "About");
    survive_sizes("about");
    harness.tap(SDL_SCANCODE_ESCAPE);
    choose(harness, "Play");
    survive_sizes("browser");
    manager(harness).set_action(ViewManager::OPEN_PUZZLE, one_cell.string());
    harness.step(3, long_frame_ms);
    survive_sizes("player");
    harness.tap(SDL_SCANCODE_ESCAPE);
    survive_sizes("in_game_menu");
    choose(harness, "Edit Puzzle");
    harness.step();
    survive_sizes("message_box");
    harness.click_box_button("No");
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr) << top_name(harness);
    harness.move_cursor_to(player->puzzle_panel(), 0, 0);
    harness.tap(SDL_SCANCODE_SPACE);
    harness.step(3);
    ASSERT_NE(harness.top<VictoryView>(), nullptr) << top_name(harness);
    survive_sizes("victory");
    // Back in the folder, and from there to the main menu.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    ASSERT_NE(harness.top<FileView>(), nullptr) << top_name(harness);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);

    choose(harness, "Create");
    harness.step(3, long_frame_ms);
    survive_sizes("editor");
    manager(harness).set_action(ViewManager::EDIT_PROPERTIES);
    harness.step(2);
    ASSERT_NE(harness.top<DataEditView>(), nullptr) << top_name(harness);
    survive_sizes("properties");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr) << top_name(harness);
    click_slot(harness, *editor, analyze_slot);
    harness.step();
    ASSERT_NE(harness.top<AnalyzeView>(), nullptr) << top_name(harness);
    survive_sizes("analysis");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    manager(harness).set_action(ViewManager::SAVE_PUZZLE_AS);
    harness.step(2);
    ASSERT_NE(harness.top<FileView>(), nullptr) << top_name(harness);
    survive_sizes("save_as");

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(Robustness, TheEditorTakesExtremeSizesShiftsAFloodFillAndOddSaveNames) {
    Harness harness;
    choose(harness, "Create");
    harness.step(3, long_frame_ms);
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    Puzzle& puzzle = editor->puzzle();
    harness.fill_with_keyboard(editor->puzzle_panel(), {{0, 0}, {9, 9}});

    // The properties form's size fields, as "Save" applies them.
    const auto resize_to = [&harness](int width, int height) {
        manager(harness).set_action(ViewManager::EDIT_PROPERTIES);
        harness.step(2);
        auto* form = harness.top<DataEditView>();
        ASSERT_NE(form, nullptr) << top_name(harness);
        form->form().field("width").set_text(std::to_string(width));
        form->form().field("height").set_text(std::to_string(height));
        manager(harness).set_action(ViewManager::APPLY_PROPERTIES);
        ASSERT_TRUE(harness.step(3));
    };
    // Every shift, more times than the grid has room for.
    const auto shift_everywhere = [&harness, editor] {
        for (int slot = first_shift_slot; slot < first_shift_slot + 4; ++slot) {
            for (int i = 0; i < 3; ++i) {
                click_slot(harness, *editor, slot);
            }
        }
    };

    for (auto [width, height] : {std::pair{1, 1}, {1024, 1}, {1, 1024}}) {
        resize_to(width, height);
        ASSERT_EQ(puzzle.width(), width);
        ASSERT_EQ(puzzle.height(), height);
        shift_everywhere();
        ASSERT_EQ(puzzle.grid.cells().size(), static_cast<std::size_t>(width) * height);
    }
    resize_to(10, 10);
    // Undo walks back through the sizes.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step();
    EXPECT_EQ(puzzle.width(), 1);
    EXPECT_EQ(puzzle.height(), 1024);
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step();
    EXPECT_EQ(puzzle.width(), 10);

    // The grid grown to the limit is in view, and one flood fill covers all of it.
    resize_to(1024, 1024);
    harness.step(2);
    const Rect tools = editor->info_panel().tool_panel_shown().rect();
    harness.click(tools.x + tools.width * 9 / 10, tools.y + tools.height / 2);
    ASSERT_EQ(editor->puzzle_panel().controller().tool(), 4);
    const Point centre = area_centre(*editor);
    harness.push_motion(centre.x, centre.y);
    harness.step();
    ASSERT_TRUE(editor->puzzle_panel().controller().cursor_shown());
    harness.keep_screenshot("robust_editor_grown_to_the_limit");
    harness.click(centre.x, centre.y);
    harness.step();
    EXPECT_EQ(filled_cells(puzzle), 1024 * 1024);
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step();
    EXPECT_EQ(filled_cells(puzzle), 0);

    // Save As to names with spaces and beyond ASCII is written and reopens; a folder that
    // does not exist and a named pipe are refused with a message.
    resize_to(3, 3);
    // A picture, so that the reopened puzzle is not solved from the start.
    harness.fill_with_keyboard(editor->puzzle_panel(), {{1, 1}});
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-save");
    const fs::path pipe = folder / "pipe.non";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PipeWatch watch(pipe);
    const fs::path unicode = folder / "\xC3\xBCn\xC3\xAF c\xC3\xB8"
                                      "d\xC3\xA9 \xE5\x90\x8D.non";
    for (const fs::path& target :
         {folder / "two words here.non", unicode, folder / "missing" / "folder" / "x.non", pipe}) {
        SCOPED_TRACE(target.string());
        const bool writable = target.parent_path() == folder && target != pipe;
        manager(harness).set_action(ViewManager::SAVE_PUZZLE, target.string());
        ASSERT_TRUE(harness.step(2));
        if (writable) {
            EXPECT_TRUE(fs::is_regular_file(target));
            EXPECT_EQ(harness.top_view(), editor) << top_name(harness);
        } else {
            auto* box = harness.top<MessageBoxView>();
            ASSERT_NE(box, nullptr) << top_name(harness);
            EXPECT_TRUE(starts_with(box->message_box().message(), save_error))
                << box->message_box().message();
            harness.click_box_button("Okay");
            EXPECT_EQ(harness.top_view(), editor) << top_name(harness);
        }
    }
    EXPECT_FALSE(watch.was_opened());
    EXPECT_FALSE(fs::exists(folder / "missing"));
    quit_puzzle(harness, false);
    open_from_main_menu(harness, unicode);
    auto* reopened = harness.top<PuzzleView>();
    ASSERT_NE(reopened, nullptr) << top_name(harness);
    EXPECT_EQ(reopened->puzzle().width(), 3);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(Robustness, ANamedPipeInAFolderIsNeitherReadNorOpened) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-special");
    const fs::path pipe = folder / "pipe.non";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading blocks until a writer comes; the watch is that writer, so a
    // mistake shows as a failure instead of a hang. (A device such as /dev/zero goes the same
    // way as the pipe, but a mistake there would read without end, so it is not tried.)
    const fs::path empty_folder = folder / "folder.non";
    fs::create_directory(empty_folder);
    PipeWatch watch(pipe);
    Harness harness;

    // Every entry's summary is loaded, one a frame.
    choose(harness, "Play");
    auto* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    browser->navigate_to(folder.string());
    harness.step(10);
    EXPECT_EQ(browser->list().file_entries().size(), 2u);
    EXPECT_EQ(browser->list().loaded_entries(), 2);
    EXPECT_FALSE(watch.was_opened());

    for (const fs::path& file : {pipe, empty_folder}) {
        SCOPED_TRACE(file.string());
        manager(harness).set_action(ViewManager::OPEN_PUZZLE, file.string());
        ASSERT_TRUE(harness.step(2));
        auto* box = harness.top<MessageBoxView>();
        ASSERT_NE(box, nullptr) << top_name(harness);
        EXPECT_TRUE(starts_with(box->message_box().message(), load_error));
        harness.click_box_button("Okay");
        choose(harness, "Play");
    }
    EXPECT_FALSE(watch.was_opened());

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(Robustness, AnEditedTitleIsUnsavedWorkAndEachArrowMovesTheQuestionsFocus) {
    Harness harness;
    choose(harness, "Create");
    harness.step(3, long_frame_ms);
    ASSERT_NE(harness.top<PuzzleView>(), nullptr);
    manager(harness).set_action(ViewManager::EDIT_PROPERTIES);
    harness.step(2);
    auto* form = harness.top<DataEditView>();
    ASSERT_NE(form, nullptr) << top_name(harness);
    form->form().field("title").set_text("Only the title changed");
    manager(harness).set_action(ViewManager::APPLY_PROPERTIES);
    harness.step(2);

    // Closing the window asks instead of dropping the new title.
    harness.push_quit();
    ASSERT_TRUE(harness.step(2));
    auto* question = harness.top<MessageBoxView>();
    ASSERT_NE(question, nullptr) << top_name(harness);
    const auto focused = [question] {
        for (const auto& control : question->message_box().children()) {
            const auto* button = dynamic_cast<const Button*>(control.get());
            if (button && button->has_focus()) {
                return button->caption();
            }
        }
        return std::string("none");
    };
    EXPECT_EQ(focused(), "Cancel");
    harness.tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(focused(), "No");
    harness.tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(focused(), "Yes");
    // "Yes" for a puzzle without a file asks for a name.
    harness.tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(harness.step(2));
    EXPECT_NE(harness.top<FileView>(), nullptr) << top_name(harness);
}
