// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/puzzle_view.hpp"

#include "files/atomic_file.hpp"
#include "files/error_messages.hpp"
#include "formats/file_names.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/solution_picture.hpp"
#include "formats/text_helpers.hpp"
#include "model/color_palette.hpp"
#include "paths/paths.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "platform/video_system.hpp"
#include "play/check_solve.hpp"
#include "play/puzzle_session.hpp"
#include "save/puzzle_lock.hpp"
#include "save/puzzle_progress.hpp"
#include "save/recovery_file.hpp"
#include "save/save_manager.hpp"
#include "solver/analysis_job.hpp"
#include "text/translate.hpp"
#include "ui/cell_mark.hpp"
#include "ui/chevron_button.hpp"
#include "ui/notice.hpp"
#include "ui/progress_box.hpp"
#include "ui/puzzle_keymap.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_zoom.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/tooltip.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

const char* const hide_tooltip = tr_noop("Hide side bar (Tab)");
const char* const show_tooltip = tr_noop("Show side bar (Tab)");
constexpr int toggle_margin = 4;

// Whether path names something inside folder, after resolving "..", links and the like.
bool is_inside(const std::string& path, const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    std::filesystem::path directory = std::filesystem::weakly_canonical(folder, error);
    if (!directory.has_filename()) {
        directory = directory.parent_path(); // a trailing separator
    }
    // Compared component by component, not as text: "/data" holds "/data/a/b" but not
    // "/database/b". The folder itself does not count as inside, since the file must have
    // components left over.
    auto [in_directory, in_file] =
        std::mismatch(directory.begin(), directory.end(), file.begin(), file.end());
    return in_directory == directory.end() && in_file != file.end();
}

// A stored solution only helps the editor when it still fits the puzzle: the file may have
// been edited since the progress was saved.
bool fits(const PuzzleGrid& grid, const Puzzle& puzzle) {
    // A grid without cells means that no solution is stored. Otherwise fitting means equal width
    // and height; the clues are not compared.
    return !grid.cells().empty() && static_cast<int>(grid.width()) == puzzle.width() &&
           static_cast<int>(grid.height()) == puzzle.height();
}

// The same filled cells in the same colours; blank and unknown cells both count as empty.
bool same_picture(const PuzzleGrid& a, const PuzzleGrid& b) {
    // With equal widths, equal cell counts mean equal heights, so the loop can use one index for
    // both grids.
    if (a.width() != b.width() || a.cells().size() != b.cells().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.cells().size(); ++i) {
        const Cell& first = a.cells()[i];
        const Cell& second = b.cells()[i];
        // The colour matters only where both cells are filled; whatever colour an empty cell
        // carries is ignored.
        if (first.is_filled() != second.is_filled() ||
            (first.is_filled() && !(first.color == second.color))) {
            return false;
        }
    }
    return true;
}

// The editor keeps the author's picture so that the puzzle can be edited again without
// solving it first. Authoring is not solving: it never marks the puzzle completed, and it
// leaves what playing an earlier version recorded as it was.
void keep_authored_picture(PuzzleProgress& record, const PuzzleGrid& picture) {
    // save_progress has just loaded the record, so the fields not set here, such as completed and
    // best_time, are written back as they were.
    record.solution = picture;
    record.progress = PuzzleGrid();
    record.time = 0;
}

std::unique_ptr<PuzzleSession> make_session(Puzzle puzzle, std::optional<CellAnimations> start) {
    return start ? std::make_unique<PuzzleSession>(std::move(puzzle), std::move(*start))
                 : std::make_unique<PuzzleSession>(std::move(puzzle));
}

} // namespace

PuzzleView::PuzzleView(ViewManager* manager)
    : View(manager),
      session_(std::make_unique<PuzzleSession>(Puzzle(default_multicolor_palette()))),
      edit_mode(true), autosave_clock(recovery_autosave_ms) {
    build_panels();
    take_draw_color();
    shown_properties = session_->puzzle().properties;
}

// Reads the file on the calling thread. What open_puzzle_file throws goes on to the caller, before
// any panel is made.
PuzzleView::PuzzleView(ViewManager* manager, const std::string& path)
    : PuzzleView(manager, open_puzzle_file(path, manager->save_manager())) {}

PuzzleView::PuzzleView(ViewManager* manager, RecoveredPuzzle recovered, RecoveryFile recovery_file)
    : View(manager), session_(std::make_unique<PuzzleSession>(std::move(recovered.puzzle))),
      file_path(std::move(recovered.origin)), edit_mode(true),
      confirm_overwrite(!file_path.empty()), recovered_changes(true),
      autosave_clock(recovery_autosave_ms),
      recovery(std::make_unique<RecoveryFile>(std::move(recovery_file))) {
    take_puzzle_lock();
    build_panels();
    take_draw_color();
    shown_properties = session_->puzzle().properties;
}

PuzzleView::PuzzleView(ViewManager* manager, OpenedPuzzle opened)
    : View(manager),
      session_(make_session(std::move(opened.puzzle), std::move(opened.cell_animations))),
      file_path(std::move(opened.path)), best_time_ms(opened.record.best_time),
      progress_on_disk(opened.record.completed || opened.record.best_time != 0 ||
                       opened.record.time != 0 || !opened.record.progress.cells().empty()) {
    take_puzzle_lock();
    if (opened.progress_damaged) {
        set_aside_damaged_progress(opened.record);
    }
    build_panels();
    grid_panel->controller().set_line_states(std::move(opened.line_states));
    if (opened.overview) {
        grid_panel->take_overview_picture(std::move(*opened.overview));
    }
    view_to_restore = opened.record.view;
    session_->clock().set(opened.record.time);
    side_panel->show_time(opened.record.time);
    side_panel->set_already_solved(opened.record.completed);
    take_draw_color();
    shown_properties = session_->puzzle().properties;
    take_stored_solution(opened.goal, opened.record.solution);
    request_grade();
}

