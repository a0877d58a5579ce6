#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "model/grid_snapshot.hpp"
#include "platform/geometry.hpp"
#include "ui/hint_search.hpp"
#include "ui/ui_panel.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Font;
class InputHandler;
class Renderer;
class Texture;
struct Puzzle;

// The grid of one puzzle with its row and column clues, in which the player or the editor
// changes cells with the mouse and the keyboard. The puzzle, the clue font and the sprite
// sheet are borrowed from the puzzle view; the panel resizes the font to follow the zoom.
//
// The panel reserves an empty margin as wide as the grid on its left and right and as tall as
// the grid above and below, so that clues growing in the editor always have room.
class PuzzlePanel : public UIPanel {
public:
    static constexpr int history_limit = 64;
    static constexpr int default_cell_size = 32;
    // The time a frame gives to a running hint search.
    static constexpr std::chrono::milliseconds default_hint_search_budget{6};

    PuzzlePanel(Font* clue_font, Texture* sprite_sheet, Puzzle* puzzle);

    using UIPanel::draw;
    using UIPanel::update;
    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // Every frame while cells or the zoom animate, a stroke or a pan goes on, or a change
    // waits to be recorded.
    uint32_t next_tick_ms() const override;
    // Moves the whole drawing with the panel.
    void set_position(int new_x, int new_y) override;

    // Zooms by zoom-table steps (positive: larger cells) around the centre of the panel.
    void zoom_by(int steps);
    // The column and row under a window point, clamped into the grid.
    Point cell_at(Point point) const;

    void set_draw_color(const Color& color) { draw_color_ = color; }
    // 0 pencil, 1 line, 2 rectangle, 3 ellipse, 4 flood fill.
    void set_tool(int tool) { tool_ = tool; }
    void set_edit_mode(bool edit_mode) { edit_mode_ = edit_mode; }

    void undo();
    void redo();
    // Shows the lines where a deduction would change something, or hides the marks again.
    // On a large puzzle the lines are searched a part in every frame; toggling again while
    // the search runs cancels it.
    void toggle_hints();
    void cancel_hint_search() { hint_search_.reset(); }
    void set_hint_search_budget(std::chrono::steady_clock::duration budget) {
        hint_search_budget_ = budget;
    }
    // The share of the running hint search done, or nothing while none runs.
    std::optional<double> hint_search_progress() const;
    // The puzzle was changed from outside the panel: record it as one undo step.
    void mark_changed() { dirty_ = true; }
    bool is_modified() const { return modified_; }
    void clear_modified() { modified_ = false; }
    // Forgets every undo step; the next idle update records the cells as the first one.
    void clear_history();

    // Invoked after the panel has adapted to a new number of cells.
    std::function<void()> on_resize;

    Puzzle* puzzle() const { return puzzle_; }
    const Color& draw_color() const { return draw_color_; }
    int tool() const { return tool_; }
    bool edit_mode() const { return edit_mode_; }
    int cell_size() const { return cell_size_; }
    int target_cell_size() const { return target_cell_size_; }
    Point zoom_anchor() const { return {zoom_anchor_x_, zoom_anchor_y_}; }
    int grid_left() const { return grid_left_; }
    int grid_top() const { return grid_top_; }
    std::size_t history_size() const { return history_.size(); }
    // Equals history_size() while the history is empty.
    std::size_t history_position() const { return history_pos_; }
    const std::set<int>& hinted_rows() const { return hinted_rows_; }
    const std::set<int>& hinted_columns() const { return hinted_columns_; }
    bool cursor_shown() const { return cursor_shown_; }
    Point cursor() const { return {cursor_column_, cursor_row_}; }
    bool stroke_in_progress() const { return mouse_stroke_ || key_stroke_; }
    bool panning() const { return panning_; }

private:
    struct TextSize {
        int width = 0;
        int height = 0;
        bool measured = false;
    };

