// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/import_picture_view.hpp"

#include "formats/puzzle_limits.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "ui/option_dialog.hpp"
#include "ui/puzzle_preview.hpp"
#include "ui/theme_colors.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>

namespace {

// Lets the player choose size and colour count for an imported picture while a preview shows the
// resulting puzzle. The picture is read once in the constructor; after that each update runs the
// form, reads its fields and converts the picture again if a value differs. shown_settings and
// preview always change together, and fields without a usable number fall back to shown_settings.
constexpr int gap = 16;
const Color& frame_color = theme_detail::active.box_frame;

// A whole number in [low, high] typed into a field, or the fallback.
int field_value(const OptionDialog& dialog, const std::string& key, int low, int high,
                int fallback) {
    // The first character after blanks must be a digit, so an empty field or "-5" gives the
    // fallback. A number out of range does too, rather than being clamped: 0 for a width leaves
    // the shown width.
    const std::string text = dialog.text(key);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] < '0' || text[first] > '9') {
        return fallback;
    }
    const int value = dialog.number_or(key, fallback);
    return value >= low && value <= high ? value : fallback;
}

} // namespace

ImportPictureView::ImportPictureView(ViewManager* manager, const std::string& picture_path)
    : View(manager), picture(manager->video_system()->read_picture(picture_path)) {
    // The order counts: the settings come from the picture, the preview from both, and build_form
    // fills its fields from the settings.
    shown_settings = default_import_settings(picture);
    preview = puzzle_from_picture(picture, shown_settings);

    font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    build_form();
    thumbnail = std::make_unique<PuzzlePreview>();
    // Points at the member, so refresh_preview can assign a new puzzle to it without telling the
    // thumbnail.
    thumbnail->puzzle = &preview;
    size_preview();
}

// The field names must match those settings_from_form reads.
void ImportPictureView::build_form() {
    dialog = std::make_unique<OptionDialog>(font.get(), font.get(), manager->ui_scale());
    dialog->add_number_pair(tr("Size:"), "\xC3\x97", "width", "height", shown_settings.width,
                            shown_settings.height);
    dialog->add_text_field(tr("Colours:"), "colors", std::to_string(shown_settings.colors));
    dialog->add_button_pair(
        tr("Import"), tr("Cancel"),
        [this] { manager->set_action(ViewManager::ACCEPT_PICTURE, ""); },
        [this] { manager->set_action(ViewManager::CLOSE_VIEW, ""); });
    dialog->layout();
}

void ImportPictureView::size_preview() {
    preview_size = manager->ui_scale().scaled(preview_side);
    thumbnail->set_size(preview_size, preview_size);
}

void ImportPictureView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *font, theme::medium_point_size);
    // The old form is moved out before build_form replaces dialog, and lives until the end of the
    // function so its typing can be taken over.
    const std::unique_ptr<OptionDialog> old_form = std::move(dialog);
    build_form();
    dialog->take_typing_from(*old_form);
    size_preview();
    resize(new_width, new_height);
}

ImportPictureView::~ImportPictureView() = default;

// Starts from the shown settings, so whatever the form has no field for is carried along.
PictureImportSettings ImportPictureView::settings_from_form() const {
    PictureImportSettings settings = shown_settings;
    settings.width = field_value(*dialog, "width", 1, max_puzzle_side, shown_settings.width);
    settings.height = field_value(*dialog, "height", 1, max_puzzle_side, shown_settings.height);
    settings.colors = field_value(*dialog, "colors", PictureImportSettings::min_colors,
                                  PictureImportSettings::max_colors, shown_settings.colors);
    return settings;
}

void ImportPictureView::refresh_preview() {
    const PictureImportSettings wanted = settings_from_form();
    // This runs every frame; without the comparison the picture would be converted every frame as
    // well.
    if (wanted.width != shown_settings.width || wanted.height != shown_settings.height ||
        wanted.colors != shown_settings.colors) {
        shown_settings = wanted;
        preview = puzzle_from_picture(picture, shown_settings);
    }
}

void ImportPictureView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW, "");
    }
    // The form goes first, so that what was typed in this frame is in the preview, and in
    // result(), when update returns.
    dialog->update(elapsed_ms, input);
    refresh_preview();
}

void ImportPictureView::draw(Renderer& renderer) {
    // Four pixels more on each side: a preview of 240 gets a frame of 248, and the white fill over
    // it leaves the border.
    const Rect frame{thumbnail->x - 4, thumbnail->y - 4, preview_size + 8, preview_size + 8};
    renderer.set_draw_color(frame_color);
    renderer.fill_rect(frame);
    renderer.set_draw_color(colors::white);
    renderer.fill_rect(thumbnail->rect());
    thumbnail->draw(renderer, thumbnail->rect());
    dialog->draw(renderer);
}

void ImportPictureView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // The preview above the form, the two centred together.
    const int total = preview_size + gap + dialog->height;
    // Kept at 0 or below the window's top edge: with height 400 and a total of 456 the centred top
    // would be -28, cutting off the preview.
    const int top = std::max(0, height / 2 - total / 2);
    thumbnail->set_position(width / 2 - preview_size / 2, top);
    dialog->set_position(width / 2 - dialog->width / 2, top + preview_size + gap);
}
