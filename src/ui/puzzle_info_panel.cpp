/*
 * Lays out, updates and draws a side panel with the puzzle's title, author, size, timer, preview,
 * palette, tools and buttons. A new puzzle or title first rebuilds the texts, then layout measures
 * them and places everything below in window coordinates; moving the panel shifts all parts by the
 * same distance. The player and the editor share the panel, and edit_mode decides which parts take
 * space, get input and are drawn. Callbacks of buttons that depend on the mode are also kept in
 * members, so that switching to the editor can give them to the new buttons.
 */
#include "ui/puzzle_info_panel.hpp"

#include "formats/html_entities.hpp"
#include "formats/text_helpers.hpp"
#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "ui/tooltip.hpp"

#include <algorithm>
#include <utility>

namespace {

constexpr int minimum_width = 212;
constexpr int preview_side = 196;
constexpr int button_gap = 8;
constexpr Color text_black{0, 0, 0};

// Also compared against in shown_title, so a puzzle whose stored title is this very word is
// treated as having none.
const std::string untitled = "Untitled";
const std::string hidden_title = "???";
const std::string edit_invitation = "(Click to edit)";
// Measured in place of the running time, so the panel's width does not follow the timer.
const std::string timer_placeholder = "00:00.0";

// The numbers index the button, icon and tooltip tables and also set the place on screen, four to
// a row. Reordering them means reordering the tables too.
enum Slot {
    MENU_SLOT = 0,
    ZOOM_IN_SLOT = 1,
    ZOOM_OUT_SLOT = 2,
    HINTS_OR_CLEAR_SLOT = 3,
    SAVE_SLOT = 4,
    UNDO_SLOT = 5,
    REDO_SLOT = 6,
    ANALYZE_SLOT = 7,
    SHIFT_LEFT_SLOT = 8,
    SHIFT_RIGHT_SLOT = 9,
    SHIFT_UP_SLOT = 10,
    SHIFT_DOWN_SLOT = 11,
};

// Slots below this exist in both modes. It must equal SHIFT_LEFT_SLOT, where the slots of the
// editor alone begin.
constexpr int common_slots = 8;

// Icon columns of "control.png" for slots 0 to 7 (slot 3 in the player; the editor's
// "Clear puzzle" is column 4) and of "nav.png" for the shift slots 8 to 11.
constexpr std::array<int, common_slots> control_icon_of_slot{0, 1, 2, 3, 5, 6, 7, 8};
constexpr int clear_icon = 4;
// Indexed by slot minus SHIFT_LEFT_SLOT: shifting up is slot 10, so entry 2, icon 3.
constexpr std::array<int, 4> nav_icon_of_shift_slot{4, 5, 3, 6};

// The last four are empty because the player has no shift buttons.
const std::array<std::string, PuzzleInfoPanel::slot_count> player_tooltips{
    "Open menu", "Zoom in", "Zoom out",          "Show hints", "Save progress",
    "Undo",      "Redo",    "Solve and analyze", "",           "",
    "",          ""};
const std::array<std::string, PuzzleInfoPanel::slot_count> editor_tooltips{"Open menu",
                                                                           "Zoom in",
                                                                           "Zoom out",
                                                                           "Clear puzzle",
                                                                           "Save puzzle",
                                                                           "Undo",
                                                                           "Redo",
                                                                           "Solve and analyze",
                                                                           "Shift puzzle left",
                                                                           "Shift puzzle right",
                                                                           "Shift puzzle up",
                                                                           "Shift puzzle down"};

struct TextSize {
    int width = 0;
    int height = 0;
};

// Without a font the size is 0 by 0, so layout still works and the text merely takes no room.
TextSize measure(Font* font, const std::string& text) {
    TextSize size;
    if (font) {
        font->text_size(text, &size.width, &size.height);
    }
    return size;
}

TextSize measure_wrapped(Font* font, const std::string& text, int wrap_width) {
    TextSize size;
    if (font) {
        font->wrapped_text_size(text, wrap_width, &size.width, &size.height);
    }
    return size;
}

} // namespace