    // Layout, zoom and geometry (puzzle_panel.cpp).
    void attach_puzzle(Puzzle* puzzle);
    void layout();
    void resize_font(int cell_size);
    void zoom_animation_step(uint32_t elapsed_ms);
    const TextSize& clue_text_size(int length);
    int column_clue_height(int column);
    int row_clue_width(int row);
    bool has_cells() const;
    bool size_matches_puzzle() const;
    void adapt_to_puzzle_size();
    int pitch() const { return cell_size_ + 1; }

    // Drawing (puzzle_panel_draw.cpp).
    void draw_cells(Renderer& renderer, Rect clip);
    void draw_cell(Renderer& renderer, int column, int row, CellState state,
                   CellState previous_state, const Color& color, int age);
    void draw_sprite(Renderer& renderer, int sprite_column, int sprite_row, Rect destination);
    void draw_grid_lines(Renderer& renderer, Rect clip);
    void draw_cursor(Renderer& renderer);
    void draw_shape_preview(Renderer& renderer, Rect clip);
    void draw_hint_markers(Renderer& renderer);
    void draw_clues(Renderer& renderer, Rect clip);
    void use_color(Renderer& renderer, const Color& color);

    // Input (puzzle_panel_input.cpp).
    bool pointer_over_grid(Point pointer, Rect clip) const;
    void update_mouse(uint32_t elapsed_ms, InputHandler& input, Rect clip);
    void continue_mouse_stroke(uint32_t elapsed_ms, InputHandler& input, bool stroke_began);
    void update_keyboard(InputHandler& input);
    void move_cursor(int dx, int dy, int steps);

    // Changing cells, tools, history and hints (puzzle_panel_edit.cpp).
    void set_cell(int column, int row, CellState new_state);
    // Changes the cell when its state is the one the mode changes.
    void apply_mode(int mode, int column, int row);
    void commit_shape(bool fill);
    std::vector<Point> shape_cells() const;
    void flood_fill(bool fill);
    void record_snapshot();
    void restore_from_history();
    void continue_hint_search();
    void show_hints(HintSearch::Hints hints);

    Font* clue_font_ = nullptr;
    Texture* sprite_sheet_ = nullptr;
    Puzzle* puzzle_ = nullptr;
    Color draw_color_;
    std::vector<int> cell_anim_;
    std::vector<CellState> prev_state_;
    int cell_size_ = default_cell_size;
    int target_cell_size_ = default_cell_size;
    int zoom_anchor_x_ = 0;
    int zoom_anchor_y_ = 0;
    int grid_left_ = 0;
    int grid_top_ = 0;
    bool edit_mode_ = false;
    int tool_ = 0;
    bool modified_ = false;
    std::size_t cell_count_ = 0;
    // The grid shape the per-cell arrays and the layout were made for.
    int cell_columns_ = 0;
    int cell_rows_ = 0;
    std::deque<GridSnapshot> history_;
    std::size_t history_pos_ = 0;
    bool dirty_ = true;
    std::set<int> hinted_rows_;
    std::set<int> hinted_columns_;
    std::unique_ptr<HintSearch> hint_search_;
    std::chrono::steady_clock::duration hint_search_budget_ = default_hint_search_budget;

    int drag_mode_ = 0;
    int key_mode_ = 0;
    bool mouse_stroke_ = false;
    bool key_stroke_ = false;
    bool panning_ = false;
    bool axis_locked_ = false;
    int lock_axis_ = 0;
    int lock_line_ = 0;
    Point stroke_start_;
    Point stroke_end_;
    bool stroke_fills_ = false;
    uint32_t hover_ms_ = 0;
    bool cursor_shown_ = false;
    int cursor_column_ = 0;
    int cursor_row_ = 0;

    // Some cell still plays its appearance animation, so the ages need advancing.
    bool cells_animating_ = false;
    // The point size last given to the clue font.
    int font_point_size_ = 0;
    // Sizes of the clue numbers at the current font size, indexed by clue length.
    std::vector<TextSize> clue_text_sizes_;
    // The last measurement, kept for a measurement that fails.
    TextSize last_text_size_;
    // The colour last set on the renderer during the current draw.
    Color drawn_color_;
    bool drawn_color_valid_ = false;
};
