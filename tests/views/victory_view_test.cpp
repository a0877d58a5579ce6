// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "paths/paths.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Checks the screen shown after a puzzle is solved: its texts, its layout, its drawing, and the
// requests its buttons and keys leave with the ViewManager. Most tests use the fixture, which
// builds a view directly on a shared puzzle and manager, sizes it, feeds it one scripted frame and
// reads the pending action without letting the manager carry it out. The two wiring tests instead
// run whole manager updates, so that requested actions really push and remove views. Fakes stand
// in for video, renderer and input, which makes exact pixel positions predictable.
const Color black{0, 0, 0};

// With the fake fonts the title is 32 pixels high and every other text line 24; "Back" is a
// 64 x 40 button. The picture therefore starts at 8 + 32 + 8 + 24 + 8 = 80 and the space
// left for it is the height minus 80 + 40 + 24 + 24.
constexpr int picture_top = 80;
// Adds up as 80 above the picture, then 8 + 24 for the times, 8 + 40 for the button and 8 below
// it. A test that wants a given picture height adds this to get the window height.
constexpr int height_around_picture = 168;

Puzzle grid_of(int columns, int rows) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(columns, rows);
    return puzzle;
}

// Views keep pointers to the fixture's manager and puzzle, so each test lets its local views go
// before the fixture is torn down. Tests set up the puzzle before calling make().
class VictoryViewTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so manager has already been given &paths when the
    // directories are filled in. That works because the font paths are formed later, when a view
    // loads its fonts.
    VictoryViewTest() {
        paths.data_dir = "/data";
        paths.user_dir = "/user";
    }

    // A best_time of 0 stands for no earlier solve. The resize is what gives the view its layout;
    // the rectangles the tests read depend on it.
    std::unique_ptr<VictoryView> make(uint32_t clear_time = 0, uint32_t best_time = 0,
                                      int width = 800, int height = 600) {
        auto view = std::make_unique<VictoryView>(&manager, &puzzle, clear_time, best_time);
        view->resize(width, height);
        return view;
    }

    FakeVideoSystem video;
    RecordingRenderer renderer;
    Paths paths;
    // Declared after video, renderer and paths, whose addresses it takes, so it is built after
    // them and destroyed before them.
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
    Puzzle puzzle = grid_of(10, 10);
};