void PuzzleView::take_stored_solution(const PuzzleGrid& goal, const PuzzleGrid& recorded) {
    for (const PuzzleGrid* stored : {&goal, &recorded}) {
        if (solves_puzzle(*stored, session_->puzzle())) {
            grid_panel->controller().set_solution(*stored);
            check_source_ = CheckSource::STORED;
            return;
        }
    }
}

// Defaulted here, where the includes make the types held through unique_ptr complete, as their
// deletion requires.
PuzzleView::~PuzzleView() = default;

void PuzzleView::take_puzzle_lock() {
    puzzle_lock = lock_puzzle(*manager->paths(), file_path);
    if (!puzzle_lock.held_elsewhere()) {
        return;
    }
    const pid_t holder = puzzle_lock.holder();
    manager->show_dialog(
        "\"" + file_name_of(file_path) + "\" is already open in another Tavlo window" +
            (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
            ". Its progress is saved by that window: what you do here is not saved until "
            "that window closes the puzzle.",
        DialogKind::OKAY, [this] { manager->set_action(ViewManager::DISMISS_DIALOG); }, {}, {});
}

bool PuzzleView::owns_puzzle() {
    if (puzzle_lock.held() || file_path.empty()) {
        return true;
    }
    puzzle_lock = lock_puzzle(*manager->paths(), file_path);
    // Where no lock can be made at all, the save goes ahead and fails or not on its own.
    return !puzzle_lock.held_elsewhere();
}

void PuzzleView::set_aside_damaged_progress(const PuzzleProgress& salvaged) {
    const std::string name = file_name_of(file_path);
    std::string message = fill_in(
        tr("The saved progress of \"{0}\" was damaged, so the puzzle starts afresh."), {name});
    try {
        manager->save_manager().set_aside_damaged(salvaged, file_path, progress_collection(),
                                                  progress_name());
        if (salvaged.completed) {
            message = fill_in(tr("The saved progress of \"{0}\" was damaged, so the puzzle starts "
                                 "afresh; it still counts as completed."),
                              {name});
        }
    } catch (const std::exception&) {
        // The damaged file stays; it is read the same way next time.
    }
    manager->show_dialog(message, DialogKind::OKAY,
                         [this] { manager->set_action(ViewManager::DISMISS_DIALOG); }, {}, {});
}

void PuzzleView::build_panels() {
    VideoSystem& video = *manager->video_system();
    Renderer& renderer = *manager->renderer();
    const Paths& paths = *manager->paths();
    const std::string images = paths.images_dir() + paths.separator;

    clue_font = load_view_font(*manager, FontFace::regular, theme::clue_point_size);
    sprite_sheet = video.load_image(renderer, images + "puzzle.png");
    grid_panel = std::make_shared<PuzzlePanel>(clue_font.get(), sprite_sheet.get(), *session_);
    grid_panel->set_scale(manager->ui_scale());
    grid_panel->controller().set_edit_mode(edit_mode);
    grid_panel->controller().clear_history();
    grid_panel->controller().mark_changed();
    grid_panel->controller().clear_modified();

    puzzle_scroller = std::make_shared<ScrollingPanel>();
    puzzle_scroller->set_scale(manager->ui_scale());
    puzzle_scroller->set_size(width, height);
    puzzle_scroller->set_content(grid_panel);

    title_font = load_view_font(*manager, FontFace::bold, theme::title_point_size);
    small_font = load_view_font(*manager, FontFace::regular, theme::small_point_size);
    medium_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    control_icons = video.load_image(renderer, images + "control.png");
    nav_icons = video.load_image(renderer, images + "nav.png");
    tool_icons = video.load_image(renderer, images + "draw.png");
    save_notice = std::make_unique<Notice>(small_font.get());
    hint_notice = std::make_unique<Notice>(small_font.get());
    const UiScale scale = manager->ui_scale();
    panel_scale = scale;
    side_panel = std::make_shared<SideBar>(title_font.get(), small_font.get(), medium_font.get(),
                                           control_icons.get(), nav_icons.get(), tool_icons.get(),
                                           open_side_width(), edit_mode);
    side_panel->set_scale(scale);
    const int toggle_side = scale.scaled(side_bar_toggle_side);
    side_panel->set_top_inset(toggle_side + scale.scaled(toggle_margin));
    side_panel->set_available_height(height);
    side_panel->set_file_path(file_path);
    side_panel->set_puzzle(&session_->puzzle());
    collapse_button = std::make_shared<ChevronButton>(toggle_side, true);
    collapse_button->callback = [this] { toggle_side_bar(); };
    expand_button = std::make_shared<ChevronButton>(toggle_side, false);
    expand_button->callback = [this] { toggle_side_bar(); };
    side_bar_collapsed = manager->settings().get_bool(side_bar_hidden_key, false);

    bind_side_bar();

    side_panel->set_opening(true);
    side_scroller = std::make_shared<ScrollingPanel>();
    side_scroller->set_scale(scale);
    side_scroller->set_size(0, height);
    side_scroller->set_content(side_panel);

    grid_panel->set_readout_font(small_font.get());
    shown_definition = session_->definition_revision();
    grid_panel->on_resize = [this] {
        fit_puzzle();
        side_panel->refresh_title();
    };
}

void PuzzleView::bind_side_bar() {
    SideBar& side = *side_panel;
    side.set_on_menu([this] { manager->set_action(ViewManager::SHOW_MENU); });
    side.set_on_zoom_in([this] { grid_panel->zoom_by(1); });
    side.set_on_zoom_out([this] { grid_panel->zoom_by(-1); });
    side.set_on_fit([this] { fit_puzzle(); });
    side.set_on_hints([this] { grid_panel->controller().toggle_hints(); });
    side.set_on_clear([this] { session_->clear_cells(); });
    side.set_on_save([this] { save_from_side_bar(); });
    side.set_on_help([this] { manager->set_action(ViewManager::SHOW_HELP); });
    side.set_on_undo([this] { undo(); });
    side.set_on_redo([this] { redo(); });
    side.set_on_analyze([this] { ask_to_solve(); });
    const auto shift = [this](int dx, int dy) {
        return [this, dx, dy] { session_->shift(dx, dy); };
    };
    side.set_on_shift_left(shift(-1, 0));
    side.set_on_shift_right(shift(1, 0));
    side.set_on_shift_up(shift(0, -1));
    side.set_on_shift_down(shift(0, 1));
    side.set_on_title_click([this] { manager->set_action(ViewManager::EDIT_PROPERTIES); });
    side.set_on_palette_select([this] { take_draw_color(); });
    side.set_on_palette_double_click([this] {
        if (edit_mode) {
            // The window opens on the colour that was double-clicked.
            manager->set_action(ViewManager::EDIT_COLORS,
                                std::to_string(side_panel->palette_panel().selected_index()));
        }
    });
    side.set_on_tool_change(
        [this] { grid_panel->controller().set_tool(side_panel->selected_tool()); });
}

void PuzzleView::take_draw_color() {
    // Without a selected colour the controller keeps the one it has.
    if (const Color* colour = side_panel->selected_color()) {
        grid_panel->controller().set_draw_color(*colour);
    }
}

void PuzzleView::lay_out_scrollers() {
    // Each scroller is given the size it already has. Callers use this after the side panel's
    // content may have changed height while the window stayed the same.
    puzzle_scroller->set_size(puzzle_scroller->width, puzzle_scroller->height);
    side_scroller->set_size(side_scroller->width, side_scroller->height);
}

int PuzzleView::open_side_width() const {
    return manager->ui_scale().scaled(side_bar_width);
}

void PuzzleView::toggle_side_bar() {
    // The point the player looks at, kept through the slide. A bar hidden and shown again
    // keeps the point of before the first slide, which the wider area may have had to move
    // (a grid narrower than the area is centred in it).
    const SavedView now = current_view();
    if (!slide_centre || grid_place() != placed_by_slide) {
        slide_centre = std::pair{now.centre_column, now.centre_row};
    }
    side_bar_collapsed = !side_bar_collapsed;
    side_panel->set_opening(true);
    manager->settings().set_bool(side_bar_hidden_key, side_bar_collapsed);
}

void PuzzleView::slide_side_bar(uint32_t elapsed_ms) {
    const int target = side_bar_collapsed ? 0 : open_side_width();
    const int current = side_scroller->width;
    if (current == target) {
        opening_slide = false;
        view_to_restore.reset();
        return;
    }
    // One layout pixel per millisecond, either way.
    const int step = manager->ui_scale().scaled(static_cast<int>(elapsed_ms));
    const int side_width =
        current < target ? std::min(target, current + step) : std::max(target, current - step);
    if (side_width == target && !side_bar_collapsed) {
        side_panel->set_opening(false);
    }
    const SavedView before = current_view();
    side_scroller->set_size(side_width, height);
    lay_out_scrollers();
    lay_out(width, height);
    if (opening_slide) {
        // While the screen opens, every step places the puzzle in the area it leaves.
        place_puzzle();
        return;
    }
    // Hiding or showing the bar later keeps the zoom and the point the player looks at.
    const auto [column, row] =
        slide_centre.value_or(std::pair{before.centre_column, before.centre_row});
    centre_grid_on(column, row);
    placed_by_slide = grid_place();
}

std::array<int, 3> PuzzleView::grid_place() const {
    return {grid_panel->target_cell_size(), grid_panel->grid_left(), grid_panel->grid_top()};
}

void PuzzleView::place_toggles() {
    const UiScale scale = manager->ui_scale();
    const int margin = scale.scaled(toggle_margin);
    // Worked out from the bar's present width, so it has to follow slide_side_bar and any new
    // layout.
    collapse_button->set_position(side_scroller->x + side_scroller->width - collapse_button->width -
                                      margin,
                                  side_scroller->y + margin);
    expand_button->set_position(margin, margin);
}

uint32_t PuzzleView::next_tick_ms() const {
    // The side bar slides, or a solve for the editor is polled.
    const int side_target = side_bar_collapsed ? 0 : open_side_width();
    if (side_scroller->width != side_target || edit_solve) {
        return tick_every_frame;
    }
    // While Check's solver looks, the cue is redrawn a few times a second, and the view
    // wakes when the solver's time is over.
    uint32_t check_tick = no_tick_due;
    if (solution_search) {
        constexpr uint32_t check_cue_ms = 250;
        const auto limit = static_cast<uint32_t>(check_time_limit.count());
        check_tick = std::min(check_cue_ms, limit > check_search_ms ? limit - check_search_ms : 0);
    }
    // A hidden side bar's timer changes nothing on screen: it is counted on all the same.
    const uint32_t side_tick =
        side_scroller->width > 0 ? side_scroller->next_tick_ms() : no_tick_due;
    return sooner_tick(
        sooner_tick(sooner_tick(sooner_tick(puzzle_scroller->next_tick_ms(), side_tick),
                                save_notice->next_tick_ms()),
                    autosave_clock.ms_until_due()),
        check_tick);
}

void PuzzleView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (poll_edit_solve(elapsed_ms, input)) {
        return;
    }
    follow_definition();
    show_grade_when_known();
    session_->clock().advance(elapsed_ms);
    side_panel->show_time(session_->clock().elapsed());
    const bool side_bar_open = !side_panel->is_opening();
    const bool side_bar_closed = side_scroller->width == 0;
    // The toggles go first: a click on them must not reach the grid or the bar beneath.
    if (side_bar_open) {
        collapse_button->update(elapsed_ms, input, side_scroller->rect());
    } else if (side_bar_closed) {
        expand_button->update(elapsed_ms, input, Rect{0, 0, width, height});
    }
    collapse_button->unfocus();
    expand_button->unfocus();
    puzzle_scroller->update(elapsed_ms, input);
    side_scroller->update(elapsed_ms, input);
    forget_verdict_of_changed_drawing();
    save_notice->update(elapsed_ms);

    if (command_pressed(input, PuzzleCommand::TOGGLE_SIDE_BAR)) {
        toggle_side_bar();
    }
    slide_side_bar(elapsed_ms);
    place_toggles();

    if (input.mouse_moved()) {
        side_hovered = contains(side_scroller->rect(), input.mouse_position());
    }

    apply_assists(elapsed_ms);
    follow_hint();

    if (!edit_mode) {
        if (!session_->puzzle().is_solved()) {
            victory_requested = false;
        } else if (!victory_requested) {
            victory_requested = true;
            // A progress file that cannot be written must not cost the player the victory
            // screen: it follows the error message.
            if (save_progress_or_report(ViewManager::SHOW_VICTORY)) {
                manager->set_action(ViewManager::SHOW_VICTORY);
            }
        }
    }

    update_shortcuts(input);
    autosave(elapsed_ms);
    if (command_pressed(input, PuzzleCommand::FIT)) {
        fit_puzzle();
    }

    if (command_pressed(input, PuzzleCommand::OPEN_MENU)) {
        if (grid_panel->controller().hint_search_progress()) {
            grid_panel->controller().cancel_hint_search();
        } else {
            manager->set_action(ViewManager::SHOW_MENU);
        }
    }
}

