// SPDX-License-Identifier: GPL-3.0-or-later
// Which views of the stack a frame draws, and in which order.
#include "app/visible_views.hpp"
#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds stacks of stub views from short texts and checks which of them draw_visible_views draws,
// and in what order. A stub's name is its index in the stack, and drawing it appends that name to
// a list shared by the whole stack, so the list shows both the choice and the order.
class NamedView : public View {
public:
    NamedView(std::string name, bool overlay, std::vector<std::string>* drawn)
        : View(nullptr), name(std::move(name)), overlay(overlay), drawn(drawn) {}
    void update(uint32_t, InputHandler&) override {}
    void draw(Renderer&) override { drawn->push_back(name); }
    bool is_overlay() const override { return overlay; }

    std::string name;
    bool overlay;
    std::vector<std::string>* drawn;
};

TEST(VisibleViews, TopmostNonOverlayAndTheOverlaysAboveItBottomFirst) {
    struct Case {
        std::string stack; // bottom first: V a view, O an overlay
        std::vector<std::string> expected;
    };
    // In "VOVO" the topmost view that is no overlay is 2, so 0 and the overlay 1 stay hidden.
    // Without such a view, as in "OO", drawing starts at the bottom.
    const std::vector<Case> cases = {
        {"", {}},
        {"V", {"0"}},
        {"VV", {"1"}},
        {"VO", {"0", "1"}},
        {"VOO", {"0", "1", "2"}},
        {"VVOO", {"1", "2", "3"}},
        {"VOVO", {"2", "3"}},
        {"OO", {"0", "1"}},
        {"O", {"0"}},
    };
    for (const Case& c : cases) {
        // New for each case, and declared before the stack because the views keep a pointer to it.
        std::vector<std::string> drawn;
        std::vector<std::shared_ptr<View>> stack;
        for (size_t i = 0; i < c.stack.size(); ++i) {
            stack.push_back(
                std::make_shared<NamedView>(std::to_string(i), c.stack[i] == 'O', &drawn));
        }
        RecordingRenderer renderer;
        draw_visible_views(stack, renderer);
        EXPECT_EQ(drawn, c.expected) << c.stack;
    }
}

} // namespace
