// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/paths.hpp"
#include "support/click.hpp"
#include "support/fake_font.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "support/temporary_directory.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/image_button.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/typed_path.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exercises the file browser in its open and save modes against real folders inside a temporary
// directory. Views made by the fixture share one manager, whose settings carry the last folders,
// the sort order and the hidden files choice from one view to the next. A test feeds keys, text or
// clicks for a frame, then checks the folder shown, the recorded drawing or the action left
// pending in the manager. The manager is not updated here, so a pending action stays until the
// test clears it. The path bar and typed path rules are checked apart from the view, on free
// functions.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "";
}

// A 2 x 1 puzzle that reads well.
void write_small_puzzle(const fs::path& path) {
    // An output stream does not create missing folders; it would fail without a word and leave no
    // file.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An existing file is replaced, which a later test uses to mend a broken puzzle.
    std::ofstream(path) << "width 2\nheight 1\nrows\n2\ncolumns\n1\n1\n";
}

// Fonts from the fake video system follow their point size: the 18-point bar font has
// 9-pixel glyphs and 18-pixel lines. nav.png is 128 high, so the image buttons are 32 x 32.
class FileViewTest : public ::testing::Test {
protected:
    // Creates the folder for opening but not the user's folder for saving, which a test expects
    // the save view to create itself.
    FileViewTest() {
        paths.data_dir = (folder.root / "data").string();
        paths.user_dir = (folder.root / "user").string();
        fs::create_directories(paths.puzzles_dir());
        video.image_sizes[paths.images_dir() + "/nav.png"] = {192, 128};
        video.image_sizes[paths.images_dir() + "/file.png"] = {64, 32};
    }

    // The mode is FileView::OPEN or FileView::SAVE. The resize gives the controls their places,
    // which clicks and layout checks depend on.
    std::unique_ptr<FileView> make_view(int mode, int view_width = 800, int view_height = 600) {
        auto view = std::make_unique<FileView>(&manager, mode);
        view->resize(view_width, view_height);
        return view;
    }

    void frame(FileView& view) { view.update(16, input); }

    void click(FileView& view, Point point) { ::click(view, input, point); }

    std::string absolute(const fs::path& path) const { return fs::absolute(path).string(); }

    // First among the members, so it exists before the constructor body builds paths from it and
    // is destroyed after everything else.
    TemporaryDirectory folder{"tavlo-view-"};
    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
};

TEST_F(FileViewTest, StartsInTheDefaultOrSavedFolderAndRemembersTheLastOne) {
    auto opening = make_view(FileView::OPEN);
    EXPECT_EQ(opening->current_directory(), absolute(paths.puzzles_dir()));
    EXPECT_EQ(opening->load_or_save_button().caption(), "Load");

    // Makes sure that the folder found below was created by the save view and was not there
    // already.
    ASSERT_FALSE(fs::exists(paths.user_puzzles_dir()));
    auto saving = make_view(FileView::SAVE);
    EXPECT_TRUE(fs::is_directory(paths.user_puzzles_dir()));
    EXPECT_EQ(saving->current_directory(), absolute(paths.user_puzzles_dir()));
    EXPECT_EQ(saving->load_or_save_button().caption(), "Save");
    EXPECT_TRUE(saving->file_name_box().has_focus());

    opening->navigate_to(folder.root.string());
    // A new view starts where the last one of its mode went. The modes are remembered apart, so
    // the save view still starts in its own folder.
    EXPECT_EQ(make_view(FileView::OPEN)->current_directory(), folder.root.string());
    EXPECT_EQ(make_view(FileView::SAVE)->current_directory(), absolute(paths.user_puzzles_dir()));
    EXPECT_EQ(manager.settings().get_string("last_open_folder"), folder.root.string());
}

TEST_F(FileViewTest, RemembersFoldersAcrossRunsThroughTheSettingsUnlessTheyAreGone) {
    const fs::path settings_file = folder.root / "config" / "settings";
    const fs::path kept = folder.root / "kept";
    const fs::path gone = folder.root / "gone";
    fs::create_directories(kept);
    fs::create_directories(gone);
    {
        // The block ends the first manager before the second one loads the same settings file, as
        // with two runs of the program.
        ViewManager first_run{&video, &renderer, &paths,
                              800,    600,       Settings::load(settings_file.string())};
        FileView(&first_run, FileView::OPEN).navigate_to(kept.string());
        // The folder still exists at this point, so it is remembered like the other one and
        // removed only afterwards.
        FileView(&first_run, FileView::SAVE).navigate_to(gone.string());
    }
    fs::remove(gone);
    ViewManager next_run{&video, &renderer, &paths,
                         800,    600,       Settings::load(settings_file.string())};
    EXPECT_EQ(FileView(&next_run, FileView::OPEN).current_directory(), kept.string());
    // The remembered folder no longer exists, so the view falls back to the default for saving.
    EXPECT_EQ(FileView(&next_run, FileView::SAVE).current_directory(),
              absolute(paths.user_puzzles_dir()));
}