// The keys of the side bar's buttons, as their tooltips name them (see puzzle_keymap).
void PuzzleView::update_shortcuts(InputHandler& input) {
    if (command_pressed(input, PuzzleCommand::HELP)) {
        manager->set_action(ViewManager::SHOW_HELP);
    }
    if (command_pressed(input, PuzzleCommand::SAVE)) {
        save_from_side_bar();
    }
    if (command_pressed(input, PuzzleCommand::ZOOM_IN)) {
        grid_panel->zoom_by(1);
    }
    if (command_pressed(input, PuzzleCommand::ZOOM_OUT)) {
        grid_panel->zoom_by(-1);
    }
}

void PuzzleView::save_from_side_bar() {
    if (edit_mode) {
        // An empty path stands for the puzzle's own file.
        save_puzzle("");
    } else {
        save_game();
    }
}

void PuzzleView::draw(Renderer& renderer) {
    // The colours window over the view changes the palette between draws without updates.
    follow_definition();
    puzzle_scroller->draw(renderer);
    draw_difference_marks(renderer);
    // A hidden bar draws nothing at all: an empty clip rectangle would clip nothing.
    if (side_scroller->width > 0) {
        renderer.set_draw_color(theme::background);
        renderer.fill_rect(side_scroller->rect());
        side_scroller->draw(renderer);
    }
    if (!side_panel->is_opening()) {
        collapse_button->draw(renderer, side_scroller->rect());
    } else if (side_scroller->width == 0) {
        expand_button->draw(renderer, Rect{0, 0, width, height});
    }
    if (side_hovered) {
        side_panel->draw_tooltip(renderer, height);
    }
    draw_toggle_tooltip(renderer);
    if (const auto share = grid_panel->controller().hint_search_progress(); share && small_font) {
        draw_progress_box(renderer, *small_font, puzzle_scroller->rect(), tr("Finding hints..."),
                          tr("Escape cancels"), *share, 0);
    }
    // The caption keeps clear of the line it is about.
    hint_notice->draw(renderer, puzzle_scroller->rect(), grid_panel->hint_line_rect());
    save_notice->draw(renderer, puzzle_scroller->rect());
    draw_check_cue(renderer);
    if (edit_solve) {
        draw_edit_solve_progress(renderer);
    }
}

