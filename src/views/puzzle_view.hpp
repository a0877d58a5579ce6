// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/record_lock.hpp"
#include "model/puzzle.hpp"
#include "play/check_solve.hpp"
#include "play/puzzle_session.hpp"
#include "save/autosave_clock.hpp"
#include "save/puzzle_progress.hpp"
#include "solver/analysis_job.hpp"
#include "ui/ui_scale.hpp"
#include "views/analysis_verdict.hpp"
#include "views/opened_puzzle.hpp"
#include "views/view.hpp"
#include "views/view_manager.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class ChevronButton;
class Font;
class Notice;
class SideBar;
class PuzzlePanel;
struct RecoveredPuzzle;
class RecoveryFile;
class ScrollingPanel;
class Texture;

// The screen on which one puzzle is played or edited: the grid in a scrolling area and the
// side bar on the left, which slides open when the screen appears. Owns the puzzle; loads
// and saves the puzzle file and the player's progress, and notices a solved puzzle.
class PuzzleView : public View {
public:
    // At scale 1; the bar grows with the display scale.
    static constexpr int side_bar_width = 256;
    // The side of the buttons that hide and show the bar, at scale 1.
    static constexpr int side_bar_toggle_side = 24;
    // The settings key that remembers a hidden side bar.
    static constexpr const char* side_bar_hidden_key = "side_bar_hidden";

    // A new 10 x 10 multicolour puzzle in the editor.
    explicit PuzzleView(ViewManager* manager);
    // The puzzle file at path, for playing, with its saved progress restored.
    PuzzleView(ViewManager* manager, const std::string& path);
    // Plays a puzzle file already read, for example on a worker thread.
    PuzzleView(ViewManager* manager, OpenedPuzzle opened);
    // A puzzle with unsaved changes, in the editor: one recovered after the program was
    // ended, whose recovery file the editor goes on writing until the puzzle is saved.
    PuzzleView(ViewManager* manager, RecoveredPuzzle recovered, RecoveryFile recovery);

    // Unsaved work is written by itself this long after its first change at the latest:
    // the player's progress to its progress file, the editor's drawing to its recovery file
    // (never over the puzzle file: saving that stays the author's act).
    static constexpr uint32_t progress_autosave_ms = 1000;
    static constexpr uint32_t recovery_autosave_ms = 5000;
    ~PuzzleView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    // Every frame while the side bar slides or a solve for the editor runs; else the sooner
    // of the grid's and the side bar's ticks, and a few times a second while Check's solver
    // looks.
    uint32_t next_tick_ms() const override;
    void draw(Renderer& renderer) override;
    // Lays the screen out for the size; only a new size fits the puzzle to its area again
    // (or, when the screen first opens, puts back the view saved with the progress).
    void resize(int new_width, int new_height) override;
    // Back on top (after a menu, help, a dialog, an overlay): the layout follows what
    // changed meanwhile, and the zoom, scroll and cursor stay as they were.
    void enter() override;
    // Keeps the zoom as large on the screen as it was, around the same point of the puzzle.
    void rescale(int new_width, int new_height) override;

    // Writes the unsaved work when it is due (see progress_autosave_ms). Called by update,
    // and by the view manager while another view covers this one.
    void autosave(uint32_t elapsed_ms);
    // When the next autosave is due, in milliseconds; no_tick_due for none.
    uint32_t autosave_due_ms() const { return autosave_clock.ms_until_due(); }
    // The puzzle is about to be left (closed, replaced by another, the program quits): the
    // player's progress is saved. False when that failed; a message box says so, and its
    // button requests then.
    bool save_before_leaving(ViewManager::Action then);
    // The editor's drawing goes to its recovery file now. Throws like RecoveryFile::write.
    void write_recovery();
    // The author gave up the editor's unsaved changes: the recovery file goes.
    void discard_recovery();