TEST_F(FileViewTest, HistoryGoesBackAndForwardAndDropsTheForwardEntries) {
    auto view = make_view(FileView::OPEN);
    const std::string start = view->current_directory();
    // None of these three folders is created on disk; the history takes them all the same.
    const std::string a = (folder.root / "a").string();
    const std::string b = (folder.root / "b").string();
    const std::string c = (folder.root / "c").string();

    view->go_back(); // at the first entry
    EXPECT_EQ(view->current_directory(), start);

    view->navigate_to(a);
    view->navigate_to(a); // already shown: no new entry
    view->navigate_to(b);
    EXPECT_EQ(view->directory_history(), (std::deque<std::string>{start, a, b}));
    view->go_forward(); // at the last entry
    // Positions count from 0, so 2 is the last of the three entries.
    EXPECT_EQ(view->current_position(), 2u);

    view->go_back();
    view->go_back();
    EXPECT_EQ(view->current_directory(), start);
    view->go_forward();
    EXPECT_EQ(view->current_directory(), a);
    // Going back and forward moves the position and leaves the entries alone.
    EXPECT_EQ(view->directory_history().size(), 3u);

    view->navigate_to(c);
    // The view stood at a, with b still ahead of it. Going somewhere new drops b before c is
    // added.
    EXPECT_EQ(view->directory_history(), (std::deque<std::string>{start, a, c}));

    // Going up is an ordinary move to the parent: it adds a fourth entry and does not step back in
    // the history.
    view->go_up();
    EXPECT_EQ(view->current_directory(), folder.root.string());
    EXPECT_EQ(view->directory_history().size(), 4u);
}

TEST_F(FileViewTest, ArrowKeysGoBackAndForwardUnlessTheNameBoxHasFocus) {
    auto view = make_view(FileView::OPEN);
    const std::string start = view->current_directory();
    view->navigate_to(folder.root.string());

    input.tap(KEY_LEFT);
    frame(*view);
    EXPECT_EQ(view->current_directory(), start);
    // The 6 on the keypad acts as Right, just as Left above went back.
    input.tap(KEY_KP_6);
    frame(*view);
    EXPECT_EQ(view->current_directory(), folder.root.string());

    view->file_name_box().focus();
    input.tap(KEY_LEFT);
    frame(*view);
    EXPECT_EQ(view->current_directory(), folder.root.string());
    input.tap(KEY_BACKSPACE); // edits the name instead
    frame(*view);
    EXPECT_EQ(view->current_directory(), folder.root.string());

    // Backspace goes up; so does Alt+Up, even while typing.
    view->file_name_box().unfocus();
    input.tap(KEY_BACKSPACE);
    frame(*view);
    // The view was at the root of the temporary directory, so up means the parent of that.
    EXPECT_EQ(view->current_directory(), folder.root.parent_path().string());
    view->file_name_box().focus();
    input.next_frame();
    input.press(KEY_LEFT_ALT);
    input.press(KEY_UP);
    frame(*view);
    EXPECT_EQ(view->current_directory(), folder.root.parent_path().parent_path().string());
}

TEST_F(FileViewTest, QuickTapsInOneFrameAreAllCounted) {
    const fs::path deep = folder.root / "a" / "b" / "c";
    fs::create_directories(deep);
    auto view = make_view(FileView::OPEN);
    const std::string start = view->current_directory();
    // Leaves four entries in the history: the start, a, a/b and a/b/c, with the view on the last.
    for (const fs::path& step : {folder.root / "a", folder.root / "a" / "b", deep}) {
        view->navigate_to(step.string());
    }
    // Three taps of Left within one frame go back three folders.
    input.next_frame();
    for (int i = 0; i < 3; ++i) {
        // Each press is released again before the frame is handled. A view that looked only at
        // which keys are down would see none; the presses have to be counted.
        input.press(KEY_LEFT);
        input.release(KEY_LEFT);
    }
    frame(*view);
    EXPECT_EQ(view->current_directory(), start);
}

