// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/html_entities.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Turns HTML character references inside text into UTF-8 bytes. The decoder copies ordinary
// characters through and, at each '&', cuts out the text up to the next ';'. A body starting with
// '#' is parsed as a number, and any other body is looked up in the sorted table. Either path
// yields a code point, which the encoder turns into one to four bytes. When a path fails, the '&'
// is kept as plain text and scanning goes on right behind it, so bad input never raises an error
// here.
struct NamedReference {
    const char* name;
    char32_t code_point;
};

// HTML 4 names: the Latin-1 range, the markup characters and the common typographic ones.
// Kept sorted by name (byte order) for the binary search.
constexpr NamedReference named_references[] = {
    {"AElig", 0xC6},    {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},
    {"Alpha", 0x391},   {"Aring", 0xC5},    {"Atilde", 0xC3},   {"Auml", 0xC4},
    {"Beta", 0x392},    {"Ccedil", 0xC7},   {"Chi", 0x3A7},     {"Dagger", 0x2021},
    {"Delta", 0x394},   {"ETH", 0xD0},      {"Eacute", 0xC9},   {"Ecirc", 0xCA},
    {"Egrave", 0xC8},   {"Epsilon", 0x395}, {"Eta", 0x397},     {"Euml", 0xCB},
    {"Gamma", 0x393},   {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},
    {"Iota", 0x399},    {"Iuml", 0xCF},     {"Kappa", 0x39A},   {"Lambda", 0x39B},
    {"Mu", 0x39C},      {"Ntilde", 0xD1},   {"Nu", 0x39D},      {"OElig", 0x152},
    {"Oacute", 0xD3},   {"Ocirc", 0xD4},    {"Ograve", 0xD2},   {"Omega", 0x3A9},
    {"Omicron", 0x39F}, {"Oslash", 0xD8},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"Phi", 0x3A6},     {"Pi", 0x3A0},      {"Prime", 0x2033},  {"Psi", 0x3A8},
    {"Rho", 0x3A1},     {"Scaron", 0x160},  {"Sigma", 0x3A3},   {"THORN", 0xDE},
    {"Tau", 0x3A4},     {"Theta", 0x398},   {"Uacute", 0xDA},   {"Ucirc", 0xDB},
    {"Ugrave", 0xD9},   {"Upsilon", 0x3A5}, {"Uuml", 0xDC},     {"Xi", 0x39E},
    {"Yacute", 0xDD},   {"Yuml", 0x178},    {"Zeta", 0x396},    {"aacute", 0xE1},
    {"acirc", 0xE2},    {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},
    {"alpha", 0x3B1},   {"amp", 0x26},      {"apos", 0x27},     {"aring", 0xE5},
    {"atilde", 0xE3},   {"auml", 0xE4},     {"bdquo", 0x201E},  {"beta", 0x3B2},
    {"brvbar", 0xA6},   {"bull", 0x2022},   {"ccedil", 0xE7},   {"cedil", 0xB8},
    {"cent", 0xA2},     {"chi", 0x3C7},     {"circ", 0x2C6},    {"copy", 0xA9},
    {"curren", 0xA4},   {"dagger", 0x2020}, {"darr", 0x2193},   {"deg", 0xB0},
    {"delta", 0x3B4},   {"divide", 0xF7},   {"eacute", 0xE9},   {"ecirc", 0xEA},
    {"egrave", 0xE8},   {"emsp", 0x2003},   {"ensp", 0x2002},   {"epsilon", 0x3B5},
    {"eta", 0x3B7},     {"eth", 0xF0},      {"euml", 0xEB},     {"euro", 0x20AC},
    {"fnof", 0x192},    {"frac12", 0xBD},   {"frac14", 0xBC},   {"frac34", 0xBE},
    {"gamma", 0x3B3},   {"gt", 0x3E},       {"harr", 0x2194},   {"hearts", 0x2665},
    {"hellip", 0x2026}, {"iacute", 0xED},   {"icirc", 0xEE},    {"iexcl", 0xA1},
    {"igrave", 0xEC},   {"iota", 0x3B9},    {"iquest", 0xBF},   {"iuml", 0xEF},
    {"kappa", 0x3BA},   {"lambda", 0x3BB},  {"laquo", 0xAB},    {"larr", 0x2190},
    {"ldquo", 0x201C},  {"lsaquo", 0x2039}, {"lsquo", 0x2018},  {"lt", 0x3C},
    {"macr", 0xAF},     {"mdash", 0x2014},  {"micro", 0xB5},    {"middot", 0xB7},
    {"minus", 0x2212},  {"mu", 0x3BC},      {"nbsp", 0xA0},     {"ndash", 0x2013},
    {"not", 0xAC},      {"ntilde", 0xF1},   {"nu", 0x3BD},      {"oacute", 0xF3},
    {"ocirc", 0xF4},    {"oelig", 0x153},   {"ograve", 0xF2},   {"omega", 0x3C9},
    {"omicron", 0x3BF}, {"ordf", 0xAA},     {"ordm", 0xBA},     {"oslash", 0xF8},
    {"otilde", 0xF5},   {"ouml", 0xF6},     {"para", 0xB6},     {"permil", 0x2030},
    {"phi", 0x3C6},     {"pi", 0x3C0},      {"plusmn", 0xB1},   {"pound", 0xA3},
    {"prime", 0x2032},  {"psi", 0x3C8},     {"quot", 0x22},     {"raquo", 0xBB},
    {"rarr", 0x2192},   {"rdquo", 0x201D},  {"reg", 0xAE},      {"rho", 0x3C1},
    {"rsaquo", 0x203A}, {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"scaron", 0x161},
    {"sect", 0xA7},     {"shy", 0xAD},      {"sigma", 0x3C3},   {"sigmaf", 0x3C2},
    {"sup1", 0xB9},     {"sup2", 0xB2},     {"sup3", 0xB3},     {"szlig", 0xDF},
    {"tau", 0x3C4},     {"theta", 0x3B8},   {"thinsp", 0x2009}, {"thorn", 0xFE},
    {"tilde", 0x2DC},   {"times", 0xD7},    {"trade", 0x2122},  {"uacute", 0xFA},
    {"uarr", 0x2191},   {"ucirc", 0xFB},    {"ugrave", 0xF9},   {"uml", 0xA8},
    {"upsilon", 0x3C5}, {"uuml", 0xFC},     {"xi", 0x3BE},      {"yacute", 0xFD},
    {"yen", 0xA5},      {"yuml", 0xFF},     {"zeta", 0x3B6},
};

