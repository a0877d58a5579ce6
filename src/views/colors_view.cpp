// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/colors_view.hpp"

#include "model/color_vision.hpp"
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/text_box.hpp"
#include "ui/tooltip.hpp"
#include "views/theme.hpp"
#include "views/titled_box.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Runs the editor's colour window on a Puzzle it shares with the rest of the program. Buttons,
// keys and swatch drags lead to palette functions that throw PaletteEditError when they refuse;
// the reason then goes into problem and the window stays as it was. An edit that succeeds goes
// through changed(), which rebuilds what is shown with refresh() and then calls on_change. The
// selection is an index among the colours other than the background, and selected_entry() turns it
// back into a palette entry. Whatever alters a control's size or the warning text has to be
// followed by lay_out(), since positions are stored and not worked out while drawing.
const Color& problem_red = theme_detail::active.bad_news;
constexpr int box_width = 440;
constexpr int padding = 16;
constexpr int gap = 12;
constexpr int label_width = 90;
constexpr int name_width = 240;
constexpr int hex_width = 120;
constexpr int preset_columns = 8;
constexpr int button_gap = 8;
constexpr int sample_swatch_side = 32;
constexpr int order_button_width = 84;
const char* const title = tr_noop("Colours");
const char* const order_hint_text = tr_noop("or drag a colour");
// The tooltips of "Earlier" and "Later", which name their keys.
const char* const order_tooltips[] = {tr_noop("Move earlier (Ctrl+Left)"),
                                      tr_noop("Move later (Ctrl+Right)")};
// Splits actions by index: 0 to 3 form the bottom row, and from 4 on come the order buttons beside
// "Order:". The button table in the constructor has to keep that sequence, and order_tooltips is
// read with the index less this number.
constexpr std::size_t first_order_button = 4;
// How far the pointer goes before a press on a swatch becomes a drag.
constexpr int drag_threshold = 4;
constexpr int drop_marker_width = 4;
// How far from the colours a drag may stray and still drop.
constexpr int drop_margin = 12;

std::string hex_text(const Color& color) {
    // Room for '#', six digits and the closing zero. A colour of 255, 128, 0 gives "#FF8000", a
    // form that can be typed back into the hex field.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

int text_height(Font& font, const std::string& text) {
    int height = 0;
    font.text_size(text, nullptr, &height);
    return height;
}

} // namespace

ColorsView::ColorsView(ViewManager* manager, Puzzle* puzzle, std::function<void()> on_change)
    : View(manager), puzzle(puzzle), on_change(std::move(on_change)) {
    // The fonts come first because the text boxes and buttons below are given the raw pointer from
    // font.get().
    title_font = load_view_font(*manager, FontFace::bold, theme::title_point_size);
    font = load_view_font(*manager, FontFace::regular, theme::small_point_size);

    puzzle_colours.on_select = [this] { show_entry(puzzle_colours.selected_index()); };
    // The background's name counts as a preset name from here on, so take_preset() does not treat
    // it as one typed by hand.
    preset_palette.set_color(Color{255, 255, 255}, background_name, '.');
    for (const PresetColor& preset : preset_colors()) {
        preset_palette.set_color(preset.color, preset.name, 0);
    }
    // Offered from dark to light.
    preset_palette.sort();
    preset_colours.set_palette(preset_palette);
    preset_colours.on_select = [this] { take_preset(); };

    name_box = std::make_shared<TextBox>(font.get());
    hex_box = std::make_shared<TextBox>(font.get());

    // The position in this table is the button's index in actions, which sizing, layout and
    // tooltips rely on: four for the bottom row, then "Earlier" and "Later" in the order of their
    // tooltips.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {tr_context("colour", "Add"), [this] { add(); }},
        {tr_context("colour", "Change"), [this] { change(); }},
        {tr_context("colour", "Remove"), [this] { remove(); }},
        {tr("Close"), [manager] { manager->set_action(ViewManager::CLOSE_VIEW); }},
        {tr("Earlier"), [this] { move_selected(-1); }},
        {tr("Later"), [this] { move_selected(1); }},
    };
    for (const auto& [caption, action] : buttons) {
        auto button = std::make_shared<Button>(font.get(), caption);
        button->callback = action;
        actions.push_back(button);
    }
    // Has to run before refresh(), whose lay_out() adds up the heights and widths set here.
    size_controls();
    refresh("");
}

