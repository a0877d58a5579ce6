// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/analysis_panel.hpp"

#include "formats/text_helpers.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "text/translate.hpp"
#include "ui/theme_colors.hpp"
#include "views/theme.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the analysis box as a small state machine that update() polls. Solve starts a job for two
// solutions; when it is done, finish_solving() stores it in outcome, reports the verdict and, if
// more solutions may exist, starts a second job that counts up to limit. The solving flag covers
// both jobs, while outcome is set once and kept, and count holds the latest finished count.
// status_lines() derives the text from these fields at each draw, so no text has to be kept in
// step with them.
const Color& ink = theme_detail::active.text;
constexpr int margin = 16;
constexpr int line_gap = 8;
constexpr int button_gap = 16;

// Gives one answer for the whole list, so two of the keys pressed in the same frame move the focus
// a single step.
bool any_pressed(const InputHandler& input, std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&input](Key key) { return input.key_pressed(key); });
}

} // namespace

AnalysisPanel::AnalysisPanel(Font* font, const Puzzle& puzzle)
    : puzzle_copy(puzzle), font(font), solve_button(font, tr("Solve")),
      close_button(font, tr("Close")) {
    // Replaces the plain button from the initializer list with one that has the fixed width and a
    // callback; layout() places it afterwards.
    show_solve_button(tr("Solve"), [this] { start_solving(); });
    close_button.set_size(button_width, close_button.height);
    // The preview refers to the member itself, so restoring a solution into puzzle_copy is enough
    // to change the thumbnail. A copied panel would still point at the first panel's puzzle.
    preview.puzzle = &puzzle_copy;
    layout();
    puzzle_copy.clear_cells();
}

void AnalysisPanel::fit_to_font() {
    for (Button* button : {&solve_button, &close_button}) {
        // The caption stays the same and is set again for the resized font. The height is read
        // only after that, and layout() comes last because the box height includes the button
        // height.
        button->set_caption(button->caption());
        button->set_size(button_width, button->height);
    }
    layout();
}

void AnalysisPanel::set_close_callback(std::function<void()> callback) {
    close_button.callback = std::move(callback);
}

void AnalysisPanel::set_verdict_callback(std::function<void(const AnalysisVerdict&)> callback) {
    on_verdict = std::move(callback);
}

// The first button says what it does next: "Solve", then "Count on" while paused.
void AnalysisPanel::show_solve_button(const std::string& caption, std::function<void()> action) {
    // The assignment below discards the whole old button, so its place and focus are read first
    // and given to the new one.
    const Point place{solve_button.x, solve_button.y};
    const bool focused = solve_button.has_focus();
    solve_button = Button(font, caption);
    solve_button.set_size(button_width, solve_button.height);
    solve_button.set_position(place.x, place.y);
    solve_button.callback = std::move(action);
    if (focused) {
        solve_button.focus();
    }
}

// The copy keeps the solved rows and columns of the analysed puzzle and nothing here
// changes them, so a puzzle that already counts as solved is not searched.
void AnalysisPanel::start_solving() {
    if (solving || puzzle_copy.is_solved()) {
        return;
    }
    solving = true;
    // With an outcome already known no job starts; solving then stays true only until the next
    // update, where finish_solving() clears it and returns early.
    if (!outcome) {
        analysis = start_analysis(puzzle_copy, game_analysis_request(solutions_asked_for));
    }
}

void AnalysisPanel::finish_solving() {
    solving = false;
    if (outcome || !analysis) {
        return;
    }
    // The result is taken before reset() destroys the job that delivers it.
    outcome = analysis->result();
    analysis.reset();
    shown_solution = 0;
    cycle_ms = 0;
    if (!outcome->first_solutions.empty()) {
        puzzle_copy.restore(outcome->first_solutions.front());
    }
    // The verdict goes out before the count begins, so nobody waits for a long count to learn that
    // the puzzle is not unique.
    notice_verdict();
    // Two solutions answer the question; how many there are takes a count of its own.
    const bool more_to_count = outcome->error.empty() && outcome->solutions >= 2 &&
                               !outcome->exhausted && !outcome->cancelled();
    // A puzzle proven to have exactly two solutions arrives exhausted and needs no count;
    // result_line() then reports outcome itself.
    if (more_to_count) {
        start_counting();
    }
}

