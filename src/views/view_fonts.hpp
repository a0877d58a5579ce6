// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class Font;
class ViewManager;

enum class FontFace { regular, bold };

// Opens one of the program's fonts from the data folder at the given size times the display
// scale, through the manager's video system. Throws as the video system does when the file
// cannot be opened.
std::unique_ptr<Font> load_view_font(ViewManager& manager, FontFace face, int point_size);
// Gives a font opened that way the given size at the manager's current display scale, in
// place, so that the controls that borrow it keep it.
void rescale_view_font(const ViewManager& manager, Font& font, int point_size);