void PuzzleView::draw_toggle_tooltip(Renderer& renderer) {
    if (!small_font) {
        return;
    }
    const bool collapse_hovered = !side_panel->is_opening() && collapse_button->is_hovered();
    const bool expand_hovered = side_scroller->width == 0 && expand_button->is_hovered();
    if (!collapse_hovered && !expand_hovered) {
        return;
    }
    const ChevronButton& button = collapse_hovered ? *collapse_button : *expand_button;
    const std::string text = tr(collapse_hovered ? hide_tooltip : show_tooltip);
    int text_width = 0;
    small_font->text_size(text, &text_width, nullptr);
    // Kept inside the window: the hide button sits at the bar's right edge.
    const int tip_x = std::max(0, std::min(button.x, width - text_width - 8));
    draw_tooltip_box(renderer, *small_font, tip_x, button.y + button.height + 2, text);
}

void PuzzleView::resize(int new_width, int new_height) {
    const bool new_size = !placed || new_width != width || new_height != height;
    lay_out(new_width, new_height);
    if (new_size) {
        place_puzzle();
    }
}

void PuzzleView::enter() {
    lay_out(width, height);
}

void PuzzleView::place_puzzle() {
    placed = true;
    if (view_to_restore) {
        show_view(*view_to_restore);
    } else {
        fit_puzzle();
    }
}

SavedView PuzzleView::current_view() const {
    const PuzzlePanel& panel = *grid_panel;
    const Rect area = puzzle_scroller->rect();
    SavedView view;
    view.cell_size = panel.target_cell_size();
    view.centre_column = panel.column_at(area.x + area.width / 2);
    view.centre_row = panel.row_at(area.y + area.height / 2);
    const PuzzleController& controller = panel.controller();
    view.cursor_shown = controller.cursor_shown();
    view.cursor_column = controller.cursor().x;
    view.cursor_row = controller.cursor().y;
    return view;
}