void AnalysisPanel::start_counting() {
    // Set again after finish_solving() cleared it, so that update() keeps polling and Solve stays
    // without effect during the count.
    solving = true;
    // The copy shows the first solution by now; the analysis clears the cells of its own.
    counting = start_analysis(puzzle_copy, game_analysis_request(limit));
}

void AnalysisPanel::finish_counting() {
    // is_paused() below requires solving to be false and count to be filled, so both are set
    // before it is asked.
    solving = false;
    count = counting->result();
    counting.reset();
    cycle_ms = 0;
    if (is_paused()) {
        show_solve_button(tr("Count on"), [this] { count_on(); });
    }
}

// Tells a count that met its limit from one that ran out of solutions: 1,000 found at limit 1,000
// is a pause if not exhausted, and the final total if exhausted.
bool AnalysisPanel::is_paused() const {
    return !solving && count && count->error.empty() && !count->exhausted &&
           count->solutions >= limit;
}

void AnalysisPanel::count_on() {
    if (!is_paused()) {
        return;
    }
    // 1,000 becomes 10,000, then 100,000. The new job receives only the puzzle and the limit, not
    // the earlier count, which stays in count until the new result replaces it.
    limit *= solution_limit_growth;
    show_solve_button(tr("Solve"), [this] { start_solving(); });
    start_counting();
}

void AnalysisPanel::notice_verdict() {
    if (verdict_given || !outcome) {
        return;
    }
    const std::optional<AnalysisVerdict> verdict = verdict_of(*outcome);
    if (!verdict) {
        return;
    }
    // Set before the callback runs, so a call that leads back here cannot report twice. The cells
    // are marked even when no callback is set.
    verdict_given = true;
    preview.marked_cells = verdict->differing_cells;
    if (on_verdict) {
        on_verdict(*verdict);
    }
}

void AnalysisPanel::show_next_solution() {
    const std::vector<GridSnapshot>& found = solutions();
    // A single solution stays on show. With two, the index runs 0, 1, 0, and this test also keeps
    // the modulo below from dividing by zero.
    if (found.size() < 2) {
        return;
    }
    shown_solution = (shown_solution + 1) % found.size();
    puzzle_copy.restore(found[shown_solution]);
}

const std::vector<GridSnapshot>& AnalysisPanel::solutions() const {
    // Gives the returned reference an object that outlives the call while there is no outcome.
    static const std::vector<GridSnapshot> none;
    return outcome ? outcome->first_solutions : none;
}

