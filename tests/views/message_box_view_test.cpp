// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/paths.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/view_manager.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The 24-point fake font: glyphs 12 x 24, so buttons are 150 x 40.
struct MessageBoxViewTest : ::testing::Test {
    // The manager already holds the address of paths when this body runs, so filling in the
    // folders here is early enough for the views made later; the font check below expects its path
    // under /data.
    MessageBoxViewTest() {
        paths.data_dir = "/data";
        paths.user_dir = "/user";
    }

    // Takes the kind as a plain int so that a test can also pass a number such as 7 or 9, for
    // which the box has no buttons. The view is not pushed to the manager, so it gets its size
    // from an explicit resize. The three callbacks log to calls, which outlives the returned view.
    std::unique_ptr<MessageBoxView> make(int kind, const std::string& message = "Sure?") {
        auto view = std::make_unique<MessageBoxView>(
            &manager, message, static_cast<DialogKind>(kind), [this] { calls.push_back("first"); },
            [this] { calls.push_back("second"); }, [this] { calls.push_back("third"); });
        view->resize(800, 600);
        return view;
    }
    // A caption with a star marks the focused button, as in {"Yes", "No*"}. The reference cast
    // throws std::bad_cast if a child of the box is anything but a Button, which fails the test.
    std::vector<std::string> captions(const MessageBoxView& view) {
        std::vector<std::string> result;
        for (const auto& control : view.message_box().children()) {
            const auto& button = dynamic_cast<const Button&>(*control);
            result.push_back(button.caption() + (button.has_focus() ? "*" : ""));
        }
        return result;
    }
    void tap(View& view, Key key) {
        input.tap(key);
        view.update(16, input);
    }

    // The manager takes the addresses of the three members before it, so it must stay below them:
    // members are built in this order and destroyed in reverse.
    FakeVideoSystem video;
    RecordingRenderer renderer;
    Paths paths;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
    std::vector<std::string> calls;
};

TEST_F(MessageBoxViewTest, EachKindHasItsButtonsWithTheLastFocused) {
    using Captions = std::vector<std::string>;
    // The temporary view lives until the end of the full expression, and captions() returns
    // copies, so nothing read here outlives the view.
    EXPECT_EQ(captions(*make(0)), (Captions{"Okay*"}));
    EXPECT_EQ(captions(*make(1)), (Captions{"Yes", "No*"}));
    EXPECT_EQ(captions(*make(2)), (Captions{"Yes", "No", "Cancel*"}));
    EXPECT_EQ(captions(*make(7)), Captions{});
    EXPECT_EQ(video.loaded_fonts.back(),
              (std::pair<std::string, int>{"/data/fonts/FreeSans.ttf", 24}));
    EXPECT_TRUE(make(0)->is_overlay());
}

