// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/option_dialog.hpp"

#include "platform/renderer.hpp"
#include "ui/button.hpp"
#include "ui/static_text.hpp"
#include "ui/text_box.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// At scale 1.
constexpr int spacing = 12;
constexpr int text_field_width = 384;
constexpr int number_field_width = 64;
constexpr int button_width = 150;
const Color& background_color = theme_detail::active.dialog_background;
const Color& frame_color = theme_detail::active.dialog_frame;

// The cast is made on a pointer, so another kind of control gives null, hence false, instead of an
// exception. Classes derived from Button count as buttons too.
bool is_button(const Control& control) {
    return dynamic_cast<const Button*>(&control);
}
bool is_static_text(const Control& control) {
    return dynamic_cast<const StaticText*>(&control);
}

std::shared_ptr<TextBox> make_field(Font* font, int width, const std::string& value) {
    auto field = std::make_shared<TextBox>(font);
    // Sets the width alone and passes back the height the new field already has.
    field->set_size(width, field->height);
    field->set_text(value);
    return field;
}

} // namespace

OptionDialog::OptionDialog(Font* label_font, Font* field_font, UiScale scale)
    : label_font(label_font), field_font(field_font), scale(scale) {}

void OptionDialog::take_typing_from(const OptionDialog& other) {
    const TextBox* focused_field = nullptr;
    for (const auto& [key, field] : fields) {
        const auto typed = other.fields.find(key);
        if (typed == other.fields.end()) {
            continue;
        }
        // The assignment below copies the other field as a whole, so this dialog's width is saved
        // first and put back after it. The height is then fitted to the font instead of being
        // taken from the old field.
        const int field_width = field->width;
        *field = *typed->second;
        field->set_size(field_width, field->height);
        field->fit_height_to_font();
        if (field->has_focus()) {
            focused_field = field.get();
        }
    }
    // The focus arrived with the copied field, without the other controls being told. Whichever of
    // them still has the focus must lose it, or two controls would show it. When no field ends up
    // focused, the focus is left as it is.
    if (focused_field) {
        for (const auto& control : controls) {
            if (control.get() != focused_field) {
                control->unfocus();
            }
        }
    }
    layout();
}

void OptionDialog::add(std::shared_ptr<Control> control) {
    Dialog::add(std::move(control));
    // row_sizes splits the flat list of controls into rows, and its sum must equal the number of
    // controls: measure and layout walk both with one running index. A label with a field followed
    // by two buttons gives {2, 2}.
    row_sizes.push_back(1);
}

void OptionDialog::add_row(std::vector<std::shared_ptr<Control>> row) {
    for (auto& control : row) {
        // Calls the base class by name, because this class's own add would record a row of one for
        // each control.
        Dialog::add(std::move(control));
    }
    // Moving the pointers out leaves the vector's length unchanged, so the size is still right
    // here.
    row_sizes.push_back(static_cast<int>(row.size()));
}

void OptionDialog::add_text_field(const std::string& label, const std::string& key,
                                  const std::string& value) {
    auto field = make_field(field_font, scale.scaled(text_field_width), value);
    // The map and the list of controls share the same field, so a lookup by key reaches the one on
    // screen. Adding a key again redirects the lookup to the newer field, while the older one
    // stays in its row.
    fields[key] = field;
    add_row({std::make_shared<StaticText>(label_font, label), field});
}

void OptionDialog::add_number_pair(const std::string& label, const std::string& separator,
                                   const std::string& key1, const std::string& key2, int value1,
                                   int value2) {
    auto first = make_field(field_font, scale.scaled(number_field_width), std::to_string(value1));
    auto second = make_field(field_font, scale.scaled(number_field_width), std::to_string(value2));
    first->set_digits_only(true);
    second->set_digits_only(true);
    fields[key1] = first;
    fields[key2] = second;
    add_row({std::make_shared<StaticText>(label_font, label), first,
             std::make_shared<StaticText>(label_font, separator), second});
}

void OptionDialog::add_labelled(const std::string& label, std::shared_ptr<Control> control) {
    add_row({std::make_shared<StaticText>(label_font, label), std::move(control)});
}

void OptionDialog::add_button_pair(const std::string& text1, const std::string& text2,
                                   std::function<void()> callback1,
                                   std::function<void()> callback2) {
    auto first = std::make_shared<Button>(field_font, text1);
    // layout reckons the centred button row from this same width, so the two must change together.
    first->set_size(scale.scaled(button_width), first->height);
    first->callback = std::move(callback1);
    auto second = std::make_shared<Button>(field_font, text2);
    second->set_size(scale.scaled(button_width), second->height);
    second->callback = std::move(callback2);
    add_row({first, second});
}

