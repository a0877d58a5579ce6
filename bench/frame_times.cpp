// SPDX-License-Identifier: GPL-3.0-or-later
// The longest frames of the real program over a scripted run, and the 99th percentile.
//
//   frame_times [--only=puzzle|folder|edit] [--each] [corpus folder]
//
// --each lists every frame of every step (clock and processor time) after the summary.
// The corpus folder defaults to ../shared/corpus beside the source tree.
//
// Drives the whole program in this process with real events, one unpaced frame after
// another, and times every frame from the start of its update until the renderer has drawn
// all of it, on the clock and in the main thread's processor time (which a busy machine does
// not inflate):
//   - a 1024 x 1024 puzzle: open, show hints, zoom out to the end and in to the end, a stroke,
//     undo;
//   - a folder of 10,000 puzzle files: open it, scroll to the end, type a name;
//   - every corpus file under "Edit Puzzle", reported by the one with the longest frame.
// Run it on the display SDL finds (for example under xvfb-run) or with
// SDL_VIDEODRIVER=offscreen.
#include "generated_puzzles.hpp"
#include "ordinary_puzzles.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "program_driver.hpp"
#include "ui/button.hpp"
#include "ui/image_button.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double frame_budget_ms = 33.0;
// A step ends once the program has nothing left to animate, or after this many frames.
constexpr int settle_limit = 300;

struct Phase {
    std::string name;
    std::vector<double> frames;
    // The main thread's processor time in each frame: what the frame cost without the waits
    // of a busy machine (other programs' turns on the processor).
    std::vector<double> cpu_frames;
};

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double worst(const std::vector<double>& frames) {
    return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}

double percentile_99(std::vector<double> frames) {
    if (frames.empty()) {
        return 0;
    }
    std::sort(frames.begin(), frames.end());
    const size_t index = std::min(frames.size() - 1, (frames.size() * 99 + 99) / 100 - 1);
    return frames[index];
}

class Run {
public:
    explicit Run(ProgramDriver& driver) : driver(driver) {}

    void begin(const std::string& name) { phases.push_back({name, {}, {}}); }
    void frame() {
        const double cpu_start = thread_cpu_ms();
        phases.back().frames.push_back(driver.finished_frame());
        phases.back().cpu_frames.push_back(thread_cpu_ms() - cpu_start);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Frames until nothing animates any more (at least one).
    void settle() {
        frame();
        for (int i = 0; i < settle_limit && (driver.views().next_tick_ms() == tick_every_frame ||
                                             driver.input().has_deferred_releases());
             ++i) {
            frame();
        }
    }
    void click(Point at) {
        ProgramDriver::push_motion(at.x, at.y);
        ProgramDriver::push_button(at.x, at.y, true);
        ProgramDriver::push_button(at.x, at.y, false);
        settle();
    }
    void tap(SDL_Scancode key) {
        ProgramDriver::push_tap(key);
        settle();
    }

    std::vector<Phase> phases;

private:
    ProgramDriver& driver;
};

Point centre(const UIPanel& panel) {
    return {panel.x + panel.width / 2, panel.y + panel.height / 2};
}

Point side_button(ProgramDriver& driver, int slot) {
    return centre(*driver.top<PuzzleView>()->info_panel().button(slot));
}

constexpr int zoom_in_slot = 1;
constexpr int zoom_out_slot = 2;
constexpr int hints_slot = 3;

void zoom_to_the_end(Run& run, ProgramDriver& driver, int slot) {
    for (int i = 0; i < 64; ++i) {
        const int before = driver.top<PuzzleView>()->puzzle_panel().target_cell_size();
        run.click(side_button(driver, slot));
        if (driver.top<PuzzleView>()->puzzle_panel().target_cell_size() == before) {
            return;
        }
    }
}

void large_puzzle(std::vector<Phase>& report, const fs::path& folder) {
    const std::string path = write_blob_puzzle(folder, 1024, 1024);
    ProgramDriver driver;
    Run run(driver);
    driver.frame();

    run.begin("1024x1024: open");
    driver.open_puzzle(path);
    run.settle();
    if (!driver.top<PuzzleView>()) {
        std::fprintf(stderr, "the 1024 x 1024 puzzle did not open\n");
        return;
    }
    run.begin("1024x1024: show hints");
    run.click(side_button(driver, hints_slot));
    run.begin("1024x1024: zoom out to the end");
    zoom_to_the_end(run, driver, zoom_out_slot);
    run.begin("1024x1024: zoom in to the end");
    zoom_to_the_end(run, driver, zoom_in_slot);

    run.begin("1024x1024: a stroke");
    const PuzzlePanel& grid = driver.top<PuzzleView>()->puzzle_panel();
    const PuzzleView& view = *driver.top<PuzzleView>();
    const Rect area = view.puzzle_area().rect();
    const Point start{std::max(grid.grid_left(), area.x) + 20,
                      std::max(grid.grid_top(), area.y) + 20};
    ProgramDriver::push_motion(start.x, start.y);
    ProgramDriver::push_button(start.x, start.y, true);
    run.frame();
    for (int step = 1; step <= 20; ++step) {
        ProgramDriver::push_motion(start.x + step * 8, start.y);
        run.frame();
    }
    ProgramDriver::push_button(start.x + 160, start.y, false);
    run.settle();

    run.begin("1024x1024: undo");
    ProgramDriver::push_key(SDL_SCANCODE_LCTRL, true);
    ProgramDriver::push_tap(SDL_SCANCODE_Z);
    ProgramDriver::push_key(SDL_SCANCODE_LCTRL, false);
    run.settle();
    report.insert(report.end(), run.phases.begin(), run.phases.end());
}

void large_folder(std::vector<Phase>& report) {
    ProgramDriver driver;
    Run run(driver);
    driver.frame();
    // The saved-puzzles folder, one click away in the browser.
    const Paths& paths = driver.game().paths();
    ordinary_puzzles::write_folder(paths.user_puzzles_dir(), 10000);
    driver.views().set_action(ViewManager::PLAY);
    run.begin("10,000 files: the browser");
    run.settle();

    run.begin("10,000 files: open the folder");
    run.click(centre(driver.top<FileView>()->navigation_button(2)));
    run.begin("10,000 files: scroll to the end");
    run.tap(SDL_SCANCODE_UP);
    run.begin("10,000 files: type a name");
    run.click(centre(driver.top<FileView>()->file_name_box()));
    for (char letter : std::string("ordinary_05000.non")) {
        ProgramDriver::push_text(std::string(1, letter));
        run.frame();
    }
    run.settle();
    report.insert(report.end(), run.phases.begin(), run.phases.end());
}

// Opens the puzzle and asks for "Edit Puzzle" from its menu, answering "Yes" to running the
// solver; returns the frames from the answer until the editor has settled.
Phase edit_puzzle(const std::string& path) {
    ProgramDriver driver;
    Run run(driver);
    driver.frame();
    run.begin("open");
    driver.open_puzzle(path);
    run.settle();
    if (!driver.top<PuzzleView>()) {
        return {};
    }
    run.tap(SDL_SCANCODE_ESCAPE);
    const MenuView* menu = driver.top<MenuView>();
    if (!menu) {
        return {};
    }
    for (const auto& control : menu->menu().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == "Edit Puzzle") {
            run.click(centre(*button));
            break;
        }
    }
    auto* question = driver.top<MessageBoxView>();
    if (!question) {
        // A completed puzzle opens in the editor at once.
        return run.phases.back();
    }
    run.begin("edit");
    // Until the solve for the editor has ended.
    run.click(centre(*question->message_box().children().front()));
    return run.phases.back();
}

