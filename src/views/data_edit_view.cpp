// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/data_edit_view.hpp"

#include "formats/puzzle_limits.hpp"
#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "ui/option_dialog.hpp"
#include "ui/text_box.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

namespace {

// Shows a form for a puzzle's properties and size, and writes it back only on request.
// build_form() fills the fields from the puzzle; "Save" runs save(), which either marks the size
// fields that are out of range or asks the manager for APPLY_PROPERTIES. The puzzle changes only
// in apply(), which reads the fields again, so the view has to exist until then.
const Color& mark_red = theme_detail::active.field_error;
constexpr int range_gap = 12;

// The dialog's number conversion reads 1 from a text without a leading number; a size
// typed that way is not meant as 1.
bool starts_with_number(const std::string& text) {
    std::size_t i = 0;
    // Skips spaces and the control characters from tab to carriage return, then one sign. " +12"
    // passes, while "x12", a lone "-" and an empty text do not.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

} // namespace

DataEditView::DataEditView(ViewManager* manager, Puzzle* puzzle) : View(manager), puzzle(puzzle) {
    // Loaded before build_form(), which hands its pointer to the dialog.
    font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    build_form();
}

void DataEditView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *font, theme::medium_point_size);
    // The old form is kept until its typed texts have been carried over; build_form() alone would
    // fill the fields from the puzzle and lose them.
    const std::unique_ptr<OptionDialog> old_form = std::move(dialog);
    build_form();
    dialog->take_typing_from(*old_form);
    // The new dialog has no position yet; resize() centres it.
    resize(new_width, new_height);
}

void DataEditView::build_form() {
    dialog = std::make_unique<OptionDialog>(font.get(), font.get(), manager->ui_scale());

    dialog->add_text_field(tr("Title:"), "title", puzzle->property("title").value_or(""));
    // The field's key is "author" but the puzzle's property is "by"; apply() makes the same
    // translation back.
    dialog->add_text_field(tr("Author:"), "author", puzzle->property("by").value_or(""));
    dialog->add_number_pair(tr("Size:"), "\xC3\x97", "width", "height", puzzle->width(),
                            puzzle->height());
    dialog->add_text_field(tr("Copyright:"), "copyright",
                           puzzle->property("copyright").value_or(""));
    dialog->add_text_field(tr("Collection:"), "collection",
                           puzzle->property("collection").value_or(""));
    dialog->add_button_pair(
        tr("Save"), tr("Cancel"), [this] { save(); },
        [this] { manager->set_action(ViewManager::CLOSE_VIEW, ""); });
    dialog->layout();
}

DataEditView::~DataEditView() = default;

uint32_t DataEditView::next_tick_ms() const {
    return dialog->next_tick_ms();
}

void DataEditView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW, "");
    }
    dialog->update(elapsed_ms, input);
    // A mark goes as soon as its field holds an allowed size again.
    if (!out_of_range.empty()) {
        out_of_range = size_fields_out_of_range();
    }
}

void DataEditView::draw(Renderer& renderer) {
    dialog->draw(renderer);
    draw_marks(renderer);
}

std::string DataEditView::allowed_range_text() {
    return fill_in(tr("Allowed: 1\u2013{0}"), {std::to_string(max_puzzle_side)});
}

std::vector<std::string> DataEditView::size_fields_out_of_range() const {
    std::vector<std::string> keys;
    for (const char* key : {"width", "height"}) {
        const std::string text = dialog->text(key);
        // A text without a leading number becomes 0, which is below the range, so "abc" is marked
        // just like "0".
        const int value = starts_with_number(text) ? dialog->number_or(key, 0) : 0;
        if (value < 1 || value > max_puzzle_side) {
            keys.push_back(key);
        }
    }
    return keys;
}

void DataEditView::save() {
    // Replaces the earlier marks, so a second try shows only what is still wrong.
    out_of_range = size_fields_out_of_range();
    if (out_of_range.empty()) {
        manager->set_action(ViewManager::APPLY_PROPERTIES, "");
    }
}

void DataEditView::draw_marks(Renderer& renderer) {
    if (out_of_range.empty()) {
        return;
    }
    renderer.set_draw_color(mark_red);
    for (const std::string& key : out_of_range) {
        const TextBox& field = dialog->field(key);
        // Two outlines, one just outside the other, make a thicker mark: a field at x 100 and 50
        // wide gets one from 99, 52 wide, and one from 98, 54 wide.
        renderer.draw_rect({field.x - 1, field.y - 1, field.width + 2, field.height + 2});
        renderer.draw_rect({field.x - 2, field.y - 2, field.width + 4, field.height + 4});
    }
    // The range stands to the right of the size row.
    const TextBox& last = dialog->field("height");
    int text_height = 0;
    font->text_size(allowed_range_text(), nullptr, &text_height);
    renderer.draw_text(
        {last.x + last.width + range_gap, last.y + last.height / 2 - text_height / 2}, *font,
        allowed_range_text());
}

void DataEditView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    dialog->set_position(width / 2 - dialog->width / 2, height / 2 - dialog->height / 2);
}

// Tests the range by itself instead of relying on save(). An unusable text keeps the current side:
// with a width of 20, both "abc" and "0" give 20.
int DataEditView::side_from_field(const std::string& key, int current) const {
    if (!starts_with_number(dialog->text(key))) {
        return current;
    }
    const int value = dialog->number_or(key, 0);
    return value >= 1 && value <= max_puzzle_side ? value : current;
}

void DataEditView::apply() {
    // All fields are read before the puzzle is touched.
    const std::string title = dialog->text("title");
    const std::string author = dialog->text("author");
    const std::string copyright = dialog->text("copyright");
    const std::string collection = dialog->text("collection");
    const int new_width = side_from_field("width", puzzle->width());
    const int new_height = side_from_field("height", puzzle->height());

    // An empty field leaves the property as it was: properties cannot be removed here.
    if (!title.empty()) {
        puzzle->properties["title"] = title;
    }
    if (!author.empty()) {
        puzzle->properties["by"] = author;
    }
    if (!copyright.empty()) {
        puzzle->properties["copyright"] = copyright;
    }
    if (!collection.empty()) {
        puzzle->properties["collection"] = collection;
    }

    // The grid is left alone when both sides are unchanged, as when only a title was edited.
    if (new_width != puzzle->width() || new_height != puzzle->height()) {
        puzzle->resize(new_width, new_height);
    }
}
