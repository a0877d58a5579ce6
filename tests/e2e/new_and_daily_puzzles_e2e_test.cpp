// SPDX-License-Identifier: GPL-3.0-or-later
// Generated puzzles in the game: the "New puzzle..." form and its Cancel, the daily puzzle of
// a date and its streak, and the grades in the browser, its sort by difficulty and the side
// bar.
#include "formats/puzzle_file.hpp"
#include "generate/generator.hpp"
#include "harness.hpp"
#include "paths/paths.hpp"
#include "solution_cells.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/option_dialog.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/new_puzzle_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The form's size captions carry this sign between the numbers, while file names such as "Easy
// 10x10" have a plain letter x.
const std::string times_sign = "\xC3\x97";
// A fixed date keeps the daily tests independent of the day they run on; the weekday matters
// because the puzzle's size is checked against it.
constexpr CalendarDate monday{2027, 1, 4};

// The centre is worked out from the control's present rectangle, so the layout has to be up to
// date before the call.
void click_on(Harness& harness, const UIPanel& control) {
    harness.click(control.x + control.width / 2, control.y + control.height / 2);
}

// Controls of other kinds fail the cast and are passed over. The result is null when no button has
// that caption, and it points into the form, which keeps ownership.
const Button* form_button(NewPuzzleView& view, const std::string& caption) {
    for (const auto& control : view.form().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            return button;
        }
    }
    return nullptr;
}

// Runs frames, giving the worker a moment between them, until the condition holds (false
// when it did not within about half a minute).
template <typename Condition> bool step_until(Harness& harness, Condition condition) {
    // The condition is tested before each frame, so one that already holds costs nothing. 3000
    // rounds of 10 ms make 30 seconds, plus the time the frames take.
    for (int i = 0; i < 3000; ++i) {
        if (condition()) {
            return true;
        }
        harness.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The last frame may have made the condition true, so it is asked once more.
    return condition();
}

// Null means that no puzzle came up in time. The view is looked up again after the extra frames
// instead of being kept from before them.
PuzzleView* wait_for_puzzle(Harness& harness) {
    if (!step_until(harness, [&] { return harness.top<PuzzleView>() != nullptr; })) {
        return nullptr;
    }
    harness.step(30); // the side bar slides open
    return harness.top<PuzzleView>();
}

std::string read_file(const fs::path& path) {
    // Binary mode keeps line endings as they are, so two files compare byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path generated_folder(Harness& harness) {
    return NewPuzzleView::generated_folder(harness.game().view_manager());
}

std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception. The names come in no particular order.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(NewPuzzleEndToEnd, TheFormMakesAPuzzleSavesItUnderGeneratedAndOpensIt) {
    Harness harness;
    harness.push_resize(800, 600);
    harness.click_menu("New puzzle...");
    auto* form = harness.top<NewPuzzleView>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size_button().caption(), "20" + times_sign + "20");
    // The presets go round: 25, 30, 40, 50, then 10.
    for (const char* side : {"25", "30", "40", "50", "10"}) {
        // The form opens on 20x20, so the first click gives 25 and the fifth goes round to 10, the
        // size used for the puzzle below.
        click_on(harness, form->size_button());
        EXPECT_EQ(form->size_button().caption(), side + times_sign + side);
    }
    // A preset also has to fill in the two fields.
    EXPECT_EQ(form->form().text("width"), "10");
    EXPECT_EQ(form->form().text("height"), "10");
    // Any other size is custom.
    form->form().field("height").set_text("12");
    // The caption catches up with a size set in the fields when a frame runs.
    harness.step(1);
    EXPECT_EQ(form->size_button().caption(), "Custom");
    form->form().field("height").set_text("10");
    // Four clicks go once round the choices and end on one colour, where the form began.
    for (const char* colors : {"2", "3", "4", "1"}) {
        click_on(harness, form->colors_button());
        EXPECT_EQ(form->colors_button().caption(), colors);
    }
    // The third click ends on Easy, and both the file's name and the grade at the end of the test
    // depend on that.
    for (const char* difficulty : {"Hard", "Expert", "Easy"}) {
        click_on(harness, form->difficulty_button());
        EXPECT_EQ(form->difficulty_button().caption(), difficulty);
    }
    harness.step(1);
    harness.keep_screenshot("new_puzzle_form");

    const Button* generate = form_button(*form, "Generate");
    // The pointer is checked before it is used, as a changed caption would make the search return
    // null.
    ASSERT_NE(generate, nullptr);
    click_on(harness, *generate);
    PuzzleView* player = wait_for_puzzle(harness);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->puzzle().width(), 10);
    EXPECT_EQ(player->puzzle().height(), 10);
    const fs::path path = player->path();
    EXPECT_EQ(path.parent_path(), generated_folder(harness));
    EXPECT_TRUE(fs::is_regular_file(path));
    const std::string name = path.filename().string();
    // The seed differs from run to run, so only the text around it is compared.
    EXPECT_TRUE(name.starts_with("Easy 10x10 seed ") && name.ends_with(".non")) << name;
    EXPECT_EQ(player->puzzle().property("collection"), "Generated");
    // The side bar shows the grade once worked out: the generator's own.
    ASSERT_TRUE(step_until(harness, [&] { return !player->info_panel().grade_line().empty(); }));
    EXPECT_EQ(player->info_panel().grade_line(), "Easy");
}