PuzzleInfoPanel::PuzzleInfoPanel(Font* title_font, Font* small_font, Font* medium_font,
                                 Texture* control_icons, Texture* nav_icons, Texture* tool_icons,
                                 int wrap_width, bool edit_mode)
    : title_font(title_font), small_font(small_font), medium_font(medium_font),
      control_icons(control_icons), nav_icons(nav_icons), tool_icons(tool_icons),
      tool_panel(tool_icons), wrap_width(wrap_width), edit_mode(edit_mode) {
    create_buttons();
}

// Runs in the constructor and again on the switch to the editor, so it must cope with buttons that
// already exist.
void PuzzleInfoPanel::create_buttons() {
    for (int slot = 0; slot < common_slots; ++slot) {
        // Keeping a button keeps its callback. The hints or clear button is remade because its
        // icon depends on the mode, and it comes back without a callback.
        if (buttons[slot] && slot != HINTS_OR_CLEAR_SLOT) {
            continue;
        }
        int icon = control_icon_of_slot[slot];
        if (slot == HINTS_OR_CLEAR_SLOT && edit_mode) {
            icon = clear_icon;
        }
        buttons[slot] = std::make_shared<ImageButton>(control_icons, icon);
    }
    for (int slot = SHIFT_LEFT_SLOT; slot < slot_count; ++slot) {
        buttons[slot] = edit_mode ? std::make_shared<ImageButton>(
                                        nav_icons, nav_icon_of_shift_slot[slot - SHIFT_LEFT_SLOT])
                                  : nullptr;
    }
}

// Does nothing for a slot without a button, so the shift callbacks can be set in the player as
// well.
void PuzzleInfoPanel::set_callback(int slot, const std::function<void()>& callback) {
    if (buttons[slot]) {
        buttons[slot]->callback = callback;
    }
}

// Call after create_buttons, which leaves exactly these slots with new buttons that have no
// callback.
void PuzzleInfoPanel::install_mode_callbacks() {
    set_callback(HINTS_OR_CLEAR_SLOT, edit_mode ? on_clear : on_hints);
    set_callback(SHIFT_LEFT_SLOT, on_shift_left);
    set_callback(SHIFT_RIGHT_SLOT, on_shift_right);
    set_callback(SHIFT_UP_SLOT, on_shift_up);
    set_callback(SHIFT_DOWN_SLOT, on_shift_down);
}

void PuzzleInfoPanel::set_puzzle(Puzzle* new_puzzle) {
    puzzle = new_puzzle;
    preview.puzzle = puzzle;
    // The palette is filled before refresh_title, whose layout reads the palette's height. With a
    // null puzzle the old texts and positions stay, but draw shows nothing.
    if (puzzle) {
        palette.set_palette(puzzle->palette);
    }
    refresh_title();
}

// The texts come first because layout measures them.
void PuzzleInfoPanel::refresh_title() {
    refresh_title_block();
    layout();
}

// Does nothing when already editing. The new buttons need layout for their position and
// install_mode_callbacks for their actions; the other buttons keep theirs.
void PuzzleInfoPanel::switch_to_editor() {
    if (edit_mode) {
        return;
    }
    edit_mode = true;
    create_buttons();
    layout();
    install_mode_callbacks();
}

void PuzzleInfoPanel::refresh_title_block() {
    if (!puzzle) {
        return;
    }
    // Puzzle sites write non-ASCII text as HTML character references; show it decoded.
    const auto stored_title = puzzle->property("title");
    title = stored_title ? decode_html_entities(*stored_title) : untitled;
    const auto author = puzzle->property("by");
    byline = author ? "by " + decode_html_entities(*author) : "";
    size_text = std::to_string(puzzle->width()) + "\u00d7" + std::to_string(puzzle->height());
    // Every refresh of the title starts the timer over, not only a new puzzle.
    elapsed = 0;
}

