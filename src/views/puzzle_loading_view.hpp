// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/background_job.hpp"
#include "views/opened_puzzle.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <memory>
#include <string>

class Font;
class PuzzleView;

// Shown over the file browser, or over the main menu for a file opened from outside the game,
// while a large puzzle file is read on a worker thread, so that no frame waits for the
// reading: what is being opened, a moving bar, and Escape to cancel. The worker also checks
// every line and makes the grid's likeness and the cells' animations, so that the puzzle
// screen starts with nothing left to work out. When the reading ends the view builds the
// puzzle screen in one frame, fits it to the window in the next, takes its first undo step in
// the one after, prepares its first drawing over the frames after that, and only then asks
// the view manager to show it (or the error), so that no frame does much of it.
class PuzzleLoadingView : public View {
public:
    // Files up to this size are read within a frame; larger ones on a worker thread.
    static constexpr std::uintmax_t largest_file_read_at_once = 256 * 1024;
    // The box shows only once the reading takes this long, so a quick one does not flash.
    static constexpr uint32_t box_delay_ms = 100;

    static bool reads_in_background(const std::string& path);

    PuzzleLoadingView(ViewManager* manager, const std::string& path);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    bool is_overlay() const override { return true; }
    void rescale(int new_width, int new_height) override;
    // It polls the reading every frame.
    uint32_t next_tick_ms() const override { return tick_every_frame; }

    const std::string& path() const { return file; }
    // The puzzle screen, once built; null after a failure.
    std::shared_ptr<PuzzleView> take_puzzle_view() { return std::move(puzzle_view); }
    // What to tell the user when the puzzle could not be opened; empty while nothing failed.
    const std::string& error() const { return failure; }

private:
    bool reading_finished() const;
    void build_puzzle_view();

    enum class Stage { READING, LAYING_OUT, RECORDING_FIRST_STEP, PREPARING, DONE };

    std::string file;
    std::unique_ptr<Font> font;
    // A cancelled reading runs to its end on its own thread and is then dropped.
    using ReadingJob = BackgroundJob<OpenedPuzzle>;
    std::unique_ptr<ReadingJob> reading;
    std::shared_ptr<PuzzleView> puzzle_view;
    std::string failure;
    uint32_t shown_ms = 0;
    Stage stage = Stage::READING;
    // The puzzle screen's first drawing is prepared in draw(); a window that is not drawn
    // (minimised) shows the screen without.
    bool drawn_since_update = false;
    bool drawing_prepared = false;
};