void corpus_under_edit(std::vector<Phase>& report, const fs::path& corpus) {
    std::error_code error;
    if (!fs::is_directory(corpus, error)) {
        std::printf("no corpus folder at %s: \"Edit Puzzle\" skipped\n", corpus.c_str());
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".md") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    Phase hardest{"", {}, {}};
    for (const fs::path& file : files) {
        Phase edit = edit_puzzle(file.string());
        std::printf("  Edit Puzzle on %-24s worst frame %8.1f ms\n", file.filename().c_str(),
                    worst(edit.frames));
        std::fflush(stdout);
        if (hardest.name.empty() || worst(edit.frames) > worst(hardest.frames)) {
            hardest = std::move(edit);
            hardest.name = "Edit Puzzle: " + file.filename().string();
        }
    }
    if (!hardest.name.empty()) {
        report.push_back(hardest);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string only;
    bool each_frame = false;
    fs::path corpus = fs::path(TAVLO_SOURCE_DIR) / ".." / "shared" / "corpus";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--only=", 0) == 0) {
            only = argument.substr(7);
        } else if (argument == "--each") {
            each_frame = true;
        } else {
            corpus = argument;
        }
    }
    const auto wanted = [&only](const char* part) { return only.empty() || only == part; };
    const fs::path folder = fs::temp_directory_path() / "tavlo-frame-times-puzzles";
    std::vector<Phase> report;
    {
        ProgramDriver probe;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(dynamic_cast<SDLRenderer&>(probe.game().renderer()).handle(), &info);
        std::printf("video driver %s, renderer %s, frame budget %.0f ms\n",
                    SDL_GetCurrentVideoDriver(), info.name, frame_budget_ms);
    }
    if (wanted("puzzle")) {
        large_puzzle(report, folder);
    }
    if (wanted("folder")) {
        large_folder(report);
    }
    if (wanted("edit")) {
        corpus_under_edit(report, corpus);
    }

    std::printf("\n%-44s %7s %10s %10s %6s %10s %10s\n", "step", "frames", "worst ms", "p99 ms",
                "over", "worst CPU", "p99 CPU");
    std::vector<double> all;
    std::vector<double> all_cpu;
    for (const Phase& phase : report) {
        const long over = std::count_if(phase.frames.begin(), phase.frames.end(),
                                        [](double ms) { return ms > frame_budget_ms; });
        std::printf("%-44s %7zu %10.1f %10.1f %6ld %10.1f %10.1f\n", phase.name.c_str(),
                    phase.frames.size(), worst(phase.frames), percentile_99(phase.frames), over,
                    worst(phase.cpu_frames), percentile_99(phase.cpu_frames));
        all.insert(all.end(), phase.frames.begin(), phase.frames.end());
        all_cpu.insert(all_cpu.end(), phase.cpu_frames.begin(), phase.cpu_frames.end());
    }
    std::printf("%-44s %7zu %10.1f %10.1f %6s %10.1f %10.1f\n", "all", all.size(), worst(all),
                percentile_99(all), "", worst(all_cpu), percentile_99(all_cpu));
    if (each_frame) {
        for (const Phase& phase : report) {
            std::printf("\n%s\n", phase.name.c_str());
            for (std::size_t i = 0; i < phase.frames.size(); ++i) {
                std::printf("  %4zu %8.1f ms %8.1f ms CPU\n", i, phase.frames[i],
                            phase.cpu_frames[i]);
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return worst(all) <= frame_budget_ms ? 0 : 1;
}