// Measures sample texts instead of the current lines, so the box keeps its size when the status
// changes. x and y stay as they are, and the children are placed relative to them.
void AnalysisPanel::layout() {
    // One sample for each of the six lines; the status line takes its widest wording.
    std::string status = tr("Status: ready");
    // Which wording is widest depends on the language and the font, so each is measured rather
    // than compared by length.
    for (const char* other : {tr("Status: solving"), tr("Status: paused"), tr("Status: solved")}) {
        int status_width = 0;
        int other_width = 0;
        font->text_size(status, &status_width, nullptr);
        font->text_size(other, &other_width, nullptr);
        if (other_width > status_width) {
            status = other;
        }
    }
    const std::vector<std::string> samples = {
        status,
        fill_in(tr("Time: {0}"), {"00:00.0"}),
        fill_in(tr("Unique solution: {0}"), {tr("Yes")}),
        fill_in(tr("Line solvable: {0}"), {tr("Yes")}),
        fill_in(tr("Search depth: {0}"), {"nnn"}),
        fill_in(tr_plural("Found {0}+ solution", "Found {0}+ solutions", 100000), {"100,000"})};
    // 32 is the margin of 16 on both sides of the text.
    int text_width = 32;
    int text_height = 0;
    for (const std::string& sample : samples) {
        int sample_width = 0;
        int sample_height = 0;
        font->text_size(sample, &sample_width, &sample_height);
        text_width = std::max(text_width, sample_width + 32);
        text_height += sample_height;
    }
    // 16 above the first line, 8 after each of the first four, 16 after each of the last two.
    text_height += 80;

    // Multiplying before dividing keeps the fraction: 30 columns by 20 rows give 256 * 20 / 30 =
    // 170, where 20 / 30 alone would be 0. Grids taller than wide are cut to 256.
    const int columns = puzzle_copy.width();
    const int rows = puzzle_copy.height();
    // A grid without columns has no aspect; it gets the tallest thumbnail, which stays white.
    const int preview_height =
        columns == 0 ? preview_side : std::min(preview_side, preview_side * rows / columns);
    preview.set_position(x + text_width, y + margin);
    preview.set_size(preview_side, preview_height);

    width = text_width + preview_side + margin;
    const int content_height = std::max(text_height, preview_height + 2 * margin);
    // Centres the pair with its gap: half of 150 + 16 + 150 is 158. In a box 500 wide Solve starts
    // at 92 and Close at 258, ending at 408, which leaves 92 on the right as well.
    solve_button.set_position(x + width / 2 - (button_width + button_gap / 2), y + content_height);
    close_button.set_position(solve_button.x + button_width + button_gap, solve_button.y);
    height = content_height + close_button.height + margin;
}

void AnalysisPanel::set_position(int new_x, int new_y) {
    // The offset must be taken before the base class overwrites x and y.
    const int dx = new_x - x;
    const int dy = new_y - y;
    UIPanel::set_position(new_x, new_y);
    preview.move_by(dx, dy);
    solve_button.move_by(dx, dy);
    close_button.move_by(dx, dy);
}

// With two buttons both directions swap the focus; they differ only when neither has it, where
// this one picks Solve and focus_previous() picks Close.
void AnalysisPanel::focus_next() {
    if (solve_button.has_focus()) {
        solve_button.unfocus();
        close_button.focus();
        return;
    }
    if (close_button.has_focus()) {
        close_button.unfocus();
    }
    solve_button.focus();
}

void AnalysisPanel::focus_previous() {
    if (solve_button.has_focus()) {
        solve_button.unfocus();
        close_button.focus();
    } else if (close_button.has_focus()) {
        close_button.unfocus();
        solve_button.focus();
    } else {
        close_button.focus();
    }
}

uint32_t AnalysisPanel::next_tick_ms() const {
    if (solving) {
        return tick_every_frame;
    }
    if (finished()) {
        // After 400 ms the next change is 600 ms away. The comparison keeps the unsigned
        // subtraction from wrapping around once the interval has passed.
        return cycle_ms < solution_interval_ms ? solution_interval_ms - cycle_ms : tick_every_frame;
    }
    return no_tick_due;
}

void AnalysisPanel::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    if (solving) {
        // Counts the time of both jobs, but not the time spent paused between counts.
        solve_time += elapsed_ms;
        // Must be tested first: analysis is already null during a count, so the other branch would
        // call finish_solving() and clear solving too early.
        if (counting) {
            if (counting->done()) {
                finish_counting();
            }
        } else if (!analysis || analysis->done()) {
            finish_solving();
        }
    }
    // finished() is already true during the count, so the second test holds the thumbnail still
    // until that is over.
    if (finished() && !solving) {
        cycle_ms += elapsed_ms;
        if (cycle_ms >= solution_interval_ms) {
            show_next_solution();
            // The surplus is dropped, and even a frame of 3,000 ms moves on by one solution only.
            cycle_ms = 0;
        }
    }

    if (input.key_pressed(KEY_TAB)) {
        if (input.key_pressed_with(KEY_TAB, MODIFIER_SHIFT)) {
            focus_previous();
        } else {
            focus_next();
        }
    }
    if (any_pressed(input, {KEY_LEFT, KEY_KP_4, KEY_UP, KEY_KP_8})) {
        focus_previous();
    }
    if (any_pressed(input, {KEY_RIGHT, KEY_KP_6, KEY_DOWN, KEY_KP_2})) {
        focus_next();
    }

    // The buttons are updated after the keys above, so they see the new focus in the same frame.
    preview.update(elapsed_ms, input, clip);
    solve_button.update(elapsed_ms, input, clip);
    close_button.update(elapsed_ms, input, clip);
}