TEST_F(MessageBoxViewTest, EscapeAndReturnTakeTheLeastCommittalButton) {
    struct Case {
        int kind;
        const char* expected;
    };
    // The expected callback belongs to the last button of each kind: Okay is the first, No the
    // second and Cancel the third.
    for (const Case& c : {Case{0, "first"}, Case{1, "second"}, Case{2, "third"}}) {
        for (Key key : {KEY_ESCAPE, KEY_RETURN}) {
            auto view = make(c.kind);
            // The log belongs to the fixture, so without this it would still hold the call of the
            // previous round.
            calls.clear();
            tap(*view, key);
            EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.kind << " key " << key;
            // A second frame without a new tap checks that the key is not acted on again.
            input.next_frame();
            view->update(16, input);
            EXPECT_EQ(calls.size(), 1u) << "once only";
        }
    }
    auto silent = make(9);
    calls.clear();
    tap(*silent, KEY_ESCAPE);
    tap(*silent, KEY_RETURN);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBoxViewTest, ArrowsMoveTheFocusAndClicksRunTheirButton) {
    auto view = make(2);
    // The box has no current control yet, so Right starts again at the first button.
    tap(*view, KEY_RIGHT);
    EXPECT_EQ(captions(*view), (std::vector<std::string>{"Yes*", "No", "Cancel"}));
    // From "Yes" the focus goes on to "No", so Return must now run the second callback and not
    // that of "Cancel", which had the focus at the start.
    tap(*view, KEY_RIGHT);
    tap(*view, KEY_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    const Rect yes = view->message_box().children()[0]->rect();
    input.next_frame();
    input.move_mouse(yes.x + 5, yes.y + 5);
    input.press_mouse(MOUSE_LEFT);
    view->update(16, input);
    input.next_frame();
    input.release_mouse_button(MOUSE_LEFT);
    view->update(16, input);
    // The log was not cleared in between: "second" is from the Return key above and "first" from
    // the click on "Yes".
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
}

TEST_F(MessageBoxViewTest, StaysCentredAfterEveryResize) {
    auto view = make(1, "Do you want to save your progress before exiting?");
    const MessageBox& box = view->message_box();
    // The text, 49 glyphs of 12, would need 588 + 48 pixels: the box takes two thirds of the
    // window, 533, and the text wraps to 485 pixels, two lines.
    EXPECT_EQ(box.width, 533);
    // Two lines of 24, 60 of spacing and a button of 40 make 148. Half of that is 74, and half of
    // 533 is 266 in whole pixels, so the box starts at 134, 226.
    EXPECT_EQ(box.height, 2 * 24 + 60 + 40);
    EXPECT_EQ(box.x, 400 - 266);
    EXPECT_EQ(box.y, 300 - 74);
    const Rect no = box.children()[1]->rect();
    EXPECT_EQ(no.y + no.height, box.y + box.height - 16);

    // A wider window gives the text its one line.
    view->resize(1001, 401);
    // Two thirds of 1001 is 667, which leaves room for the full 588 + 48 = 636. The box reference
    // taken before the resize is read again here, so the view has to keep the same box object.
    EXPECT_EQ(box.width, 636);
    EXPECT_EQ(box.height, 24 + 60 + 40);
    EXPECT_EQ(box.x, 500 - 318);
    EXPECT_EQ(box.y, 200 - 62);
    EXPECT_EQ(box.children()[1]->rect().y + 40, box.y + box.height - 16);
}

TEST_F(MessageBoxViewTest, ShowDialogPushesItOverTheMenuAndTheNextActionRemovesIt) {
    input.next_frame();
    manager.set_action(ViewManager::SHOW_MENU, "");
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 1u);

    bool third_ran = false;
    manager.show_dialog("Do you want to save your puzzle before exiting?",
                        DialogKind::YES_NO_CANCEL, nullptr, nullptr, [&] {
                            third_ran = true;
                            // The callback only asks for the dismissal. The view is still on the
                            // stack when the Escape frame ends, and the next update removes it.
                            manager.set_action(ViewManager::DISMISS_DIALOG, "");
                        });
    input.next_frame();
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 2u);
    auto* shown = dynamic_cast<MessageBoxView*>(manager.views().back().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message_box().message(), "Do you want to save your puzzle before exiting?");
    EXPECT_EQ(shown->message_box().x, 400 - shown->message_box().width / 2);

    input.tap(KEY_ESCAPE);
    manager.update(16, input);
    EXPECT_TRUE(third_ran);
    input.release(KEY_ESCAPE);
    input.next_frame();
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_NE(dynamic_cast<MenuView*>(manager.views().back().get()), nullptr);
}

TEST_F(MessageBoxViewTest, AnOkayMessageLeadingToTheMenuWorksWithEveryKey) {
    for (Key key : {KEY_RETURN, KEY_ESCAPE}) {
        // Each key gets a manager and an input of its own, so the menu opened in the first round
        // cannot affect the second.
        ViewManager fresh{&video, &renderer, &paths, 800, 600};
        ScriptedInput keys;
        fresh.show_dialog(
            "Error loading puzzle:\n\nbroken", DialogKind::OKAY,
            [&] { fresh.set_action(ViewManager::SHOW_MENU, ""); }, nullptr, nullptr);
        keys.next_frame();
        fresh.update(16, keys);
        ASSERT_EQ(fresh.views().size(), 1u);
        keys.tap(key);
        fresh.update(16, keys);
        keys.release(key);
        keys.next_frame();
        fresh.update(16, keys);
        // One view, not two: the menu has taken the place of the message instead of lying over it.
        ASSERT_EQ(fresh.views().size(), 1u) << key;
        EXPECT_NE(dynamic_cast<MenuView*>(fresh.views().back().get()), nullptr) << key;
    }
}

TEST_F(MessageBoxViewTest, DrawsTheFramedMessage) {
    auto view = make(0, "Saved.");
    // Drops what was recorded so far, so that the first fill found below is the first one of this
    // drawing, the background of the box.
    renderer.reset();
    view->draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, view->message_box().rect());
    EXPECT_EQ(fills[0].color, (Color{192, 192, 192}));
    EXPECT_NE(renderer.find_text("Saved. "), nullptr);
    EXPECT_NE(renderer.find_text("Okay"), nullptr);
}

} // namespace
