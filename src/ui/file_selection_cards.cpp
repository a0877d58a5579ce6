// SPDX-License-Identifier: GPL-3.0-or-later
// The file list laid out as a grid of cards: each a large thumbnail, the name, the title line
// and the completion.
#include "formats/text_helpers.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "text/translate.hpp"
#include "ui/file_list_colors.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/fitted_text.hpp"
#include "ui/folder_listing.hpp"

#include <algorithm>
#include <string>

using namespace file_list_colors;

namespace {

// Both sizes are unscaled: each passes through scale.scaled where it is used, so a change here
// follows the interface scale.
constexpr int card_padding = 8;
constexpr int thumbnail_height = 144;
constexpr int text_gap = 6;

} // namespace

// Returns the index that the pressed key leads to, or -1 when no key moves the selection. Nothing
// is selected here: update_keys passes the result to select and scroll_into_view. There must be at
// least one entry, as the upper bound of the clamp would otherwise be -1, below its lower bound.
int FileSelectionPanel::card_key_target(InputHandler& input, Rect clip) const {
    const int count = static_cast<int>(entries.size());
    const int per_row = columns();
    // The whole card rows that fit the clip, at least one, so that a page key still moves in a
    // very low window. The inner max keeps the division away from zero.
    const int page_rows =
        std::max(1, clip.height / std::max(1, scale.scaled(base_card_height) + card_gap()));
    // Stops at both ends, where the arrow keys in the row layout wrap around. With 7 cards in 3
    // columns, Down from card 5 gives 5 + 3 = 8, clamped to 6, the last card.
    const auto moved = [&](int by) { return std::clamp(selected + by, 0, count - 1); };
    // Every press counts, auto-repeat included. The first press without a selection picks
    // the first card (the last for Up and Left).
    const int down = input.key_press_count(KEY_DOWN);
    const int up = input.key_press_count(KEY_UP);
    const int right = input.key_press_count(KEY_RIGHT) + input.key_press_count(KEY_KP_6);
    const int left = input.key_press_count(KEY_LEFT) + input.key_press_count(KEY_KP_4);
    const bool alt = input.key_pressed_with(KEY_LEFT, MODIFIER_ALT) ||
                     input.key_pressed_with(KEY_RIGHT, MODIFIER_ALT);
    if (down > 0) {
        return has_selection ? moved(down * per_row) : 0;
    }
    if (up > 0) {
        return has_selection ? moved(-up * per_row) : count - 1;
    }
    // Alt with an arrow goes back or forward in the browser's history instead.
    if (right > 0 && !alt && !text_entry_active) {
        return has_selection ? moved(right) : 0;
    }
    // While text is being typed, Left, Right, Home and End are left alone; Up, Down and the page
    // keys still move through the cards.
    if (left > 0 && !alt && !text_entry_active) {
        return has_selection ? moved(-left) : count - 1;
    }
    if (input.key_pressed(KEY_PAGE_DOWN)) {
        return has_selection ? moved(page_rows * per_row) : 0;
    }
    if (input.key_pressed(KEY_PAGE_UP)) {
        return has_selection ? moved(-page_rows * per_row) : 0;
    }
    if (!text_entry_active && input.key_pressed(KEY_HOME)) {
        return 0;
    }
    if (!text_entry_active && input.key_pressed(KEY_END)) {
        return count - 1;
    }
    return -1;
}