// A reference name or number is never longer than this; stops the scan for ';' early.
constexpr std::size_t max_reference_length = 12;

// Zero, the surrogate range and values above the Unicode maximum are refused, since none of them
// can stand for a character in the decoded text.
bool is_valid_code_point(char32_t c) {
    return c != 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Matches the whole name with its case, so "Eacute" and "eacute" give different letters.
// code_point is written only when the name is found.
bool lookup_name(const std::string& name, char32_t& code_point) {
    auto it = std::lower_bound(std::begin(named_references), std::end(named_references), name,
                               [](const NamedReference& entry, const std::string& key) {
                                   // strcmp orders by byte, which puts upper case before lower
                                   // case ("Zeta" before "aacute"). A new table entry must follow
                                   // that order or the search can miss it.
                                   return std::strcmp(entry.name, key.c_str()) < 0;
                               });
    // lower_bound gives the first entry not less than the name, which may be a different one or
    // the end: "b" lands on "bdquo". Hence the test for equality.
    if (it == std::end(named_references) || name != it->name) {
        return false;
    }
    code_point = it->code_point;
    return true;
}

// Returns false for an empty number, a foreign character or an invalid code point, and the caller
// then leaves the reference as it was.
bool parse_number(const std::string& body, char32_t& code_point) {
    // body is what follows "&#": decimal digits, or 'x'/'X' and hexadecimal digits.
    bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
    std::size_t i = hex ? 1 : 0;
    // Catches both "&#;" and "&#x;", where no digit follows the prefix.
    if (i == body.size()) {
        return false;
    }
    uint32_t value = 0;
    for (; i < body.size(); ++i) {
        char c = body[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        // Checking after every digit keeps value from wrapping: it is at most 0x10FFFF before the
        // next step, and sixteen times that plus 15 still fits in 32 bits.
        if (value > 0x10FFFF) {
            return false;
        }
    }
    code_point = value;
    return is_valid_code_point(code_point);
}

} // namespace

// The size of the code point selects the number of bytes. The first byte carries the length mark
// and the top bits, and each later byte carries six more bits under the mark 0x80.
std::string utf8_encode(char32_t c) {
    std::string out;
    // Zero is let through here although the validity test refuses it, so it encodes as a single
    // null byte. The other invalid values give an empty string.
    if (!is_valid_code_point(c) && c != 0) {
        return out;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For U+00E9 the upper bits are 3 and the lower six are 0x29, giving the bytes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For the euro sign, U+20AC, the three parts are 2, 2 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Makes a single pass and never scans its own output again, so "&amp;lt;" becomes the text "&lt;"
// and not "<".
std::string decode_html_entities(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            result += text[i++];
            continue;
        }
        std::size_t semicolon = text.find(';', i + 1);
        // The length counts everything between '&' and ';', including a leading '#'. A lone '&' in
        // a sentence with a distant ';' therefore stays plain text.
        if (semicolon == std::string::npos || semicolon - i - 1 > max_reference_length) {
            result += text[i++];
            continue;
        }
        std::string body = text.substr(i + 1, semicolon - i - 1);
        char32_t code_point = 0;
        // The '#' is removed before parse_number, which expects only the digits and an optional
        // 'x'.
        bool decoded = !body.empty() && body[0] == '#' ? parse_number(body.substr(1), code_point)
                                                       : lookup_name(body, code_point);
        if (decoded) {
            result += utf8_encode(code_point);
            i = semicolon + 1;
        } else {
            // Only the '&' is copied, not the whole body, because a real reference may start
            // inside it: in "&&amp;" the first '&' is kept and the rest still decodes, giving
            // "&&".
            result += text[i++];
        }
    }
    return result;
}
