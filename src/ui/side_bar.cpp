// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/side_bar.hpp"

#include "formats/html_entities.hpp"
#include "formats/shown_title.hpp"
#include "formats/text_helpers.hpp"
#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "text/translate.hpp"
#include "ui/puzzle_keymap.hpp"
#include "ui/theme_colors.hpp"
#include "ui/tooltip.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Lays out and draws the column of controls beside a puzzle: title block, thumbnail, palette,
// tools and buttons. A change of text, size or scale ends in layout, which measures the texts,
// picks a title font, gives the thumbnail the height left over and sets absolute positions for the
// parts. draw then walks the text lines in the same order, so the two must stay in step. The
// edit_mode flag selects icons, captions, rows and callbacks; callbacks of buttons that may be
// remade are also kept in members and installed again. Without a puzzle, layout and draw do
// nothing.
constexpr int preview_side = 196;
// A thumbnail smaller than this shows too little to be worth its room.
constexpr int smallest_preview = 48;
// This gap and the margin are sizes at scale 1, and are scaled where they are used.
constexpr int button_gap = 8;
constexpr int margin = 8;
// Despite its name this is whatever colour the active theme gives to text. Being references, these
// follow the theme's values without being set again.
const Color& text_black = theme_detail::active.text;
const Color& good_news_green = theme_detail::active.good_news;
const Color& bad_news_red = theme_detail::active.bad_news;

const std::string hidden_title = "???";
// Only measured, to reserve the height of the timer line; the text drawn comes from format_time.
const std::string timer_placeholder = "00:00.0";

// The values index the buttons, both tooltip tables and the icon arrays, and for most slots they
// are also the place in the grid of four columns. A new order must be carried through all of
// these.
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
    FIT_SLOT = 12,
};

constexpr int fit_icon = 9;
// The fit button starts the row below the others: the third in the player, the fourth (under
// the shift buttons) in the editor. The player's solve, which gives the picture away, ends
// the last row, away from the hint and the buttons of play.
int grid_position(int slot, bool edit_mode) {
    if (slot == FIT_SLOT) {
        return edit_mode ? 12 : 8;
    }
    // In the editor the shift buttons occupy places 8 to 11, so analyze keeps its own place, 7.
    // The player has no shift buttons, which leaves 11 free for it.
    return slot == ANALYZE_SLOT && !edit_mode ? 11 : slot;
}

// These slots have a button in both modes. The shift slots are filled in the editor only, and the
// fit slot is handled by itself.
constexpr int common_slots = 8;

// Icon columns of "control.png" for slots 0 to 7 (slot 3 in the player; the editor's
// "Clear puzzle" is column 4) and of "nav.png" for the shift slots 8 to 11.
constexpr std::array<int, common_slots> control_icon_of_slot{0, 1, 2, 3, 5, 6, 7, 8};
constexpr int clear_icon = 4;
constexpr int help_icon = 10;
// Between the help button and the panel's right edge.
constexpr int help_margin = 4;
// Indexed by the slot less SHIFT_LEFT_SLOT: shift up, slot 10, reads entry 2 and gets icon 3.
constexpr std::array<int, 4> nav_icon_of_shift_slot{4, 5, 3, 6};

// A button's caption and the command whose key does the same, if there is one.
struct SlotTooltip {
    // Kept untranslated in the tables and translated by tooltip_text, when buttons are created. An
    // empty caption means no tooltip.
    const char* caption;
    std::optional<PuzzleCommand> keys;
};

