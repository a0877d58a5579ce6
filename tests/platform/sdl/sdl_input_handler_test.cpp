// SPDX-License-Identifier: GPL-3.0-or-later
// Cursor kinds and mouse capture on SDL; the platform's answers are ignored by design.
#include "platform/sdl/sdl_input_handler.hpp"
#include "sdl_session.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SDLInputHandler, RemembersTheKindItWasGivenAndResetsToTheArrow) {
    auto video = start_offscreen_video();
    SDLInputHandler input;
    EXPECT_EQ(input.cursor(), CURSOR_ARROW);
    for (int value : {static_cast<int>(CURSOR_HAND), 3, static_cast<int>(CURSOR_TEXT), 0, 42}) {
        // Unknown kinds show the arrow but are still what cursor() reports.
        const auto kind = static_cast<Cursor>(value);
        input.set_cursor(kind);
        EXPECT_EQ(input.cursor(), kind);
    }
    input.reset_cursor();
    EXPECT_EQ(input.cursor(), CURSOR_ARROW);
    input.reset_cursor();
    input.capture_mouse();
    input.release_mouse();
    EXPECT_EQ(input.cursor(), CURSOR_ARROW);
}

} // namespace
