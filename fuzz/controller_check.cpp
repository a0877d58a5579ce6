// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_checks.hpp"
#include "model/color_palette.hpp"
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"
#include "play/puzzle_controller.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Random strokes, key strokes, tool and colour changes, palette edits, undos and redos on a
// small puzzle: the grid keeps its shape and legal states, every filled cell has a colour of
// the palette, every idle frame leaves the grid and the palette equal to the current undo
// state, and undoing everything then redoing everything comes back to it.
namespace {

// A cursor over the input that does not own it. It is passed by reference, so bytes taken in
// edit_palette are gone for the main loop as well. Past the end next() gives 0, so a step that
// begins on the last bytes still completes, and the loop stops at its next done().
struct ByteReader {
    std::string_view bytes;
    std::size_t at = 0;

    bool done() const { return at >= bytes.size(); }
    // The cast to unsigned char matters where char is signed: byte 0xFF must become 255, not a
    // negative number widened to a huge unsigned one.
    unsigned next() { return done() ? 0u : static_cast<unsigned char>(bytes[at++]); }
};

void require(bool condition, const std::string& what) {
    if (!condition) {
        throw FuzzFailure("controller: " + what);
    }
}

// Runs before and after each operation, also in mid-stroke, so it demands only what holds at any
// moment.
void check_grid(const Puzzle& puzzle) {
    require(puzzle.grid.cells().size() == static_cast<std::size_t>(puzzle.width()) *
                                              static_cast<std::size_t>(puzzle.height()),
            "cell count differs from width x height");
    for (const Cell& cell : puzzle.grid.cells()) {
        require(cell.state == CellState::UNKNOWN || cell.state == CellState::FILLED ||
                    cell.state == CellState::BLANK,
                "a cell in no known state");
    }
}

void check_idle_matches_history(const Puzzle& puzzle, const PuzzleController& controller) {
    // A stroke under way may have painted cells that the history does not hold yet, so there is
    // nothing to compare until it ends.
    if (controller.stroke_in_progress()) {
        return;
    }
    // The order counts: current() is read only once the history is known to have a state at its
    // position.
    require(!controller.history().empty(), "an idle frame left the history empty");
    require(controller.history().position() < controller.history().size(),
            "history position past its end");
    require(controller.history().current().cells == puzzle.grid.snapshot(),
            "the grid differs from the current undo state after an idle frame");
    require(controller.history().current().palette == puzzle.palette,
            "the palette differs from the current undo state after an idle frame");
}

void check_cells_in_palette(const Puzzle& puzzle) {
    for (const Cell& cell : puzzle.grid.cells()) {
        // Only filled cells are held to the palette; the colour stored in an unknown or blank cell
        // is ignored.
        require(!cell.is_filled() || puzzle.palette.find_color(cell.color) != nullptr,
                "a cell is painted in a colour the palette does not have");
    }
}

// The colours the editor could draw with: every entry but the background.
std::vector<Color> drawing_colours(const ColorPalette& palette) {
    // Callers take front() or a remainder by size() of the result, so the palette must keep at
    // least one colour besides the background.
    std::vector<Color> colours;
    for (const PaletteEntry& entry : palette) {
        if (entry.name != background_name) {
            colours.push_back(entry.color);
        }
    }
    return colours;
}

// One change of the colours box: add, recolour, rename, remove or move a colour. Refused
// changes are part of the game; they must leave the puzzle as it was.
void edit_palette(Puzzle& puzzle, ByteReader& bytes) {
    const std::vector<Color> colours = drawing_colours(puzzle.palette);
    const std::string name =
        puzzle.palette.find_color(colours[bytes.next() % colours.size()])->name;
    // Each channel is 0, 85, 170 or 255, for example byte 7 gives 7 % 4 = 3 and so 255. With just
    // 64 colours, clashes with existing entries come up often. The braces fix the order in which
    // the three bytes are read.
    const Color colour{static_cast<int>(bytes.next() % 4) * 85,
                       static_cast<int>(bytes.next() % 4) * 85,
                       static_cast<int>(bytes.next() % 4) * 85};
    // Eight possible names, c0 to c7, so that adding and renaming often meet a name already in
    // use.
    const std::string new_name = "c" + std::to_string(bytes.next() % 8);
    const Puzzle before = puzzle;
    try {
        switch (bytes.next() % 5) {
        case 0:
            add_palette_color(puzzle, colour, new_name);
            break;
        case 1:
            change_palette_color(puzzle, name, colour);
            break;
        case 2:
            rename_palette_color(puzzle, name, new_name);
            break;
        case 3:
            remove_palette_color(puzzle, name);
            break;
        default:
            // The target position, 0 to 7, may lie past the end of the palette.
            move_palette_color(puzzle, name, bytes.next() % 8);
            break;
        }
    } catch (const PaletteEditError&) {
        // Only PaletteEditError counts as a refusal; another exception leaves the check as a
        // failure of its own.
        require(puzzle.palette == before.palette && puzzle.grid.cells() == before.grid.cells(),
                "a refused palette edit changed the puzzle");
    }
}

} // namespace