int ColorsView::scaled(int layout_pixels) const {
    return manager->ui_scale().scaled(layout_pixels);
}

// Sets sizes only. The positions are stale until lay_out() runs, which the constructor reaches
// through refresh() and rescale() through resize().
void ColorsView::size_controls() {
    name_box->fit_height_to_font();
    name_box->set_size(scaled(name_width), name_box->height);
    hex_box->fit_height_to_font();
    hex_box->set_size(scaled(hex_width), hex_box->height);
    // Four buttons and the three gaps between them fill the box inside its padding. Unscaled that
    // is (440 - 32 - 24) / 4 = 96 for each.
    const int button_width = (scaled(box_width) - 2 * scaled(padding) - 3 * scaled(button_gap)) / 4;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto& button = actions[i];
        button->set_caption(button->caption());
        const bool order_button = i >= first_order_button;
        button->set_size(order_button ? scaled(order_button_width) : button_width, button->height);
    }
    puzzle_colours.set_scale(manager->ui_scale());
    preset_colours.set_scale(manager->ui_scale());
}

ColorsView::~ColorsView() = default;

std::vector<PaletteEntry> ColorsView::listed_entries() const {
    // The entries are copied, so a list taken before an edit can still be compared with one taken
    // after it, as step_history() does.
    std::vector<PaletteEntry> entries;
    for (const PaletteEntry& entry : puzzle->palette) {
        if (entry.name != background_name) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Gives null when the index is past the listed colours, as with a palette that holds only the
// background. The pointer leads into the puzzle's palette, so callers copy the name out before
// they edit anything.
const PaletteEntry* ColorsView::selected_entry() const {
    const std::size_t index = puzzle_colours.selected_index();
    const auto& entries = puzzle->palette.entries();
    std::size_t listed = 0;
    for (const PaletteEntry& entry : entries) {
        if (entry.name == background_name) {
            continue;
        }
        // Compares first and counts afterwards. With the background, A and B in the palette and
        // index 1, A is met at 0 and passed over, then B is met at 1 and returned.
        if (listed++ == index) {
            return &entry;
        }
    }
    return nullptr;
}

void ColorsView::show_entry(std::size_t index) {
    // Set before selected_entry() is asked, because that reads the index back from the panel.
    puzzle_colours.set_selected(index);
    if (const PaletteEntry* entry = selected_entry()) {
        name_box->set_text(entry->name);
        hex_box->set_text(hex_text(entry->color));
    }
    // Any selection wipes the last refusal, so an edit that fails sets problem and returns without
    // coming through here.
    problem.clear();
}

void ColorsView::show_colour(std::size_t index) {
    const std::size_t count = puzzle_colours.swatches().size();
    // With no swatches, count - 1 would wrap round to the largest size_t and the index would pass
    // unclamped.
    if (count > 0) {
        show_entry(std::min(index, count - 1));
    }
}

// A preset gives its colour, and its name unless the author has typed another one.
void ColorsView::take_preset() {
    const std::size_t index = preset_colours.selected_index();
    const std::vector<Color>& swatches = preset_colours.swatches();
    if (index >= swatches.size()) {
        return;
    }
    const Color color = swatches[index];
    hex_box->set_text(hex_text(color));
    // A name counts as typed by hand only if neither palette knows it. The name of a puzzle colour
    // shown by show_entry(), or one left by an earlier preset, is therefore replaced, while a new
    // name typed for the colour survives trying several presets.
    const bool named_by_hand = !name_box->text().empty() &&
                               !preset_palette.contains(name_box->text()) &&
                               !puzzle->palette.contains(name_box->text());
    if (!named_by_hand) {
        if (const PaletteEntry* preset = preset_palette.find_color(color)) {
            name_box->set_text(preset->name);
        }
    }
    problem.clear();
}

void ColorsView::refresh(const std::string& select_name) {
    // The panel and the colour-vision warning are brought up to date before lay_out(), because the
    // heights of both go into the height of the box.
    puzzle_colours.set_palette(puzzle->palette);
    check_colour_vision();
    const std::vector<PaletteEntry> entries = listed_entries();
    // Stays 0 when no listed colour has the name, so the first colour is selected then, for
    // instance after the selected one has gone.
    std::size_t index = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == select_name) {
            index = i;
        }
    }
    show_entry(std::min(index, entries.empty() ? 0 : entries.size() - 1));
    lay_out();
}