void PuzzleView::show_view(const SavedView& view) {
    const Rect area = puzzle_scroller->rect();
    // Fit may have left the cells between zoom levels: the size comes back as it was.
    grid_panel->zoom_to(
        std::clamp(view.cell_size, PuzzlePanel::smallest_fit_cell_size, zoom_levels.back()),
        {area.x + area.width / 2, area.y + area.height / 2});
    centre_grid_on(view.centre_column, view.centre_row);
    grid_panel->controller().place_cursor({view.cursor_column, view.cursor_row}, view.cursor_shown);
}

void PuzzleView::centre_grid_on(double column, double row) {
    const Rect area = puzzle_scroller->rect();
    const Point point = grid_panel->window_point_of(column, row);
    grid_panel->move_by(area.x + area.width / 2 - point.x, area.y + area.height / 2 - point.y);
    // The scrolling area keeps the grid within its reach, and centres one that fits.
    puzzle_scroller->set_size(area.width, area.height);
}

void PuzzleView::rescale(int new_width, int new_height) {
    const UiScale scale = manager->ui_scale();
    // How much larger the new scale is than the one the panels were built for: from 1 to 1.5 gives
    // 1.5, which takes cells of 20 pixels towards 30. The old scale has to be read before it is
    // replaced.
    const double growth = scale.factor / panel_scale.factor;
    panel_scale = scale;
    // The fonts are changed in place, so the pointers given to the panels stay good, and before
    // the panels take the new scale.
    rescale_view_font(*manager, *title_font, theme::title_point_size);
    rescale_view_font(*manager, *small_font, theme::small_point_size);
    rescale_view_font(*manager, *medium_font, theme::medium_point_size);
    grid_panel->set_scale(scale);
    puzzle_scroller->set_scale(scale);
    side_scroller->set_scale(scale);
    side_panel->set_scale(scale);
    const int toggle_side = scale.scaled(side_bar_toggle_side);
    side_panel->set_top_inset(toggle_side + scale.scaled(toggle_margin));
    collapse_button->set_size(toggle_side, toggle_side);
    expand_button->set_size(toggle_side, toggle_side);

    // A sliding bar ends its slide at once.
    side_scroller->set_size(side_bar_collapsed ? 0 : open_side_width(), side_scroller->height);
    // A collapsed bar stays in the opening state, just as it does after an ordinary closing slide.
    if (!side_bar_collapsed) {
        side_panel->set_opening(false);
    }

    // Noted before lay_out moves the area. The zoom below is made around this old centre, and the
    // panel is then moved by as much as the centre itself moved.
    const Rect old_area = puzzle_scroller->rect();
    const Point old_centre{old_area.x + old_area.width / 2, old_area.y + old_area.height / 2};
    grid_panel->zoom_to(
        nearest_zoom_level(static_cast<int>(std::lround(grid_panel->target_cell_size() * growth))),
        old_centre);
    lay_out(new_width, new_height);
    const Rect area = puzzle_scroller->rect();
    // If the area's centre goes from x = 600 to x = 900, the panel moves 300 to the right, so the
    // part of the puzzle in the middle stays in the middle.
    grid_panel->move_by(area.x + area.width / 2 - old_centre.x,
                        area.y + area.height / 2 - old_centre.y);
    puzzle_scroller->set_size(area.width, area.height);
    place_toggles();
}

void PuzzleView::lay_out(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // The present width is kept, not the open one, so a window resized during a slide does not
    // make the bar jump.
    const int side_width = side_scroller->width;
    side_panel->set_available_height(new_height);
    // A bar still too tall for the window scrolls; its scroll bar then gets a strip of its
    // own instead of covering the buttons.
    const int full_width = open_side_width();
    // The panel is laid out for the open width even while the bar is narrower, so its contents do
    // not reflow during a slide. The height test below depends on this width being set first.
    side_panel->set_bar_width(full_width);
    if (side_panel->height > new_height) {
        side_panel->set_bar_width(full_width - side_scroller->bar_thickness());
    }
    side_scroller->set_size(side_width, new_height);
    // In a window narrower than the bar, say 150 against 200, the puzzle's area starts at 150 with
    // width 0 instead of a negative width.
    puzzle_scroller->set_position(std::min(new_width, side_width), 0);
    puzzle_scroller->set_size(std::max(0, new_width - side_width), new_height);
}

// The player's choices of help, which the in-game menu may have changed. "Check" needs the
// solution: one the file stored, or else the solver looks for it in the background once,
// the first time it is asked for.
void PuzzleView::apply_assists(uint32_t elapsed_ms) {
    const PlayAssists assists = manager->play_assists();
    const bool playing = !edit_mode;
    grid_panel->set_show_conflicts(assists.show_contradictions);
    apply_color_symbols(assists.color_symbols);
    session_->apply_assists(assists);
    grid_panel->set_show_mistakes(playing && assists.check);
    const bool check_on = playing && assists.check;
    const bool just_turned_on = check_on && !check_was_on;
    check_was_on = check_on;
    // A search goes on to its end or its time limit once started, Check on or off.
    if (check_on || solution_search) {
        follow_check_search(elapsed_ms, check_on, just_turned_on);
    }
}

void PuzzleView::apply_color_symbols(bool on) {
    grid_panel->set_color_symbols(on);
    side_panel->set_color_symbols(on);
}

