// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/clue.hpp"
#include "model/clue_states.hpp"
#include "model/color.hpp"
#include "platform/geometry.hpp"
#include "platform/input_handler.hpp"
#include "platform/pixel_image.hpp"
#include "play/puzzle_controller.hpp"
#include "ui/clue_extent_bounds.hpp"
#include "ui/grid_overview_picture.hpp"
#include "ui/puzzle_clue_cache.hpp"
#include "ui/puzzle_grid_cache.hpp"
#include "ui/puzzle_grid_layout.hpp"
#include "ui/puzzle_grid_overview.hpp"
#include "ui/puzzle_renderer.hpp"
#include "ui/tile_cache.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font;
class InputHandler;
class Renderer;
class PuzzleSession;
class Texture;
struct Puzzle;

// The grid of one puzzle with its row and column clues, in which the player or the editor
// changes cells with the mouse and the keyboard: the panel maps pixels to cells for its
// PuzzleController, zooms and draws. The puzzle, the clue font and the sprite sheet are
// borrowed from the puzzle view; the panel resizes the font to follow the zoom.
//
// The panel is exactly as large as a small padding, the clues, the grid and a margin right
// of and below the grid for the hint markers, so that a puzzle that fits is centred by its
// scrolling panel and shows no scrollbars. The editor reserves room for a few clues per line.
class PuzzlePanel : public UIPanel {
public:
    static constexpr int default_cell_size = PuzzleGridLayout::default_cell_size;
    // Below this cell size clue numbers are unreadable dots: they are hidden, and the clues
    // of the cursor's row and column are shown in a readout instead.
    static constexpr int smallest_readable_cell_size =
        PuzzleGridLayout::smallest_readable_cell_size;
    // Fit chooses cells of this size at most (at the display scale) and at least.
    static constexpr int largest_fit_cell_size = 64;
    static constexpr int smallest_fit_cell_size = 2;

    // On a borrowed puzzle, with rules of play of the panel's own.
    PuzzlePanel(Font* clue_font, Texture* sprite_sheet, Puzzle* puzzle);
    // With the cells' animations made ahead, as PuzzleController takes them.
    PuzzlePanel(Font* clue_font, Texture* sprite_sheet, Puzzle* puzzle, CellAnimations start);
    // On the puzzle and the rules of play of a session, which outlives the panel.
    PuzzlePanel(Font* clue_font, Texture* sprite_sheet, PuzzleSession& session);
    // The drawing holds the address of the panel's layout.
    PuzzlePanel(const PuzzlePanel&) = delete;
    PuzzlePanel& operator=(const PuzzlePanel&) = delete;

    using UIPanel::draw;
    using UIPanel::update;
    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // Every frame while the controller has work of its own, or the zoom or a pan goes on.
    uint32_t next_tick_ms() const override;
    // Moves the whole drawing with the panel.
    void set_position(int new_x, int new_y) override;

    // Zooms by zoom-table steps (positive: larger cells) around the centre of the panel.
    void zoom_by(int steps);
    // Takes this cell size at once, without animating, keeping the grid point under the
    // anchor (a window point) where it is.
    void zoom_to(int cell_size, Point anchor);
    // The column and row under a window point, clamped into the grid.
    Point cell_at(Point point) const;
    // Where the cell is drawn in the window: its square inside the grid lines.
    Rect cell_rect(int column, int row) const;
    Point cell_centre(int column, int row) const;
    // The grid position, in cells and fractions of a cell from the grid's top-left line,
    // of a window point; window_point_of is its inverse.
    double column_at(int window_x) const;
    double row_at(int window_y) const;
    Point window_point_of(double column, double row) const;
    // The largest cell size, at most largest_fit_cell_size at the display scale, at which
    // clues and grid fit the area; where only cells too small for clue numbers fit, the grid
    // alone fits and the readout shows the clues.
    void fit_to(Rect area);
    // The display scale, which the cell sizes fit chooses, the least cell size for clue
    // numbers and their least point size are multiplied by.
    void set_scale(UiScale scale);
    bool clues_readable() const { return grid_.cell_size >= readable_cell_size_; }
    // The least cell size that shows clue numbers: smallest_readable_cell_size at the display
    // scale, or more where the widest column number would not fit its column and run into
    // the next one.
    int readable_cell_size() const { return readable_cell_size_; }
    // The clues are hidden and the readout names those of the line under the pointer or the
    // cursor instead.
    bool readout_shown() const { return !clues_readable() && readout_font_ != nullptr; }
    // Along each axis on which the panel is larger than the area, moves it so that the grid
    // starts right after the clue bars as they are pinned in that area.
    void show_grid_corner_at(Rect area);