TEST_F(VictoryViewTest, TimesShowTheBestTimeIncludingThisSolve) {
    struct Case {
        uint32_t clear_time;
        uint32_t best_time;
        const char* expected;
    };
    // Times are in milliseconds and tenths are cut off, not rounded: 61234 is 1 min 1.234 s and
    // reads 01:01.2. The hours appear once they are needed, as in 3723400 = 1 h 2 min 3.4 s. A
    // record needs an earlier best that is strictly beaten, so neither a first solve nor an equal
    // time is marked.
    const Case cases[] = {
        {12345, 0, "Clear time: 00:12.3    Best time: 00:12.3"},
        {61234, 75000, "Clear time: 01:01.2    Best time: 01:01.2 (New record!)"},
        {75000, 75000, "Clear time: 01:15.0    Best time: 01:15.0"},
        {90000, 75000, "Clear time: 01:30.0    Best time: 01:15.0"},
        {3723400, 3723500, "Clear time: 01:02:03.4    Best time: 01:02:03.4 (New record!)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(make(c.clear_time, c.best_time)->times_text(), c.expected);
    }
}

TEST_F(VictoryViewTest, TitleAndBylineAreDecodedWithDefaults) {
    struct Case {
        const char* title; // null: no such property
        const char* author;
        const char* expected_title;
        const char* expected_byline;
    };
    // Known entities, named or numeric, become UTF-8 characters, while an unknown one stays as
    // written. Without an author the byline is empty, with no stray "by".
    const Case cases[] = {
        {nullptr, nullptr, "Untitled", ""},
        {"Caf&eacute; &amp; co", "&copy; Ann", "Café & co", "by © Ann"},
        // An empty title is none.
        {"", "", "Untitled", ""},
        {"Dog", "Bob &unknown; &#x263A;", "Dog", "by Bob &unknown; ☺"},
    };
    for (const Case& c : cases) {
        // The puzzle is shared by all the cases, so properties of the previous case must go before
        // the null entries can mean "absent".
        puzzle.properties.clear();
        if (c.title) {
            puzzle.properties["title"] = c.title;
        }
        if (c.author) {
            puzzle.properties["by"] = c.author;
        }
        auto view = make();
        EXPECT_EQ(view->title_text(), c.expected_title);
        EXPECT_EQ(view->byline_text(), c.expected_byline);
    }
    // These are the first two loads recorded: the title's font at 32, then the one for the other
    // texts at 24. at() throws if fewer were loaded, which fails the test.
    EXPECT_EQ(video.loaded_fonts.at(0),
              (std::pair<std::string, int>{"/data/fonts/FreeSansBold.ttf", 32}));
    EXPECT_EQ(video.loaded_fonts.at(1),
              (std::pair<std::string, int>{"/data/fonts/FreeSans.ttf", 24}));
}

TEST_F(VictoryViewTest, PictureFitsTheAspectIntoTheSpaceLeft) {
    struct Case {
        int columns;
        int rows;
        int window_width;
        int available;
        Rect picture;
    };
    // Whichever side runs out first sets the scale and the other follows, rounded down: 30 x 10
    // cells at width 800 give 800 * 10 / 30 = 266, and 10 x 30 at height 500 give 500 * 10 / 30 =
    // 166. The result is centred across the window.
    const Case cases[] = {
        // 800 / 30 = 26 is not more than 500 / 10 = 50: the width decides.
        {30, 10, 800, 500, {0, picture_top, 800, 266}},
        {10, 30, 800, 500, {400 - 83, picture_top, 166, 500}},
        {10, 10, 800, 500, {150, picture_top, 500, 500}},
        // A window too short for the texts leaves no room for the picture.
        {10, 10, 800, -60, {400, picture_top, 0, 0}},
        // No cells, no aspect: no picture rather than a division by zero.
        {0, 0, 800, 500, {400, picture_top, 0, 0}},
    };
    for (const Case& c : cases) {
        // Assigning replaces the contents but not the address, so the pointer given to each new
        // view stays right.
        puzzle = grid_of(c.columns, c.rows);
        auto view = make(0, 0, c.window_width, c.available + height_around_picture);
        const Rect picture = view->preview_panel().rect();
        EXPECT_EQ(picture, c.picture) << c.columns << " x " << c.rows;
        // The button stays below the times however little room there is.
        EXPECT_EQ(view->back().rect(),
                  (Rect{400 - 32, picture_top + 8 + picture.height + 24 + 8, 64, 40}));
    }
}

TEST_F(VictoryViewTest, DrawsTextsCentredAroundTheOutlinedPicture) {
    puzzle = grid_of(30, 10);
    puzzle.properties["title"] = "Cat";
    puzzle.set_filled(0, 0, black);
    auto view = make(12345, 0, 800, 500 + height_around_picture);
    view->draw(renderer);

    ASSERT_FALSE(renderer.calls.empty());
    const DrawCall backdrop = renderer.of_kind(DrawCall::FILL_RECT).at(0);
    EXPECT_EQ(backdrop.rect, (Rect{0, 0, 800, 668}));
    EXPECT_EQ(backdrop.color, VictoryView::background);

    const DrawCall* title = renderer.find_text("Cat");
    ASSERT_NE(title, nullptr);
    // A title character is 16 pixels wide in the fake font, so "Cat" is 48 wide and starts at 400
    // - 24 = 376.
    EXPECT_EQ(title->from, (Point{400 - 3 * 16 / 2, 8}));
    EXPECT_EQ(title->color, black);
    const std::string times = "Clear time: 00:12.3    Best time: 00:12.3";
    const DrawCall* times_call = renderer.find_text(times);
    ASSERT_NE(times_call, nullptr);
    // The 41 characters at 12 pixels each make 492, so the line starts at 400 - 246 = 154. size()
    // is unsigned; the cast keeps the subtraction in int.
    EXPECT_EQ(times_call->from,
              (Point{400 - static_cast<int>(times.size()) * 12 / 2, picture_top + 266 + 8}));
    EXPECT_EQ(times_call->color, black);
    EXPECT_NE(renderer.find_text("Back"), nullptr);

    // The outline of the picture, and the picture with 26-pixel cells centred in it.
    bool outlined = false;
    for (const DrawCall& call : renderer.of_kind(DrawCall::RECT)) {
        outlined = outlined || (call.rect == Rect{0, picture_top, 800, 266} && call.color == black);
    }
    EXPECT_TRUE(outlined);
    EXPECT_NE(std::find_if(renderer.calls.begin(), renderer.calls.end(),
                           [](const DrawCall& call) {
                               // Cells are whole pixels: 800 / 30 gives 26, so the grid covers 780
                               // x 260 of the 800 x 266 outline. Half of what is left over, 10 and
                               // 3, is the offset inside it.
                               return call.kind == DrawCall::COPY && call.destination.x == 10 &&
                                      call.destination.y == picture_top + 3 &&
                                      call.destination.height % 26 == 0;
                           }),
              renderer.calls.end());
}

TEST_F(VictoryViewTest, EscapeReturnAndBackAllLeaveThePuzzle) {
    // Builds a fresh view and clears both the pending action and the input, so a request or key
    // from an earlier call can't pass for the result of this one.
    const auto leaves = [this](const std::function<void(ScriptedInput&, const VictoryView&)>& act) {
        auto view = make();
        manager.set_action(ViewManager::NONE);
        input = ScriptedInput{};
        act(input, *view);
        view->update(16, input);
        return manager.pending_action() == ViewManager::QUIT_PUZZLE;
    };
    EXPECT_TRUE(leaves([](ScriptedInput& in, const VictoryView&) { in.tap(KEY_ESCAPE); }));
    EXPECT_TRUE(leaves([](ScriptedInput& in, const VictoryView&) { in.tap(KEY_RETURN); }));
    EXPECT_TRUE(leaves([](ScriptedInput& in, const VictoryView&) { in.tap(KEY_KP_ENTER); }));
    EXPECT_FALSE(leaves([](ScriptedInput& in, const VictoryView&) { in.tap(KEY_TAB); }));
    EXPECT_FALSE(leaves([](ScriptedInput& in, const VictoryView&) { in.tap(KEY_SPACE); }));

    // A click: pressed in one frame, released over the button in the next.
    auto view = make();
    manager.set_action(ViewManager::NONE);
    const Rect back = view->back().rect();
    input.next_frame();
    input.move_mouse(back.x + 5, back.y + 5);
    input.press_mouse(MOUSE_LEFT);
    view->update(16, input);
    // Pressing alone must not leave; the request comes with the release.
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    input.next_frame();
    input.release_mouse_button(MOUSE_LEFT);
    view->update(16, input);
    EXPECT_EQ(manager.pending_action(), ViewManager::QUIT_PUZZLE);
}

TEST_F(VictoryViewTest, APuzzleFileOffersTheNextPuzzleAndTheWayBackToItsFolder) {
    // Sends one key to a view that lives on between calls, so focus moved by one call is still
    // there in the next. The returned pair holds its own copy of the argument.
    const auto request_after = [this](VictoryView& view, Key key) {
        manager.set_action(ViewManager::NONE);
        input = ScriptedInput{};
        input.tap(key);
        view.update(16, input);
        return std::pair(manager.pending_action(), manager.pending_argument());
    };
    VictoryView view(&manager, &puzzle, 0, 0, "/p/cat.nin", "/p/dog.non");
    view.resize(800, 600);
    // Without a title of its own the puzzle goes by its file name.
    EXPECT_EQ(view.title_text(), "cat.nin");
    ASSERT_NE(view.next(), nullptr);
    EXPECT_EQ(view.next()->caption(), "Next puzzle");
    EXPECT_EQ(view.back().caption(), "Back to folder");
    // Side by side, centred, where the one button was.
    EXPECT_EQ(view.next()->y, view.back().y);
    EXPECT_EQ(view.back().x - (view.next()->x + view.next()->width), VictoryView::button_gap);
    // Equal margins left and right show that the pair of buttons is centred as a whole.
    EXPECT_EQ(view.next()->x, 800 - (view.back().x + view.back().width));

    EXPECT_EQ(request_after(view, KEY_RETURN),
              std::pair(ViewManager::NEXT_PUZZLE, std::string("/p/dog.non")));
    // Escape goes back even though Return would take the next puzzle. The argument is the path of
    // the puzzle file itself, not of its folder.
    EXPECT_EQ(request_after(view, KEY_ESCAPE),
              std::pair(ViewManager::BACK_TO_FOLDER, std::string("/p/cat.nin")));
    // Tab moves the focus on to "Back to folder", which Return then takes.
    request_after(view, KEY_TAB);
    EXPECT_TRUE(view.back().has_focus());
    EXPECT_EQ(request_after(view, KEY_RETURN).first, ViewManager::BACK_TO_FOLDER);

    // With the folder all solved there is no next puzzle: Return goes back to the folder.
    VictoryView last(&manager, &puzzle, 0, 0, "/p/cat.nin", "");
    last.resize(800, 600);
    EXPECT_EQ(last.next(), nullptr);
    EXPECT_EQ(last.back().x, 400 - last.back().width / 2);
    EXPECT_EQ(request_after(last, KEY_RETURN).first, ViewManager::BACK_TO_FOLDER);
}

TEST(VictoryViewWiring, ShowVictoryPushesTheScreenOverThePuzzleView) {
    Paths paths;
    paths.data_dir = "/data";
    paths.user_dir = "/user";
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ScriptedInput input;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    // Ownership is shared with the manager, so the test can still read the view's puzzle after
    // pushing it.
    auto puzzle_view = std::make_shared<PuzzleView>(&manager);
    manager.push(puzzle_view);

    // This merely records the request; the push happens inside update().
    manager.set_action(ViewManager::SHOW_VICTORY);
    input.next_frame();
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 2u);
    auto* victory = dynamic_cast<VictoryView*>(manager.views().back().get());
    ASSERT_NE(victory, nullptr);
    // Compares addresses: the preview shows the puzzle view's own puzzle, not a copy.
    EXPECT_EQ(victory->preview_panel().puzzle, &puzzle_view->puzzle());
    EXPECT_EQ(victory->preview_panel().height,
              600 - height_around_picture); // sized in the same frame
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);

    // With something else on top nothing is pushed.
    manager.set_action(ViewManager::SHOW_VICTORY);
    input.next_frame();
    manager.update(16, input);
    EXPECT_EQ(manager.views().size(), 2u);
}

TEST(VictoryViewWiring, LeavingTheVictoryScreenNeverAsksToSave) {
    Paths paths;
    paths.data_dir = "/data";
    paths.user_dir = "/user";
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ScriptedInput input;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    // One turn of the main loop. The input must advance before the manager reads it, and an action
    // set between calls is handled by the next one.
    const auto frame = [&] {
        input.next_frame();
        manager.update(16, input);
    };
    auto puzzle_view = std::make_shared<PuzzleView>(&manager);
    manager.push(puzzle_view);
    frame();
    puzzle_view->puzzle_panel().controller().mark_changed();
    frame();
    frame();
    // Without unsaved changes at this point, the missing dialog below would prove nothing.
    ASSERT_TRUE(manager.has_unsaved_changes());

    manager.set_action(ViewManager::SHOW_VICTORY);
    frame();
    // Sent while the victory screen lies over the changed puzzle. The next frame must not open a
    // dialog, and one frame later both views are gone.
    manager.set_action(ViewManager::QUIT_PUZZLE);
    frame();
    EXPECT_FALSE(manager.dialog_shown());
    frame();
    EXPECT_TRUE(manager.views().empty());
}

} // namespace