// The method is const because the map is left alone, but the caller gets a field it can change.
TextBox& OptionDialog::field(const std::string& key) const {
    const auto found = fields.find(key);
    if (found == fields.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return *found->second;
}

std::string OptionDialog::text(const std::string& key) const {
    return field(key).text();
}

int OptionDialog::number(const std::string& key) const {
    const std::string value = text(key);
    try {
        return std::stoi(value);
    } catch (const std::invalid_argument&) {
        return 1;
    } catch (const std::out_of_range&) {
        // Thrown again with a fixed text, since the wording of the exception from std::stoi
        // differs between standard libraries.
        throw std::out_of_range("stoi argument out of range");
    }
}

int OptionDialog::number_or(const std::string& key, int fallback) const {
    try {
        return number(key);
    } catch (const std::out_of_range&) {
        // Unknown keys are a programming error and still propagate.
        field(key);
        // Reached only for a known key whose number is too large, such as 99999999999. A field
        // without a leading number gives 1 from number and not the fallback.
        return fallback;
    }
}

// Works out the dialog's size, the label column and the tallest row from the controls' present
// sizes. layout runs it first, because its placing depends on these results.
void OptionDialog::measure() {
    label_width = scale.scaled(spacing);
    row_height = 0;
    int total_width = 0;
    int total_height = scale.scaled(spacing);
    std::size_t index = 0;
    for (int row_size : row_sizes) {
        int run = scale.scaled(spacing);
        int tallest = 0;
        for (int i = 0; i < row_size; ++i, ++index) {
            const Control& control = *controls[index];
            run += control.width + scale.scaled(spacing);
            tallest = std::max(tallest, control.height);
            if (i == 0 && row_size >= 2 && !is_button(control)) {
                // run holds the margin, the label and the gap after it. At scale 1 labels of 80
                // and 50 give 104 and 74, so the second column starts at 104. Rows that begin with
                // a button are left out, or a button pair would push the fields to the right.
                label_width = std::max(label_width, run);
            }
        }
        row_height = std::max(row_height, tallest);
        total_height += tallest + scale.scaled(spacing);
        total_width = std::max(total_width, run);
    }
    width = total_width;
    height = total_height;
}

void OptionDialog::layout() {
    needs_layout = false;
    measure();

    // Placed relative to the dialog's own corner, which is (0, 0) in normal use.
    int top = scale.scaled(spacing);
    std::size_t index = 0;
    for (int row_size : row_sizes) {
        int tallest = 0;
        int previous_right = 0;
        for (int i = 0; i < row_size; ++i, ++index) {
            Control& control = *controls[index];
            int left = 0;
            if (i == 0) {
                // Aligns labels on the right: with a column of 104, a label of 50 starts at 42 and
                // ends at 92, one gap before the field.
                left = is_static_text(control) ? label_width - control.width - scale.scaled(spacing)
                                               : scale.scaled(spacing);
            } else if (i == 1) {
                left = label_width;
            } else {
                left = previous_right + scale.scaled(spacing);
            }
            // Centres on the tallest row of the dialog, whereas top advances by each row's own
            // height. Controls of one row share a centre line whatever their heights.
            control.set_position(x + left, y + top + row_height / 2 - control.height / 2);
            previous_right = left + control.width;
            tallest = std::max(tallest, control.height);
        }
        top += tallest + scale.scaled(spacing);
    }

    // The last control decides whether the last row is a button row. The first two tests come
    // before it because back() needs a control to exist.
    if (row_sizes.empty() || row_sizes.back() == 0 || !is_button(*controls.back())) {
        return;
    }
    const int count = row_sizes.back();
    // Replaces the horizontal places the loop above gave the buttons and keeps their vertical
    // ones. At scale 1, two buttons take 2 * 162 - 12 = 312, so in a dialog 520 wide they start at
    // 104 and 266.
    int left =
        width / 2 -
        (count * (scale.scaled(button_width) + scale.scaled(spacing)) - scale.scaled(spacing)) / 2;
    for (std::size_t i = controls.size() - count; i < controls.size(); ++i) {
        Control& control = *controls[i];
        control.set_position(x + left, control.y);
        left += control.width + scale.scaled(spacing);
    }
}

void OptionDialog::draw(Renderer& renderer) {
    renderer.set_draw_color(background_color);
    renderer.fill_rect(rect());
    renderer.set_draw_color(frame_color);
    renderer.draw_rect(rect());
    Dialog::draw(renderer, rect());
}

void OptionDialog::draw(Renderer& renderer, Rect clip) {
    Dialog::draw(renderer, clip);
}