// Layout, update and draw all ask this, so a hidden palette takes no space, input or drawing. In
// the player a palette of two entries is hidden and one of three is shown.
bool PuzzleInfoPanel::palette_shown() const {
    return edit_mode || (puzzle && puzzle->palette.size() > 2);
}

// Places the parts from top to bottom and sets the panel's size from them. Call it after anything
// that changes a text, the mode or the palette.
void PuzzleInfoPanel::layout() {
    if (!puzzle) {
        return;
    }
    // The real title is measured even while shown_title hides it, so the panel keeps its size when
    // the title appears.
    const TextSize title_size = measure_wrapped(title_font, title, wrap_width);
    const TextSize byline_size =
        byline.empty() ? TextSize{} : measure_wrapped(medium_font, byline, wrap_width);
    const TextSize size_size = measure(medium_font, size_text);
    const TextSize timer_size =
        measure(small_font, edit_mode ? edit_invitation : timer_placeholder);

    // The minimum is the preview's 196 pixels with 8 on either side; wider text gets the same
    // margins.
    int panel_width = minimum_width;
    for (const TextSize& size : {title_size, byline_size, size_size, timer_size}) {
        panel_width = std::max(panel_width, size.width + 16);
    }

    // This must add up as draw moves down: 8 above the title and 8 after each text but the last.
    // Heights of 30, 20 and 14 for title, size and timer, with no byline, give 46 + 28 + 14 = 88,
    // so the preview starts at y + 96.
    int text_height = title_size.height + 16;
    if (!byline.empty()) {
        text_height += byline_size.height + 8;
    }
    text_height += size_size.height + 8 + timer_size.height;

    const int columns = puzzle->width();
    // Keeps the grid's proportions up to a square: 30 by 15 cells give 15 * 196 / 30 = 98 pixels,
    // while 20 by 40 would give 392 and is cut to 196. An empty grid must not reach the division.
    const int preview_height =
        columns == 0 ? 0 : std::min(preview_side, puzzle->height() * preview_side / columns);
    preview.set_position(x + panel_width / 2 - preview_side / 2, y + 8 + text_height);
    preview.set_size(preview_side, preview_height);
    int offset = text_height + 16 + preview_height;

    if (palette_shown()) {
        palette.set_position(x, y + offset);
        palette.set_width(panel_width);
        offset += palette.height + 8;
    }
    if (edit_mode) {
        tool_panel.set_position(x + panel_width / 2 - tool_panel.width / 2, y + offset);
        offset += tool_panel.height + 8;
    }

    // The menu button exists in both modes, and its width stands for the side of every button. At
    // 40 pixels a row is 4 * 40 + 3 * 8 = 184 wide, centred in the panel.
    const int side = buttons[MENU_SLOT]->width;
    const int block_left = x + panel_width / 2 - (4 * side + 3 * button_gap) / 2;
    for (int slot = 0; slot < slot_count; ++slot) {
        if (buttons[slot]) {
            // Slot 6 lands in the third column of the second row.
            buttons[slot]->set_position(block_left + (slot % 4) * (side + button_gap),
                                        y + offset + (slot / 4) * (side + button_gap));
        }
    }
    // Twelve slots fill three rows, the player's eight fill two; each row brings the gap below it.
    offset += (edit_mode ? 3 : 2) * (side + button_gap);

    UIPanel::set_size(panel_width, offset);
}

// The distances must be taken before the base class overwrites x and y. Hidden parts move along
// too, so nothing needs a new layout.
void PuzzleInfoPanel::set_position(int new_x, int new_y) {
    const int dx = new_x - x;
    const int dy = new_y - y;
    UIPanel::set_position(new_x, new_y);
    preview.move_by(dx, dy);
    palette.move_by(dx, dy);
    tool_panel.move_by(dx, dy);
    for (const auto& button : buttons) {
        if (button) {
            button->move_by(dx, dy);
        }
    }
}