void ColorsView::changed(const std::string& select_name) {
    // The window already shows the new palette when on_change runs, so a callback that looks at
    // the view finds it up to date.
    refresh(select_name);
    // Calling an empty std::function would throw std::bad_function_call.
    if (on_change) {
        on_change();
    }
}

void ColorsView::add() {
    Color color;
    // Both refusals in this method leave the fields as typed, so the user can correct the text and
    // press "Add" again.
    if (!parse_hex_color(hex_box->text(), color)) {
        problem = tr("Type a colour as six hex digits, such as #FF8000.");
        return;
    }
    const std::string name = name_box->text();
    try {
        add_palette_color(*puzzle, color, name);
    } catch (const PaletteEditError& error) {
        problem = error.what();
        return;
    }
    // Selects the colour just added, found again by its name.
    changed(name);
}

void ColorsView::change() {
    const PaletteEntry* entry = selected_entry();
    Color color;
    if (!entry) {
        return;
    }
    if (!parse_hex_color(hex_box->text(), color)) {
        problem = tr("Type a colour as six hex digits, such as #FF8000.");
        return;
    }
    // Copied, because moving the edited puzzle into place below replaces the palette that entry
    // points into.
    const std::string old_name = entry->name;
    const std::string new_name = name_box->text();
    // Both or neither: a refused name must not leave the new colour behind.
    Puzzle changed_puzzle = *puzzle;
    try {
        // The colour goes first, while the entry can still be found under old_name; after the
        // rename that name would no longer lead to it.
        change_palette_color(changed_puzzle, old_name, color);
        rename_palette_color(changed_puzzle, old_name, new_name);
    } catch (const PaletteEditError& error) {
        problem = error.what();
        return;
    }
    // Pressing "Change" with untouched fields ends here, so on_change is not told of an edit that
    // altered nothing.
    if (changed_puzzle.palette == puzzle->palette) {
        problem.clear();
        return; // the same colour and name: nothing changed
    }
    *puzzle = std::move(changed_puzzle);
    changed(new_name);
}

void ColorsView::remove() {
    const PaletteEntry* entry = selected_entry();
    if (!entry) {
        return;
    }
    const std::string name = entry->name;
    // Holds the name by value because it may run from the dialog's answer, long after remove() has
    // returned and its locals are gone.
    const auto remove_now = [this, name] {
        try {
            remove_palette_color(*puzzle, name);
        } catch (const PaletteEditError& error) {
            problem = error.what();
            return;
        }
        changed("");
    };
    const std::size_t painted = cells_painted_in(*puzzle, name);
    // A colour no cell uses goes without a question; otherwise the removal waits for a yes, as it
    // also alters the picture.
    if (painted == 0) {
        remove_now();
        return;
    }
    ViewManager* views = manager;
    const auto cells = static_cast<unsigned long>(painted);
    // TRANSLATORS: {0} is the colour's name, {1} the number of cells painted in it.
    views->show_dialog(
        fill_in(tr_plural("Remove \"{0}\"? {1} cell is painted in it; they become background.",
                          "Remove \"{0}\"? {1} cells are painted in it; they become background.",
                          cells),
                {name, std::to_string(painted)}),
        DialogKind::YES_NO,
        [views, remove_now] {
            // The dialog is dismissed even if the removal was refused; the reason then stands in
            // the window underneath.
            remove_now();
            views->set_action(ViewManager::DISMISS_DIALOG);
        },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG); },
        [views] { views->set_action(ViewManager::DISMISS_DIALOG); });
}