    // The font of the clue readout and the stroke counter; borrowed, never resized.
    void set_readout_font(Font* font) { readout_font_ = font; }
    // Clue numbers of lines that can no longer match their clues are drawn in red.
    void set_show_conflicts(bool on) { show_conflicts_ = on; }
    bool show_conflicts() const { return show_conflicts_; }
    // The colour-blind aid: a symbol per palette colour on cells and clue swatches.
    void set_color_symbols(bool on) { color_symbols_ = on; }
    bool color_symbols() const { return color_symbols_; }
    // Cells that differ from the solution are marked (when the controller knows one).
    void set_show_mistakes(bool on) { show_mistakes_ = on; }
    bool show_mistakes() const { return show_mistakes_; }
    // Where the shown hint's line is drawn in the window; empty without a hint.
    Rect hint_line_rect() const;

    // The rules of play on the puzzle: strokes, tools, undo, hints and assists.
    PuzzleController& controller() { return *controller_; }
    const PuzzleController& controller() const { return *controller_; }

    // Does ahead, a piece per call, what the first frame that shows the panel in the clip at
    // its zoom would otherwise do at once: the records of the cached grid, the grid's
    // likeness that stands in for tiles still to be made, and the tiles of the grid and the
    // clue bars in view. True once nothing is left to do.
    bool prepare_drawing(Renderer& renderer, Rect clip);
    // Takes the grid's likeness made ahead, so that preparing or drawing does not make it
    // again; one made for other cells than the puzzle's is left unused.
    void take_overview_picture(GridOverviewPicture prepared);

    // Invoked after the panel has adapted to a new number of cells.
    std::function<void()> on_resize;

    Puzzle* puzzle() const { return puzzle_; }
    int cell_size() const { return grid_.cell_size; }
    int target_cell_size() const { return grid_.target_cell_size; }
    Point zoom_anchor() const { return grid_.zoom_anchor; }
    const PuzzleGridLayout& grid_layout() const { return grid_; }
    int grid_left() const { return grid_.left; }
    int grid_top() const { return grid_.top; }
    bool panning() const { return panning_; }

private:
    struct TextSize {
        int width = 0;
        int height = 0;
        bool measured = false;
    };
    struct ClueExtents {
        int tallest_column = 0;
        int widest_row = 0;
        bool multicolour = false;
        int longest_clue = 0;
    };

    // Layout, zoom and geometry (puzzle_panel.cpp).
    void start_up();
    void layout();
    void resize_font(int cell_size);
    void zoom_animation_step(uint32_t elapsed_ms);
    void resize_cells_around_anchor(int new_cell_size);
    const TextSize& clue_text_size(int length);
    // The sizes measured so far at the present point size, for going through many clues with
    // one lookup; measured_clue_text_size fills in the missing ones.
    std::vector<TextSize>& clue_text_sizes();
    const TextSize& measured_clue_text_size(std::vector<TextSize>& sizes, int length);
    // The space before every clue number: a third of a cell, and at small sizes enough to
    // keep numbers of several digits apart.
    int clue_gap();
    // Where the digits lie in a number's text at the present point size. Column numbers are
    // stacked by their digits, without the room of the line above and below them.
    struct DigitBox {
        int top = 0;
        int height = 0;
    };
    DigitBox digit_box();
    int column_clue_height(int column);
    int row_clue_width(int row);
    int row_clue_width(int row, std::vector<TextSize>& sizes);
    void adapt_to_puzzle_size();
    ClueExtents clue_extents();
    ClueExtents played_clue_extents();
    void forget_played_clue_extents();
    void find_readable_cell_size();
    void forget_extents_of_changed_clues();
    int reserved_clue_extent(int line_length, bool vertical);
    // A pinned clue bar takes at most a third of the visible area; it keeps the clues next to
    // the grid and lets the far ones go.
    static constexpr int largest_bar_share = 3;
    static int pinned_extent(int natural, int area_length);
    // Where the cells are too small for numbers, the readout takes the place of the column
    // clues above the grid.
    int readout_room() const;
    static int readout_height(int line_height) { return 2 * line_height + 8; }
    static constexpr int readout_spacing = 4;
    int marker_margin() const;
    static int marker_margin_at(int cell_size);
    // The length of the grid of that many lines with its marker margin: the least length of
    // the panel along that axis.
    static int grid_extent(int lines, int cell_size);
    int edge_padding() const;
    int pitch() const { return grid_.pitch(); }