// Time left until the shown second changes: 700 ms at 2300, and a full 1000 at exactly 3000, so it
// is never zero. The editor shows no timer and needs no tick.
uint32_t PuzzleInfoPanel::next_tick_ms() const {
    constexpr uint32_t timer_resolution_ms = 1000;
    return edit_mode ? no_tick_due : timer_resolution_ms - elapsed % timer_resolution_ms;
}

void PuzzleInfoPanel::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    elapsed += elapsed_ms;

    preview.update(elapsed_ms, input, clip);
    // Hidden panels keep their old place under the title; they must not take its clicks.
    if (palette_shown()) {
        palette.update(elapsed_ms, input, clip);
    }
    if (edit_mode) {
        tool_panel.update(elapsed_ms, input, clip);
    }
    for (int slot = 0; slot < slot_count; ++slot) {
        const std::shared_ptr<ImageButton>& button = buttons[slot];
        if (!button) {
            continue;
        }
        button->update(elapsed_ms, input, clip);
        // Space and Return are the grid's fill keys: a clicked side-bar button must not
        // keep the focus that would make them activate it again.
        button->unfocus();
    }

    if (edit_mode && on_title_click && input.mouse_pressed(MOUSE_LEFT)) {
        const Point pointer = input.mouse_position();
        // layout put the preview 8 pixels below the texts, so this height covers all of them, from
        // the title to the invitation to edit. The clip test ignores clicks on a part of it that
        // is not visible.
        const Rect title_area{x, y, width, preview.y - y - 8};
        if (contains(title_area, pointer) && contains(clip, pointer)) {
            on_title_click();
        }
    }
}

// The player sees the title only once the puzzle counts as solved. The editor shows it at once,
// and a missing title has nothing to hide.
std::string PuzzleInfoPanel::shown_title() const {
    if (edit_mode || already_solved || title == untitled) {
        return title;
    }
    return hidden_title;
}

void PuzzleInfoPanel::draw(Renderer& renderer, Rect clip) {
    if (opening || !puzzle) {
        return;
    }
    renderer.set_clip_rect(clip);
    renderer.set_draw_color(text_black);

    // The steps from here on must match the text height in layout, or the texts run into the
    // preview.
    int text_y = y + 8;
    if (title_font) {
        const Rect area =
            renderer.draw_wrapped_text({x, text_y}, *title_font, shown_title(), width, true);
        text_y += area.height + 8;
    }
    if (!byline.empty() && medium_font) {
        const Rect area =
            renderer.draw_wrapped_text({x, text_y}, *medium_font, byline, width, true);
        text_y += area.height + 8;
    }
    if (medium_font) {
        const TextSize size = measure(medium_font, size_text);
        renderer.draw_text({x + width / 2 - size.width / 2, text_y}, *medium_font, size_text);
        text_y += size.height + 8;
    }
    if (small_font) {
        const std::string timer_text = edit_mode ? edit_invitation : format_time(elapsed, false);
        const TextSize size = measure(small_font, timer_text);
        renderer.draw_text({x + width / 2 - size.width / 2, text_y}, *small_font, timer_text);
    }

    preview.draw(renderer, clip);
    if (palette_shown()) {
        palette.draw(renderer, clip);
    }
    if (edit_mode) {
        tool_panel.draw(renderer, clip);
    }
    for (const auto& button : buttons) {
        if (button) {
            button->draw(renderer, clip);
        }
    }
    // Lifts the clip set above, so that it does not cut off what is drawn after the panel.
    renderer.clear_clip_rect();
}

std::string PuzzleInfoPanel::tooltip(int slot) const {
    if (!buttons[slot]) {
        return "";
    }
    return edit_mode ? editor_tooltips[slot] : player_tooltips[slot];
}

