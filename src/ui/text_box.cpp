// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_box.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"
#include "ui/utf8.hpp"

#include <algorithm>
#include <utility>

namespace {

// Edits one line of text, with the caret, the scroll and the selection kept as byte offsets into
// it. An update handles the mouse first, because a press decides the focus; only a focused box
// goes on to the blink, then to typing and deletion, the caret keys and last the scroll, which
// needs the caret's final place. Drawing starts the text at the scroll offset and measures the
// caret and the selection from there. A selection of length zero means none, whatever its start.
constexpr int margin = 8;
// How long the caret stays shown, and then hidden, so a full blink takes 1024 ms.
constexpr uint32_t blink_phase_ms = 512;
const Color& background_color = theme_detail::active.field_background;
const Color& text_color = theme_detail::active.field_text;
const Color& selection_color = theme_detail::active.field_selection;
const Color& selected_text_color = theme_detail::active.field_selected_text;
// The text the box's first size is measured on.
const std::string sample_text = "Sample text";

} // namespace

TextBox::TextBox(Font* font) : font(font) {
    int sample_width = 0;
    int sample_height = 0;
    if (font) {
        font->text_size(sample_text, &sample_width, &sample_height);
    }
    width = sample_width + 2 * margin;
    height = sample_height + 2 * margin;
}

void TextBox::fit_height_to_font() {
    int sample_height = 0;
    if (font) {
        font->text_size(sample_text, nullptr, &sample_height);
    }
    height = sample_height + 2 * margin;
}

void TextBox::set_text(std::string text) {
    content = std::move(text);
    caret = 0;
    scroll = 0;
    selection_start = 0;
    selection_length = 0;
}

int TextBox::width_of(std::size_t from, std::size_t to) const {
    int measured = 0;
    if (font && from < to) {
        font->text_size(content.substr(from, to - from), &measured, nullptr);
    }
    return measured;
}

// Offsets scrolled out on the left give the left edge of the text, so a selection that begins
// there is drawn from that edge.
int TextBox::x_of(std::size_t offset) const {
    if (offset <= scroll || !font) {
        return x + margin;
    }
    return x + margin + width_of(scroll, offset);
}

// Walks from the first shown character, taking each one's width off the distance left. The caret
// lands after the character that was hit: with x = 0 and characters 10 wide, a press at 12 leaves
// 2, which is below the margin of 8, and gives the offset after the first character.
std::size_t TextBox::offset_at(int pixel_x) const {
    if (!font) {
        return 0;
    }
    if (pixel_x <= x) {
        return scroll;
    }
    // A drag past the right edge counts as one at the edge.
    int limit = std::min(x + width, pixel_x);
    std::size_t offset = scroll;
    while (offset < content.size() && x + margin < limit) {
        const std::size_t next = next_character(content, offset);
        limit -= width_of(offset, next);
        offset = next;
    }
    return offset;
}

void TextBox::select_all() {
    selection_start = 0;
    selection_length = content.size();
    caret = content.size();
}

// Moves the caret to selection_start even when nothing is selected, so callers check the length
// first.
void TextBox::erase_selection() {
    content.erase(selection_start, selection_length);
    caret = selection_start;
    selection_length = 0;
}

void TextBox::update_mouse(InputHandler& input, Rect clip) {
    if (input.mouse_released(MOUSE_LEFT)) {
        dragging = false;
    }
    const Point mouse = input.mouse_position();
    if (input.mouse_pressed(MOUSE_LEFT) || input.mouse_pressed(MOUSE_RIGHT)) {
        // Only the part of the box that is visible within clip takes the press.
        if (!contains(intersect(clip, rect()), mouse)) {
            unfocus();
        } else {
            if (input.double_clicked(MOUSE_LEFT)) {
                select_all();
            } else {
                selection_length = 0;
            }
            focus();
        }
        // After a double click the whole text is selected, so this is skipped: placing the caret
        // and starting a drag would replace that selection. In an empty box the length stays 0 and
        // the press acts as a single click.
        if (has_focus() && selection_length == 0) {
            caret = offset_at(mouse.x);
            caret_visible = true;
            blink_ms = 0;
            dragging = true;
            drag_origin = caret;
        }
    }
    if (has_focus() && dragging) {
        caret = offset_at(mouse.x);
        // The selection is rebuilt from the drag's origin, so it can lie on either side: origin 5
        // and caret 2 give start 2 and length 3.
        selection_start = std::min(drag_origin, caret);
        selection_length = std::max(drag_origin, caret) - selection_start;
    }
}