    // Drawing (puzzle_panel_draw.cpp).
    // The drawing functions take the grid's top-left line corner in the target they draw
    // in: the window (grid_origin) or the canvas of a cache tile.
    Point grid_origin() const { return grid_.origin(); }
    void draw_cells(Renderer& renderer, Point origin, Rect clip);
    void draw_cell(Renderer& renderer, Point origin, int column, int row, CellState state,
                   CellState previous_state, const Color& color, int age);
    void draw_sprite(Renderer& renderer, int sprite_column, int sprite_row, Rect destination);
    void draw_grid_lines(Renderer& renderer, Point origin, Rect clip);
    void draw_cursor(Renderer& renderer);
    void draw_shape_preview(Renderer& renderer, Rect clip);
    // The hint (puzzle_panel_hint.cpp): its line's frame, its cells, and scrolling it into
    // view once it appears.
    void draw_hint_markers(Renderer& renderer);
    void show_hint_in_view(Rect clip);
    ClueBars clue_bars(Rect clip) const;
    void draw_clues(Renderer& renderer, Rect clip);
    static constexpr std::size_t most_clues_drawn_while_zooming = 400;
    bool too_many_clues_to_zoom(Rect clip) const;
    void draw_column_clues(Renderer& renderer, Point origin, Rect area, const ClueBars& bars);
    void draw_column_stripes(Renderer& renderer, Point origin, Rect area, const ClueBars& bars);
    void draw_row_clues(Renderer& renderer, Point origin, Rect area, const ClueBars& bars,
                        bool skip_beneath_bar);
    // Called with every clue to draw, its state, its number's area, its swatch and whether its
    // line is contradicted.
    using ClueVisitor = std::function<void(const Clue& clue, ClueState state, Rect text_area,
                                           Rect swatch, bool conflict)>;
    void for_each_column_clue(Point origin, Rect area, const ClueBars& bars,
                              const ClueVisitor& visit);
    void for_each_row_clue(Point origin, Rect area, const ClueBars& bars, bool skip_beneath_bar,
                           const ClueVisitor& visit);
    void prepare_clue_texts(Renderer& renderer,
                            const std::function<void(const ClueVisitor&)>& clues);
    Color clue_digits_color(const Clue& clue, ClueState state, bool conflict) const;
    // How far clue numbers reach past their column (x) and row (y).
    Point clue_spill() const { return clue_spill_; }
    // The colour's symbol behind the number on a clue swatch (puzzle_panel_symbols.cpp).
    void draw_clue_symbol(Renderer& renderer, const Color& color, Rect swatch, const Color& fill);
    void draw_clue(Renderer& renderer, const Clue& clue, ClueState state, Rect text_area,
                   Rect swatch, bool conflict);
    void draw_conflict_frame(Renderer& renderer, Rect swatch);
    void draw_hint_cells(Renderer& renderer);
    void draw_readout(Renderer& renderer, Rect clip);
    // The cell whose lines the readout names: the one under the pointer, else the cursor's.
    GridPoint readout_cell(Rect clip) const;
    // A line's name and its clues, as the readout and the hovered clues show them.
    struct ClueLine {
        std::string label;
        const ClueList* clues = nullptr;
    };
    ClueLine row_line(int row) const;
    // "Row 3:" in the player's language, made once per line.
    const std::string& line_label(bool row, int index) const;
    mutable std::vector<std::string> row_labels_;
    mutable std::vector<std::string> column_labels_;
    ClueLine column_line(int column) const;
    // A box of such lines in the readout font, kept inside the clip; in a multicolour puzzle
    // every number sits on a swatch of its colour.
    void draw_clue_box(Renderer& renderer, Rect clip, Point at, const ClueLine* lines, int count);
    int clue_line_width(const ClueLine& line);
    // Where a line's clues are cut off at the visible area's edge, a cue in their place.
    void draw_cut_clue_cues(Renderer& renderer, Rect clip, const ClueBars& bars);
    void draw_cut_cue(Renderer& renderer, Rect cover, bool vertical, bool on_band);
    // The whole clue list of the line whose clues are under the pointer.
    void draw_hovered_clues(Renderer& renderer, Rect clip, const ClueBars& bars);
    void draw_stroke_measure(Renderer& renderer, Rect clip);
    void use_color(Renderer& renderer, const Color& color);

