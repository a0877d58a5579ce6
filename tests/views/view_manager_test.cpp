// SPDX-License-Identifier: GPL-3.0-or-later
// The view stack and its navigation rules, with small probe views and the fake platform.
#include "paths/paths.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts the calls it gets and draws nothing, so a test can tell which views the manager reached
// and how often.
class ProbeView : public View {
public:
    using View::View;
    void update(uint32_t, InputHandler&) override { updates += 1; }
    void draw(Renderer&) override {}
    // The base class stores the new width and height, which size() reports, so its resize() must
    // be called as well as counting.
    void resize(int new_width, int new_height) override {
        View::resize(new_width, new_height);
        resizes += 1;
    }
    std::pair<int, int> size() const { return {width, height}; }

    int updates = 0;
    int resizes = 0;
};

// The manager is declared last because it takes the addresses of the members above it; being
// destroyed first, it never outlives them.
class ViewManagerTest : public ::testing::Test {
protected:
    ViewManagerTest() {
        // The macro has to expand to a string literal, because it is joined with "/data" at
        // compile time. The data folder is the source tree's own, while user files are directed to
        // a temporary folder.
        paths.data_dir = TAVLO_SOURCE_DIR "/data";
        paths.user_dir =
            (std::filesystem::temp_directory_path() / "tavlo-view-manager-test").string();
    }

    // The returned pointer shares ownership, so a test can still read the counters after the
    // manager has popped the view.
    std::shared_ptr<ProbeView> push_probe() {
        auto view = std::make_shared<ProbeView>(&manager);
        manager.push(view);
        return view;
    }

    // One turn of the main loop: the input moves to a new frame, then the manager carries out the
    // pending request and updates the top view.
    void frame() {
        input.next_frame();
        manager.update(16, input);
    }

    // The empty check comes first, because back() on an empty stack is undefined.
    template <typename T> bool top_is() const {
        return !manager.views().empty() &&
               dynamic_cast<T*>(manager.views().back().get()) != nullptr;
    }

    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ScriptedInput input;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
};

TEST_F(ViewManagerTest, RequestsOfOneFrameAreAllCarriedOutInOrder) {
    // Made with no view on the stack, as at start-up: none of them belongs to a view.
    manager.set_action(ViewManager::SHOW_MENU);
    manager.set_action(ViewManager::PLAY);
    EXPECT_EQ(manager.pending_action(), ViewManager::PLAY);
    frame();
    ASSERT_EQ(manager.views().size(), 2u);
    EXPECT_TRUE(dynamic_cast<MenuView*>(manager.views().front().get()));
    EXPECT_TRUE(top_is<FileView>());
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
}

TEST_F(ViewManagerTest, ARequestOfAViewNoLongerOnTopIsDropped) {
    auto bottom = push_probe();
    auto top = push_probe();
    // Both made by the top probe: the first closes it, so the second is not its to make.
    manager.set_action(ViewManager::CLOSE_VIEW);
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(manager.views().back(), bottom);

    // The manager's own follow-ups are always carried out, in the next update.
    push_probe();
    manager.set_action(ViewManager::QUIT_PUZZLE);
    frame();
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_PUZZLE);
    frame();
    EXPECT_TRUE(manager.views().empty());
}

TEST_F(ViewManagerTest, VictoryGoesBeforeTheOtherRequestsOfItsFrame) {
    push_probe();
    manager.set_action(ViewManager::SHOW_MENU);
    manager.set_action(ViewManager::SHOW_VICTORY);
    manager.set_action(ViewManager::SHOW_HELP);
    EXPECT_EQ(manager.pending_count(), 3u);
    frame();
    // Without a puzzle view the victory pushes nothing, but it ran first: the menu and the
    // help of the probe that asked for them are still carried out after it.
    EXPECT_EQ(manager.views().size(), 2u);
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);
}

