// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/help_panel.hpp"

#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "text/translate.hpp"
#include "views/help_text.hpp"
#include "views/theme.hpp"

#include <algorithm>

namespace {

// Turns the help sections into wrapped, positioned text pieces and draws them. lay_out copies and
// translates the sections, has lay_out_section place each one from its own top, then shifts the
// results into one or two columns and sets the panel's size. draw and texts read the stored
// pieces, so a change reported by show_gamepad shows up only after lay_out has run again.
constexpr int section_gap = 20;
// Two columns only when each gets at least this width.
constexpr int narrowest_column = 300;
constexpr int line_gap = 6;
constexpr int column_gap = 16;

int text_width(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

// The wrap width is raised to at least 1, so a column squeezed to zero or below still gives the
// font a positive width.
int wrapped_height(Font& font, const std::string& text, int wrap_width) {
    int width = 0;
    int height = 0;
    font.wrapped_text_size(text, std::max(1, wrap_width), &width, &height);
    return height;
}

} // namespace

HelpPanel::HelpPanel(Font* heading_font, Font* key_font, Font* text_font)
    : heading_font(heading_font), key_font(key_font), text_font(text_font) {}

bool HelpPanel::show_gamepad(bool shown) {
    const bool changed = shown != gamepad_shown;
    gamepad_shown = shown;
    return changed;
}

// Starts from scratch each time, so it may be called repeatedly, as HelpView::resize does when the
// page turns out too tall.
void HelpPanel::lay_out(int new_width) {
    pieces.clear();
    std::vector<HelpSection> shown_sections;
    for (const HelpSection& section : help_sections()) {
        if (gamepad_shown || !section.only_with_gamepad) {
            // The table is in English; the page shows it in the player's language.
            HelpSection shown = section;
            shown.heading = tr(shown.heading.c_str());
            for (HelpLine& line : shown.lines) {
                // A line without a key is a paragraph and must stay so: whatever tr returned for
                // it would be laid out as a key.
                line.key = line.key.empty() ? line.key : tr(line.key.c_str());
                line.text = tr(line.text.c_str());
            }
            shown_sections.push_back(std::move(shown));
        }
    }
    // Measured over all shown sections, so that descriptions start at the same offset in each of
    // them.
    int key_column = 0;
    for (const HelpSection& section : shown_sections) {
        for (const HelpLine& line : section.lines) {
            if (!line.key.empty()) {
                key_column = std::max(key_column, text_width(*key_font, line.key) + column_gap);
            }
        }
    }
    // Two columns need 2 * 300 + 20 = 620 pixels. At 760 each gets (760 - 20) / 2 = 370; at 619
    // there is one column of 619.
    const int columns = new_width >= 2 * narrowest_column + section_gap ? 2 : 1;
    const int column_width = (new_width - (columns - 1) * section_gap) / columns;

    // Each section laid out on its own from the top; the columns are placed afterwards.
    std::vector<std::vector<Piece>> laid_out;
    std::vector<int> heights;
    for (const HelpSection& section : shown_sections) {
        laid_out.push_back(lay_out_section(section, column_width, key_column));
        heights.push_back(laid_out.back().empty()
                              ? 0
                              : laid_out.back().back().area.y + laid_out.back().back().area.height);
    }

    // The sections keep their order; two columns split them where the taller column is
    // lowest.
    std::size_t split = laid_out.size();
    if (columns == 2) {
        int best = -1;
        // k is the first section of the right column. Heights 100, 200, 150 give a taller side of
        // 390 for k = 1 and 340 for k = 2, so the split is 2. Both sides count one gap too many,
        // which leaves the comparison unchanged.
        for (std::size_t k = 1; k < laid_out.size(); ++k) {
            int first = 0;
            int second = 0;
            for (std::size_t i = 0; i < laid_out.size(); ++i) {
                (i < k ? first : second) += heights[i] + section_gap;
            }
            const int taller = std::max(first, second);
            if (best < 0 || taller < best) {
                best = taller;
                split = k;
            }
        }
    }

    int column_heights[2] = {0, 0};
    for (std::size_t i = 0; i < laid_out.size(); ++i) {
        const int column = i < split ? 0 : 1;
        int& top = column_heights[column];
        // The gap goes between sections, so the first one in a column starts at the very top.
        if (top > 0) {
            top += section_gap;
        }
        for (Piece piece : laid_out[i]) {
            piece.area.x += column * (column_width + section_gap);
            piece.area.y += top;
            pieces.push_back(piece);
        }
        top += heights[i];
    }
    set_size(new_width, std::max(column_heights[0], column_heights[1]));
}

// Coordinates are relative to the section's own corner. The heading comes first, and a keyed line
// gives two pieces, key before description.
std::vector<HelpPanel::Piece> HelpPanel::lay_out_section(const HelpSection& section, int width,
                                                         int key_column) const {
    std::vector<Piece> result;
    // Narrow columns put the descriptions under their keys rather than squeeze them.
    const bool stacked = width - key_column < width / 2;
    const int heading_height = wrapped_height(*heading_font, section.heading, width);
    result.push_back({heading_font, section.heading, {0, 0, width, heading_height}});
    int top = heading_height + line_gap;
    for (const HelpLine& line : section.lines) {
        if (line.key.empty()) {
            const int height = wrapped_height(*text_font, line.text, width);
            result.push_back({text_font, line.text, {0, top, width, height}});
            top += height + line_gap;
            continue;
        }
        const int key_height = wrapped_height(*key_font, line.key, width);
        result.push_back({key_font, line.key, {0, top, width, key_height}});
        // With width 300 and a key column of 160, the 140 left is under half, so the description
        // goes below its key at the full width.
        const int left = stacked ? 0 : key_column;
        if (stacked) {
            top += key_height;
        }
        const int text_height = wrapped_height(*text_font, line.text, width - left);
        result.push_back({text_font, line.text, {left, top, width - left, text_height}});
        // When stacked, top has already passed the key. Side by side the taller piece counts: key
        // 18 and text 36 advance top by 42.
        top += (stacked ? text_height : std::max(key_height, text_height)) + line_gap;
    }
    return result;
}

void HelpPanel::update(uint32_t, InputHandler&, Rect) {}

void HelpPanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    renderer.set_draw_color(theme::text);
    for (const Piece& piece : pieces) {
        const Rect area{x + piece.area.x, y + piece.area.y, piece.area.width, piece.area.height};
        // Skips pieces wholly above or below the clip; those cut by its edge are left to the clip
        // rectangle.
        if (area.y > clip.y + clip.height || area.y + area.height < clip.y) {
            continue;
        }
        // The wrap width must be the one the piece was measured with, or its lines would break
        // differently and overlap the next piece.
        renderer.draw_wrapped_text({area.x, area.y}, *piece.font, piece.text, area.width, false);
    }
    renderer.clear_clip_rect();
}

std::vector<std::string> HelpPanel::texts() const {
    std::vector<std::string> result;
    for (const Piece& piece : pieces) {
        result.push_back(piece.text);
    }
    return result;
}
