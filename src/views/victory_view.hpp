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
#include <vector>

struct Puzzle;

// The screen after a solve: title, author, the finished picture fitted to the window, the
// clear time and the best time including this solve, and the way on. A puzzle from a file
// offers "Next puzzle" (when its folder has an unsolved one left) and "Back to folder" (also
// Escape), which opens the file browser at the puzzle; one without a file has "Back" to the
// main menu. Either way this screen and the puzzle under it close.
class VictoryView : public View {
public:
    static inline const Color& background = theme::background;
    static constexpr int button_gap = 16;

    // The puzzle is the puzzle view's, which stays below this screen and outlives it.
    // puzzle_path: its file, empty for none; next_puzzle: the file "Next puzzle" opens, empty
    // for none.
    VictoryView(ViewManager* manager, Puzzle* puzzle, uint32_t clear_time, uint32_t best_time,
                std::string puzzle_path = "", std::string next_puzzle = "");

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;

    const std::string& title_text() const { return title; }
    const std::string& byline_text() const { return byline; }
    const std::string& times_text() const { return times; }
    const PuzzlePreview& preview_panel() const { return preview; }
    // "Back to folder", or "Back" for a puzzle without a file.
    const Button& back() const { return *back_button; }
    // "Next puzzle"; null when there is none to go to.
    const Button* next() const { return next_button.get(); }

private:
    void request_back();
    void request_next();
    void measure_texts();
    void lay_out_buttons(int top_of_buttons);
    // The buttons in focus order.
    std::vector<Button*> buttons() const;

    Puzzle* puzzle;
    uint32_t clear_time;
    uint32_t best_time;
    std::string title;
    std::string byline;
    std::string times;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> text_font;
    std::string puzzle_path;
    std::string next_puzzle;
    std::shared_ptr<Button> back_button;
    std::shared_ptr<Button> next_button;
    PuzzlePreview preview;
    // Text heights, measured once for each font size: the texts never change.
    int title_height = 0;
    int byline_height = 0;
    int times_height = 0;
    // Top of the picture.
    int top = 0;
};
