// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/analyze_view.hpp"

#include "platform/input_handler.hpp"
#include "platform/video_system.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <utility>

namespace {

// Hosts the analysis box as a view, passing updates and drawing on to it and keeping it centred.
// The panel borrows the view's font, so rescale() resizes the font first, lets the panel measure
// itself again, and centres it last with its new size.
constexpr int text_point_size = theme::medium_point_size;

} // namespace

AnalyzeView::AnalyzeView(ViewManager* manager, Puzzle* puzzle) : View(manager), puzzle(puzzle) {
    font = load_view_font(*manager, FontFace::regular, text_point_size);
    panel = std::make_shared<AnalysisPanel>(font.get(), *puzzle);
    // Captures the manager, not the view, and asks for the same action as Escape does in update().
    panel->set_close_callback([manager] { manager->set_action(ViewManager::CLOSE_VIEW); });
}

void AnalyzeView::set_verdict_callback(std::function<void(const AnalysisVerdict&)> callback) {
    panel->set_verdict_callback(std::move(callback));
}

void AnalyzeView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW);
    }
    panel->update(elapsed_ms, input);
}

void AnalyzeView::draw(Renderer& renderer) {
    panel->draw(renderer);
}

void AnalyzeView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *font, text_point_size);
    panel->fit_to_font();
    resize(new_width, new_height);
}

void AnalyzeView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // In a window 800 wide, a box of 500 is placed at 400 - 250 = 150.
    panel->set_position(new_width / 2 - panel->width / 2, new_height / 2 - panel->height / 2);
}
