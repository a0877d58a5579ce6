// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.hpp"
#include "ui/ui_scale.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Font;
class TextBox;

// A form of rows: labels, text fields looked up by key, and a row of buttons. The owner adds
// the rows, calls layout() while the dialog is still at (0, 0), then positions it.
class OptionDialog : public Dialog {
public:
    using UIPanel::update;

    // The gaps and the fields' and buttons' widths are multiplied by scale.
    OptionDialog(Font* label_font, Font* field_font, UiScale scale = {});

    // A control on a row of its own.
    void add(std::shared_ptr<Control> control) override;
    void add_text_field(const std::string& label, const std::string& key, const std::string& value);
    void add_number_pair(const std::string& label, const std::string& separator,
                         const std::string& key1, const std::string& key2, int value1, int value2);
    // A label and any control beside it (a button that cycles through choices, say).
    void add_labelled(const std::string& label, std::shared_ptr<Control> control);
    void add_button_pair(const std::string& text1, const std::string& text2,
                         std::function<void()> callback1, std::function<void()> callback2);

    // Throws std::out_of_range ("invalid map<K, T> key") for a key that was never added.
    std::string text(const std::string& key) const;
    // The field as a decimal integer: leading blanks skipped, trailing characters ignored,
    // 1 when it does not start with a number. A number outside the int range throws
    // std::out_of_range ("stoi argument out of range"); views use number_or instead.
    int number(const std::string& key) const;
    // As number, but a number outside the int range gives fallback instead of throwing.
    int number_or(const std::string& key, int fallback) const;
    TextBox& field(const std::string& key) const;

    void layout() override;
    // Draws the grey frame, then the controls clipped to the dialog.
    void draw(Renderer& renderer) override;
    // Draws only the controls.
    void draw(Renderer& renderer, Rect clip) override;

    // This dialog was built afresh in place of other (with fonts since resized): each field
    // of the same key takes over other's text, caret, selection and focus, keeping its own
    // size, and the dialog lays out again.
    void take_typing_from(const OptionDialog& other);

    int label_column() const { return label_width; }

private:
    void add_row(std::vector<std::shared_ptr<Control>> row);
    void measure();

    Font* label_font = nullptr;
    Font* field_font = nullptr;
    UiScale scale;
    std::map<std::string, std::shared_ptr<TextBox>> fields;
    std::vector<int> row_sizes;
    int label_width = 0;
    int row_height = 0;
};