void PuzzleView::follow_check_search(uint32_t elapsed_ms, bool check_on, bool just_turned_on) {
    PuzzleController& controller = grid_panel->controller();
    switch (check_source_) {
    case CheckSource::STORED:
    case CheckSource::SOLVED:
        return;
    case CheckSource::UNAVAILABLE:
        if (just_turned_on) {
            save_notice->show(check_unavailable_message);
        }
        return;
    case CheckSource::NOT_ASKED:
        solution_search = start_check_solve(session_->puzzle(), check_time_limit, check_gate);
        check_search_ms = 0;
        check_source_ = CheckSource::SEARCHING;
        return;
    case CheckSource::SEARCHING:
        break;
    }
    check_search_ms += elapsed_ms;
    std::optional<PuzzleGrid> found;
    if (solution_search->done()) {
        found = solution_search->take_result();
    } else if (check_search_ms < check_time_limit.count()) {
        return;
    }
    // Given up, or ended: either way the answer is kept, and the solver never runs again.
    solution_search.reset();
    if (found) {
        controller.set_solution(std::move(found));
        check_source_ = CheckSource::SOLVED;
    } else {
        check_source_ = CheckSource::UNAVAILABLE;
        if (check_on) {
            save_notice->show(check_unavailable_message);
        }
    }
}

// A small line at the top right of the grid's area while Check's solver looks; its seconds
// change a few times a second at most.
void PuzzleView::draw_check_cue(Renderer& renderer) {
    if (!solution_search || !small_font) {
        return;
    }
    // TRANSLATORS: {0} is the number of seconds the check has run.
    const std::string text =
        fill_in(tr("Checking... {0} s"), {std::to_string(check_search_ms / 1000)});
    int text_width = 0;
    int text_height = 0;
    small_font->text_size(text, &text_width, &text_height);
    const Rect area = puzzle_scroller->rect();
    const int padding = manager->ui_scale().scaled(4);
    const Rect box{area.x + area.width - text_width - 2 * padding - padding, area.y + padding,
                   text_width + 2 * padding, text_height + 2 * padding};
    renderer.set_clip_rect(area);
    renderer.set_draw_color(theme::box_background);
    renderer.fill_rect(box);
    renderer.set_draw_color(theme::box_frame);
    renderer.draw_rect(box);
    renderer.draw_text({box.x + padding, box.y + padding}, *small_font, text);
    renderer.clear_clip_rect();
}

void PuzzleView::follow_hint() {
    const PuzzleController& controller = grid_panel->controller();
    if (controller.hint_revision() != shown_hint_revision) {
        shown_hint_revision = controller.hint_revision();
        if (const std::optional<FoundHint>& hint = controller.hint()) {
            hint_notice->show_until_hidden(hint_message(*hint));
        } else {
            save_notice->show(tr("No line can be worked out from its clue alone"));
        }
    }
    if (!controller.hint() && hint_notice->is_shown()) {
        hint_notice->hide();
    }
}

// Solving in play gives the picture away: the player confirms first. The editor's author
// drew the picture, so the analysis tells nothing new there.
void PuzzleView::ask_to_solve() {
    side_hovered = false;
    if (edit_mode) {
        manager->set_action(ViewManager::ANALYZE);
        return;
    }
    manager->show_dialog(
        tr("Show the solution of this puzzle? This gives the whole picture away."),
        DialogKind::YES_NO, [this] { manager->set_action(ViewManager::ANALYZE); },
        [this] { manager->set_action(ViewManager::DISMISS_DIALOG); },
        [this] { manager->set_action(ViewManager::DISMISS_DIALOG); });
}

// The largest zoom at which the whole puzzle with its clues fits its area, centred; a puzzle
// that cannot fit starts at its top-left corner.
void PuzzleView::fit_puzzle() {
    view_to_restore.reset();
    const Rect area = puzzle_scroller->rect();
    grid_panel->fit_to(area);
    grid_panel->set_position(area.x, area.y);
    grid_panel->show_grid_corner_at(area);
    puzzle_scroller->set_size(area.width, area.height);
}

std::string PuzzleView::progress_collection() const {
    return progress_collection_of(session_->puzzle());
}

std::string PuzzleView::progress_name() const {
    return progress_name_of(session_->puzzle(), file_path);
}

void PuzzleView::save_progress() {
    if (!owns_puzzle()) {
        throw std::runtime_error("PuzzleView::save_progress: the puzzle is open in another Tavlo "
                                 "window, which saves its progress");
    }
    SaveManager& saves = manager->save_manager();
    PuzzleProgress record(file_path);
    saves.load_progress(record, file_path, progress_collection(), progress_name());
    if (edit_mode) {
        // The view kept is the player's: the editor leaves it as it was.
        keep_authored_picture(record, session_->puzzle().grid);
    } else {
        record.view = current_view();
        record.store(session_->puzzle().grid, session_->clock().elapsed(), session_->is_solved());
    }
    saves.save_progress(record, file_path, progress_collection(), progress_name());
    grid_panel->controller().clear_modified();
    palette_edited = false;
    recovered_changes = false;
    progress_on_disk = true;
    if (!edit_mode) {
        autosave_clock.written(grid_panel->controller().change_count());
    }
}

void PuzzleView::autosave(uint32_t elapsed_ms) {
    const uint64_t changes = grid_panel->controller().change_count();
    if (!autosave_clock.advance(elapsed_ms, changes)) {
        return;
    }
    if (!edit_mode && !owns_puzzle()) {
        // The user was told when the puzzle opened; tried again a period later.
        autosave_clock.failed();
        return;
    }
    try {
        if (!edit_mode) {
            save_progress();
        } else if (is_modified()) {
            write_recovery();
        }
        autosave_clock.written(changes);
        autosave_failure_told = false;
    } catch (const std::exception& error) {
        autosave_clock.failed();
        // Told once (not at all when the start already said that nothing can be saved), and
        // never in place of a step the user asked for in this frame; the write is tried
        // again a period later all the same.
        if (!autosave_failure_told && !manager->user_folder_unwritable() &&
            manager->pending_action() == ViewManager::NONE) {
            autosave_failure_told = true;
            show_error(edit_mode ? fill_in(tr("Your changes could not be kept safe until you "
                                              "save them:\n\n{0}"),
                                           {plain_reason(error)})
                                 : progress_save_error_message(file_path, error),
                       ViewManager::DISMISS_DIALOG);
        }
    }
}