void ColorsView::move_selected(int direction) {
    const std::size_t index = puzzle_colours.selected_index();
    const std::size_t count = listed_entries().size();
    // Stops at both ends. At index 0, index - 1 would wrap round, and with three colours, index 2
    // cannot go later since 2 + 1 >= 3. An empty list is caught by index >= count.
    if (index >= count || (direction < 0 && index == 0) || (direction > 0 && index + 1 >= count)) {
        return;
    }
    move_to(direction < 0 ? index - 1 : index + 1);
}

// Moves the selected colour, whichever way the request came: a button, a key or a drop. The place
// is an index among the listed colours, and selecting by name afterwards makes the selection
// follow the colour to it.
void ColorsView::move_to(std::size_t place) {
    const PaletteEntry* entry = selected_entry();
    if (!entry || place == puzzle_colours.selected_index()) {
        return;
    }
    const std::string name = entry->name;
    try {
        move_palette_color(*puzzle, name, place);
    } catch (const PaletteEditError& error) {
        problem = error.what();
        return;
    }
    changed(name);
}

void ColorsView::step_history(const std::function<void()>& step) {
    // on_undo and on_redo may be left unset by whoever opens the window; the keys then do nothing.
    if (!step) {
        return;
    }
    const PaletteEntry* entry = selected_entry();
    // The name is copied before the step, which may replace the palette entry points into. It
    // stays the choice if no difference is found below.
    std::string select_name = entry ? entry->name : "";
    const std::vector<PaletteEntry> before = listed_entries();
    step();
    // The step may have changed the number or order of the swatches, so the indices of a running
    // drag no longer mean the same colours.
    drag_from.reset();
    // The first colour the step brought back, changed or moved is the one to show.
    const std::vector<PaletteEntry> after = listed_entries();
    // Lists are compared place by place. If A, B, C becomes A, C, the first difference is at 1 and
    // C is shown. If it becomes A, B, nothing differs and the earlier selection is kept, or the
    // first colour if that was C.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= before.size() || !(after[i] == before[i])) {
            select_name = after[i].name;
            break;
        }
    }
    // Calls refresh() and not changed(): the step comes from outside the window, and on_change is
    // for edits made in it.
    refresh(select_name);
}

std::optional<std::size_t> ColorsView::drop_place() const {
    // A drag_over equal to drag_from stands for "no move", so update_drag() can cancel a drop by
    // setting them equal, and the marker disappears with it.
    if (!drag_from || drag_over == *drag_from) {
        return std::nullopt;
    }
    return drag_over;
}