TEST(NewPuzzleEndToEnd, CancelStopsTheWorkAndKeepsTheForm) {
    Harness harness;
    harness.push_resize(800, 600);
    harness.click_menu("New puzzle...");
    auto* form = harness.top<NewPuzzleView>();
    ASSERT_NE(form, nullptr);
    form->form().field("width").set_text("3");
    // The call goes straight to the form without the button. A width of 3 must be turned down at
    // once, with a message and no work started.
    form->generate();
    EXPECT_FALSE(form->generating());
    EXPECT_NE(form->problem(), "") << "a size below the smallest is refused";

    // The largest and hardest puzzle takes long enough to be cancelled.
    form->form().field("width").set_text("100");
    form->form().field("height").set_text("100");
    click_on(harness, form->difficulty_button()); // Hard
    click_on(harness, form->difficulty_button()); // Expert
    click_on(harness, *form_button(*form, "Generate"));
    // If the puzzle were finished already, the player would be on top and there would be nothing
    // left to cancel. The same form must still be there and working.
    ASSERT_EQ(harness.top<NewPuzzleView>(), form) << "made already";
    ASSERT_TRUE(form->generating()) << form->problem();
    // While the worker runs, the form asks to be woken at its progress interval, not for every
    // frame.
    EXPECT_EQ(form->next_tick_ms(), NewPuzzleView::progress_tick_ms) << "no busy frame loop";
    harness.keep_screenshot("new_puzzle_progress");
    click_on(harness, form->cancel_button());
    harness.step(2);
    EXPECT_FALSE(form->generating());
    EXPECT_EQ(harness.top<NewPuzzleView>(), form);
    // A cancelled puzzle must leave no file behind, whether or not the folder itself was made.
    EXPECT_TRUE(files_in(generated_folder(harness)).empty());

    // Escape cancels too, then leaves the form for the main menu.
    click_on(harness, *form_button(*form, "Generate"));
    // The same form can start again after a cancel, and it still has the 100x100 Expert settings.
    ASSERT_EQ(harness.top<NewPuzzleView>(), form) << "made already";
    ASSERT_TRUE(form->generating());
    // The first Escape only stops the work; it takes a second one to leave the form. The form's
    // pointer is not used after that.
    harness.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(form->generating());
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_NE(harness.top<MenuView>(), nullptr);
}

TEST(DailyPuzzleEndToEnd, IsTheSameForADateAndOpensAgainWithItsProgress) {
    // The text is kept outside the block so that it outlives the first harness and can be compared
    // with the second one's file.
    std::string first_content;
    {
        Harness harness;
        // The date has to be set before the click, since the daily puzzle is chosen by it.
        harness.game().view_manager().set_calendar([] { return monday; });
        harness.click_menu("Daily puzzle");
        PuzzleView* player = wait_for_puzzle(harness);
        ASSERT_NE(player, nullptr);
        const fs::path path = player->path();
        EXPECT_EQ(path, generated_folder(harness) / "Daily 2027-01-04.non");
        EXPECT_EQ(player->puzzle().property("title"), "Daily puzzle 2027-01-04");
        EXPECT_EQ(player->puzzle().width(), 15) << "Monday's is 15x15";
        first_content = read_file(path);

        harness.fill_with_keyboard(player->puzzle_panel(), {Point{0, 0}});
        // This is a copy, so it can still be compared after the puzzle has been left and its view
        // replaced.
        const Cell marked = player->puzzle().grid.at(0, 0);
        // If the key had marked nothing, the later check for kept progress would also pass on a
        // blank puzzle.
        ASSERT_NE(marked.state, CellState::UNKNOWN);
        harness.tap(SDL_SCANCODE_ESCAPE);
        harness.step(20);
        ASSERT_NE(harness.top<MenuView>(), nullptr);
        EXPECT_EQ(harness.top<MenuView>()->page(), MenuView::PLAYING);
        // "Quit Puzzle", which may lie below the bottom of a small window.
        harness.game().view_manager().set_action(ViewManager::QUIT_PUZZLE);
        harness.step(5);
        ASSERT_NE(harness.top<MenuView>(), nullptr);
        EXPECT_EQ(harness.top<MenuView>()->page(), MenuView::MAIN);

        harness.click_menu("Daily puzzle");
        // Quitting ended the earlier puzzle, so its view is looked up anew and the old pointer is
        // not used again.
        player = wait_for_puzzle(harness);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->path(), path.string());
        EXPECT_EQ(player->puzzle().grid.at(0, 0).state, marked.state) << "progress kept";
        // The file is the same byte for byte although a cell was marked, so the puzzle was not
        // written again and the progress is not stored in it.
        EXPECT_EQ(read_file(path), first_content) << "made once";
    }
    // A second program, with nothing from the first passed to it but the date, has to make the
    // same bytes.
    Harness other;
    other.game().view_manager().set_calendar([] { return monday; });
    other.click_menu("Daily puzzle");
    PuzzleView* player = wait_for_puzzle(other);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(read_file(player->path()), first_content) << "every player gets the same";
}