std::vector<std::string> AnalysisPanel::status_lines() const {
    std::vector<std::string> lines;
    // True from the end of the first job, so during a count the status says solving while the
    // answers below are already filled in.
    const bool done = finished();

    if (solving) {
        lines.emplace_back(tr("Status: solving"));
    } else if (is_paused()) {
        lines.emplace_back(tr("Status: paused"));
    } else if (done) {
        lines.emplace_back(tr("Status: solved"));
    } else {
        lines.emplace_back(tr("Status: ready"));
    }
    lines.push_back(fill_in(tr("Time: {0}"), {format_time(solve_time, true)}));
    const auto answer = [done](std::optional<bool> yes) -> std::string {
        // !yes asks whether there is a value at all: an empty optional gives "?", a stored false
        // gives "No".
        return !done || !yes ? "?" : *yes ? tr("Yes") : tr("No");
    };
    lines.push_back(
        fill_in(tr("Unique solution: {0}"), {answer(done ? outcome->unique() : std::nullopt)}));
    lines.push_back(
        fill_in(tr("Line solvable: {0}"), {answer(done ? outcome->line_solvable : std::nullopt)}));
    // Only the search has a depth; when the SAT engine answered first there is none to show.
    if (done && outcome->max_depth && *outcome->max_depth > 0) {
        lines.push_back(fill_in(tr("Search depth: {0}"), {std::to_string(*outcome->max_depth)}));
    }
    // result_line() reads outcome without a test of its own, so it may be called only when done.
    if (done) {
        const std::string result = result_line();
        if (!result.empty()) {
            lines.push_back(result);
        }
    }
    return lines;
}

std::string AnalysisPanel::result_line() const {
    // The order of the tests below matters: while a raised limit is being counted, count still
    // holds the older figure, and the counting message has to come before it.
    const AnalysisResult& answer = count ? *count : *outcome;
    if (!outcome->error.empty()) {
        return outcome->error;
    }
    if (counting) {
        return tr("Counting solutions...");
    }
    if (!answer.error.empty()) {
        return answer.error;
    }
    // Comes before the "No solution" case, because finding 0 before memory ran out does not prove
    // that there are none. Two or more already show that the puzzle is not unique, so their number
    // is reported.
    if (!answer.settled && answer.stopped == StopReason::MEMORY && answer.solutions < 2) {
        return tr("Not settled: out of memory");
    }
    if (is_paused()) {
        return fill_in(tr_plural("Found {0}+ solution", "Found {0}+ solutions",
                                 static_cast<unsigned long>(answer.solutions)),
                       {grouped_count(answer.solutions)});
    }
    if (answer.solutions == 0) {
        return tr("No solution");
    }
    return fill_in(tr_plural("Found {0} solution", "Found {0} solutions",
                             static_cast<unsigned long>(answer.solutions)),
                   {grouped_count(answer.solutions)});
}

void AnalysisPanel::draw(Renderer& renderer, Rect clip) {
    // The background goes first, since it would cover anything drawn before it.
    renderer.set_draw_color(theme::box_background);
    renderer.fill_rect(rect());
    renderer.set_draw_color(ink);
    renderer.draw_rect(rect());

    int line_y = y + margin;
    for (const std::string& line : status_lines()) {
        const Rect drawn = renderer.draw_text({x + margin, line_y}, *font, line);
        line_y += drawn.height + line_gap;
    }

    preview.draw(renderer, clip);
    solve_button.draw(renderer, clip);
    close_button.draw(renderer, clip);
}