// Shows one tooltip at most, that of the first hovered slot.
void PuzzleInfoPanel::draw_tooltip(Renderer& renderer, int view_height) {
    if (!small_font) {
        return;
    }
    for (int slot = 0; slot < slot_count; ++slot) {
        const auto& button = buttons[slot];
        if (!button || !button->is_hovered()) {
            continue;
        }
        const std::string text = tooltip(slot);
        const TextSize size = measure(small_font, text);
        int tip_y = button->y + button->height + 2;
        // A tip that would reach the bottom of the view goes above the button. For a button at y
        // 560, 40 high, with text 20 high in a view of 600, the tip would end at 622, so it moves
        // to 534.
        if (tip_y + size.height >= view_height) {
            tip_y = button->y - size.height - 6;
        }
        draw_tooltip_box(renderer, *small_font, button->x, tip_y, text);
        return;
    }
}

// This callback, like those for zoom, save, undo, redo and analyze, is held by the button alone.
// It survives the switch to the editor because create_buttons keeps these buttons.
void PuzzleInfoPanel::set_on_menu(std::function<void()> callback) {
    set_callback(MENU_SLOT, callback);
}
void PuzzleInfoPanel::set_on_zoom_in(std::function<void()> callback) {
    set_callback(ZOOM_IN_SLOT, callback);
}
void PuzzleInfoPanel::set_on_zoom_out(std::function<void()> callback) {
    set_callback(ZOOM_OUT_SLOT, callback);
}
void PuzzleInfoPanel::set_on_save(std::function<void()> callback) {
    set_callback(SAVE_SLOT, callback);
}
void PuzzleInfoPanel::set_on_undo(std::function<void()> callback) {
    set_callback(UNDO_SLOT, callback);
}
void PuzzleInfoPanel::set_on_redo(std::function<void()> callback) {
    set_callback(REDO_SLOT, callback);
}
void PuzzleInfoPanel::set_on_analyze(std::function<void()> callback) {
    set_callback(ANALYZE_SLOT, callback);
}

// In the editor the shared slot belongs to clearing, so the callback is only stored.
void PuzzleInfoPanel::set_on_hints(std::function<void()> callback) {
    on_hints = std::move(callback);
    if (!edit_mode) {
        set_callback(HINTS_OR_CLEAR_SLOT, on_hints);
    }
}
// May be set while still in the player: it is stored, and switch_to_editor puts it on the button.
void PuzzleInfoPanel::set_on_clear(std::function<void()> callback) {
    on_clear = std::move(callback);
    if (edit_mode) {
        set_callback(HINTS_OR_CLEAR_SLOT, on_clear);
    }
}
// In the player there is no shift button yet, so the member holds the callback until
// switch_to_editor installs it. The other three directions work alike.
void PuzzleInfoPanel::set_on_shift_left(std::function<void()> callback) {
    on_shift_left = std::move(callback);
    set_callback(SHIFT_LEFT_SLOT, on_shift_left);
}
void PuzzleInfoPanel::set_on_shift_right(std::function<void()> callback) {
    on_shift_right = std::move(callback);
    set_callback(SHIFT_RIGHT_SLOT, on_shift_right);
}
void PuzzleInfoPanel::set_on_shift_up(std::function<void()> callback) {
    on_shift_up = std::move(callback);
    set_callback(SHIFT_UP_SLOT, on_shift_up);
}
void PuzzleInfoPanel::set_on_shift_down(std::function<void()> callback) {
    on_shift_down = std::move(callback);
    set_callback(SHIFT_DOWN_SLOT, on_shift_down);
}
// Used by update in edit mode only; an empty callback turns title clicks off.
void PuzzleInfoPanel::set_on_title_click(std::function<void()> callback) {
    on_title_click = std::move(callback);
}
void PuzzleInfoPanel::set_on_palette_select(std::function<void()> callback) {
    palette.on_select = std::move(callback);
}
void PuzzleInfoPanel::set_on_tool_change(std::function<void()> callback) {
    tool_panel.on_change = std::move(callback);
}