    // Stores the cells, the time and whether the puzzle is solved in its progress file.
    // Errors of the save manager propagate.
    void save_progress();
    // save_progress, showing an error in a message box instead of throwing; false then.
    // The box's button requests then (by default it only closes the box).
    bool save_progress_or_report(ViewManager::Action then = ViewManager::DISMISS_DIALOG);
    // The player's "Save Game": save_progress_or_report, confirmed by a short notice.
    bool save_game();
    // Writes the puzzle file (an empty path: the puzzle's own file) and its progress; asks
    // for a file name or before overwriting first when needed. A puzzle of the program's
    // data folder, read-only once installed, gets a new name in the user's puzzles folder.
    // A short notice confirms the save; errors go to a message box.
    void save_puzzle(const std::string& path);
    // The puzzle file is one of the program's own, in its data folder.
    bool lives_in_data_folder() const;
    // Opens the player's puzzle in the editor once it has been solved, else offers to solve.
    void edit_puzzle();
    // Starts looking for a solution on a worker thread; once found, the frame that sees it
    // shows it and opens the editor. Escape cancels.
    void solve_and_edit();
    bool is_solving_for_edit() const { return edit_solve != nullptr; }
    // The player starts again from an empty grid and a zero timer.
    void start_over();
    // After the properties were changed.
    void refresh_title();
    // The editor shows an analysis of the drawing, in the side bar and as marks on the cells
    // where two solutions differ, until the drawing changes. The player ignores it.
    void show_verdict(const AnalysisVerdict& verdict);
    const std::optional<AnalysisVerdict>& verdict() const { return last_verdict; }
    // After the editor's colour window changed the palette (and maybe cells): one undo step.
    void palette_changed();
    // One step back or forward in the history of cells and colours.
    void undo();
    void redo();
    // The editor takes the size, colours and cells of an imported picture; the properties
    // stay. The change counts as unsaved work.
    void import_picture(const Puzzle& picture);
    // Writes the drawn cells as a picture (.png, or .pbm for one colour) at path; errors go
    // to a message box.
    void export_picture(const std::string& path);

    // Where the player is looking: zoom, the grid point at the centre of the puzzle area and
    // the cursor. Saved with the progress.
    SavedView current_view() const;

    // A short message at the bottom of the grid that goes by itself.
    void show_notice(const std::string& message);

    // Where Check's solution comes from: the puzzle file or the progress stored one (known
    // from the start), or the solver found it, or it could not in time (or the puzzle has
    // no single solution); SEARCHING while the solver looks, NOT_ASKED before Check is on.
    enum class CheckSource { NOT_ASKED, STORED, SEARCHING, SOLVED, UNAVAILABLE };
    CheckSource check_source() const { return check_source_; }
    // Check tells the player this when it cannot help.
    static constexpr const char* check_unavailable_message =
        "Check is not available for this puzzle";
    // For tests: how long Check lets the solver look, and a gate its search waits at first.
    void set_check_time_limit(std::chrono::milliseconds limit) { check_time_limit = limit; }
    void set_check_gate(std::shared_ptr<JobGate> gate) { check_gate = std::move(gate); }
    // The caption of the hint shown, at the bottom of the grid while it is shown.
    const Notice& hint_caption() const { return *hint_notice; }
    // The side bar's "Solve and analyze": in play it shows the solution, so it asks first.
    void ask_to_solve();

    uint32_t elapsed_time() const;
    uint32_t best_time() const { return best_time_ms; }
    bool is_editing() const { return edit_mode; }
    bool is_modified() const;
    const std::string& path() const { return file_path; }

    Puzzle& puzzle() { return session_->puzzle(); }
    PuzzleSession& session() { return *session_; }
    PuzzlePanel& puzzle_panel() { return *grid_panel; }
    SideBar& info_panel() { return *side_panel; }
    const ScrollingPanel& puzzle_area() const { return *puzzle_scroller; }
    const ScrollingPanel& side_bar() const { return *side_scroller; }
    const Notice& notice() const { return *save_notice; }
    // Hides or shows the side bar, which slides; the choice is remembered.
    void toggle_side_bar();
    bool side_bar_hidden() const { return side_bar_collapsed; }
    // The side bar's width once open, at the display scale.
    int open_side_width() const;
    const ChevronButton& hide_side_bar_button() const { return *collapse_button; }
    const ChevronButton& show_side_bar_button() const { return *expand_button; }

private:
    // While a solve for the editor runs: polls it, and cancels on Escape. True while it runs.
    bool poll_edit_solve(uint32_t elapsed_ms, InputHandler& input);
    void draw_edit_solve_progress(Renderer& renderer);
    void set_aside_damaged_progress(const PuzzleProgress& salvaged);
    void build_panels();
    void bind_side_bar();
    void lay_out_scrollers();
    // Everything of resize except fitting the puzzle to its area.
    void lay_out(int new_width, int new_height);
    void fit_puzzle();
    // The puzzle's first placing, and the one after a new window size: fitted, or the saved
    // view while the screen is opening.
    void place_puzzle();
    void show_view(const SavedView& view);
    // Moves the grid so that the grid point (in cells) is at the centre of its area.
    void centre_grid_on(double column, double row);
    std::array<int, 3> grid_place() const;
    void apply_assists(uint32_t elapsed_ms);
    // On the grid, the clues and the side bar's palette.
    void apply_color_symbols(bool on);
    // Polls the search for Check's solution, giving up once its time is over.
    void follow_check_search(uint32_t elapsed_ms, bool check_on, bool just_turned_on);
    void draw_check_cue(Renderer& renderer);
    // Shows the hint's caption, or says that there is none, once the controller has news.
    void follow_hint();
    // A solution the puzzle file or the progress record stores, for Check from the start.
    void take_stored_solution(const PuzzleGrid& goal, const PuzzleGrid& recorded);
    void take_draw_color();
    // The side bar shows the puzzle's colours as they are now.
    // Shows the session's definition in the side bar once its revision moved on.
    void follow_definition();
    void show_palette();
    void slide_side_bar(uint32_t elapsed_ms);
    void place_toggles();
    void draw_toggle_tooltip(Renderer& renderer);
    void switch_to_editor();
    void show_error(const std::string& message, ViewManager::Action then);
    void forget_verdict_of_changed_drawing();
    void update_shortcuts(InputHandler& input);
    void save_from_side_bar();
    // The side bar's grade of the puzzle file, asked for in the background and taken in an
    // update (the play timer's, each second, at the latest).
    void request_grade();
    void show_grade_when_known();
    void draw_difference_marks(Renderer& renderer);
    // Takes the puzzle file's lock when it is free; false while another program holds it.
    bool owns_puzzle();
    // Tells the user when another program has the puzzle open.
    void take_puzzle_lock();
    std::string progress_collection() const;
    std::string progress_name() const;

