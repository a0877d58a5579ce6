// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/printable_text.hpp"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0 when its first byte does
// not begin one (overlong forms, surrogates and values past U+10FFFF are not valid).
std::size_t utf8_length(std::string_view text, char32_t& code_point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a bounds check, so callers must pass text that is not empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The smallest value that needs a sequence of this length. Anything below it is overlong: E0
    // 80 80 decodes to 0, under 0x800.
    char32_t lowest = 0;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall to the last branch, as do
    // continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length bytes unchecked.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds its low six bits: C3 A9 starts as 3 and becomes 3 * 64 +
        // 0x29 = 0xE9.
        code_point = (code_point << 6) | (byte(i) & 0x3F);
    }
    if (code_point < lowest || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool is_control(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

std::string hex_escape(const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    return escaped;
}

const char* short_escape(char32_t code_point) {
    switch (code_point) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

} // namespace

std::string printable_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        char32_t code_point = 0;
        const std::size_t length = utf8_length(text, code_point);
        if (length == 0) {
            // Only one byte is dropped, so a valid character right after a bad byte is still
            // found: FF 41 gives \xffA.
            shown += hex_escape("\\x%02x", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        // Comes before is_control, which also holds for line feed, carriage return and tab and
        // would show them as numbers.
        if (const char* escape = short_escape(code_point)) {
            shown += escape;
        } else if (is_control(code_point)) {
            shown += hex_escape(code_point < 0x80 ? "\\x%02x" : "\\u%04x",
                                static_cast<unsigned>(code_point));
        } else {
            shown += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return shown;
}

std::string json_quoted(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        char32_t code_point = 0;
        const std::size_t length = utf8_length(text, code_point);
        if (length == 0) {
            quoted += hex_escape("\\udc%02x", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        if (code_point == '"') {
            quoted += "\\\"";
        } else if (const char* escape = short_escape(code_point)) {
            quoted += escape;
        } else if (is_control(code_point)) {
            quoted += hex_escape("\\u%04x", static_cast<unsigned>(code_point));
        } else {
            quoted += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return quoted + "\"";
}