TEST_F(ViewManagerTest, PlatformCloseReplacesTheRequestAndAResizeReachesEveryViewAtOnce) {
    auto lower = push_probe();
    auto upper = push_probe();
    manager.set_action(ViewManager::SHOW_MENU);

    PlatformEvents happened;
    happened.quit_requested = true;
    happened.resized = WindowSize{640, 480};
    manager.handle(happened);

    EXPECT_EQ(lower->size(), std::make_pair(640, 480));
    EXPECT_EQ(upper->size(), std::make_pair(640, 480));
    EXPECT_EQ(manager.width(), 640);
    EXPECT_EQ(manager.pending_action(), ViewManager::QUIT);
    EXPECT_EQ(manager.pending_count(), 1u);

    const int resizes = upper->resizes;
    manager.handle(PlatformEvents{});
    EXPECT_EQ(manager.pending_action(), ViewManager::QUIT);
    EXPECT_EQ(upper->resizes, resizes);
}

TEST_F(ViewManagerTest, PoppingAnEmptyStackFails) {
    push_probe();
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    EXPECT_TRUE(manager.views().empty());

    // The stack is already empty here, so this second request has nothing to pop and the exception
    // leaves through update(). The try block is used so that the message can be compared too.
    manager.set_action(ViewManager::CLOSE_VIEW);
    try {
        frame();
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ViewManager::pop: no game view found");
    }
}

class HookProbe : public ProbeView {
public:
    using ProbeView::ProbeView;
    void enter() override { entered += 1; }
    void leave() override { left += 1; }
    int entered = 0;
    int left = 0;
};

TEST_F(ViewManagerTest, PerformedActionsReleaseTheMouseAndOnlyAPushedViewIsLaidOut) {
    auto lower = std::make_shared<HookProbe>(&manager);
    manager.push(lower);
    // A pushed view gets the window size at once, then enters.
    EXPECT_EQ(lower->size(), std::make_pair(800, 600));
    EXPECT_EQ(lower->resizes, 1);
    EXPECT_EQ(lower->entered, 1);
    auto upper = std::make_shared<HookProbe>(&manager);
    manager.push(upper);
    EXPECT_EQ(lower->left, 1);
    frame();
    EXPECT_EQ(input.release_calls, 0);
    // Only the top view is updated.
    EXPECT_EQ(lower->updates, 0);
    EXPECT_EQ(upper->updates, 1);

    input.set_cursor(CURSOR_HAND);
    manager.set_action(ViewManager::DISMISS_DIALOG);
    frame();
    EXPECT_EQ(input.release_calls, 1);
    EXPECT_EQ(input.reset_cursor_calls, 1);
    EXPECT_EQ(input.cursor(), CURSOR_ARROW);
    // No view is laid out again for an action that leaves the window as it was.
    EXPECT_EQ(lower->resizes, 1);
    EXPECT_EQ(upper->resizes, 1);
    EXPECT_EQ(upper->updates, 2);

    // Values past the table behave like DISMISS_DIALOG.
    manager.set_action(static_cast<ViewManager::Action>(99));
    frame();
    EXPECT_EQ(input.release_calls, 2);
    EXPECT_EQ(manager.views().size(), 2u);

    // A pop: the top leaves, the view below enters again, keeping its layout.
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    EXPECT_EQ(upper->left, 1);
    EXPECT_EQ(lower->entered, 2);
    EXPECT_EQ(lower->resizes, 1);
}