TEST_F(FileViewTest, LayoutPlacesButtonsListAndNameRow) {
    auto view = make_view(FileView::OPEN);
    // The last button ends at 736 + 32 = 768, the right margin of 32. Buttons are 16 apart, so the
    // first is at 768 - 6 * 32 - 5 * 16 = 496.
    const int expected_x[6] = {496, 544, 592, 640, 688, 736};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view->navigation_button(i).rect(), (Rect{expected_x[i], 32, 32, 32})) << i;
    }
    // "Load" in the 24-point font: 4 * 12 + 16 wide, 24 + 16 high.
    EXPECT_EQ(view->load_or_save_button().rect(), (Rect{704, 528, 64, 40}));
    // The sort and hidden files buttons in the 16-point font, 8 pixels below the row above.
    EXPECT_EQ(view->sort_order_button().rect(), (Rect{32, 72, 10 * 8 + 16, 32}));
    EXPECT_EQ(view->hidden_files_button().rect(), (Rect{32 + 96 + 16, 72, 23 * 8 + 16, 32}));
    // The height comes to 400, so the list ends at 512, 16 pixels above the name row.
    EXPECT_EQ(view->scrolling_area().rect(), (Rect{32, 112, 736, 600 - 112 - 16 - 40 - 32}));
    EXPECT_EQ(view->file_name_box().x, 32);
    EXPECT_EQ(view->file_name_box().y, 528);
    // Comes to 656, so the box ends at 688, 16 pixels short of the button at 704.
    EXPECT_EQ(view->file_name_box().width, 800 - 64 - 80);
    EXPECT_EQ(view->list().x, 32);
    EXPECT_EQ(view->list().y, 112);
    EXPECT_EQ(view->list().width, 736);

    // Without nav.png the navigation buttons have no size.
    video.image_sizes.clear();
    auto bare = make_view(FileView::OPEN);
    // A missing image leaves buttons of size zero; making and laying out the view still works.
    EXPECT_EQ(bare->navigation_button(0).width, 0);
    EXPECT_EQ(bare->navigation_button(0).height, 0);
}

TEST(PathBar, ComponentsFollowPathIteration) {
    // The root is a component of its own, as when iterating over a std::filesystem::path.
    EXPECT_EQ(path_components("/home/me/puzzles"),
              (std::vector<std::string>{"/", "home", "me", "puzzles"}));
    EXPECT_TRUE(path_components("").empty());
}