    // Held apart so that its address, which the panels keep, never changes.
    std::unique_ptr<PuzzleSession> session_;
    std::string file_path;
    bool grade_awaited = false;
    bool edit_mode = false;
    uint32_t best_time_ms = 0;
    bool confirm_overwrite = false;
    // Changes made before the program was last ended, not saved since.
    bool recovered_changes = false;
    bool side_hovered = true;
    // The solve of the current attempt has been saved and the victory requested.
    bool victory_requested = false;
    // The properties as last shown, to notice an edit of them.
    std::map<std::string, std::string> shown_properties;
    // The session's definition revision the side bar shows.
    uint64_t shown_definition = 0;
    std::optional<AnalysisVerdict> last_verdict;
    // The palette was edited since the last save.
    bool palette_edited = false;
    // The drawing the verdict is about.
    PuzzleGrid analysed_drawing;
    std::shared_ptr<ScrollingPanel> puzzle_scroller;
    std::shared_ptr<ScrollingPanel> side_scroller;
    std::shared_ptr<PuzzlePanel> grid_panel;
    std::shared_ptr<SideBar> side_panel;
    std::shared_ptr<ChevronButton> collapse_button;
    std::shared_ptr<ChevronButton> expand_button;
    bool side_bar_collapsed = false;
    // The view saved with the progress, shown until the screen has opened.
    std::optional<SavedView> view_to_restore;
    // The puzzle has been placed for the view's size once.
    bool placed = false;
    // The side bar's first slide, while the screen opens.
    bool opening_slide = true;
    // The grid point (column, row) kept at the area's centre while the bar slides later, and
    // the zoom and grid corner the last slide step left.
    std::optional<std::pair<double, double>> slide_centre;
    std::array<int, 3> placed_by_slide{};
    // The display scale the panels were last sized for.
    UiScale panel_scale;
    std::unique_ptr<Font> clue_font;
    std::unique_ptr<Texture> sprite_sheet;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> small_font;
    std::unique_ptr<Font> medium_font;
    std::unique_ptr<Texture> control_icons;
    std::unique_ptr<Texture> nav_icons;
    std::unique_ptr<Texture> tool_icons;
    std::unique_ptr<Notice> save_notice;
    std::unique_ptr<AnalysisJob> edit_solve;
    uint32_t edit_solve_ms = 0;
    AutosaveClock autosave_clock{progress_autosave_ms};
    // An autosave failed and the user was told; told again only after one succeeded.
    bool autosave_failure_told = false;
    // The puzzle has a progress record (it had one when opened, or was saved since).
    bool progress_on_disk = false;
    // This window's hold on the puzzle file; while another program holds it, this one
    // leaves the progress record alone.
    RecordLock puzzle_lock;
    // The editor's recovery file, made at its first write.
    std::unique_ptr<RecoveryFile> recovery;
    // The search for the solution that "Check" compares with; started when first needed.
    std::unique_ptr<CheckSolveJob> solution_search;
    CheckSource check_source_ = CheckSource::NOT_ASKED;
    // Check was on in the last update: turning it on again repeats that it cannot help.
    bool check_was_on = false;
    uint32_t check_search_ms = 0;
    std::chrono::milliseconds check_time_limit = default_check_time_limit;
    std::shared_ptr<JobGate> check_gate;
    std::unique_ptr<Notice> hint_notice;
    uint64_t shown_hint_revision = 0;
};
