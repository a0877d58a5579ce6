// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/text_helpers.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

// Text routines for line-based files: reading lines, splitting them into keys and values, and
// converting escapes and times. Letters and spaces are recognised in ASCII only, so the bytes of
// UTF-8 characters pass through unchanged. parse_property_line builds on trim, to_lower and
// unquote; escape produces what unquote turns back, and parse_time reads what format_time writes,
// less the fraction that was cut off.
bool read_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // Lines ending in CR LF read the same as those ending in LF; only one CR is taken off.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

bool is_space(char c) {
    // std::isspace is undefined for negative values, which a plain char above 127 may have.
    auto code = static_cast<unsigned char>(c);
    return code < 128 && std::isspace(code);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string to_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string trim(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_space(text[first])) {
        ++first;
    }
    while (last > first && is_space(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The key ends at the first space and is lowercased; the rest is the value. Title "My Puzzle"
// gives title and My Puzzle, a key alone gives an empty value, and a blank line gives two empty
// strings.
std::pair<std::string, std::string> parse_property_line(const std::string& line) {
    std::string s = trim(line);
    std::size_t key_end = 0;
    while (key_end < s.size() && !is_space(s[key_end])) {
        ++key_end;
    }
    std::string key = to_lower(s.substr(0, key_end));
    std::string value = unquote(trim(s.substr(key_end)));
    return {key, value};
}

std::string unquote(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    if (first < last && text[first] == '"') {
        ++first;
    }
    // Tested against the moved start, so a text that is a single quote is not stripped twice.
    // Either quote may be missing.
    if (first < last && text[last - 1] == '"') {
        --last;
    }
    std::string result;
    result.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        char c = text[i];
        if (c != '\\') {
            result += c;
            continue;
        }
        if (++i == last) {
            break; // a backslash at the very end is dropped
        }
        switch (text[i]) {
        case 'b':
            result += '\b';
            break;
        case 'f':
            result += '\f';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        case 't':
            result += '\t';
            break;
        case 'v':
            result += '\v';
            break;
        // Covers an escaped backslash or quote, and drops the backslash before any other
        // character.
        default:
            result += text[i];
            break;
        }
    }
    return result;
}

// Double quotes are left alone: unquote takes at most one off each end, so inner ones survive once
// the result is put in quotes.
std::string escape(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\v':
            result += "\\v";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\r':
            result += "\\r";
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

// Cuts off rather than rounds, and shows hours only when there are any: 3725678 with tenths gives
// 01:02:05.6.
std::string format_time(uint32_t ms, bool tenths) {
    uint32_t hours = ms / 3600000;
    uint32_t minutes = ms / 60000 % 60;
    uint32_t seconds = ms / 1000 % 60;
    uint32_t tenth = ms / 100 % 10;
    char buffer[32];
    std::string result;
    if (hours != 0) {
        std::snprintf(buffer, sizeof buffer, "%02u:", hours);
        result += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02u:%02u", minutes, seconds);
    result += buffer;
    if (tenths) {
        result += '.';
        result += static_cast<char>('0' + tenth);
    }
    return result;
}

// Returns milliseconds. For 1:02.5 the value runs 1, 60, 62, 620, 625, and 625 tenths give 62500.
// Reading stops at the first character that does not fit, and text without a leading digit gives
// 0.
int parse_time(const std::string& text) {
    // Accumulated wide and clamped, so absurd text cannot overflow.
    constexpr uint64_t cap = std::numeric_limits<int>::max();
    uint64_t value = 0;
    bool point_seen = false;
    std::size_t i = 0;
    while (i < text.size() && is_digit(text[i])) {
        uint64_t number = 0;
        while (i < text.size() && is_digit(text[i])) {
            number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(text[i] - '0'), cap);
            ++i;
        }
        value = std::min(value + number, cap);
        if (i < text.size() && text[i] == ':') {
            value = std::min(value * 60, cap);
            ++i;
        } else if (!point_seen && i < text.size() && text[i] == '.') {
            point_seen = true;
            value = std::min(value * 10, cap);
            ++i;
        }
    }
    // After a point the value counts tenths, otherwise seconds.
    value = std::min(value * (point_seen ? 100 : 1000), cap);
    return static_cast<int>(value);
}