    // The cached grid layer (puzzle_panel_cache.cpp, PuzzleGridCache). False where it cannot
    // be used (without render targets): the caller draws the grid itself.
    bool draw_cached_grid(Renderer& renderer, Rect clip);
    bool marking_mistakes() const { return show_mistakes_ && controller_->has_solution(); }
    // The quick likeness of the grid (PuzzleGridOverview), drawn where the cached grid is not
    // ready.
    void draw_grid_stand_in(Renderer& renderer, Rect area);
    // The grid lines the hint frames drew over are drawn again, as when they came last.
    void redraw_lines_under_hints(Renderer& renderer, Rect clip);

    // The cached clue bars (puzzle_panel_clue_cache.cpp, PuzzleClueCache), repainted line by
    // line.
    PuzzleClueCache::Extents clue_cache_extents() const;
    // Gives the renderer the symbols of the palette as it stands, and has the cached grid
    // painted again when they changed (puzzle_panel_symbols.cpp).
    void match_color_symbols();
    bool draw_cached_column_clues(Renderer& renderer, Rect clip, const ClueBars& bars);
    bool draw_cached_row_clues(Renderer& renderer, Rect clip, const ClueBars& bars);
    // Makes or repaints one tile of the bars in view, showing nothing; false once none is
    // left to make.
    bool prepare_clue_tile(Renderer& renderer, Rect clip);
    TileCache::Painter column_clue_painter(const ClueBars& bars);
    TileCache::Painter row_clue_painter(const ClueBars& bars);
    void draw_clue_stand_in(Renderer& renderer, Rect area);

    // Input (puzzle_panel_input.cpp).
    bool pointer_over_grid(Point pointer, Rect clip) const;
    void update_mouse(uint32_t elapsed_ms, InputHandler& input, Rect clip);
    void follow_button_events(InputHandler& input, Rect clip);
    // The middle button, or the left one with Space held, drags the grid.
    void begin_pan(InputHandler& input, MouseButton button, Point pointer);
    void pan_to(Point pointer);
    void end_pan(InputHandler& input);
    // Carries the mouse stroke to the pointer, painting the way from where it was.
    void continue_stroke_to(Point pointer, uint32_t elapsed_ms);
    void update_keyboard(InputHandler& input);
    // One notch of the wheel scrolls this many cells, and at least this many pixels at the
    // display scale.
    static constexpr int wheel_scroll_cells = 3;
    static constexpr int smallest_wheel_scroll = 48;
    void follow_wheel(const InputHandler& input);
    void follow_pinch(const InputHandler& input);
    void keep_cursor_in_view(Rect clip);
    // Where the grid lay and how large its cells were when the hover last followed the
    // pointer.
    struct GridPlace {
        int left = 0;
        int top = 0;
        int cell_size = 0;
        friend bool operator==(const GridPlace&, const GridPlace&) = default;
    };
    GridPlace grid_place() const { return {grid_.left, grid_.top, grid_.cell_size}; }
    // The hover band follows the pointer's cell: when the pointer moves, and when a zoom or a
    // scroll moves the grid under a pointer that stays.
    void hover_pointer_cell(Point pointer, Rect clip);
    void follow_moved_grid(const InputHandler& input, Rect clip);
    GridPoint grid_point_at(Point point) const;

