// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>

// Text conventions shared by the puzzle formats and the progress files.

// Reads one line and drops a carriage return before the line feed, so CRLF files read the
// same as LF files. False at the end of the stream, as std::getline.
bool read_line(std::istream& in, std::string& line);

// White space is the characters below 128 that isspace accepts.
bool is_space(char c);
bool is_digit(char c);
bool is_letter(char c);
// Lower-cases ASCII letters only.
std::string to_lower(std::string text);

std::string trim(const std::string& text);

// "Title   \"Dogs\"" gives {"title", "Dogs"}: the first word lower-cased, the rest trimmed
// and unquoted.
std::pair<std::string, std::string> parse_property_line(const std::string& line);

// Drops a leading and a trailing double quote (each on its own) and decodes backslash escapes.
std::string unquote(const std::string& text);

// Backslash escapes for the backslash and the control characters that unquote decodes; the
// escaped text between double quotes unquotes to the original.
std::string escape(const std::string& text);

// [HH:]MM:SS, with ".t" (tenths) when asked for.
std::string format_time(uint32_t ms, bool tenths);

// Reads the text written by format_time back into milliseconds; 0 for text without a
// leading digit.
int parse_time(const std::string& text);