// Entries stand in the order of Slot. The four empty ones hold the places of the shift slots, so
// that the fit entry stays at index 12.
const std::array<SlotTooltip, SideBar::slot_count> player_tooltips{{
    {tr_noop("Open menu"), PuzzleCommand::OPEN_MENU},
    {tr_noop("Zoom in"), PuzzleCommand::ZOOM_IN},
    {tr_noop("Zoom out"), PuzzleCommand::ZOOM_OUT},
    {tr_noop("Show hints"), std::nullopt},
    {tr_noop("Save progress"), PuzzleCommand::SAVE},
    {tr_noop("Undo"), PuzzleCommand::UNDO},
    {tr_noop("Redo"), PuzzleCommand::REDO},
    {tr_noop("Solve and analyze"), std::nullopt},
    {"", std::nullopt},
    {"", std::nullopt},
    {"", std::nullopt},
    {"", std::nullopt},
    {tr_noop("Fit puzzle"), PuzzleCommand::FIT},
}};
// Also in the order of Slot, with the shift captions filled in.
const std::array<SlotTooltip, SideBar::slot_count> editor_tooltips{{
    {tr_noop("Open menu"), PuzzleCommand::OPEN_MENU},
    {tr_noop("Zoom in"), PuzzleCommand::ZOOM_IN},
    {tr_noop("Zoom out"), PuzzleCommand::ZOOM_OUT},
    {tr_noop("Clear puzzle"), std::nullopt},
    {tr_noop("Save puzzle"), PuzzleCommand::SAVE},
    {tr_noop("Undo"), PuzzleCommand::UNDO},
    {tr_noop("Redo"), PuzzleCommand::REDO},
    {tr_noop("Solve and analyze"), std::nullopt},
    {tr_noop("Shift puzzle left"), std::nullopt},
    {tr_noop("Shift puzzle right"), std::nullopt},
    {tr_noop("Shift puzzle up"), std::nullopt},
    {tr_noop("Shift puzzle down"), std::nullopt},
    {tr_noop("Fit puzzle"), PuzzleCommand::FIT},
}};

std::string tooltip_text(const SlotTooltip& tooltip) {
    if (*tooltip.caption == '\0') {
        return "";
    }
    return tooltip.keys ? with_keys(tr(tooltip.caption), *tooltip.keys) : tr(tooltip.caption);
}

struct TextSize {
    int width = 0;
    int height = 0;
};

// Without a font the size stays 0 by 0, so layout can add up heights without checking each font.
TextSize measure(Font* font, const std::string& text) {
    TextSize size;
    if (font) {
        font->text_size(text, &size.width, &size.height);
    }
    return size;
}

// The wrap width must be the one draw uses, text_width(), or the height reserved would not match
// the lines drawn.
TextSize measure_wrapped(Font* font, const std::string& text, int wrap_width) {
    TextSize size;
    if (font) {
        font->wrapped_text_size(text, wrap_width, &size.width, &size.height);
    }
    return size;
}

} // namespace

SideBar::SideBar(Font* title_font, Font* small_font, Font* medium_font, Texture* control_icons,
                 Texture* nav_icons, Texture* tool_icons, int bar_width, bool edit_mode)
    : title_font(title_font), small_font(small_font), medium_font(medium_font),
      control_icons(control_icons), nav_icons(nav_icons), tool_icons(tool_icons),
      tool_panel(tool_icons), bar_width(bar_width), edit_mode(edit_mode) {
    palette.set_label_font(small_font);
    palette.set_home_end_pick(false);
    // Made before create_buttons, which also sets this button's size.
    help_button = std::make_shared<ImageButton>(control_icons, help_icon);
    create_buttons();
}

const std::string& SideBar::help_tooltip() {
    // Made on first use, once the language is chosen.
    static const std::string text = with_keys(tr("Help"), PuzzleCommand::HELP);
    return text;
}

// The grade adds a line above the thumbnail and the buttons, so everything below it has to be
// placed again.
void SideBar::set_grade_text(const std::string& text) {
    grade_text = text;
    layout();
}

std::string SideBar::grade_line() const {
    // The grade was that of the file: the editor's changes may have made it another.
    return edit_mode ? "" : grade_text;
}

// The verdict wraps and may take several lines. The layout that follows can answer with a smaller
// title font or a smaller thumbnail.
void SideBar::set_verdict(const std::string& text, VerdictTone tone) {
    verdict = text;
    verdict_tone = tone;
    layout();
}

// The order matters: create_buttons makes some buttons anew without callbacks,
// install_mode_callbacks gives these back, and layout needs the new button sizes.
void SideBar::set_scale(UiScale new_scale) {
    scale = new_scale;
    palette.set_scale(scale);
    tool_panel.set_scale(scale);
    create_buttons();
    install_mode_callbacks();
    layout();
}

// A height of 0 or less means no limit: layout then keeps the title font and the full thumbnail.
void SideBar::set_available_height(int new_height) {
    if (new_height != available_height) {
        available_height = new_height;
        layout();
    }
}

// The inset counts as part of the text height, so the text and everything under it move down
// together.
void SideBar::set_top_inset(int inset) {
    top_inset = inset;
    layout();
}

void SideBar::set_bar_width(int new_width) {
    if (new_width != bar_width) {
        bar_width = new_width;
        layout();
    }
}