bool PuzzleView::save_before_leaving(ViewManager::Action then) {
    // A solved puzzle was saved with its victory; one never touched gets no record.
    if (edit_mode || victory_requested || (!is_modified() && !progress_on_disk)) {
        return true;
    }
    return save_progress_or_report(then);
}

void PuzzleView::write_recovery() {
    if (!recovery) {
        recovery = std::make_unique<RecoveryFile>(RecoveryFile::create(*manager->paths()));
    }
    recovery->write(session_->puzzle(), file_path);
}

void PuzzleView::discard_recovery() {
    if (recovery) {
        recovery->discard();
        recovery.reset();
    }
}

void PuzzleView::show_error(const std::string& message, ViewManager::Action then) {
    // The action is copied into the callback and requested when the user answers, not when the
    // error occurs.
    manager->show_dialog(message, DialogKind::OKAY, [this, then] { manager->set_action(then); }, {},
                         {});
}

bool PuzzleView::save_progress_or_report(ViewManager::Action then) {
    // Keeps a failed save from ending the update it happens in: the caller gets false, and the
    // dialog carries on with the action passed in.
    try {
        save_progress();
        return true;
    } catch (const std::exception& error) {
        show_error(progress_save_error_message(file_path, error), then);
        return false;
    }
}

void PuzzleView::show_notice(const std::string& message) {
    save_notice->show(message);
}

bool PuzzleView::save_game() {
    if (!save_progress_or_report()) {
        return false;
    }
    save_notice->show(fill_in(tr("Progress saved: \"{0}\""), {file_name_of(file_path)}));
    return true;
}

bool PuzzleView::lives_in_data_folder() const {
    // A new puzzle without a file is not in the data folder; save_puzzle deals with it separately.
    return !file_path.empty() && is_inside(file_path, manager->paths()->data_dir);
}

void PuzzleView::save_puzzle(const std::string& requested_path) {
    if (requested_path.empty() && lives_in_data_folder()) {
        manager->set_action(ViewManager::SAVE_PUZZLE_AS);
        return;
    }
    std::string target = requested_path;
    if (target.empty()) {
        target = file_path;
    } else if (target != file_path) {
        confirm_overwrite = false;
    }
    if (target.empty()) {
        manager->set_action(ViewManager::SAVE_PUZZLE_AS);
        return;
    }
    if (confirm_overwrite) {
        manager->show_dialog(
            fill_in(tr("Are you sure you want to overwrite the file \"{0}\"?"),
                    {file_name_of(target)}),
            DialogKind::YES_NO,
            [this] {
                confirm_overwrite = false;
                manager->set_action(ViewManager::SAVE_PUZZLE);
            },
            [this] { manager->set_action(ViewManager::DISMISS_DIALOG); },
            [this] { manager->set_action(ViewManager::DISMISS_DIALOG); });
        return;
    }

    try {
        save_puzzle_file(target, session_->puzzle());
    } catch (const std::exception& error) {
        show_error(save_error_message(target, error), ViewManager::DISMISS_DIALOG);
        return;
    }
    // Only a file that now holds the puzzle becomes its file: after a failed "Save As..." the
    // next save still goes to the old one.
    if (target != file_path) {
        file_path = target;
        take_puzzle_lock();
        side_panel->set_file_path(file_path);
        side_panel->refresh_title();
    }
    // The puzzle file now holds the changes: the copy kept in case of a crash has done its job.
    discard_recovery();
    autosave_clock.written(grid_panel->controller().change_count());
    // The progress record of a puzzle that another window has open is that window's.
    if (!owns_puzzle()) {
        save_notice->show(fill_in(tr("Saved \"{0}\""), {file_name_of(file_path)}));
        return;
    }
    if (save_progress_or_report()) {
        save_notice->show(fill_in(tr("Saved \"{0}\""), {file_name_of(file_path)}));
    }
}

void PuzzleView::switch_to_editor() {
    edit_mode = true;
    // The editor changes the clues: an old solution says nothing about them.
    solution_search.reset();
    check_source_ = CheckSource::NOT_ASKED;
    grid_panel->controller().set_solution(std::nullopt);
    grid_panel->controller().set_edit_mode(true);
    grid_panel->controller().clear_history();
    grid_panel->controller().mark_changed();
    side_panel->switch_to_editor();
    lay_out(width, height);
    for (int row = 0; row < session_->puzzle().height(); ++row) {
        for (int column = 0; column < session_->puzzle().width(); ++column) {
            if (session_->puzzle().grid.at(column, row).is_blank()) {
                session_->puzzle().set_unknown(column, row);
            }
        }
    }
    confirm_overwrite = true;
    autosave_clock = AutosaveClock(recovery_autosave_ms, grid_panel->controller().change_count());
}

void PuzzleView::edit_puzzle() {
    // The attempt so far is kept before the editor takes the cells.
    save_before_leaving(ViewManager::DISMISS_DIALOG);
    PuzzleProgress record(file_path);
    manager->save_manager().load_progress(record, file_path, progress_collection(),
                                          progress_name());
    // A solution is recorded by a solve in play or by saving from the editor.
    if (fits(record.solution, session_->puzzle())) {
        restore_into(session_->puzzle(), record.solution);
        switch_to_editor();
        return;
    }
    manager->show_dialog(
        tr("The puzzle must be solved before editing. Do you want to run the solver now?"),
        DialogKind::YES_NO, [this] { manager->set_action(ViewManager::SOLVE_AND_EDIT); },
        [this] { manager->set_action(ViewManager::DISMISS_DIALOG); },
        [this] { manager->set_action(ViewManager::DISMISS_DIALOG); });
}