// A press on a swatch selects it (the panel does that); moving the pointer past the
// threshold with the button held drags it, and the release drops it in the place of the
// swatch under the pointer. Released away from the colours, it stays where it was.
void ColorsView::update_drag(InputHandler& input) {
    const Point pointer = input.mouse_position();
    const Rect colours_area = puzzle_colours.rect();
    const bool over_colours = contains(colours_area, pointer);
    // A new press replaces any drag still on record, and ends this update: movement and release
    // are looked at from the next one on.
    if (input.mouse_pressed(MOUSE_LEFT)) {
        drag_from.reset();
        if (over_colours && !puzzle_colours.swatches().empty()) {
            drag_from = puzzle_colours.swatch_at(pointer.x, pointer.y);
            drag_over = *drag_from;
            drag_start = pointer;
        }
        return;
    }
    if (!drag_from) {
        return;
    }
    // Either axis is enough, and the distance must exceed the threshold: pressed at x 100, the
    // pointer starts a drag at 105 but not at 104.
    const bool moved_enough = std::abs(pointer.x - drag_start.x) > drag_threshold ||
                              std::abs(pointer.y - drag_start.y) > drag_threshold;
    const int margin = scaled(drop_margin);
    const Rect drop_area{colours_area.x - margin, colours_area.y - margin,
                         colours_area.width + 2 * margin, colours_area.height + 2 * margin};
    // Beyond the margin the target goes back to the start, which cancels the drop. Inside the
    // margin but off the colours, the last target is kept, so a slightly stray release still drops
    // there.
    if (!contains(drop_area, pointer)) {
        drag_over = *drag_from;
    } else if (over_colours && moved_enough) {
        drag_over = puzzle_colours.swatch_at(pointer.x, pointer.y);
    }
    if (!input.mouse_down(MOUSE_LEFT)) {
        // Asked before drag_from is cleared, since drop_place() gives nothing without it. The drag
        // is then over before move_to() refreshes the window and calls on_change.
        const std::optional<std::size_t> place = drop_place();
        drag_from.reset();
        if (place) {
            move_to(*place);
        }
    }
}

void ColorsView::draw_drop_marker(Renderer& renderer) const {
    const std::optional<std::size_t> place = drop_place();
    if (!place) {
        return;
    }
    // The colour lands before the swatch under the pointer when it comes from after it, and
    // after it otherwise.
    const Rect swatch = puzzle_colours.swatch_rect(*place);
    const int swatch_gap = scaled(PalettePanel::base_swatch_gap);
    const int ring_reach = scaled(PalettePanel::base_ring_reach);
    const int marker_width = scaled(drop_marker_width);
    // Reading drag_from is allowed here because drop_place() gave a place. For a swatch at x 100,
    // 20 wide, with a gap of 6, the middle is 97 for a colour coming from a later place and 123
    // for one from an earlier place.
    const int gap_middle =
        *place < *drag_from ? swatch.x - swatch_gap / 2 : swatch.x + swatch.width + swatch_gap / 2;
    renderer.set_draw_color(theme::text);
    renderer.fill_rect({gap_middle - marker_width / 2, swatch.y - ring_reach, marker_width,
                        swatch.height + 2 * ring_reach});
}