// May run again after a change of scale or mode. Buttons that depend on the mode are made anew,
// the rest are kept, and all of them are resized.
void SideBar::create_buttons() {
    const auto& tooltips = edit_mode ? editor_tooltips : player_tooltips;
    for (int slot = 0; slot < slot_count; ++slot) {
        slot_tooltips[slot] = tooltip_text(tooltips[slot]);
    }
    for (int slot = SHIFT_LEFT_SLOT; slot <= SHIFT_DOWN_SLOT; ++slot) {
        // The player's shift slots become null, and the loops over the buttons skip them.
        buttons[slot] = edit_mode ? std::make_shared<ImageButton>(
                                        nav_icons, nav_icon_of_shift_slot[slot - SHIFT_LEFT_SLOT])
                                  : nullptr;
    }
    for (int slot = 0; slot < common_slots; ++slot) {
        // A kept button keeps its callback, which matters because those of menu, zoom, save, undo,
        // redo and analyze are stored nowhere else in the bar. The hints or clear button is always
        // remade, as its icon depends on the mode; its callbacks are held in on_hints and
        // on_clear.
        if (buttons[slot] && slot != HINTS_OR_CLEAR_SLOT) {
            continue;
        }
        int icon = control_icon_of_slot[slot];
        if (slot == HINTS_OR_CLEAR_SLOT && edit_mode) {
            icon = clear_icon;
        }
        buttons[slot] = std::make_shared<ImageButton>(control_icons, icon);
    }
    if (!buttons[FIT_SLOT]) {
        buttons[FIT_SLOT] = std::make_shared<ImageButton>(control_icons, fit_icon);
    }
    // The side is a quarter of the icon sheet's height: a sheet 128 pixels high gives 32 at scale
    // 1. Without a sheet the buttons have no size.
    const int side = control_icons ? scale.scaled(control_icons->height() / 4) : 0;
    for (const auto& button : buttons) {
        if (button) {
            button->set_size(side, side);
        }
    }
    help_button->set_size(side, side);
}

// The slot must lie within 0 to slot_count - 1. A slot without a button is ignored, so the shift
// callbacks may be set in the player too.
void SideBar::set_callback(int slot, const std::function<void()>& callback) {
    if (buttons[slot]) {
        buttons[slot]->callback = callback;
    }
}

// Puts the callbacks kept in members onto the buttons that create_buttons makes anew, and so has
// to run after it.
void SideBar::install_mode_callbacks() {
    set_callback(HINTS_OR_CLEAR_SLOT, edit_mode ? on_clear : on_hints);
    set_callback(SHIFT_LEFT_SLOT, on_shift_left);
    set_callback(SHIFT_RIGHT_SLOT, on_shift_right);
    set_callback(SHIFT_UP_SLOT, on_shift_up);
    set_callback(SHIFT_DOWN_SLOT, on_shift_down);
}

// Null is accepted: the cached texts and positions then stay as they were, and draw shows nothing
// until a puzzle is set.
void SideBar::set_puzzle(Puzzle* new_puzzle) {
    puzzle = new_puzzle;
    preview.puzzle = puzzle;
    if (puzzle) {
        // The colour drawn with stays chosen when it is still there after a palette edit;
        // a selection beyond the palette falls back to its first colour.
        const Color* previous = palette.selected_color();
        // Copied by value, because the pointer may refer to a swatch that set_palette is about to
        // replace.
        const std::optional<Color> chosen =
            previous ? std::optional<Color>(*previous) : std::nullopt;
        palette.set_palette(puzzle->palette);
        const std::vector<Color>& swatches = palette.swatches();
        const auto same =
            chosen ? std::find(swatches.begin(), swatches.end(), *chosen) : swatches.end();
        if (same != swatches.end()) {
            // The colour is matched by value, so its index may change: if it was swatch 3 and an
            // earlier one was removed, swatch 2 is selected.
            palette.set_selected(static_cast<std::size_t>(same - swatches.begin()));
        } else if (!palette.selected_color()) {
            palette.set_selected(0);
        }
    }
    refresh_title();
}

// The title, byline and size are cached as text, so this is needed after the puzzle's properties,
// its dimensions or file_path change.
void SideBar::refresh_title() {
    refresh_title_block();
    layout();
}