TEST_F(ViewManagerTest, MessageBoxIsDismissedBeforeTheNextOtherAction) {
    auto below = push_probe();
    // Records which callback ran: 1 for the first, 2 for the second, 0 for neither. The lambdas
    // hold it by reference.
    int answered = 0;
    manager.show_dialog(
        "Really?", DialogKind::YES_NO, [&] { answered = 1; }, [&] { answered = 2; }, nullptr);
    // show_dialog() only files a request; the box is pushed by the next frame. The probe's count
    // below stays 0 because the box is on top by the time views are updated.
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    frame();
    ASSERT_TRUE(top_is<MessageBoxView>());
    EXPECT_TRUE(manager.dialog_shown());
    EXPECT_EQ(below->updates, 0);

    // A second dialog goes above the first; the next other action removes only the top one.
    manager.show_dialog("And this?", DialogKind::OKAY, nullptr, nullptr, nullptr);
    frame();
    ASSERT_EQ(manager.views().size(), 3u);
    manager.set_action(ViewManager::DISMISS_DIALOG);
    frame();
    ASSERT_EQ(manager.views().size(), 2u);
    EXPECT_TRUE(top_is<MessageBoxView>());
    // The flag turns false with the removal of the upper box, although the first one is still on
    // the stack and still takes input.
    EXPECT_FALSE(manager.dialog_shown());

    // Escape answers the remaining question with its second callback; nothing else happens.
    input.next_frame();
    // frame() is not used here because the key must be pressed after next_frame() and before the
    // manager's update.
    input.press(KEY_ESCAPE);
    manager.update(16, input);
    EXPECT_EQ(answered, 2);
    // The answer does not remove the box within this update, so the probe and the box are both
    // still there.
    EXPECT_EQ(manager.views().size(), 2u);
}

TEST_F(ViewManagerTest, DismissalPopsTheDialogBeforeCloseView) {
    push_probe();
    push_probe();
    manager.show_dialog("Note", DialogKind::OKAY, nullptr, nullptr, nullptr);
    frame();
    ASSERT_EQ(manager.views().size(), 3u);
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    // The message box and then the probe below it.
    EXPECT_EQ(manager.views().size(), 1u);
}

TEST_F(ViewManagerTest, ShowMenuPushesTheMainMenuOnlyWhenNoMenuIsOnTop) {
    manager.set_action(ViewManager::SHOW_MENU);
    frame();
    ASSERT_TRUE(top_is<MenuView>());
    EXPECT_EQ(dynamic_cast<MenuView&>(*manager.views().back()).page(), MenuView::MAIN);
    // Kept only to compare identity: an equal address later means that the same menu is shown and
    // no second one was built.
    const View* menu = manager.views().back().get();

    manager.set_action(ViewManager::SHOW_MENU);
    frame();
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(manager.views().back().get(), menu);

    manager.set_action(ViewManager::PLAY);
    frame();
    ASSERT_TRUE(top_is<FileView>());
    EXPECT_EQ(dynamic_cast<FileView&>(*manager.views().back()).mode(), FileView::OPEN);
    manager.set_action(ViewManager::SHOW_MENU);
    frame();
    // One view is left and it is the old menu, so the file browser was popped and the menu below
    // it uncovered.
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(manager.views().back().get(), menu);
}

TEST_F(ViewManagerTest, NewViewIsSizedWhenItIsPushed) {
    manager.resize(640, 480);
    manager.set_action(ViewManager::SHOW_MENU);
    frame();
    const auto& menu = dynamic_cast<MenuView&>(*manager.views().back());
    // The menu lays its page out for the window it was given.
    EXPECT_EQ(menu.menu().x + menu.menu().width / 2, 320);
}

TEST_F(ViewManagerTest, QuitWithoutAPuzzleEndsAtOnce) {
    // Each pass ends with an empty stack, so the same manager serves the next action without being
    // rebuilt.
    for (auto action :
         {ViewManager::QUIT, ViewManager::QUIT_WITHOUT_SAVING, ViewManager::SAVE_AND_QUIT}) {
        push_probe();
        push_probe();
        manager.set_action(action);
        frame();
        EXPECT_TRUE(manager.views().empty()) << action;
    }
}

// The first frame removes nothing; with no unsaved changes it only replaces QUIT_PUZZLE by
// CLOSE_PUZZLE. The second frame performs that and takes the two upper views, leaving the bottom
// one.
TEST_F(ViewManagerTest, QuitPuzzleWithNothingUnsavedClosesThePuzzleInTheNextFrame) {
    auto bottom = push_probe();
    push_probe();
    push_probe();
    manager.set_action(ViewManager::QUIT_PUZZLE);
    frame();
    EXPECT_EQ(manager.views().size(), 3u);
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_PUZZLE);
    frame();
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(manager.views().back(), bottom);
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);
}