uint32_t TextBox::next_tick_ms() const {
    if (!has_focus()) {
        return no_tick_due;
    }
    // At 18 ms into a phase the next tick is due in 494 ms.
    return blink_ms < blink_phase_ms ? blink_phase_ms - blink_ms : tick_every_frame;
}

void TextBox::update_blink(uint32_t elapsed_ms) {
    blink_ms += elapsed_ms;
    // Only an odd number of finished phases flips the caret: 500 + 30 ms makes one phase and
    // leaves 18 ms, while 1030 ms makes two and changes nothing.
    if ((blink_ms / blink_phase_ms) % 2 == 1) {
        caret_visible = !caret_visible;
    }
    blink_ms %= blink_phase_ms;
}

void TextBox::update_editing(InputHandler& input) {
    std::string typed = input.text();
    // Filtered before the test for empty text, so that a rejected letter does not erase the
    // selection.
    if (digits_only) {
        std::erase_if(typed, [](char c) { return c < '0' || c > '9'; });
    }
    if (!typed.empty()) {
        if (selection_length > 0) {
            erase_selection();
        }
        content.insert(caret, typed);
        // Counts bytes, not characters: a typed two-byte character moves the caret by 2.
        caret += typed.size();
    }

    int backspaces = input.key_press_count(KEY_BACKSPACE);
    if (backspaces > 0) {
        // The first press is spent on the selection, the others on characters before the caret:
        // three presses erase the selection and two characters.
        if (selection_length > 0) {
            erase_selection();
            backspaces -= 1;
        }
        if (backspaces > 0) {
            const std::size_t start = characters_back(content, caret, backspaces);
            content.erase(start, caret - start);
            caret = start;
        }
    }

    // Without a press, Delete leaves the selection alone: only a press erases it.
    int deletes = input.key_press_count(KEY_DELETE);
    if (deletes > 0) {
        if (selection_length > 0) {
            erase_selection();
            deletes -= 1;
        }
        if (deletes > 0) {
            // Deletes forward, so the caret's offset stays valid and unchanged.
            const std::size_t end = characters_forward(content, caret, deletes);
            content.erase(caret, end - caret);
        }
    }
}

void TextBox::update_caret_keys(InputHandler& input) {
    const bool shift = input.shift_down();

    const int lefts = input.key_press_count(KEY_LEFT);
    if (lefts > 0) {
        if (shift) {
            // Shift moves the edge of the selection at which the caret stands: the start edge goes
            // outwards, the end edge inwards. With caret 3 in "abcd" and no selection, the start
            // edge is taken, giving start 2 and length 1.
            if (selection_start > 0 && selection_start == caret) {
                const std::size_t previous = previous_character(content, selection_start);
                selection_length += selection_start - previous;
                selection_start = previous;
            } else if (selection_length > 0 && selection_start + selection_length == caret) {
                selection_length = previous_character(content, caret) - selection_start;
            }
        } else {
            selection_start = caret;
            selection_length = 0;
        }
        // The caret moves last, because the tests above compare its old place with the selection's
        // edges.
        caret = characters_back(content, caret, lefts);
    }

    const int rights = input.key_press_count(KEY_RIGHT);
    if (rights > 0) {
        const std::size_t selection_end = selection_start + selection_length;
        if (shift) {
            // The end edge is tested first, so an empty selection at the caret grows to the right
            // instead of being taken for one to shrink.
            if (selection_end < content.size() && selection_end == caret) {
                selection_length = next_character(content, selection_end) - selection_start;
            } else if (selection_start == caret && selection_length > 0) {
                const std::size_t next = next_character(content, selection_start);
                selection_length -= next - selection_start;
                selection_start = next;
            }
        } else {
            selection_start = caret;
            selection_length = 0;
        }
        caret = characters_forward(content, caret, rights);
    }

    if (input.key_pressed(KEY_HOME)) {
        const std::size_t selection_end = selection_start + selection_length;
        caret = 0;
        scroll = 0;
        selection_start = 0;
        selection_length = shift ? selection_end : 0;
    } else if (input.key_pressed(KEY_END)) {
        caret = content.size();
        if (shift) {
            selection_length = content.size() - selection_start;
        } else {
            selection_start = content.size();
            selection_length = 0;
        }
    }
}