// Goes one way only and does nothing when already editing. The buttons are created before layout
// so that the new shift buttons get places, and before the callbacks so that these have buttons to
// go to.
void SideBar::switch_to_editor() {
    if (edit_mode) {
        return;
    }
    edit_mode = true;
    refresh_title_block();
    create_buttons();
    layout();
    install_mode_callbacks();
}

void SideBar::refresh_title_block() {
    if (!puzzle) {
        return;
    }
    const std::string stored_title = puzzle->property("title").value_or("");
    // Noted apart from the title because shown_title() hides only a title that the puzzle itself
    // stores.
    has_own_title = !stored_title.empty();
    // The leading :: selects the free function; without it the member of the same name would be
    // found.
    title = ::shown_title(stored_title, file_path);
    const auto author = puzzle->property("by");
    // TRANSLATORS: the author of the puzzle, under its title.
    byline = author ? fill_in(tr("by {}"), {decode_html_entities(*author)}) : "";
    // Columns come first: a puzzle 20 wide and 15 high gives "20×15".
    size_text = std::to_string(puzzle->width()) + "\u00d7" + std::to_string(puzzle->height());
}

// In the player a palette of two colours or fewer is left out, and layout gives its room to what
// remains.
bool SideBar::palette_shown() const {
    return edit_mode || (puzzle && puzzle->palette.size() > 2);
}

int SideBar::text_width() const {
    // A bar of 200 with margins of 8 leaves 184. A bar narrower than its margins gives 0 rather
    // than a negative wrap width.
    return std::max(0, bar_width - 2 * scale.scaled(margin));
}

