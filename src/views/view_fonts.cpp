// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_fonts.hpp"

#include "paths/paths.hpp"
#include "platform/font.hpp"
#include "platform/video_system.hpp"
#include "views/view_manager.hpp"

// Chooses the file by face and applies the display scale to the size on loading; rescale_view_font
// repeats that scaling on the open font.
std::unique_ptr<Font> load_view_font(ViewManager& manager, FontFace face, int point_size) {
    const Paths& paths = *manager.paths();
    return manager.video_system()->load_font(face == FontFace::bold ? paths.bold_font_file()
                                                                    : paths.regular_font_file(),
                                             manager.ui_scale().scaled(point_size));
}

// Takes the unscaled size, as at loading, so repeated calls do not multiply the scale.
void rescale_view_font(const ViewManager& manager, Font& font, int point_size) {
    font.resize(manager.ui_scale().scaled(point_size));
}
