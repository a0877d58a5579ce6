// SPDX-License-Identifier: GPL-3.0-or-later
// Frame times of the real file browser, driven through the real program on SDL's offscreen
// driver as a player would, with key taps and clicks that each span frames:
//
//   1. a folder of 10,000 puzzle files (1,000 of them started): typed into the name box,
//      listed, scrolled to the end while the summaries fill in, and a name typed;
//   2. a chain of 1,000 nested folders: Down and Return step by step to the bottom, then
//      Left back to the top, checking that no step was lost;
//   3. a 1,000 x 1,000 puzzle with a saved attempt: listed and left on screen.
//
//   file_browser_bench [folder count]      (default 10000)
//
// Prints the worst frame, the 99th percentile and the time until every summary is in.
#include "app/game.hpp"
#include "ordinary_puzzles.hpp"
#include "platform/sdl/sdl_event_handler.hpp"
#include "platform/sdl/sdl_input_handler.hpp"
#include "program_driver.hpp"
#include "save/save_manager.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The time each run_frame is told has passed. The driver does not sleep between frames, so the
// program's own time moves on by 16 ms a frame however long the frame really took.
constexpr uint32_t frame_ms = 16;
// A frame counts as slow only above this limit. The heading printed by report spells out "33 ms"
// itself, so the two must change together.
constexpr double frame_limit_ms = 33.0;

