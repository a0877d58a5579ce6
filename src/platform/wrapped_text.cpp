// SPDX-License-Identifier: GPL-3.0-or-later
// Word wrapping shared by every Font and Renderer: lines break at spaces and newlines, and
// inside a word only when the word alone is wider than a line (a long path, say). Measuring and
// drawing run the same procedure so that a box sized with wrapped_text_size holds what
// draw_wrapped_text draws.
#include "platform/font.hpp"
#include "platform/renderer.hpp"

#include <algorithm>

namespace {

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t character_length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// Breaks a word wider than wrap_width between characters; every piece but the last is
// emitted as a line of its own, and the last is returned to start the next line.
template <typename Measure, typename Emit>
std::string break_word(const std::string& word, int wrap_width, Measure measure, Emit emit) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length =
            std::min(character_length(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string character = word.substr(i, length);
        if (!piece.empty() && measure(piece + character) > wrap_width) {
            emit(piece, false);
            piece.clear();
        }
        piece += character;
        i += length;
    }
    return piece;
}

// Runs the line-breaking procedure over text and calls emit(line, ends_paragraph)
// for each finished line. measure(text) gives the width of one line.
template <typename Measure, typename Emit>
void break_lines(const std::string& text, int wrap_width, Measure measure, Emit emit) {
    std::string line;
    std::string word;
    const std::string input = text + "\n";
    for (char c : input) {
        if (c != ' ' && c != '\n') {
            word += c;
            continue;
        }
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) > wrap_width) {
            if (!line.empty()) {
                emit(line, false);
            }
            line = measure(word) > wrap_width ? break_word(word, wrap_width, measure, emit) : word;
        } else {
            if (!line.empty() && !word.empty()) {
                line += ' ';
            }
            line += word;
        }
        word.clear();
        if (c == '\n') {
            emit(line, true);
            line.clear();
            word.clear();
        }
    }
}

int width_of(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

} // namespace

void Font::wrapped_text_size(std::string text, int wrap_width, int* width_out, int* height_out) {
    int widest = 0;
    int total_height = 0;
    break_lines(
        text, wrap_width, [&](const std::string& candidate) { return width_of(*this, candidate); },
        [&](const std::string& line, bool) {
            int width = 0;
            int height = 0;
            text_size(line, &width, &height);
            widest = std::max(widest, width);
            total_height += height;
        });
    if (width_out) {
        *width_out = widest;
    }
    if (height_out) {
        *height_out = total_height;
    }
}

Rect Renderer::draw_wrapped_text(Point position, Font& font, std::string text, int wrap_width,
                                 bool centred) {
    Rect result{position.x, position.y, 0, 0};
    int y = position.y;
    break_lines(
        text, wrap_width, [&](const std::string& candidate) { return width_of(font, candidate); },
        [&](const std::string& line, bool ends_paragraph) {
            const int line_width = width_of(font, line);
            int x = position.x;
            if (centred) {
                x += wrap_width / 2 - line_width / 2;
            }
            const Rect drawn = draw_text({x, y}, font, ends_paragraph ? line + " " : line);
            result.width = std::max(result.width, drawn.width);
            y += drawn.height;
            result.height += drawn.height;
        });
    return result;
}