// On an empty stack the request is ignored. Over a probe it pushes the browser in save mode, and
// repeating it leaves the count at 2.
TEST_F(ViewManagerTest, SaveAsOpensTheSaveBrowserUnlessOneIsOnTop) {
    manager.set_action(ViewManager::SAVE_PUZZLE_AS);
    frame();
    EXPECT_TRUE(manager.views().empty());

    push_probe();
    manager.set_action(ViewManager::SAVE_PUZZLE_AS);
    frame();
    ASSERT_TRUE(top_is<FileView>());
    EXPECT_EQ(dynamic_cast<FileView&>(*manager.views().back()).mode(), FileView::SAVE);
    manager.set_action(ViewManager::SAVE_PUZZLE_AS);
    frame();
    EXPECT_EQ(manager.views().size(), 2u);
}

// Reports a fixed delay, so the manager's answer shows whose value it used.
class TickingProbe : public ProbeView {
public:
    TickingProbe(ViewManager* manager, uint32_t tick) : ProbeView(manager), tick(tick) {}
    uint32_t next_tick_ms() const override { return tick; }
    uint32_t tick;
};

TEST_F(ViewManagerTest, NextTickIsAtOnceWhileAnActionWaitsElseTheTopViewsOwn) {
    manager.push(std::make_shared<TickingProbe>(&manager, tick_every_frame));
    manager.push(std::make_shared<TickingProbe>(&manager, 250));
    // Only the top view is updated, so the animating view below it does not count.
    EXPECT_EQ(manager.next_tick_ms(), 250u);
    // A waiting request overrides the top view's 250 ms, so that it is performed without delay.
    // After the frame the other probe is on top and its own value counts.
    manager.set_action(ViewManager::CLOSE_VIEW);
    EXPECT_EQ(manager.next_tick_ms(), tick_every_frame);
    frame();
    EXPECT_EQ(manager.next_tick_ms(), tick_every_frame);
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    EXPECT_EQ(manager.next_tick_ms(), tick_every_frame) << "an empty stack ends the loop at once";
}

} // namespace

TEST(ViewManagerSettings, ChangedSettingsAreWrittenAtMostEveryTwoSecondsAndAtTheEnd) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tavlo-view-manager-settings-test";
    // A file left by an earlier run would change what the first load returns.
    std::filesystem::remove_all(folder);
    const std::string file = (folder / "settings").string();
    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ScriptedInput input;
    {
        ViewManager manager{&video, &renderer, &paths, 800, 600, Settings::load(file)};
        // Changes the setting, runs one frame and reads the file again, so the result is what is
        // on disk, not what the manager holds in memory. The default 0 would mean that nothing was
        // written.
        const auto frame_with = [&](int value, uint32_t elapsed_ms) {
            manager.settings().set_int("step", value);
            input.next_frame();
            manager.update(elapsed_ms, input);
            return Settings::load(file).get_int("step", 0);
        };
        EXPECT_EQ(frame_with(1, 16), 1); // the first change is written at once
        EXPECT_EQ(frame_with(2, 16), 1); // a change every frame is not
        // Since the first write 16 + 1000 = 1016 ms have passed, which is too early. The next call
        // brings the sum to 2016, past two seconds, and writes the then current value 4; 2 and 3
        // never reach the file.
        EXPECT_EQ(frame_with(3, 1000), 1);
        EXPECT_EQ(frame_with(4, 1000), 4);
        // No update follows this change. It reaches the file only because the manager is destroyed
        // at the end of this block, before the check below.
        manager.settings().set_int("step", 5);
    }
    EXPECT_EQ(Settings::load(file).get_int("step", 0), 5);
    std::filesystem::remove_all(folder);
}
