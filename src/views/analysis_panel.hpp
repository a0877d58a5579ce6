#pragma once

#include "model/puzzle.hpp"
#include "solver/solver.hpp"
#include "ui/button.hpp"
#include "ui/puzzle_preview.hpp"
#include "ui/ui_panel.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Font;

// The analysis box: status lines on the left, a thumbnail on the right and "Solve" and
// "Close" below. It searches its own cleared copy of the puzzle, one solver step per frame
// while solving, so the puzzle on screen is never touched; once the search is over the
// thumbnail cycles through the solutions found, one a second.
class AnalysisPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    static constexpr int button_width = 150;
    static constexpr int preview_side = 256;
    static constexpr uint32_t solution_interval_ms = 1000;

    AnalysisPanel(Font* font, const Puzzle& puzzle);
    // The solver points into puzzle_copy.
    AnalysisPanel(const AnalysisPanel&) = delete;
    AnalysisPanel& operator=(const AnalysisPanel&) = delete;

    void set_close_callback(std::function<void()> callback);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    void set_position(int new_x, int new_y) override;
    // Every frame while the search runs; then the next change of the solution shown.
    uint32_t next_tick_ms() const override;

    // The text lines draw shows, in order.
    std::vector<std::string> status_lines() const;
    bool is_solving() const { return solving; }
    uint32_t solve_time_ms() const { return solve_time; }
    const Solver& search() const { return solver; }
    const Puzzle& analysed_copy() const { return puzzle_copy; }
    const PuzzlePreview& preview_panel() const { return preview; }
    const Button& solve() const { return solve_button; }
    const Button& close() const { return close_button; }

private:
    void start_solving();
    void focus_next();
    void focus_previous();
    void layout();

    Puzzle puzzle_copy;
    Solver solver;
    Font* font;
    PuzzlePreview preview;
    Button solve_button;
    Button close_button;
    bool solving = false;
    uint32_t solve_time = 0;
    uint32_t cycle_ms = 0;
};