void TextBox::update_scroll() {
    const int inner_width = width - 2 * margin;
    // Also covers text deleted to the left of the scroll: the caret lies within the text, so the
    // scroll does too.
    if (caret < scroll) {
        scroll = caret;
        return;
    }
    // Drops characters on the left until the caret fits, but keeps at least the last one in view.
    while (next_character(content, scroll) < content.size() &&
           width_of(scroll, caret) > inner_width) {
        scroll = next_character(content, scroll);
    }
    // After a deletion, brings hidden characters back into the free room on the right. With an
    // inner width of 100, a remaining text 60 wide gives 60 + 8 < 100, so the scroll steps back.
    while (scroll > 0 && width_of(scroll, content.size()) + margin < inner_width) {
        scroll = previous_character(content, scroll);
    }
}

void TextBox::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    update_mouse(input, clip);
    if (!has_focus()) {
        selection_length = 0;
        return;
    }
    // Tab selects everything before the typing is handled, so text typed next replaces the old
    // content.
    if (input.key_pressed(KEY_TAB)) {
        select_all();
    }
    update_blink(elapsed_ms);

    // Taken after the mouse step, which restarts the blink itself; only changes made by keys are
    // detected below.
    const std::size_t old_caret = caret;
    const std::size_t old_length = content.size();
    update_editing(input);
    update_caret_keys(input);
    update_scroll();

    if (caret != old_caret || content.size() != old_length) {
        caret_visible = true;
        blink_ms = 0;
        // Shift with an arrow key extends from an edge that equals the caret, so an empty
        // selection follows the caret here.
        if (selection_length == 0) {
            selection_start = caret;
        }
    }
}

void TextBox::draw(Renderer& renderer, Rect clip) {
    const Rect visible = intersect(clip, rect());
    renderer.set_clip_rect(visible);
    renderer.set_draw_color(background_color);
    renderer.fill_rect(rect());
    if (font) {
        // substr throws for a start beyond the end of the text, hence the limit.
        const std::string shown = content.substr(std::min(scroll, content.size()));
        const Point text_position{x + margin, y + margin};
        renderer.set_draw_color(text_color);
        renderer.draw_text(text_position, *font, shown);
        if (has_focus() && caret_visible) {
            const int caret_x = x_of(caret);
            renderer.draw_line({caret_x, y + margin}, {caret_x, y + height - margin});
        }
        if (selection_length > 0) {
            const int left = x_of(selection_start);
            const int right = x_of(selection_start + selection_length);
            const Rect selection{left, y + margin, right - left, height - 2 * margin};
            const Rect selection_area = intersect(selection, visible);
            // The same text is drawn again at the same position, clipped to the selection, so its
            // glyphs fall exactly on the first ones and only their colour differs.
            renderer.set_clip_rect(selection_area);
            renderer.set_draw_color(selection_color);
            renderer.fill_rect(selection_area);
            renderer.set_draw_color(selected_text_color);
            renderer.draw_text(text_position, *font, shown);
        }
    }
    // The caret blinks: a ring shows the focus all the time, as a focused button shows it,
    // for the player who moves it with Tab or a pad.
    if (has_focus() && width > 4 && height > 4) {
        // A selection has narrowed the clip, so it is widened again for the ring.
        renderer.set_clip_rect(visible);
        renderer.set_draw_color(text_color);
        renderer.draw_dotted_rect({x + 2, y + 2, width - 4, height - 4});
    }
    renderer.clear_clip_rect();
}