TEST(DailyPuzzleEndToEnd, SolvingTodaysDailyLengthensTheStreakShownInTheMenu) {
    Harness harness;
    ViewManager& views = harness.game().view_manager();
    views.set_calendar([] { return monday; });
    // The last daily solved is the one of the day before, with a run of 4. Solving the one of
    // 2027-01-04 continues the run and makes it 5.
    views.settings().set_string("daily_last_solved", "2027-01-03");
    views.settings().set_int("daily_streak", 4);
    // A run that reached yesterday still counts before today's puzzle is solved.
    EXPECT_EQ(views.daily_streak(), 4);
    harness.click_menu("Daily puzzle");
    PuzzleView* player = wait_for_puzzle(harness);
    ASSERT_NE(player, nullptr);
    // Every cell of the solution is filled through the keyboard, so the win comes about as it does
    // in play.
    harness.fill_with_keyboard(player->puzzle_panel(), solution_cells(player->puzzle()));
    harness.step(3);
    ASSERT_NE(harness.top<VictoryView>(), nullptr);
    EXPECT_EQ(views.daily_streak(), 5);
    // The date is stored along with the count, because whether a run goes on depends on both.
    EXPECT_EQ(views.settings().get_string("daily_last_solved"), "2027-01-04");
    // "Back to folder" (Escape) shows the Generated folder; Escape there leads to the menu.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(5);
    ASSERT_NE(harness.top<FileView>(), nullptr);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(60);
    MenuView* menu = harness.top<MenuView>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->streak_shown(), 5);
    harness.keep_screenshot("menu_streak");
    // The streak is pictured again at the smaller size, and the frames after the resize let the
    // menu lay itself out first.
    harness.push_resize(640, 480);
    harness.step(3);
    harness.keep_screenshot("menu_streak_640x480");
    EXPECT_EQ(MenuView::streak_text(5), "Daily streak: 5 days");

    // Two days later the run is broken.
    views.set_calendar([] { return CalendarDate{2027, 1, 6}; });
    // The last solved day is 2027-01-04, so on the 6th the 5th has been missed and the count shown
    // is 0 instead of 5.
    EXPECT_EQ(views.daily_streak(), 0);
}