TEST(PathBar, HiddenRangeGrowsFromTheMiddleUntilTheBarFits) {
    // Widths with 10-pixel glyphs: "/" 10, "a" 10, "bb" 20, "ccc" 30, "dddd" 40, ">" 10,
    // "..." 30; each shown piece adds 8, each separator 10 + 8. Everything shown: 222.
    FakeFont font(10, 20);
    const PathBarMetrics metrics = measure_path_bar(font, {"/", "a", "bb", "ccc", "dddd"});
    EXPECT_EQ(metrics.line_height, 20);
    // An empty range hides nothing. The pieces take 18 + 18 + 28 + 38 + 48 = 150 and the four
    // separators 4 * 18 = 72.
    ASSERT_EQ(path_bar_width(metrics, 2, 2), 222);
    // The range includes its start but not its end, so "a" and "bb" give way to the dots: 18 + 38
    // + 38 + 48 + 3 * 18 = 196.
    EXPECT_EQ(path_bar_width(metrics, 1, 3), 196);
    struct Case {
        int available;
        std::pair<int, int> expected;
    };
    // At 221 the full bar is one pixel too wide, and hiding two pieces brings it to 196. At 150 a
    // third has to go: 18 + 38 + 48 + 2 * 18 = 140. At 100 and at 0 everything is hidden, even
    // though the dots alone take 38 and do not fit into 0.
    const Case cases[] = {
        {1000, {2, 2}}, {222, {2, 2}}, {221, {1, 3}}, {150, {1, 4}}, {100, {0, 5}}, {0, {0, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose_hidden_range(metrics, c.available), c.expected) << c.available;
    }
    // An empty path has nothing to hide, so the range stays empty even where there is little room.
    EXPECT_EQ(choose_hidden_range(measure_path_bar(font, {}), 50), (std::pair<int, int>{0, 0}));
}

TEST(PathBar, WidthOfEveryHiddenRangeMatchesAddingThePiecesUp) {
    FakeFont font(10, 20);
    // An empty component has no width and brings no separator.
    const std::vector<std::string> components = {"/", "a", "", "ccc", "dd", "e", "ffff"};
    // A width in the cache is taken as it is; new ones are measured and kept.
    std::unordered_map<std::string, int> cache{{"dd", 25}};
    const PathBarMetrics metrics = measure_path_bar(font, components, &cache);
    // Measuring "dd" would give 20; the 25 shows that the cached width was used.
    EXPECT_EQ(metrics.component_widths[4], 25);
    EXPECT_EQ(cache.at("ffff"), 40);
    const int n = static_cast<int>(components.size());
    // Goes through every valid range, including the empty ones where start equals end and no dots
    // are shown.
    for (int start = 0; start <= n; ++start) {
        for (int end = start; end <= n; ++end) {
            int expected = 0;
            for (int i = 0; i < n; ++i) {
                // The dots stand at the first hidden index, the other hidden pieces have no width,
                // and pieces outside the range keep their own.
                const int width = i == start && start < end ? metrics.ellipsis_width
                                  : i < start || i >= end   ? metrics.component_widths[i]
                                                            : 0;
                // A piece without width adds neither padding nor a separator. This covers the
                // empty component as well as the hidden ones.
                if (width > 0) {
                    // The separator belongs to the piece after it, so index 0 has none, whether it
                    // shows the root or the dots.
                    expected += width + 8 + (i != 0 ? metrics.separator_width + 8 : 0);
                }
            }
            EXPECT_EQ(path_bar_width(metrics, start, end), expected) << start << ", " << end;
        }
    }
}

TEST_F(FileViewTest, NarrowViewShowsTheWholePathAsOneEllipsis) {
    // 160 + 6 * 32 = 352 leaves nothing for the path bar.
    for (int view_width : {352, 300}) {
        auto view = make_view(FileView::OPEN, view_width, 600);
        const int count = static_cast<int>(path_components(view->current_directory()).size());
        // All components are hidden, also at a width of 300, where the room left for the bar would
        // be negative.
        EXPECT_EQ(view->hidden_range(), (std::pair<int, int>{0, count}));
        renderer.reset();
        view->draw(renderer);
        const DrawCall* dots = renderer.find_text("...");
        ASSERT_NE(dots, nullptr);
        // Centred on the row of buttons: the middle is at 32 + 16 = 48, and half of the 18-pixel
        // line is 9.
        EXPECT_EQ(dots->from, (Point{32, 32 + 16 - 9}));
        EXPECT_EQ(renderer.find_text(">"), nullptr);
    }
    auto wide = make_view(FileView::OPEN, 4000, 600);
    // Equal ends mean an empty range: with this much room the whole path is shown.
    EXPECT_EQ(wide->hidden_range().first, wide->hidden_range().second);
}

TEST_F(FileViewTest, ClickingAPathComponentGoesThereAndHoverShowsTheHand) {
    const fs::path deep = folder.root / "x" / "y";
    fs::create_directories(deep);
    // Wide enough that "x" is not among the hidden components and can be clicked.
    auto view = make_view(FileView::OPEN, 4000, 600);
    view->navigate_to(deep.string());
    renderer.reset();
    view->draw(renderer);
    const DrawCall* x_text = renderer.find_text("x");
    ASSERT_NE(x_text, nullptr);
    // Underlined along the bottom of the text.
    bool underlined = false;
    for (const DrawCall& line : renderer.of_kind(DrawCall::LINE)) {
        // The single glyph is 9 pixels wide and 18 high, so the line runs between its two lower
        // corners.
        underlined |= line.from == Point{x_text->from.x, x_text->from.y + 18} &&
                      line.to == Point{x_text->from.x + 9, x_text->from.y + 18};
    }
    EXPECT_TRUE(underlined);

    input.next_frame();
    // Together with the move to + 10 below, this pins the edge: an offset of 9 is still on the
    // text, 10 is not.
    input.move_mouse(x_text->from.x + 9, x_text->from.y + 18); // far corner counts
    frame(*view);
    EXPECT_EQ(input.cursor(), CURSOR_HAND);
    input.next_frame();
    input.move_mouse(x_text->from.x + 10, x_text->from.y);
    frame(*view);
    EXPECT_EQ(input.cursor(), CURSOR_ARROW);

    // The view is still in x/y, so the click has to lead to the parent.
    click(*view, {x_text->from.x + 2, x_text->from.y + 2});
    EXPECT_EQ(view->current_directory(), (folder.root / "x").string());
}

TEST_F(FileViewTest, TooltipOfTheRightmostButtonIsShiftedLeft) {
    auto view = make_view(FileView::OPEN);
    input.next_frame();
    input.move_mouse(750, 40); // over "Go forward" at x 736
    frame(*view);
    renderer.reset();
    view->draw(renderer);
    const DrawCall* tip = renderer.find_text("Go forward (Right)");
    ASSERT_NE(tip, nullptr);
    // 18 glyphs of 9 pixels end 4 pixels before the right edge; the box starts 2 before.
    EXPECT_EQ(tip->from, (Point{800 - 18 * 9 - 4 + 2, 32 + 32 + 2 + 2}));
    EXPECT_EQ(tip->color, (Color{255, 255, 255}));

    input.next_frame();
    input.move_mouse(500, 40); // over "Open menu" at x 496
    frame(*view);
    renderer.reset();
    view->draw(renderer);
    ASSERT_NE(renderer.find_text("Open menu (Escape)"), nullptr);
    // This tip has room, so it keeps its normal place, 2 pixels inside a box that starts at the
    // button's left edge.
    EXPECT_EQ(renderer.find_text("Open menu (Escape)")->from.x, 498);
    EXPECT_EQ(renderer.find_text("Go forward (Right)"), nullptr);

    // The hidden files button names its key.
    const Button& hidden = view->hidden_files_button();
    input.next_frame();
    input.move_mouse(hidden.x + 4, hidden.y + 4);
    frame(*view);
    renderer.reset();
    view->draw(renderer);
    EXPECT_NE(renderer.find_text("Show or hide hidden files and folders (Ctrl+H)"), nullptr);
}

TEST_F(FileViewTest, TabCyclesThroughTheControlsInOrder) {
    auto view = make_view(FileView::OPEN);
    // With nothing focused, Tab starts at the first navigation button.
    input.tap(KEY_TAB);
    frame(*view);
    EXPECT_TRUE(view->navigation_button(0).has_focus());

    // The six navigation buttons, sort, hidden files, the name box, then the action button.
    for (int i = 0; i < 6; ++i) {
        // The first five taps reach buttons 1 to 5; the sixth leaves the row for the sort button.
        input.tap(KEY_TAB);
        frame(*view);
    }
    EXPECT_TRUE(view->sort_order_button().has_focus());
    input.tap(KEY_TAB);
    frame(*view);
    EXPECT_TRUE(view->hidden_files_button().has_focus());
    input.tap(KEY_TAB);
    frame(*view);
    EXPECT_TRUE(view->file_name_box().has_focus());
    input.tap(KEY_TAB);
    frame(*view);
    EXPECT_TRUE(view->load_or_save_button().has_focus());
    // The order is a ring: after the last control Tab returns to the first.
    input.tap(KEY_TAB);
    frame(*view);
    EXPECT_TRUE(view->navigation_button(0).has_focus());
    EXPECT_FALSE(view->load_or_save_button().has_focus());

    // Tab has to come up first, or the press below would not be a new one.
    input.release(KEY_TAB);
    input.next_frame();
    input.press(KEY_LEFT_SHIFT);
    input.press(KEY_TAB);
    frame(*view);
    // Going backwards from the first control wraps round to the last.
    EXPECT_TRUE(view->load_or_save_button().has_focus());

    // With nothing focused, Shift+Tab starts at the name box.
    auto other = make_view(FileView::OPEN);
    input.next_frame();
    // Shift is still held from the steps above, so only Tab is let go and pressed again, with a
    // frame in between.
    input.release(KEY_TAB);
    frame(*other);
    input.next_frame();
    input.press(KEY_TAB);
    frame(*other);
    EXPECT_TRUE(other->file_name_box().has_focus());
}

TEST_F(FileViewTest, SaveModeAddsNonToANameWithoutExtension) {
    auto view = make_view(FileView::SAVE);
    const fs::path directory = view->current_directory();
    struct Case {
        std::string typed;
        std::string expected;
    };
    // An extension that is already there is kept, so "mine.g" does not become "mine.g.non".
    const Case cases[] = {{"mine", "mine.non"}, {"mine.g", "mine.g"}};
    for (const Case& c : cases) {
        view->file_name_box().set_text("");
        // Typed characters reach the box only while it has the focus, and the click in the
        // previous case went elsewhere.
        view->file_name_box().focus();
        input.next_frame();
        input.add_text(c.typed);
        frame(*view);
        click(*view, centre_of(view->load_or_save_button()));
        EXPECT_EQ(manager.pending_action(), ViewManager::SAVE_PUZZLE) << c.typed;
        EXPECT_EQ(manager.pending_argument(), (directory / c.expected).string());
        // Cleared so that the next case cannot pass on the request left by this one.
        manager.set_action(ViewManager::NONE, "");
    }

    // An empty name, or one that names a folder, saves nothing (the folder is entered).
    for (const std::string typed : {"", ".", ".."}) {
        view->file_name_box().set_text(typed);
        click(*view, centre_of(view->load_or_save_button()));
        EXPECT_EQ(manager.pending_action(), ViewManager::NONE) << typed;
    }
}

TEST_F(FileViewTest, SavingOverAnExistingFileAsksFirst) {
    touch(fs::path(paths.user_puzzles_dir()) / "taken.non");
    auto view = make_view(FileView::SAVE);
    // The name is typed without its extension, so the check for an existing file has to come after
    // ".non" is added.
    view->file_name_box().set_text("taken");
    view->open_or_save("");
    // The question takes the place of the save request: nothing is written before the player has
    // answered.
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    EXPECT_EQ(manager.pending_argument(),
              "Are you sure you want to overwrite the file \"taken.non\"?");
    EXPECT_EQ(manager.dialog_kind(), DialogKind::YES_NO);
}

TEST_F(FileViewTest, LoadEntersTheSelectedDirectoryOrOpensTheSelectedFile) {
    const fs::path puzzles = paths.puzzles_dir();
    touch(puzzles / "sub" / "inner.non");
    write_small_puzzle(puzzles / "top.non");
    // The list shows the folder "sub" first and the file "top.non" last, which the arrow keys
    // below rely on.
    auto view = make_view(FileView::OPEN);

    input.tap(KEY_DOWN); // selects "sub"
    frame(*view);
    EXPECT_EQ(view->file_name_box().text(), "sub");
    click(*view, centre_of(view->load_or_save_button()));
    EXPECT_EQ(view->current_directory(), absolute(puzzles / "sub"));
    // Entering a folder with the button counts as a move in the history, so going back works
    // below.
    EXPECT_EQ(view->directory_history().size(), 2u);
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    EXPECT_EQ(view->file_name_box().text(), ""); // the folder's name went with it

    // Entered from the list with Return, the folder's name goes as well.
    view->go_back();
    input.tap(KEY_DOWN);
    frame(*view);
    input.tap(KEY_RETURN);
    frame(*view);
    EXPECT_EQ(view->current_directory(), absolute(puzzles / "sub"));
    EXPECT_EQ(view->file_name_box().text(), "");

    view->go_back();
    // With no selection Up starts from the end of the list.
    input.tap(KEY_UP); // wraps to "top.non"
    frame(*view);
    click(*view, centre_of(view->load_or_save_button()));
    EXPECT_EQ(manager.pending_action(), ViewManager::OPEN_PUZZLE);
    EXPECT_EQ(manager.pending_argument(), absolute(puzzles / "top.non"));
}

TEST(TypedPath, ResolvesHomeRelativeAndDotComponents) {
    struct Case {
        std::string typed;
        std::string expected;
    };
    // The result is an absolute path with dots resolved and without doubled or trailing slashes,
    // except for the root. For "../other/./x.non" the first part climbs from /base/dir to /base
    // and the single dot drops out. The tilde means home only when it stands alone or before a
    // slash, so "~x" is a plain name.
    const Case cases[] = {
        {"sub", "/base/dir/sub"},
        {"sub/", "/base/dir/sub"},
        {"../other/./x.non", "/base/other/x.non"},
        {"/abs//path/", "/abs/path"},
        {"~", "/home/me"},
        {"~/puzzles/a.g", "/home/me/puzzles/a.g"},
        {"~x", "/base/dir/~x"},
        {".", "/base/dir"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolve_typed_path(c.typed, "/base/dir", "/home/me"), c.expected) << c.typed;
    }
    // Without a home folder "~" is an ordinary name.
    EXPECT_EQ(resolve_typed_path("~/a", "/base", ""), "/base/~/a");
}

TEST_F(FileViewTest, TypedPathsEnterFoldersAndOpenFiles) {
    const fs::path puzzles = fs::absolute(paths.puzzles_dir());
    touch(puzzles / "sub" / "inner.non");
    write_small_puzzle(folder.root / "else" / "x.non");
    auto view = make_view(FileView::OPEN);
    // Empties the box first, because typed text is added to what is there. The text and Return go
    // in separate frames, as they would from a keyboard.
    const auto type_and_return = [&](const std::string& text) {
        view->file_name_box().set_text("");
        view->file_name_box().focus();
        input.next_frame();
        input.add_text(text);
        frame(*view);
        input.tap(KEY_RETURN);
        frame(*view);
    };

    // Relative to the folder shown, with Return in the name box; the box is emptied.
    type_and_return("sub");
    EXPECT_EQ(view->current_directory(), (puzzles / "sub").string());
    EXPECT_EQ(view->file_name_box().text(), "");
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);

    // An absolute path with the Load button.
    view->file_name_box().set_text((folder.root / "else").string() + "/");
    click(*view, centre_of(view->load_or_save_button()));
    // The slash typed at the end is not part of the folder's path, so it does not turn up here.
    EXPECT_EQ(view->current_directory(), (folder.root / "else").string());

    // A file opens.
    type_and_return("x.non");
    EXPECT_EQ(manager.pending_action(), ViewManager::OPEN_PUZZLE);
    EXPECT_EQ(manager.pending_argument(), (folder.root / "else" / "x.non").string());
    manager.set_action(ViewManager::NONE, "");

    // A puzzle the list found unreadable is explained without leaving the folder.
    std::ofstream(folder.root / "else" / "bad.non")
        << "width 2\nheight 1\nrows\n2\ncolumns\n1\nx\n";
    // The file was added behind the list's back. The refresh makes the list see it, and the frames
    // after it give the list time to read the files.
    view->list().refresh();
    for (int i = 0; i < 4; ++i) {
        frame(*view);
    }
    type_and_return("bad.non");
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the message.
    EXPECT_EQ(manager.pending_argument().rfind("Error loading puzzle:\n\n", 0), 0u)
        << manager.pending_argument();
    EXPECT_NE(manager.pending_argument().find("bad.non"), std::string::npos);
    manager.set_action(ViewManager::NONE, "");

    // Mended since it was listed, it opens.
    write_small_puzzle(folder.root / "else" / "bad.non");
    type_and_return("bad.non");
    // The list was not refreshed after the mending and still holds the old failure, so the file
    // must have been read again on opening.
    EXPECT_EQ(manager.pending_action(), ViewManager::OPEN_PUZZLE);
    manager.set_action(ViewManager::NONE, "");

    // Nothing there: a message, and the view stays.
    type_and_return("../nope");
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    // The message repeats what was typed, not the path it was resolved to.
    EXPECT_EQ(manager.pending_argument(), "There is no file or folder named \"../nope\".");
    EXPECT_EQ(manager.dialog_kind(), DialogKind::OKAY);
    EXPECT_EQ(view->current_directory(), (folder.root / "else").string());
}