void check_controller(std::string_view input) {
    ByteReader bytes{input};
    const int width = 1 + static_cast<int>(bytes.next() % 7);
    const int height = 1 + static_cast<int>(bytes.next() % 7);
    // Bit 0 turns on edit mode and bit 1 auto cross, so 3 sets both.
    const unsigned flags = bytes.next();

    Puzzle puzzle(default_multicolor_palette());
    puzzle.resize(width, height);
    // The controller works on this puzzle through the pointer, so the puzzle is declared first and
    // destroyed last.
    PuzzleController controller(&puzzle);
    controller.set_edit_mode(flags & 1);
    controller.set_auto_cross(flags & 2);
    controller.set_draw_color(colors::black);
    // As the editor does: a drawing colour that left the palette gives way to its first one.
    const auto keep_draw_colour = [&] {
        if (!puzzle.palette.find_color(controller.draw_color())) {
            controller.set_draw_color(drawing_colours(puzzle.palette).front());
        }
    };
    // The colours follow the controller's definition revision, as the puzzle screen does.
    uint64_t seen_definition = controller.definition_revision();
    // Undo and redo can bring back a palette without the current drawing colour, so this runs
    // after each of them.
    const auto follow_definition = [&] {
        if (controller.definition_revision() != seen_definition) {
            seen_definition = controller.definition_revision();
            keep_draw_colour();
        }
    };

    const auto cell = [&] {
        // A little beyond the grid on every side: strokes and shapes may reach outside it.
        return GridPoint{static_cast<int>(bytes.next() % (width + 4)) - 2,
                         static_cast<int>(bytes.next() % (height + 4)) - 2};
    };
    const auto clamped = [&](GridPoint point) {
        // Width 5 gives x from -2 to 6 in cell(); clamping brings that to 0 to 4.
        return GridPoint{std::clamp(point.x, 0, width - 1), std::clamp(point.y, 0, height - 1)};
    };
    GridPoint pointer;
    int frames = 0;
    // Each frame takes at least two bytes, the elapsed time and the operation; the cap bounds the
    // run for long inputs.
    while (!bytes.done() && frames++ < 4096) {
        controller.advance(static_cast<uint32_t>(bytes.next() % 120));
        check_grid(puzzle);
        // Compared right after advance() and not after the operation below, whose changes may
        // still wait for the next idle frame to be recorded.
        check_idle_matches_history(puzzle, controller);
        if (controller.edit_mode()) {
            check_cells_in_palette(puzzle);
        }
        const unsigned op = bytes.next() % 13;
        switch (op) {
        case 0: {
            const GridPoint at = clamped(cell());
            controller.point_at(at);
            controller.begin_mouse_stroke(at, bytes.next() & 1);
            // pointer still holds the point of the previous press or drag here; it moves on only
            // after the call.
            controller.continue_mouse_stroke(at, pointer, at, 16, true);
            pointer = at;
            break;
        }
        case 1: {
            const GridPoint end = cell();
            const GridPoint at = clamped(end);
            controller.point_at(at);
            // The raw end goes in beside the clamped point, so a drag can reach outside the grid
            // while the cursor stays inside.
            controller.continue_mouse_stroke(at, pointer, end, bytes.next() % 120, false);
            pointer = at;
            break;
        }
        case 2:
            controller.end_mouse_stroke(bytes.next() & 1);
            break;
        case 3:
            controller.begin_key_stroke(bytes.next() & 1);
            break;
        case 4:
            controller.end_key_stroke(bytes.next() & 1);
            break;
        case 5: {
            const unsigned direction = bytes.next();
            // Exactly one of dx and dy is non-zero. A remainder of 2 means vertical, with bit 2
            // choosing the way: 2 gives dy = 1, 5 gives dy = -1.
            const int dx = direction % 3 == 0 ? -1 : direction % 3 == 1 ? 1 : 0;
            const int dy = dx == 0 ? (direction & 4 ? -1 : 1) : 0;
            controller.move_cursor(dx, dy, static_cast<int>(bytes.next() % 12));
            break;
        }
        case 6:
            controller.undo();
            follow_definition();
            break;
        case 7:
            controller.redo();
            follow_definition();
            break;
        case 8:
            controller.set_tool(static_cast<DrawingTool>(bytes.next() % 5));
            break;
        case 9: {
            const std::vector<Color> drawable = drawing_colours(puzzle.palette);
            controller.set_draw_color(drawable[bytes.next() % drawable.size()]);
            break;
        }
        case 10:
            controller.toggle_hints();
            break;
        case 11:
            // Only the editor has a colours box.
            if (controller.edit_mode()) {
                edit_palette(puzzle, bytes);
                // The edit may have removed the drawing colour, so that is replaced first.
                // record_change() then puts the new palette into the history, which the next idle
                // check compares with the puzzle.
                keep_draw_colour();
                controller.record_change();
            }
            break;
        default:
            controller.hide_cursor();
            break;
        }
        check_grid(puzzle);
        (void)controller.stroke_measure();
        (void)controller.shape_preview();
    }

    // Finish every stroke, settle, and walk the whole history both ways.
    controller.end_mouse_stroke(true);
    controller.end_key_stroke(true);
    // Lets the ended strokes settle into the history before the final state and its position are
    // noted.
    controller.advance(16);
    check_idle_matches_history(puzzle, controller);
    const GridSnapshot last = puzzle.grid.snapshot();
    const ColorPalette last_palette = puzzle.palette;
    // The position may lie before the newest state if the run ended on undos. With 6 states and
    // position 3, the walk undoes three times and redoes three times, leaving the later states
    // alone.
    const std::size_t position = controller.history().position();
    while (controller.history().position() > 0) {
        controller.undo();
        follow_definition();
        check_grid(puzzle);
        if (controller.edit_mode()) {
            check_cells_in_palette(puzzle);
        }
        // An idle frame after each step shows that merely passing time does not disturb the state
        // just restored.
        controller.advance(16);
        check_idle_matches_history(puzzle, controller);
    }
    while (controller.history().position() < position) {
        controller.redo();
        follow_definition();
        controller.advance(16);
        check_idle_matches_history(puzzle, controller);
    }
    require(puzzle.grid.snapshot() == last && puzzle.palette == last_palette,
            "undo and redo did not come back to the last state");
}