// CPU time of this thread: what a frame costs without the waits of a busy machine (other
// programs' turns on the processor, the disk syncing a file).
double thread_cpu_ms() {
    // The clock counts the calling thread alone, so work done on other threads does not show in
    // it. Only the difference of two readings means anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Two parallel lists: entry i of both belongs to the same frame. Only add() should grow them,
// because the scenes below read both with one index.
struct FrameTimes {
    std::vector<double> milliseconds;
    std::vector<double> cpu_milliseconds;

    void add(double ms, double cpu_ms) {
        milliseconds.push_back(ms);
        cpu_milliseconds.push_back(cpu_ms);
    }
    // The worst CPU frame need not be the worst frame on the clock, since each maximum is taken on
    // its own. Without frames the result is 0.
    double worst_cpu() const {
        return cpu_milliseconds.empty()
                   ? 0
                   : *std::max_element(cpu_milliseconds.begin(), cpu_milliseconds.end());
    }
    double worst() const {
        return milliseconds.empty() ? 0
                                    : *std::max_element(milliseconds.begin(), milliseconds.end());
    }
    // Takes p from 0 to 1 and rounds the position down: with 200 frames, 0.99 x 199 = 197.01 gives
    // index 197 of the sorted times. The empty case must return first, because size() - 1 would
    // wrap around.
    double percentile(double p) const {
        if (milliseconds.empty()) {
            return 0;
        }
        // Sorts a copy, since large_folder and deep_chain look frames up by their position in
        // time.
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return sorted[index];
    }
    int over_limit() const {
        return static_cast<int>(std::count_if(milliseconds.begin(), milliseconds.end(),
                                              [](double ms) { return ms > frame_limit_ms; }));
    }
};

// The real program with its real event pump; every frame is timed.
class Driver {
public:
    Driver() {
        game = std::make_unique<Game>();
        input = std::make_unique<SDLInputHandler>();
        events = std::make_unique<SDLEventHandler>();
    }

    // Only run_frame lies between the clock readings. Events are pushed before the call, so making
    // them costs the measured frame nothing.
    void frame() {
        const Clock::time_point start = Clock::now();
        const double cpu_start = thread_cpu_ms();
        game->run_frame(frame_ms, *input, *events);
        times.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                  thread_cpu_ms() - cpu_start);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // Press and release fall in separate frames, so a tap adds exactly two entries to times.
    // large_folder counts on this when it looks up the frame of the Return press.
    void tap(SDL_Scancode scancode) {
        ProgramDriver::push_key(scancode, true);
        frame();
        ProgramDriver::push_key(scancode, false);
        frame();
    }
    // The motion shares a frame with the press and the release gets its own, so a click also adds
    // two entries.
    void click(int x, int y) {
        ProgramDriver::push_motion(x, y);
        for (bool down : {true, false}) {
            ProgramDriver::push_button(x, y, down);
            frame();
        }
    }
    // The wheel turned with the pointer over the middle of the panel.
    void wheel_over(const UIPanel& panel, int amount) {
        ProgramDriver::push_wheel(panel.x + panel.width / 2, panel.y + panel.height / 2, amount);
        frame();
    }
    // Cuts the text by bytes, one piece a frame: a path of 40 bytes goes in as 16, 16 and 8. Plain
    // ASCII is expected, since a cut could fall inside a longer UTF-8 character.
    void type(const std::string& text) {
        // An event carries at most 31 bytes of text.
        for (std::size_t at = 0; at < text.size(); at += 16) {
            ProgramDriver::push_text(text.substr(at, 16));
            frame();
        }
    }

    // Looks at the top view afresh on each call. The exception ends the whole run through the
    // handler in main, with exit status 1.
    FileView& browser() {
        auto* view = dynamic_cast<FileView*>(game->view_manager().views().back().get());
        if (!view) {
            throw std::runtime_error("the file browser is not on top");
        }
        return *view;
    }
    // From the main menu, "Play" opens the browser; the path typed into its name box.
    void open_folder(const fs::path& folder) {
        // Only the first scene starts from the main menu; later ones find the browser already on
        // top and go straight to the name box.
        if (!dynamic_cast<FileView*>(game->view_manager().views().back().get())) {
            tap(SDL_SCANCODE_RETURN);
            frames(2);
        }
        const TextBox& box = browser().file_name_box();
        click(box.x + box.width / 2, box.y + box.height / 2);
        // Deletes one character per tap and gives up after 1000, so a box that never empties
        // cannot hang the run. These frames land in times as well, unless the caller resets it
        // afterwards.
        for (int guard = 0; !box.text().empty() && guard < 1000; ++guard) {
            tap(SDL_SCANCODE_BACKSPACE);
        }
        type(folder.string());
        // This tap has to stay the last step: large_folder expects its press and release to be the
        // last two frames recorded.
        tap(SDL_SCANCODE_RETURN);
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<SDLInputHandler> input;
    std::unique_ptr<SDLEventHandler> events;
    FrameTimes times;
};

void report(const char* what, const FrameTimes& times) {
    std::printf("%-40s frames %5zu  worst %7.2f ms  p99 %6.2f  median %5.2f  over 33 ms: %d  "
                "worst CPU %6.2f ms\n",
                what, times.milliseconds.size(), times.worst(), times.percentile(0.99),
                times.percentile(0.5), times.over_limit(), times.worst_cpu());
}

void write_started_progress(SaveManager& saves, const fs::path& file, const Puzzle& puzzle) {
    PuzzleProgress record(file.string());
    PuzzleGrid grid(static_cast<uint32_t>(puzzle.width()), static_cast<uint32_t>(puzzle.height()));
    // The cells are one flat run, so the step of 3 carries on across row ends. The record is then
    // stored as not completed.
    const std::span<Cell> cells = grid.edit_cells();
    for (std::size_t i = 0; i < cells.size(); i += 3) {
        cells[i] = Cell{CellState::FILLED, Color{0, 0, 0}};
    }
    record.store(grid, 65'000, false);
    saves.save_progress(record, file.string(), "Default", puzzle.properties.at("title"));
}

// The count must be at least 1, because the last entry of the list is read for the summary line.
void large_folder(Driver& driver, const fs::path& root, int count) {
    const fs::path folder = root / "many";
    fs::create_directories(folder);
    const std::vector<Puzzle> puzzles = ordinary_puzzles::make_puzzles(count);
    SaveManager& saves = driver.game->view_manager().save_manager();
    for (int i = 0; i < count; ++i) {
        char name[32];
        // The padding to five digits makes the order by name equal the order by number, up to
        // 100,000 files.
        std::snprintf(name, sizeof name, "p%05d.non", i);
        std::ofstream out(folder / name, std::ios::binary);
        write_puzzle(out, puzzles[i], PuzzleFormat::NON);
        // Picks files 3, 13, 23 and so on, one in ten: 1,000 records for the default 10,000 files.
        if (i % 10 == 3) {
            write_started_progress(saves, folder / name, puzzles[i]);
        }
    }

    driver.times = {};
    driver.open_folder(folder);
    FileSelectionPanel& list = driver.browser().list();
    // Checked right after the Return tap, so the listing has to be complete within its two frames.
    if (list.file_entries().size() != static_cast<std::size_t>(count)) {
        throw std::runtime_error(
            "the large folder is not listed: " + driver.browser().current_directory() + " " +
            std::to_string(list.file_entries().size()));
    }
    // Taken after the listing frame, so the fill time leaves out reading the folder but includes
    // the scrolling below.
    const Clock::time_point listed = Clock::now();
    const std::size_t listing_frame = driver.times.milliseconds.size() - 2; // the Return's press
    const double listing_wall = driver.times.milliseconds[listing_frame];
    const double listing_cpu = driver.times.cpu_milliseconds[listing_frame];
    // Scroll while the summaries fill in: the wheel, then End from the list.
    for (int i = 0; i < 60; ++i) {
        driver.wheel_over(list, -1);
    }
    driver.tap(SDL_SCANCODE_DOWN); // leaves the name box
    driver.tap(SDL_SCANCODE_END);
    int waited = 0;
    // The cap ends the wait if some summary never arrives, and the last line then prints
    // INCOMPLETE. Every waiting frame is recorded too, so a long wait weighs on the median and the
    // 99th percentile.
    while (!list.all_loaded() && waited < 100'000) {
        driver.frame();
        ++waited;
    }
    const double fill_seconds = std::chrono::duration<double>(Clock::now() - listed).count();
    const TextBox& box = driver.browser().file_name_box();
    // The Down key left the name box, so it needs a click before text can go in. No Return
    // follows: only the typing itself is measured.
    driver.click(box.x + box.width / 2, box.y + box.height / 2);
    driver.type("p09999.non");
    driver.frames(10);

    char what[64];
    std::snprintf(what, sizeof what, "folder of %d puzzles", count);
    report(what, driver.times);
    std::printf("  the frame that listed the folder: %.2f ms (CPU %.2f ms)\n", listing_wall,
                listing_cpu);
    std::printf("  all %d summaries loaded %.2f s after the list appeared (%s); bottom row: %s\n",
                count, fill_seconds, list.all_loaded() ? "complete" : "INCOMPLETE",
                list.file_entries().back().loaded() ? "loaded" : "not loaded");
}

// Each level adds two characters, "/d", to the path, so a depth of 1,000 adds 2,000; a much deeper
// chain would meet the system's limit on path length.
void deep_chain(Driver& driver, const fs::path& root, int depth) {
    fs::path bottom = root / "deep";
    fs::create_directories(bottom);
    for (int i = 0; i < depth; ++i) {
        bottom /= "d";
        fs::create_directory(bottom);
    }
    driver.open_folder(root / "deep");
    driver.tap(SDL_SCANCODE_DOWN); // leaves the name box

    driver.times = {};
    FrameTimes first_hundred;
    FrameTimes last_hundred;
    for (int step = 0; step < depth; ++step) {
        const std::size_t before = driver.times.milliseconds.size();
        driver.tap(SDL_SCANCODE_DOWN);
        driver.tap(SDL_SCANCODE_RETURN);
        // With 1,000 steps, 0 to 99 go to the first part, 900 to 999 to the last, and those
        // between to neither. Below 200 steps the first part wins: of 150, the last part gets only
        // 100 to 149.
        FrameTimes* part = step < 100            ? &first_hundred
                           : step >= depth - 100 ? &last_hundred
                                                 : nullptr;
        for (std::size_t i = before; part && i < driver.times.milliseconds.size(); ++i) {
            part->add(driver.times.milliseconds[i], driver.times.cpu_milliseconds[i]);
        }
    }
    // Compares the paths as written, without asking the file system, so a different spelling of
    // the same folder would also print as lost steps.
    const bool reached = fs::path(driver.browser().current_directory()) == bottom;
    char what[64];
    std::snprintf(what, sizeof what, "down a chain of %d folders", depth);
    report(what, driver.times);
    report("  the first 100 steps", first_hundred);
    report("  the last 100 steps", last_hundred);
    std::printf("  reached the bottom: %s\n", reached ? "yes" : "NO (steps were lost)");

    driver.times = {};
    // One Left for each level, so a single lost key leaves the browser below the top and the check
    // after the loop reports it.
    for (int step = 0; step < depth; ++step) {
        driver.tap(SDL_SCANCODE_LEFT);
    }
    const bool back = fs::path(driver.browser().current_directory()) == root / "deep";
    report("back up the chain with Left", driver.times);
    std::printf("  back at the top: %s\n", back ? "yes" : "NO (steps were lost)");
}

void huge_progress(Driver& driver, const fs::path& root) {
    const fs::path folder = root / "huge";
    fs::create_directories(folder);
    Puzzle puzzle(default_palette());
    puzzle.resize(1000, 1000);
    puzzle.properties["title"] = "Huge";
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1000; ++x) {
            // A checkerboard of 40 x 40 blocks: at y = 0, cells 0 to 39 are filled and 40 to 79
            // stay blank.
            if ((x / 40 + y / 40) % 2 == 0) {
                puzzle.set_filled(x, y, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    // The copy must come before clear_cells, or the saved attempt would hold an empty grid.
    const PuzzleGrid painted = puzzle.grid;
    puzzle.clear_cells();
    {
        // The inner block closes the stream, so the whole file is on hand before the browser lists
        // it.
        std::ofstream out(folder / "huge.non", std::ios::binary);
        write_puzzle(out, puzzle, PuzzleFormat::NON);
    }
    PuzzleProgress record((folder / "huge.non").string());
    record.store(painted, 120'000, false);
    driver.game->view_manager().save_manager().save_progress(record, (folder / "huge.non").string(),
                                                             "Default", "Huge");

    driver.times = {};
    driver.open_folder(folder);
    driver.frames(5);
    // Copied before the reset, so that opening the folder and staying on it are reported apart.
    // This part includes clearing the name box and typing the path.
    const FrameTimes loading = driver.times;
    driver.times = {};
    driver.tap(SDL_SCANCODE_DOWN);
    driver.frames(200);
    report("1000 x 1000 progress: listing and loading", loading);
    report("1000 x 1000 progress: on screen afterwards", driver.times);
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10'000;
    // The process number keeps two runs at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("tavlo-browser-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "user");
    // All four must be set before the Driver creates the game. The final 1 replaces values already
    // in the environment, which keeps the run off the user's own data folders and display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("XDG_DATA_HOME", (root / "user").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "user").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "user").c_str(), 1);
    int status = 0;
    try {
        // Lives inside the try block, so the game is gone, also after an exception, before the
        // folder beneath it is removed.
        Driver driver;
        driver.frames(3);
        large_folder(driver, root, count);
        deep_chain(driver, root, 1000);
        huge_progress(driver, root);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "file_browser_bench: %s\n", error.what());
        status = 1;
    }
    // With an error code remove_all reports failure instead of throwing, so a failed cleanup does
    // not change the exit status.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
