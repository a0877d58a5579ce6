// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's texts in the player's language, from the gettext catalogue "tavlo" (see
// language.hpp for how the language is chosen). Every text a user reads goes through one of
// these calls with the English text written out as a literal in the call itself, so that
// xgettext finds it; the English text is also what shows when there is no translation.
//
// The results point into the loaded catalogue or at the argument and live as long as the
// program: nothing is allocated, so the calls are cheap enough for every frame.

// The text, translated.
const char* tr(const char* english);

// The form of the text for the count n: tr_plural("{} puzzle", "{} puzzles", n). Write the
// count into both forms (languages differ in which numbers take the singular), then fill in
// the number with fill_in.
const char* tr_plural(const char* singular, const char* plural, unsigned long n);

// The text in one of its meanings, told apart by a short context in English that
// translators see: tr_context("puzzle size", "Small") and tr_context("font size", "Small")
// are two messages.
const char* tr_context(const char* context, const char* english);

// Marks a literal for the catalogue where it must stay in English for now (a constant table),
// to be translated later with tr(name) where it is shown.
constexpr const char* tr_noop(const char* english) {
    return english;
}

// The pattern with its placeholders replaced, in the manner of std::format: "{}" takes the next
// value, "{0}", "{1}" a value by its position (so that a translation can change the order),
// "{{" and "}}" are braces. A placeholder without a value stays as it was written.
std::string fill_in(std::string_view pattern, std::initializer_list<std::string_view> values);
