// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/view.hpp"

#include <memory>
#include <string>
#include <vector>

class Font;
class OptionDialog;
struct Puzzle;

// The overlay in which the open puzzle's title, author, size, copyright and collection are
// edited. Nothing is written to the puzzle before "Save" (apply); "Cancel" and Escape close
// it without changes.
class DataEditView : public View {
public:
    DataEditView(ViewManager* manager, Puzzle* puzzle);
    ~DataEditView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    // Builds the form again at the new scale, with what was typed into it.
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }
    uint32_t next_tick_ms() const override;

    // Writes the non-empty text fields into the puzzle's properties and resizes it when the
    // size fields changed. A size field that is not a whole number from 1 to 1024 keeps the
    // puzzle's size for that side.
    void apply();

    OptionDialog& form() { return *dialog; }
    // The keys of the size fields marked as out of range by the last "Save".
    const std::vector<std::string>& marked_fields() const { return out_of_range; }
    // The text beside a marked size field.
    static std::string allowed_range_text();

private:
    // The form with the puzzle's properties.
    void build_form();
    int side_from_field(const std::string& key, int current) const;
    // "Save": applies a valid form, or keeps it open with the bad size fields marked.
    void save();
    std::vector<std::string> size_fields_out_of_range() const;
    void draw_marks(Renderer& renderer);

    std::vector<std::string> out_of_range;

    Puzzle* puzzle;
    std::unique_ptr<Font> font;
    std::unique_ptr<OptionDialog> dialog;
};
