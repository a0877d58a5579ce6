// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "platform/font.hpp"
#include "ui/button.hpp"
#include "ui/puzzle_preview.hpp"
#include "views/theme.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct Puzzle;

// The screen after a solve: title, author, the finished picture fitted to the window, the
// clear time and the best time including this solve, and "Back" (also Escape), which closes
// this screen and the puzzle under it.
class VictoryView : public View {
public:
    static constexpr Color background = theme::background;

    // The puzzle is the puzzle view's, which stays below this screen and outlives it.
    VictoryView(ViewManager* manager, Puzzle* puzzle, uint32_t clear_time, uint32_t best_time);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;

    const std::string& title_text() const { return title; }
    const std::string& byline_text() const { return byline; }
    const std::string& times_text() const { return times; }
    const PuzzlePreview& preview_panel() const { return preview; }
    const Button& back() const { return *back_button; }

private:
    void request_back();
    void measure_texts();

    Puzzle* puzzle;
    uint32_t clear_time;
    uint32_t best_time;
    std::string title;
    std::string byline;
    std::string times;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> text_font;
    std::shared_ptr<Button> back_button;
    PuzzlePreview preview;
    // Text heights, measured once for each font size: the texts never change.
    int title_height = 0;
    int byline_height = 0;
    int times_height = 0;
    // Top of the picture.
    int top = 0;
};