// Works in two passes. The first adds up the height of everything except the thumbnail, trying
// smaller title fonts if needed; the second gives the thumbnail the rest and places the parts from
// top to bottom. The buttons must exist already, as their side is read from the menu button.
void SideBar::layout() {
    if (!puzzle) {
        return;
    }
    const int gap = scale.scaled(margin);
    const int wrap = text_width();
    const TextSize byline_size =
        byline.empty() ? TextSize{} : measure_wrapped(medium_font, byline, wrap);
    const TextSize size_size = measure(medium_font, size_text);
    const TextSize timer_size =
        measure(small_font, edit_mode ? tr("(Click to edit)") : timer_placeholder);

    // The bar's width is fixed: texts wrap inside it rather than widen it.
    const int panel_width = bar_width;

    int below_preview = 0;
    if (palette_shown()) {
        // The width is set before the height is read, since the height may depend on it.
        palette.set_width(panel_width);
        below_preview += palette.height + gap;
    }
    if (edit_mode) {
        below_preview += tool_panel.height + gap;
    }
    const int side = buttons[MENU_SLOT]->width;
    // The distance from one button's left edge to the next one's: a side of 32 with a gap of 8
    // gives 40.
    const int button_pitch = side + scale.scaled(button_gap);
    // The fit button takes a row of its own below the others.
    const int button_rows = edit_mode ? 4 : 3;
    below_preview += button_rows * button_pitch;

    // Adds up the lines in the order draw puts them: title, byline, size, timer, grade, verdict. A
    // line added to one must be added to the other. The font parameter affects the title alone.
    const auto text_height_with = [&](Font* font) {
        int text_height = top_inset + measure_wrapped(font, shown_title(), wrap).height + 2 * gap;
        if (!byline.empty()) {
            text_height += byline_size.height + gap;
        }
        text_height += size_size.height + gap + timer_size.height;
        if (!grade_line().empty()) {
            text_height += gap + measure(small_font, grade_line()).height;
        }
        if (!verdict.empty()) {
            text_height += gap + measure_wrapped(small_font, verdict, wrap).height;
        }
        return text_height;
    };
    // A title too long for the bar's height at the title size is set smaller, so that the
    // buttons stay in view without scrolling.
    shown_title_font = title_font;
    // Each turn tests the font chosen so far and moves to the next one when it does not fit. The
    // small font is therefore accepted untested, as there is nothing smaller to try.
    for (Font* smaller : {medium_font, small_font}) {
        const bool fits =
            available_height <= 0 ||
            text_height_with(shown_title_font) + 2 * gap + below_preview <= available_height;
        if (fits || !smaller) {
            break;
        }
        shown_title_font = smaller;
    }
    const int text_height = text_height_with(shown_title_font);

    // The help button stands at the right of the short size and timer lines.
    const int short_lines_height = size_size.height + gap + timer_size.height;
    const int verdict_height =
        verdict.empty() ? 0 : gap + measure_wrapped(small_font, verdict, wrap).height;
    const int grade_height =
        grade_line().empty() ? 0 : gap + measure(small_font, grade_line()).height;
    // Counted back from the end of the text, because grade and verdict follow the short lines: a
    // text height of 150 with a verdict of 28, no grade and short lines of 44 puts their top at
    // 78.
    const int short_lines_top = text_height - verdict_height - grade_height - short_lines_height;
    help_button->set_position(x + panel_width - scale.scaled(help_margin) - help_button->width,
                              y + short_lines_top + short_lines_height / 2 -
                                  help_button->height / 2);

    // The thumbnail takes what is left of the bar's height, up to its full size.
    const int full_side = scale.scaled(preview_side);
    const int columns = puzzle->width();
    int preview_width = full_side;
    // Follows the puzzle's proportions at full width, up to a square: 20 by 10 cells at 196 wide
    // gives 98 high, while 10 by 20 would give 392 and is cut to 196. A puzzle without columns
    // gets 0 instead of a division by zero.
    int preview_height =
        columns == 0 ? 0 : std::min(full_side, puzzle->height() * full_side / columns);
    if (available_height > 0) {
        const int room = available_height - (text_height + 2 * gap + below_preview);
        if (room < preview_height) {
            const int fitted = std::max(0, room);
            if (preview_height > 0) {
                // The width shrinks in the same proportion: 196 by 98 fitted into a height of 49
                // becomes 98 wide.
                preview_width = preview_width * fitted / preview_height;
            }
            preview_height = fitted;
            // Tested only once the room has forced the thumbnail to shrink, so that of a very flat
            // puzzle may still be lower than this when it fits.
            if (preview_height < scale.scaled(smallest_preview)) {
                preview_width = 0;
                preview_height = 0;
            }
        }
    }
    // Placed even when its size is 0, because update reads its top as the end of the title area.
    preview.set_position(x + panel_width / 2 - preview_width / 2, y + gap + text_height);
    preview.set_size(preview_width, preview_height);
    // From here the offset runs down from y; its gaps must match those counted in below_preview
    // and in the room above.
    int offset = text_height + 2 * gap + preview_height;

    if (palette_shown()) {
        palette.set_position(x, y + offset);
        offset += palette.height + gap;
    }
    if (edit_mode) {
        tool_panel.set_position(x + panel_width / 2 - tool_panel.width / 2, y + offset);
        offset += tool_panel.height + gap;
    }

    // Centres a block of four buttons and three gaps: with a side of 32 and a pitch of 40 it is 4
    // * 32 + 3 * 8 = 152 wide.
    const int block_left = x + panel_width / 2 - (4 * side + 3 * (button_pitch - side)) / 2;
    for (int slot = 0; slot < slot_count; ++slot) {
        if (buttons[slot]) {
            const int position = grid_position(slot, edit_mode);
            // The place is split into column and row, both counted from 0: the editor's fit button
            // at 12 goes to column 0 of row 3.
            buttons[slot]->set_position(block_left + (position % 4) * button_pitch,
                                        y + offset + (position / 4) * button_pitch);
        }
    }
    offset += button_rows * button_pitch;

    // The height is a result of the layout and can exceed available_height when even the smallest
    // title and no thumbnail do not fit.
    UIPanel::set_size(panel_width, offset);
}

// The parts hold absolute positions, so each is moved by the same distance, without a new layout.
// The distance is taken before the base class changes x and y.
void SideBar::set_position(int new_x, int new_y) {
    const int dx = new_x - x;
    const int dy = new_y - y;
    UIPanel::set_position(new_x, new_y);
    preview.move_by(dx, dy);
    help_button->move_by(dx, dy);
    palette.move_by(dx, dy);
    tool_panel.move_by(dx, dy);
    for (const auto& button : buttons) {
        if (button) {
            button->move_by(dx, dy);
        }
    }
}

uint32_t SideBar::next_tick_ms() const {
    constexpr uint32_t timer_resolution_ms = 1000;
    // Asks to be woken at the next whole second of the timer: at 12300 ms the answer is 700, and
    // exactly on a second it is 1000, never 0. The editor shows no timer.
    return edit_mode ? no_tick_due : timer_resolution_ms - shown_ms % timer_resolution_ms;
}