TEST(GradesEndToEnd, TheBrowserShowsGradesAndSortsByDifficulty) {
    const fs::path user_root = Harness::make_temporary_folder("tavlo-e2e-grades");
    fs::path cache;
    {
        // The harness works in a folder made by the test, so the files can still be read after the
        // harness is gone.
        Harness harness(user_root);
        harness.push_resize(800, 600);
        const fs::path folder =
            fs::path(harness.game().view_manager().paths()->user_puzzles_dir()) / "Mixed";
        fs::create_directories(folder);
        const fs::path data = fs::path(TAVLO_SOURCE_DIR) / "data" / "puzzles";
        // By name the order is not the order of difficulty.
        fs::copy_file(data / "classic" / "penguin.non", folder / "a_penguin.non");
        fs::copy_file(data / "starter" / "arrow.nin", folder / "b_arrow.nin");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the browser reads it. Either diagonal of the 2x2 grid satisfies these clues, so it has
        // two solutions and is expected to get no grade.
        std::ofstream(folder / "c_two.non") << "width 2\nheight 2\n\nrows\n1\n1\n\ncolumns\n1\n1\n";
        fs::copy_file(data / "colour" / "clownfish.non", folder / "d_clownfish.non");

        harness.click_menu("Play");
        auto* browser = harness.top<FileView>();
        ASSERT_NE(browser, nullptr);
        browser->navigate_to(folder.string());
        // The entries are read anew on each call, as the list fills while frames run. All four
        // must be there and finished; graded means that the work is done, even if it found no
        // grade, as for c_two.non.
        const auto all_graded = [&] {
            const auto& entries = browser->list().file_entries();
            return entries.size() == 4 && std::all_of(entries.begin(), entries.end(), [](auto& e) {
                       return e.graded && e.fully_loaded();
                   });
        };
        ASSERT_TRUE(step_until(harness, all_graded));
        harness.step(2);
        harness.keep_screenshot("browser_grades");
        // A wide window lays the list out as cards, each with its grade on its picture.
        harness.push_resize(1280, 800);
        harness.step(3);
        harness.keep_screenshot("browser_grades_cards");
        harness.push_resize(800, 600);
        harness.step(3);
        // Names and grades are copied out in the order shown, so one comparison checks both the
        // grades and the sorting.
        const auto grades_in_order = [&] {
            std::vector<std::pair<std::string, std::optional<Difficulty>>> grades;
            for (const FileEntry& entry : browser->list().file_entries()) {
                grades.emplace_back(entry.name, entry.grade);
            }
            return grades;
        };
        using Grades = std::vector<std::pair<std::string, std::optional<Difficulty>>>;
        EXPECT_EQ(grades_in_order(), (Grades{{"a_penguin.non", Difficulty::medium},
                                             {"b_arrow.nin", Difficulty::easy},
                                             {"c_two.non", std::nullopt},
                                             {"d_clownfish.non", Difficulty::easy}}));

        // After name, size and completion.
        for (int i = 0; i < 3; ++i) {
            // Each call moves one order further, so the third arrives at difficulty.
            browser->cycle_sort_order();
        }
        EXPECT_EQ(browser->sort_order_button().caption(), "Sort: Difficulty");
        harness.step(2);
        // Easy comes before medium, and the puzzle without a grade comes last. The two easy ones
        // stand in the order of their names.
        EXPECT_EQ(grades_in_order(), (Grades{{"b_arrow.nin", Difficulty::easy},
                                             {"d_clownfish.non", Difficulty::easy},
                                             {"a_penguin.non", Difficulty::medium},
                                             {"c_two.non", std::nullopt}}));
        // The path is taken while the harness still exists, but the file is read only after the
        // block has ended it.
        cache = fs::path(harness.game().view_manager().paths()->user_dir) / "cache" / "grades";
    }
    // The grades are kept by content for the next start.
    const std::string kept = read_file(cache);
    // Each grade is looked for with the space before it and the line end after it, so it must be
    // the last word of a line. A puzzle without a grade is stored too, as "none".
    for (const char* grade : {" easy\n", " medium\n", " none\n"}) {
        EXPECT_NE(kept.find(grade), std::string::npos) << grade << kept;
    }
    // The test made this folder itself, so it also removes it, after the last read from it.
    fs::remove_all(user_root);
}

// Pictures of the form's puzzles of each grade, for the eye: only with TAVLO_SCREENSHOTS.
TEST(GradesEndToEnd, ScreenshotsOfAGeneratedPuzzleOfEachGrade) {
    if (!std::getenv("TAVLO_SCREENSHOTS")) {
        GTEST_SKIP() << "TAVLO_SCREENSHOTS names no folder";
    }
    // Each grade gets a new harness, so no puzzle or window state carries over from the one
    // before.
    for (const Difficulty difficulty : all_difficulties) {
        Harness harness;
        harness.push_resize(800, 600);
        GeneratorOptions options;
        options.width = 20;
        options.height = 20;
        options.difficulty = difficulty;
        const fs::path file =
            harness.user_root() / (std::string(difficulty_name(difficulty)) + ".non");
        // Some seeds have no expert puzzle at this size: take the first that has one.
        for (options.seed = 12; !fs::exists(file) && options.seed < 40; ++options.seed) {
            // The puzzle is generated before the export begins, so a seed that throws there leaves
            // no file and the loop tries the next one. Seeds 12 to 39 give at most 28 tries.
            try {
                export_puzzle_file(file.string(), generate_puzzle(options));
            } catch (const std::runtime_error&) {
            }
        }
        // The file exists only if one of the seeds worked.
        ASSERT_TRUE(fs::exists(file));
        PuzzleView* player = harness.play_puzzle(file);
        ASSERT_NE(player, nullptr);
        // The grade appears some frames after the puzzle opens, so the picture waits for it.
        EXPECT_TRUE(
            step_until(harness, [&] { return !player->info_panel().grade_line().empty(); }));
        harness.step(2);
        harness.keep_screenshot(std::string("side_bar_grade_") + difficulty_name(difficulty));
    }
}

} // namespace