    Font* clue_font_ = nullptr;
    Texture* sprite_sheet_ = nullptr;
    Puzzle* puzzle_ = nullptr;
    // The panel's own rules of play, when it has no session.
    std::unique_ptr<PuzzleController> own_controller_;
    PuzzleController* controller_ = nullptr;
    // The session the panel works on, if any: it publishes definition changes by revision.
    const PuzzleSession* session_ = nullptr;
    UiScale scale_;
    // The zoom and where the grid lies in the window.
    PuzzleGridLayout grid_;
    bool panning_ = false;
    MouseButton pan_button_ = MOUSE_NONE;
    // The cell size the last pinch asked for, fractions included; 0 before the first.
    double pinch_cell_size_ = 0.0;
    // Where the pointer was when the pan last moved the grid.
    Point pan_pointer_;
    // The cursor is the hover of the pointer, not the keyboard's.
    bool hover_follows_pointer_ = false;
    GridPlace hovered_grid_place_;
    Font* readout_font_ = nullptr;
    bool show_conflicts_ = true;
    bool show_mistakes_ = false;
    bool color_symbols_ = false;
    // The clue areas as last laid out (0 while clues are hidden).
    int tallest_column_clues_ = 0;
    int widest_row_clues_ = 0;
    // Some clue is not black: clues are drawn on swatches of their colour.
    bool multicolour_clues_ = false;
    // Where the pointer was at the last update, for the stroke counter.
    Point pointer_;
    // Where the mouse stroke was last carried to: the next step paints the way from there.
    Point stroke_pointer_;
    // The edit mode the layout was made for.
    bool laid_out_for_editor_ = false;
    // The hint last brought into view (PuzzleController::hint_revision).
    uint64_t shown_hint_revision_ = 0;

    // The point size last given to the clue font; it follows the cell size when the clues
    // are drawn or a size is measured, never while a layout is only tried.
    int font_point_size_ = 0;
    // The clue extents of the played puzzle by cell size; emptied whenever the editor lays out.
    std::map<int, ClueExtents> played_clue_extents_;
    // What the clues were when those extents were worked out: the session's definition
    // revision, or without a session a fingerprint of the clues.
    uint64_t measured_definition_revision_ = 0;
    uint64_t played_clues_fingerprint_ = 0;
    // The played clues sorted by digits, for the extents at a new cell size.
    std::optional<ClueDigitSummary> played_clue_digits_;
    std::map<int, DigitBox> digit_boxes_;
    // Sizes of the clue numbers by point size, indexed by clue length.
    std::map<int, std::vector<TextSize>> clue_text_sizes_;
    // The last measurement, kept for a measurement that fails.
    TextSize last_text_size_;
    // The last frame showed the stand-in somewhere: frames follow until it is replaced.
    bool stand_in_shown_ = false;
    // New tiles are made in a frame until this long after it began; the frame shows the
    // stand-in where the others go.
    static constexpr std::chrono::milliseconds new_tile_time{8};
    TileCache::FrameBudget tile_budget_;
    Point clue_spill_;
    // clue_gap() as last laid out.
    int clue_gap_ = 0;
    int readable_cell_size_ = smallest_readable_cell_size;
    // The longest column clue, once known; forgotten with the played extents.
    std::optional<int> longest_column_clue_;
    // Draws the cells and grid lines at the layout's zoom.
    PuzzleRenderer grid_renderer_;
    PuzzleGridCache grid_cache_;
    PuzzleClueCache clue_cache_;
    PuzzleGridOverview grid_overview_;
};