void SideBar::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {

    preview.update(elapsed_ms, input, clip);
    // Hidden panels keep their old place under the title; they must not take its clicks.
    if (palette_shown()) {
        palette.update(elapsed_ms, input, clip);
    }
    // Worked out only when the mouse moves; otherwise the last answer stands for draw_tooltip.
    if (input.mouse_moved()) {
        const Point pointer = input.mouse_position();
        palette_hovered = edit_mode && contains(palette.rect(), pointer) && contains(clip, pointer);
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

    help_button->update(elapsed_ms, input, clip);
    help_button->unfocus();

    // In the editor the whole text block above the thumbnail acts as a button. The help button
    // stands inside that area, so its rectangle is left out and a press on it does not open the
    // title as well.
    if (edit_mode && on_title_click && input.mouse_pressed(MOUSE_LEFT)) {
        const Point pointer = input.mouse_position();
        const Rect title_area{x, y + top_inset, width,
                              preview.y - y - top_inset - scale.scaled(margin)};
        if (contains(title_area, pointer) && contains(clip, pointer) &&
            !contains(help_button->rect(), pointer)) {
            on_title_click();
        }
    }
}

// Hides the puzzle's own title in the player until it has been solved. Layout measures the text
// returned here, so a change of already_solved needs a new layout to make the right room.
std::string SideBar::shown_title() const {
    if (edit_mode || already_solved || !has_own_title) {
        return title;
    }
    return hidden_title;
}

void SideBar::draw(Renderer& renderer, Rect clip) {
    if (opening || !puzzle) {
        return;
    }
    // The text calls below take no clip of their own and rely on this one, which is cleared at the
    // end; the child panels are handed the clip as an argument.
    renderer.set_clip_rect(clip);
    renderer.set_draw_color(text_black);

    const int gap = scale.scaled(margin);
    const int text_left = x + gap;
    // Starts one gap below the inset, the first of the two gaps that layout adds around the title.
    int text_y = y + top_inset + gap;
    if (Font* font = shown_title_font ? shown_title_font : title_font) {
        const Rect area = renderer.draw_wrapped_text({text_left, text_y}, *font, shown_title(),
                                                     text_width(), true);
        text_y += area.height + gap;
    }
    if (!byline.empty() && medium_font) {
        const Rect area = renderer.draw_wrapped_text({text_left, text_y}, *medium_font, byline,
                                                     text_width(), true);
        text_y += area.height + gap;
    }
    if (medium_font) {
        const TextSize size = measure(medium_font, size_text);
        renderer.draw_text({x + width / 2 - size.width / 2, text_y}, *medium_font, size_text);
        text_y += size.height + gap;
    }
    if (small_font) {
        const std::string timer_text =
            edit_mode ? tr("(Click to edit)") : format_time(shown_ms, false);
        const TextSize size = measure(small_font, timer_text);
        renderer.draw_text({x + width / 2 - size.width / 2, text_y}, *small_font, timer_text);
        text_y += size.height + gap;
        if (const std::string grade = grade_line(); !grade.empty()) {
            const TextSize grade_size = measure(small_font, grade);
            renderer.draw_text({x + width / 2 - grade_size.width / 2, text_y}, *small_font, grade);
            text_y += grade_size.height + gap;
        }
        if (!verdict.empty()) {
            renderer.set_draw_color(verdict_tone == GOOD_NEWS ? good_news_green : bad_news_red);
            renderer.draw_wrapped_text({text_left, text_y}, *small_font, verdict, text_width(),
                                       true);
            // Set back so that later drawing does not inherit the verdict's colour.
            renderer.set_draw_color(text_black);
        }
    }

    // Layout gives the thumbnail no height when there is too little room for it.
    if (preview.height > 0) {
        preview.draw(renderer, clip);
    }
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
    help_button->draw(renderer, clip);
    renderer.clear_clip_rect();
}

// Empty for a slot that has no button in this mode, such as the shift slots in the player.
std::string SideBar::tooltip(int slot) const {
    if (!buttons[slot]) {
        return "";
    }
    return slot_tooltips[slot];
}

// Draws one box at most: the palette's comes first, then the help button's, then that of the first
// hovered button in slot order. It runs apart from draw, so the box is not held to the clip set
// there.
void SideBar::draw_tooltip(Renderer& renderer, int view_height) {
    if (!small_font) {
        return;
    }
    if (palette_hovered) {
        const char* palette_tooltip = tr("Double-click to edit the colours");
        const TextSize size = measure(small_font, palette_tooltip);
        // A text wider than the bar would start left of 0 when centred, so it is held at the edge.
        draw_tooltip_box(renderer, *small_font, std::max(0, x + width / 2 - size.width / 2),
                         palette.y + palette.height + 2, palette_tooltip);
        return;
    }
    if (help_button->is_hovered()) {
        // Right-aligned with the button: the panel's right edge is near.
        const TextSize size = measure(small_font, help_tooltip());
        draw_tooltip_box(renderer, *small_font,
                         help_button->x + help_button->width - size.width - 4,
                         help_button->y + help_button->height + 2, help_tooltip());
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
        // The box goes above the button when it would reach the bottom of the view: for a button
        // at 560 with height 32 and text 16 high in a view of 600, 594 + 16 is too far, so it goes
        // to 560 - 16 - 6 = 538.
        if (tip_y + size.height >= view_height) {
            tip_y = button->y - size.height - 6;
        }
        draw_tooltip_box(renderer, *small_font, button->x, tip_y, text);
        return;
    }
}

// The callback lives on the button alone, which is enough because create_buttons keeps this button
// once made. The same holds for zoom, fit, save, undo, redo and analyze.
void SideBar::set_on_menu(std::function<void()> callback) {
    set_callback(MENU_SLOT, callback);
}
void SideBar::set_on_zoom_in(std::function<void()> callback) {
    set_callback(ZOOM_IN_SLOT, callback);
}
void SideBar::set_on_zoom_out(std::function<void()> callback) {
    set_callback(ZOOM_OUT_SLOT, callback);
}
void SideBar::set_on_fit(std::function<void()> callback) {
    set_callback(FIT_SLOT, callback);
}
void SideBar::set_on_save(std::function<void()> callback) {
    set_callback(SAVE_SLOT, callback);
}
void SideBar::set_on_undo(std::function<void()> callback) {
    set_callback(UNDO_SLOT, callback);
}
void SideBar::set_on_redo(std::function<void()> callback) {
    set_callback(REDO_SLOT, callback);
}
void SideBar::set_on_analyze(std::function<void()> callback) {
    set_callback(ANALYZE_SLOT, callback);
}

// Kept in a member because the button in this slot is remade. It is installed at once only in the
// player, as the editor uses the same slot for clearing.
void SideBar::set_on_hints(std::function<void()> callback) {
    on_hints = std::move(callback);
    if (!edit_mode) {
        set_callback(HINTS_OR_CLEAR_SLOT, on_hints);
    }
}
// Set in the player, this waits in its member until switch_to_editor installs it.
void SideBar::set_on_clear(std::function<void()> callback) {
    on_clear = std::move(callback);
    if (edit_mode) {
        set_callback(HINTS_OR_CLEAR_SLOT, on_clear);
    }
}
// The shift callbacks are stored in either mode, but reach a button only in the editor, where one
// exists.
void SideBar::set_on_shift_left(std::function<void()> callback) {
    on_shift_left = std::move(callback);
    set_callback(SHIFT_LEFT_SLOT, on_shift_left);
}
void SideBar::set_on_shift_right(std::function<void()> callback) {
    on_shift_right = std::move(callback);
    set_callback(SHIFT_RIGHT_SLOT, on_shift_right);
}
void SideBar::set_on_shift_up(std::function<void()> callback) {
    on_shift_up = std::move(callback);
    set_callback(SHIFT_UP_SLOT, on_shift_up);
}
void SideBar::set_on_shift_down(std::function<void()> callback) {
    on_shift_down = std::move(callback);
    set_callback(SHIFT_DOWN_SLOT, on_shift_down);
}
// No button carries this one: update calls it for a press on the title area, in the editor only.
void SideBar::set_on_title_click(std::function<void()> callback) {
    on_title_click = std::move(callback);
}
void SideBar::set_on_palette_select(std::function<void()> callback) {
    palette.on_select = std::move(callback);
}
// The help button is made once, in the constructor, so its callback outlasts changes of mode and
// scale.
void SideBar::set_on_help(std::function<void()> callback) {
    help_button->callback = std::move(callback);
}
void SideBar::set_on_palette_double_click(std::function<void()> callback) {
    palette.on_double_click = std::move(callback);
}
// The tool panel is updated in the editor only, but the callback can be set beforehand and stays
// with it through the switch.
void SideBar::set_on_tool_change(std::function<void()> callback) {
    tool_panel.on_change = std::move(callback);
}
