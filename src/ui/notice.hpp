// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "ui/next_tick.hpp"

#include <cstdint>
#include <string>

class Font;
class Renderer;

// A short message that shows for a moment at the bottom of an area and then goes by itself,
// such as the confirmation of a save. It takes no input and covers nothing important.
class Notice {
public:
    static constexpr uint32_t shown_ms = 2500;

    explicit Notice(Font* font) : font(font) {}

    void show(std::string message);
    // Shows the message until hide, as a caption of something still on screen.
    void show_until_hidden(std::string message);
    void hide();
    void update(uint32_t elapsed_ms);
    // Centred near the bottom of the area; moved aside, as far as the area allows, where it
    // would cover keep_clear (a tall rectangle: sideways; a wide one: above or below it).
    void draw(Renderer& renderer, Rect area, Rect keep_clear = {});

    bool is_shown() const { return remaining_ms > 0 || sticky; }
    // The moment it goes.
    uint32_t next_tick_ms() const { return remaining_ms > 0 ? remaining_ms : no_tick_due; }
    const std::string& text() const { return message; }

private:
    Font* font;
    std::string message;
    uint32_t remaining_ms = 0;
    bool sticky = false;
};