// Editing needs one solution; a puzzle with very many would keep a full search going for
// ever, so the search stops at the first one.
void PuzzleView::solve_and_edit() {
    Puzzle cleared = session_->puzzle();
    cleared.clear_cells();
    edit_solve = start_analysis(cleared, game_analysis_request(1));
    edit_solve_ms = 0;
}

bool PuzzleView::poll_edit_solve(uint32_t elapsed_ms, InputHandler& input) {
    if (!edit_solve) {
        return false;
    }
    if (input.key_pressed(KEY_ESCAPE)) {
        edit_solve.reset(); // cancels and waits for the worker; the puzzle stays as it was
        return true;
    }
    edit_solve_ms += elapsed_ms;
    if (!edit_solve->done()) {
        return true;
    }
    const std::vector<GridSnapshot> found = edit_solve->result().first_solutions;
    edit_solve.reset();
    session_->puzzle().clear_cells();
    if (!found.empty()) {
        session_->puzzle().restore(found.front());
    }
    switch_to_editor();
    manager->editor_opened();
    return false;
}

void PuzzleView::draw_edit_solve_progress(Renderer& renderer) {
    const std::string text =
        fill_in(tr("Solving... {0}   (Escape to cancel)"), {format_time(edit_solve_ms, true)});
    int text_width = 0;
    int text_height = 0;
    medium_font->text_size(text, &text_width, &text_height);
    const Rect box{width / 2 - text_width / 2 - 16, height / 2 - text_height / 2 - 16,
                   text_width + 32, text_height + 32};
    renderer.set_draw_color(theme::box_background);
    renderer.fill_rect(box);
    renderer.set_draw_color(theme::box_frame);
    renderer.draw_rect(box);
    renderer.draw_text({box.x + 16, box.y + 16}, *medium_font, text);
}

void PuzzleView::start_over() {
    session_->start_over();
    side_panel->show_time(0);
}

void PuzzleView::refresh_title() {
    // Edited properties are unsaved work just like edited cells: leaving asks about them.
    if (session_->puzzle().properties != shown_properties) {
        shown_properties = session_->puzzle().properties;
        session_->definition_changed();
        shown_definition = session_->definition_revision();
    }
    side_panel->refresh_title();
    lay_out(width, height);
}

void PuzzleView::show_verdict(const AnalysisVerdict& verdict) {
    if (!edit_mode) {
        return;
    }
    last_verdict = verdict;
    analysed_drawing = session_->puzzle().grid;
    side_panel->set_verdict(verdict_text(verdict.kind), verdict.kind == AnalysisVerdict::UNIQUE
                                                            ? SideBar::GOOD_NEWS
                                                            : SideBar::BAD_NEWS);
    lay_out_scrollers();
}

void PuzzleView::forget_verdict_of_changed_drawing() {
    if (last_verdict && !same_picture(session_->puzzle().grid, analysed_drawing)) {
        last_verdict.reset();
        analysed_drawing = PuzzleGrid();
        side_panel->set_verdict("", SideBar::GOOD_NEWS);
        lay_out_scrollers();
    }
}

void PuzzleView::draw_difference_marks(Renderer& renderer) {
    if (!last_verdict || last_verdict->differing_cells.empty()) {
        return;
    }
    renderer.set_clip_rect(puzzle_scroller->rect());
    for (const Point& cell : last_verdict->differing_cells) {
        draw_cell_mark(renderer, grid_panel->cell_rect(cell.x, cell.y));
    }
    renderer.clear_clip_rect();
}

uint32_t PuzzleView::elapsed_time() const {
    return session_->clock().elapsed();
}

bool PuzzleView::is_modified() const {
    // Three separate sources, because the controller knows nothing of changes recovered before it
    // was made and palette edits have a flag of their own. save_progress clears them together.
    return recovered_changes || grid_panel->controller().is_modified() || palette_edited;
}

void PuzzleView::palette_changed() {
    // The colours box stays open over the puzzle, which gets no updates meanwhile: each
    // change is recorded now, so that each is undone on its own.
    session_->definition_changed_now();
    palette_edited = true;
    follow_definition();
}

void PuzzleView::undo() {
    grid_panel->controller().undo();
}

void PuzzleView::redo() {
    grid_panel->controller().redo();
}

void PuzzleView::follow_definition() {
    if (session_->definition_revision() != shown_definition) {
        shown_definition = session_->definition_revision();
        show_palette();
    }
}

void PuzzleView::show_palette() {
    side_panel->set_puzzle(&session_->puzzle());
    take_draw_color();
    lay_out_scrollers();
}

void PuzzleView::import_picture(const Puzzle& picture) {
    session_->take_picture(picture);
    follow_definition();
}

void PuzzleView::export_picture(const std::string& path) {
    try {
        const auto format = picture_format_of(path);
        if (!format) {
            throw std::runtime_error("PuzzleView::export_picture: pictures are written as .png "
                                     "or .pbm, not as " +
                                     file_name_of(path));
        }
        std::ostringstream picture;
        write_solution_picture(picture, session_->puzzle().grid, *format);
        write_file_atomically(path, picture.str());
    } catch (const std::exception& error) {
        manager->show_dialog(
            fill_in(tr("Error saving picture:\n\n{0}"), {plain_reason(error, path)}),
            DialogKind::OKAY, [this] { manager->set_action(ViewManager::DISMISS_DIALOG); }, {}, {});
    }
}
