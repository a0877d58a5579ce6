// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "solver/analysis_job.hpp"
#include "ui/button.hpp"
#include "ui/puzzle_preview.hpp"
#include "ui/ui_panel.hpp"
#include "views/analysis_verdict.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font;

// The analysis box: status lines on the left, a thumbnail on the right and "Solve" and
// "Close" below. It analyses its own cleared copy of the puzzle on a worker thread (the search
// and the SAT engine racing), which the frame only polls, so the window stays responsive and
// the puzzle on screen is never touched. Two solutions answer whether the puzzle is unique;
// once they are known the thumbnail cycles through them, one a second, with the cells where
// they differ marked. A puzzle with more goes on to count them, pausing at a limit that
// "Count on" raises.
class AnalysisPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    static constexpr int button_width = 150;
    static constexpr int preview_side = 256;
    static constexpr uint32_t solution_interval_ms = 1000;

    static constexpr std::size_t solutions_asked_for = 2;
    static constexpr std::size_t first_solution_limit = 1000;
    // "Count on" multiplies the limit by this.
    static constexpr std::size_t solution_limit_growth = 10;

    AnalysisPanel(Font* font, const Puzzle& puzzle);
    // Closing in the middle of an analysis cancels it.
    AnalysisPanel(const AnalysisPanel&) = delete;
    AnalysisPanel& operator=(const AnalysisPanel&) = delete;

    void set_close_callback(std::function<void()> callback);
    // Called once, as soon as the verdict is known: with the first two solutions, or when
    // the analysis proves one solution or none.
    void set_verdict_callback(std::function<void(const AnalysisVerdict&)> callback);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    void set_position(int new_x, int new_y) override;
    // The borrowed font was resized: the buttons and the box take their sizes again.
    void fit_to_font();
    // Every frame while the search runs; then the next change of the solution shown.
    uint32_t next_tick_ms() const override;

    // The text lines draw shows, in order.
    std::vector<std::string> status_lines() const;
    bool is_solving() const { return solving; }
    // Counting has paused at the limit; "Count on" goes on.
    bool is_paused() const;
    std::size_t solution_limit() const { return limit; }
    uint32_t solve_time_ms() const { return solve_time; }
    bool finished() const { return outcome.has_value(); }
    // The solutions found, at most two; empty before the analysis is over.
    const std::vector<GridSnapshot>& solutions() const;
    const Puzzle& analysed_copy() const { return puzzle_copy; }
    const PuzzlePreview& preview_panel() const { return preview; }
    const Button& solve() const { return solve_button; }
    const Button& close() const { return close_button; }

private:
    void start_solving();
    void finish_solving();
    void start_counting();
    void finish_counting();
    void count_on();
    void show_solve_button(const std::string& caption, std::function<void()> action);
    void notice_verdict();
    std::string result_line() const;
    void show_next_solution();
    void focus_next();
    void focus_previous();
    void layout();

    Puzzle puzzle_copy;
    std::unique_ptr<AnalysisJob> analysis;
    std::optional<AnalysisResult> outcome;
    // After two solutions, the count of all of them up to the limit.
    std::unique_ptr<AnalysisJob> counting;
    std::optional<AnalysisResult> count;
    std::size_t limit = first_solution_limit;
    bool verdict_given = false;
    std::function<void(const AnalysisVerdict&)> on_verdict;
    std::size_t shown_solution = 0;
    Font* font;
    PuzzlePreview preview;
    Button solve_button;
    Button close_button;
    bool solving = false;
    uint32_t solve_time = 0;
    uint32_t cycle_ms = 0;
};
