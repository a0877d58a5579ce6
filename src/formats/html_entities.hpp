// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Turns HTML character references ("&copy;", "&eacute;", "&#233;", "&#xE9;") into UTF-8 for
// display. Puzzle sites write non-ASCII text in property values this way; the stored
// properties keep the text as read so that files round-trip unchanged. Unknown names,
// references without the closing ';' and invalid code points are left as they are.
std::string decode_html_entities(const std::string& text);

// The UTF-8 bytes of a code point (nothing for surrogates and values above U+10FFFF).
std::string utf8_encode(char32_t code_point);
