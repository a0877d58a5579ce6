// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/drawing_tool.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <functional>

class Texture;

// The editor's five drawing tools (pencil, line, rectangle, ellipse, flood fill) as a row of
// icons cut from "draw.png": five columns, row 0 the selected look, row 1 the others.
class DrawToolPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    static constexpr int tool_count = 5;

    // Sized once: 5 icons of side s = texture height / 2, 4 pixels apart (5s + 16 by s).
    explicit DrawToolPanel(Texture* icons = nullptr);
    // Icons and gaps grow with the display scale; the panel is sized again.
    void set_scale(UiScale new_scale);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;

    DrawingTool selected_tool() const { return static_cast<DrawingTool>(tool); }

    std::function<void()> on_change;

private:
    // The side of an icon in the sheet and on screen.
    int source_side() const;
    int side() const { return scale.scaled(source_side()); }
    int gap() const { return scale.scaled(4); }

    Texture* icons = nullptr;
    int tool = 0;
    UiScale scale;
};