void ColorsView::lay_out() {
    const int inner = scaled(box_width) - 2 * scaled(padding);
    // Both panels get their widths before their heights are read for the sum below.
    puzzle_colours.set_width(inner);
    const int swatch_pitch =
        scaled(PalettePanel::base_swatch_side) + scaled(PalettePanel::base_swatch_gap);
    // Eight swatches have seven gaps between them, hence one gap less, plus room for the selection
    // ring at both ends. With side 20, gap 6 and reach 3 this is 8 * 26 - 6 + 6 = 208.
    preset_colours.set_width(preset_columns * swatch_pitch - scaled(PalettePanel::base_swatch_gap) +
                             2 * scaled(PalettePanel::base_ring_reach));
    const int title_height = text_height(*title_font, tr(title));
    const int line_height = text_height(*font, "Ag");
    const int button_height = actions.front()->height;
    // This sum has to match the steps of top further down, row for row; a row added to only one of
    // them would push the bottom buttons out of the frame or leave a hole. The line_height is kept
    // for the problem text even when there is none, so a refusal does not move the controls.
    const int height = scaled(padding) + title_height + scaled(gap) + puzzle_colours.height +
                       scaled(gap) + button_height + scaled(gap) + name_box->height + scaled(gap) +
                       hex_box->height + scaled(gap) + preset_colours.height + scaled(gap) +
                       line_height + scaled(gap) + vision_warning_height() + button_height +
                       scaled(padding);
    // The local height is that of the box and hides the view's own, hence this->height.
    frame = {width / 2 - scaled(box_width) / 2, this->height / 2 - height / 2, scaled(box_width),
             height};

    int top = frame.y + scaled(padding) + title_height + scaled(gap);
    puzzle_colours.set_position(frame.x + scaled(padding), top);
    top += puzzle_colours.height + scaled(gap);
    // Centres the text line on the row: with a button 30 high and a line of 16, it starts 15 - 8 =
    // 7 below the top.
    order_label = {frame.x + scaled(padding), top + button_height / 2 - line_height / 2};
    int order_left = frame.x + scaled(padding) + scaled(label_width);
    for (std::size_t i = first_order_button; i < actions.size(); ++i) {
        actions[i]->set_position(order_left, top);
        order_left += actions[i]->width + scaled(button_gap);
    }
    // After the loop order_left is one gap past the last order button, which is where the hint
    // begins.
    order_hint = {order_left, order_label.y};
    top += button_height + scaled(gap);
    name_label = {frame.x + scaled(padding), top + name_box->height / 2 - line_height / 2};
    name_box->set_position(frame.x + scaled(padding) + scaled(label_width), top);
    top += name_box->height + scaled(gap);
    hex_label = {frame.x + scaled(padding), top + hex_box->height / 2 - line_height / 2};
    hex_box->set_position(frame.x + scaled(padding) + scaled(label_width), top);
    const int sample_side = scaled(sample_swatch_side);
    sample = {hex_box->x + hex_box->width + scaled(gap),
              top + hex_box->height / 2 - sample_side / 2, sample_side, sample_side};
    top += hex_box->height + scaled(gap);
    preset_colours.set_position(frame.x + frame.width / 2 - preset_colours.width / 2, top);
    // Skips the line where draw() puts the problem text, one gap below the presets.
    top += preset_colours.height + scaled(gap) + line_height + scaled(gap);
    vision_warning_at = {frame.x + scaled(padding), top};
    // Adds nothing without a warning; otherwise the height already includes the gap before the
    // buttons.
    top += vision_warning_height();
    int left = frame.x + scaled(padding);
    for (std::size_t i = 0; i < first_order_button; ++i) {
        actions[i]->set_position(left, top);
        left += actions[i]->width + scaled(button_gap);
    }
}

void ColorsView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW);
    }
    // A text field with the caret takes the keys: Ctrl+Left and Ctrl+Right move its caret,
    // digits, Home, End and Alt are typing, and Ctrl+Z and Ctrl+Y leave the colours alone.
    const bool typing = name_box->has_focus() || hex_box->has_focus();
    if (!typing) {
        if (input.key_pressed_with(KEY_LEFT, MODIFIER_CTRL)) {
            move_selected(-1);
        } else if (input.key_pressed_with(KEY_RIGHT, MODIFIER_CTRL)) {
            move_selected(1);
        } else if (input.key_pressed_with(KEY_Z, MODIFIER_CTRL)) {
            step_history(on_undo);
        } else if (input.key_pressed_with(KEY_Y, MODIFIER_CTRL)) {
            step_history(on_redo);
        }
    }
    // The panels are told before their own update below, so a key meant for a text field does not
    // also move a swatch selection.
    puzzle_colours.set_takes_keys(!typing);
    preset_colours.set_takes_keys(!typing);
    pointer = input.mouse_position();
    // The panel goes before update_drag(): it selects the pressed swatch, and the drop moves the
    // selected colour.
    puzzle_colours.update(elapsed_ms, input);
    update_drag(input);
    preset_colours.update(elapsed_ms, input);
    name_box->update(elapsed_ms, input);
    hex_box->update(elapsed_ms, input);
    for (const auto& button : actions) {
        button->update(elapsed_ms, input);
    }
}