TEST_F(FileViewTest, SaveModeEntersATypedFolderAndSavesUnderATypedPath) {
    const fs::path other = folder.root / "other";
    fs::create_directories(other);
    auto view = make_view(FileView::SAVE);
    // A name that turns out to be a folder is entered, even in save mode, and no save is
    // requested.
    view->file_name_box().set_text(other.string());
    view->open_or_save("");
    EXPECT_EQ(view->current_directory(), other.string());
    EXPECT_EQ(view->file_name_box().text(), "");
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);

    view->file_name_box().set_text("../other/mine");
    view->open_or_save("");
    EXPECT_EQ(manager.pending_action(), ViewManager::SAVE_PUZZLE);
    // Resolved from the folder shown: up from "other", back into it, and then the missing
    // extension is added.
    EXPECT_EQ(manager.pending_argument(), (other / "mine.non").string());

    // A name the player typed stays when going elsewhere; a selected one does not.
    view->file_name_box().set_text("typed");
    view->go_up();
    EXPECT_EQ(view->file_name_box().text(), "typed");
}

TEST_F(FileViewTest, SortAndHiddenFilesChoicesShowAndAreRemembered) {
    const fs::path puzzles = paths.puzzles_dir();
    // The leading dot is what makes this file count as hidden; the list below shows one file of
    // the two.
    touch(puzzles / ".hidden.non");
    touch(puzzles / "shown.non");
    auto view = make_view(FileView::OPEN);
    EXPECT_EQ(view->sort_order_button().caption(), "Sort: Name");
    EXPECT_EQ(view->hidden_files_button().caption(), "Hidden files: Not shown");
    EXPECT_EQ(view->list().file_entries().size(), 1u);

    // Each click moves on to the next order, and the caption names the order now in use.
    click(*view, centre_of(view->sort_order_button()));
    EXPECT_EQ(view->sort_order_button().caption(), "Sort: Size");
    EXPECT_EQ(view->list().sort_order(), FileSortOrder::SIZE);
    click(*view, centre_of(view->sort_order_button()));
    EXPECT_EQ(view->sort_order_button().caption(), "Sort: Completion");

    input.next_frame();
    input.press(KEY_LEFT_CTRL);
    input.press(KEY_H);
    frame(*view);
    input.next_frame();
    // Both keys are let go so that the clicks that follow happen without Ctrl.
    input.release(KEY_H);
    input.release(KEY_LEFT_CTRL);
    EXPECT_EQ(view->hidden_files_button().caption(), "Hidden files: Shown");
    EXPECT_EQ(view->list().file_entries().size(), 2u);

    // The second view takes both choices from the manager they share, without any click of its
    // own.
    auto next = make_view(FileView::OPEN);
    EXPECT_EQ(next->list().sort_order(), FileSortOrder::COMPLETION);
    EXPECT_TRUE(next->list().shows_hidden());
    EXPECT_EQ(next->list().file_entries().size(), 2u);
    click(*next, centre_of(next->hidden_files_button()));
    EXPECT_EQ(next->list().file_entries().size(), 1u);
}

