// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/picture_import.hpp"
#include "model/puzzle.hpp"
#include "model/rgba_image.hpp"
#include "views/view.hpp"

#include <memory>
#include <string>

class Font;
class OptionDialog;
class PuzzlePreview;

// The overlay in which a picture becomes the edited puzzle: the size and the number of
// colours are chosen in a form, and the puzzle they give is shown beside it before it is
// accepted. "Import" hands the puzzle to the editor (ACCEPT_PICTURE), "Cancel" and Escape
// close the overlay without changes.
class ImportPictureView : public View {
public:
    // Of the preview square, before the display's scale.
    static constexpr int preview_side = 240;

    // Reads the picture; throws when the file is no picture the video system can read.
    ImportPictureView(ViewManager* manager, const std::string& picture_path);
    ~ImportPictureView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    // Builds the form again at the new scale, with what was typed into it.
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }

    // The puzzle the current settings give, as previewed.
    const Puzzle& result() const { return preview; }
    const PictureImportSettings& settings() const { return shown_settings; }
    OptionDialog& form() { return *dialog; }

private:
    void build_form();
    void size_preview();
    // The form's values, with fields that are no valid number keeping the shown value.
    PictureImportSettings settings_from_form() const;
    void refresh_preview();

    RgbaImage picture;
    PictureImportSettings shown_settings;
    Puzzle preview;
    std::unique_ptr<Font> font;
    std::unique_ptr<OptionDialog> dialog;
    std::unique_ptr<PuzzlePreview> thumbnail;
    // The preview's side on screen: preview_side at the display's scale.
    int preview_size = preview_side;
};
