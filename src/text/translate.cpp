// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/translate.hpp"

#include "text/text_domain.hpp"

#include <array>
#include <cstring>
#include <libintl.h>
#include <vector>

// Looks texts up in the program's gettext catalogue and fills values into them. The lookups name
// the domain explicitly, so they do not depend on the current one, and gettext hands back its
// argument when it has no translation. The lookup with a context first builds a combined key,
// while fill_in() works on the pattern it is given, independently of the catalogue.
const char* tr(const char* english) {
    return dgettext(text_domain, english);
}

const char* tr_plural(const char* singular, const char* plural, unsigned long n) {
    return dngettext(text_domain, singular, plural, n);
}

const char* tr_context(const char* context, const char* english) {
    // gettext keeps a message with a context under "context\004text".
    constexpr char separator = '\004';
    const std::size_t context_length = std::strlen(context);
    const std::size_t length = context_length + 1 + std::strlen(english) + 1;
    std::array<char, 256> on_stack;
    std::vector<char> on_heap;
    char* key = on_stack.data();
    // Keys up to 256 bytes, separator and final zero included, need no allocation.
    if (length > on_stack.size()) {
        on_heap.resize(length);
        key = on_heap.data();
    }
    std::memcpy(key, context, context_length);
    key[context_length] = separator;
    // Copies the final zero too: length - context_length - 1 is strlen(english) + 1.
    std::memcpy(key + context_length + 1, english, length - context_length - 1);
    const char* translated = dgettext(text_domain, key);
    // Without a translation gettext hands back the key itself, which is gone on return.
    return translated == key ? english : translated;
}

std::string fill_in(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size() + 16);
    std::size_t next_value = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A doubled brace stands for one literal brace, so this test must come before the one for
        // a placeholder.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                std::size_t index = next_value;
                // At most two digits, so a valid index stays below 100. "{}" takes the next value
                // in turn, while a numbered one does not advance that count: "{1} {}" gives the
                // second value, then the first.
                bool valid = inside.size() <= 2;
                if (valid && !inside.empty()) {
                    index = 0;
                    for (const char digit : inside) {
                        valid = valid && digit >= '0' && digit <= '9';
                        index = index * 10 + static_cast<std::size_t>(digit - '0');
                    }
                } else if (valid) {
                    ++next_value;
                }
                if (valid && index < values.size()) {
                    text += values.begin()[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached by a malformed or out-of-range placeholder: just its opening brace is
        // copied and the scan goes on, so "{name}" stays in the text.
        text += c;
        ++i;
    }
    return text;
}
