// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "views/analysis_panel.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>

struct Puzzle;

// The overlay over the puzzle screen that analyses the open puzzle: only the analysis box,
// centred, with the puzzle screen visible around it. Escape or "Close" leave at any moment.
class AnalyzeView : public View {
public:
    AnalyzeView(ViewManager* manager, Puzzle* puzzle);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }
    uint32_t next_tick_ms() const override { return panel->next_tick_ms(); }

    // Hands the verdict on as soon as it is known (see AnalysisPanel).
    void set_verdict_callback(std::function<void(const AnalysisVerdict&)> callback);

    AnalysisPanel& analysis_panel() { return *panel; }
    const Puzzle* analysed_puzzle() const { return puzzle; }

private:
    Puzzle* puzzle;
    // Declared before the panel, which draws with it, so that it goes last.
    std::unique_ptr<Font> font;
    std::shared_ptr<AnalysisPanel> panel;
};
