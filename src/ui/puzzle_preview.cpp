#include "ui/puzzle_preview.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"

namespace {

constexpr Color background_white{255, 255, 255};

} // namespace

void PuzzlePreview::update(uint32_t, InputHandler&, Rect) {}

void PuzzlePreview::draw(Renderer& renderer, Rect clip) {
    if (!puzzle) {
        return;
    }
    const uint64_t hash = grid_appearance_hash(puzzle->grid);
    if (puzzle != shown_puzzle || hash != shown_hash) {
        thumbnail.invalidate();
        shown_puzzle = puzzle;
        shown_hash = hash;
    }
    renderer.set_clip_rect(clip);
    thumbnail.draw(renderer, puzzle->grid, rect(), background_white);
    renderer.clear_clip_rect();
}