void ColorsView::draw(Renderer& renderer) {
    draw_titled_box(renderer, frame, *title_font, tr(title), scaled(padding));
    renderer.draw_text(order_label, *font, tr("Order:"));
    renderer.draw_text(order_hint, *font, tr(order_hint_text));
    renderer.draw_text(name_label, *font, tr("Name:"));
    renderer.draw_text(hex_label, *font, tr("Colour:"));

    puzzle_colours.draw(renderer);
    draw_drop_marker(renderer);
    preset_colours.draw(renderer);
    name_box->draw(renderer);
    hex_box->draw(renderer);
    Color shown;
    // Tried on every draw, so the sample follows the typing and is missing while the text is not a
    // full code.
    if (parse_hex_color(hex_box->text(), shown)) {
        renderer.set_draw_color(shown);
        renderer.fill_rect(sample);
        renderer.set_draw_color(theme::text);
        renderer.draw_rect(sample);
    }
    if (!problem.empty()) {
        renderer.set_draw_color(problem_red);
        renderer.draw_text(
            {frame.x + scaled(padding), preset_colours.y + preset_colours.height + scaled(gap)},
            *font, problem);
    }
    draw_vision_warning(renderer);
    for (const auto& button : actions) {
        button->draw(renderer);
    }
    // Drawn last because the tooltips hang below the order buttons, over the fields underneath.
    for (std::size_t i = first_order_button; i < actions.size(); ++i) {
        const Button& button = *actions[i];
        if (contains(button.rect(), pointer)) {
            draw_tooltip_box(renderer, *font, button.x, button.y + button.height + 2,
                             tr(order_tooltips[i - first_order_button]));
        }
    }
}

void ColorsView::rescale(int new_width, int new_height) {
    // The fonts are rescaled in place, so the pointers held for the text boxes and buttons stay
    // good. Sizes follow from the fonts, and resize() then lays everything out.
    rescale_view_font(*manager, *title_font, theme::title_point_size);
    rescale_view_font(*manager, *font, theme::small_point_size);
    size_controls();
    resize(new_width, new_height);
}

void ColorsView::resize(int new_width, int new_height) {
    // Goes first, since lay_out() centres the box on the view's width and height.
    View::resize(new_width, new_height);
    lay_out();
}

uint32_t ColorsView::next_tick_ms() const {
    return sooner_tick(name_box->next_tick_ms(), hex_box->next_tick_ms());
}

// The first pair that looks alike is named, and how many more there are.
void ColorsView::check_colour_vision() {
    // The setting is read at each refresh(), together with the check of the palette.
    puzzle_colours.set_symbols_shown(manager->play_assists().color_symbols);
    const std::vector<AlikeColors> alike = alike_colors(puzzle->palette);
    vision_warning.clear();
    if (alike.empty()) {
        return;
    }
    const std::string first = alike_warning(alike.front());
    if (alike.size() == 1) {
        vision_warning = fill_in(tr("{0}."), {first});
    } else if (alike.size() == 2) {
        vision_warning = fill_in(tr("{0}. One more pair looks alike too."), {first});
    } else {
        // The first pair is already named, so four pairs read as "3 more pairs".
        const auto more = static_cast<unsigned long>(alike.size() - 1);
        vision_warning = fill_in(tr_plural("{0}. {1} more pair looks alike too.",
                                           "{0}. {1} more pairs look alike too.", more),
                                 {first, std::to_string(more)});
    }
}

// Measures with the same font and wrap width that draw_vision_warning() draws with. If the two
// differed, the text could run into the bottom buttons.
int ColorsView::vision_warning_height() const {
    if (vision_warning.empty()) {
        return 0;
    }
    int text_width = 0;
    int text_height = 0;
    font->wrapped_text_size(vision_warning, scaled(box_width) - 2 * scaled(padding), &text_width,
                            &text_height);
    return text_height + scaled(gap);
}

void ColorsView::draw_vision_warning(Renderer& renderer) const {
    if (vision_warning.empty()) {
        return;
    }
    const Color& warning_brown = theme_detail::active.warning_text;
    renderer.set_draw_color(warning_brown);
    renderer.draw_wrapped_text(vision_warning_at, *font, vision_warning,
                               scaled(box_width) - 2 * scaled(padding), false);
}