// The entry is taken by mutable reference because draw_icon may create its thumbnail. Below the
// picture, position moves down by the height of each line drawn.
void FileSelectionPanel::draw_card(Renderer& renderer, int index) {
    FileEntry& entry = entries[index];
    const Rect card = entry_rect(index);
    const bool highlighted = has_selection && index == selected;
    const int padding = scale.scaled(card_padding);

    renderer.set_draw_color(highlighted ? selected_background : card_background);
    renderer.fill_rect(card);
    renderer.set_draw_color(highlighted ? selected_card_frame : card_frame);
    renderer.draw_rect(card);

    const Rect picture{card.x + padding, card.y + padding, card.width - 2 * padding,
                       scale.scaled(thumbnail_height)};
    if (entry.kind == FileEntryKind::PUZZLE_FILE) {
        draw_icon(renderer, entry, index, picture);
    } else if (icons) {
        // The folder and file icons at one and a half times their size, centred.
        const int side = std::min(picture.height, scale.scaled(icons->height() * 3 / 2));
        draw_icon(renderer, entry, index,
                  {picture.x + picture.width / 2 - side / 2,
                   picture.y + picture.height / 2 - side / 2, side, side});
    }

    // Comes after draw_icon, which fills the picture area and would paint over the badge.
    draw_grade_badge(renderer, entry, picture);
    if (!name_font || !info_font) {
        return;
    }
    const int room = picture.width;
    const Color text = highlighted ? selected_text : row_text;
    Point position{picture.x, picture.y + picture.height + scale.scaled(text_gap)};
    renderer.set_draw_color(text);
    position.y +=
        renderer.draw_text(position, *name_font, fitted_text(*name_font, entry.name, room)).height;

    if (entry.kind == FileEntryKind::DIRECTORY) {
        if (entry.tally) {
            const std::string tally = tally_text(*entry.tally);
            if (!tally.empty()) {
                renderer.draw_text(position, *info_font, fitted_text(*info_font, tally, room));
            }
        }
        return;
    }
    if (entry.kind != FileEntryKind::PUZZLE_FILE) {
        return;
    }
    // The summary has to be there before title_line and draw_card_status, which dereference it
    // without a check. Until load_step has read it, the card shows this placeholder.
    if (!entry.summary) {
        renderer.draw_text(position, *info_font, tr("Loading information..."));
        return;
    }
    if (!entry.problem.empty()) {
        renderer.set_draw_color(highlighted ? problem_on_selection : problem);
        renderer.draw_text(position, *info_font, fitted_text(*info_font, entry.problem, room));
        return;
    }
    position.y +=
        renderer.draw_text(position, *info_font, fitted_text(*info_font, title_line(entry), room))
            .height;
    draw_card_status(renderer, entry, position, room, highlighted);
}

// "7×6  Best 01:02.3" in green, or "7×6  Not solved" in red, in tones that read on the
// selection's blue too.
void FileSelectionPanel::draw_card_status(Renderer& renderer, const FileEntry& entry,
                                          Point position, int room, bool highlighted) {
    // Relies on draw_card having returned already for an entry without a summary.
    const PuzzleSummary& summary = *entry.summary;
    std::string size = std::to_string(summary.width) + "\xC3\x97" + std::to_string(summary.height);
    if (summary.multicolor) {
        size += std::string(" ") + tr("Multicolor");
    }
    size += "  ";
    // The two spaces at the end are measured too, so the status starts at this width without a gap
    // of its own.
    const int size_width = renderer.draw_text(position, *info_font, size).width;
    // The progress record is read in a later step than the summary, so for a while a card may show
    // its size alone.
    if (!entry.progress) {
        return;
    }
    const bool solved_once = entry.progress->completed;
    const std::string status =
        solved_once ? fill_in(tr("Best {}"), {format_time(entry.progress->best_time, true)})
                    : tr("Not solved");
    renderer.set_draw_color(solved_once
                                ? (highlighted ? completed_on_selection : completed)
                                : (highlighted ? not_completed_on_selection : not_completed));
    // The status gets what the size leaves: of 180 pixels with 70 taken, 110 remain. A size text
    // wider than the card would make this negative, hence the max.
    renderer.draw_text({position.x + size_width, position.y}, *info_font,
                       fitted_text(*info_font, status, std::max(0, room - size_width)));
    // Puts back the colour that draw_card had set for the text.
    renderer.set_draw_color(highlighted ? selected_text : row_text);
}