TEST_F(FileViewTest, SortingByDifficultyComesAfterCompletionAndIsRemembered) {
    auto view = make_view(FileView::OPEN);
    for (const char* caption : {"Sort: Size", "Sort: Completion", "Sort: Difficulty"}) {
        click(*view, centre_of(view->sort_order_button()));
        EXPECT_EQ(view->sort_order_button().caption(), caption);
    }
    // The first view is at difficulty at this moment, and a newly made one starts from the same
    // choice.
    EXPECT_EQ(make_view(FileView::OPEN)->list().sort_order(), FileSortOrder::DIFFICULTY);
    // Difficulty is the last order, so one more click wraps round to the name.
    click(*view, centre_of(view->sort_order_button()));
    EXPECT_EQ(view->sort_order_button().caption(), "Sort: Name");
}

TEST_F(FileViewTest, ShowsHowFarReadingTheFolderIsWhileItLasts) {
    write_small_puzzle(fs::path(paths.puzzles_dir()) / "a.non");
    write_small_puzzle(fs::path(paths.puzzles_dir()) / "b.non");
    // The hidden files button ends at 344. The status would have to start at 500 - 32 - 184 = 284
    // here and would overlap it; in the wide view it starts at 584.
    auto narrow = make_view(FileView::OPEN, 500, 600);
    narrow->draw(renderer);
    auto view = make_view(FileView::OPEN);
    view->draw(renderer);
    // Only the wide view has room for it, at the right of the sort and hidden files row.
    const std::vector<std::string> texts = renderer.texts();
    // Both views drew into the same recording, so a count of one means that the narrow one left
    // the text out.
    ASSERT_EQ(std::count(texts.begin(), texts.end(), "Reading puzzles: 0 of 2"), 1);
    const DrawCall* status = renderer.find_text("Reading puzzles: 0 of 2");
    EXPECT_EQ(status->from.x + 23 * 8, 800 - 32);

    // Files are read as frames go by, not when the view is made, which is why the count above was
    // still 0.
    for (int i = 0; i < 3; ++i) {
        frame(*view);
    }
    ASSERT_TRUE(view->list().all_loaded());
    renderer.reset();
    view->draw(renderer);
    for (const std::string& text : renderer.texts()) {
        EXPECT_EQ(text.rfind("Reading puzzles", 0), std::string::npos);
    }
}

TEST_F(FileViewTest, EscapeAndTheMenuButtonReturnToTheMenu) {
    auto view = make_view(FileView::OPEN);
    input.tap(KEY_ESCAPE);
    frame(*view);
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_MENU);

    manager.set_action(ViewManager::NONE, "");
    // Escape is let go first, so that the second request comes from the click and not from the
    // key.
    input.release(KEY_ESCAPE);
    click(*view, centre_of(view->navigation_button(0)));
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_MENU);
}

TEST_F(FileViewTest, WheelScrollsByHalfTheListHeight) {
    auto view = make_view(FileView::OPEN);
    input.next_frame();
    // One notch of the wheel asks for half the list's height of 400, so 200 pixels. Of these 16 *
    // 750 / 1000 = 12 are done within the same frame, which leaves 188 to go, negative for
    // scrolling down.
    input.add_wheel(-1, 0);
    frame(*view);
    // The first frame of the animation has already used up 16 ms at 750 pixels a second.
    EXPECT_EQ(view->scrolling_area().pending_scroll, -(400 / 2) + 12);
}

} // namespace
