// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the real program while it sits idle on each of its screens, as a share of one
// core, with the frames it ran in that time.
//
//   idle_cpu [seconds per screen] [--only=TEXT]   (default 10 s; only screens whose name
//                                                   holds TEXT)
//
// The program's own frame loop runs in this process on the display SDL finds: an X server
// (for example `xvfb-run -s "-screen 0 2560x1600x24" build/idle_cpu`) or the headless
// `SDL_VIDEODRIVER=offscreen`. Each screen is reached with real events, settles for two
// seconds, and is then measured: user and system time of the whole process, every thread
// included, over the wall time.
#include "generated_puzzles.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "program_driver.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/file_view.hpp"
#include "views/puzzle_view.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr uint32_t settle_ms = 2000;

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The settle and measuring periods, run from SDL's timer thread; the end asks the loop to
// quit.
struct Measurement {
    uint32_t measure_ms = 0;
    std::atomic<int> phase{0};
    double cpu_start = 0;
    double cpu_end = 0;
    double wall_start = 0;
    double wall_end = 0;
    std::atomic<long> frames{0};
};

uint32_t on_timer(uint32_t, void* data) {
    auto* measurement = static_cast<Measurement*>(data);
    if (measurement->phase == 0) {
        measurement->cpu_start = cpu_seconds();
        measurement->wall_start = wall_seconds();
        measurement->phase = 1;
        return measurement->measure_ms;
    }
    measurement->cpu_end = cpu_seconds();
    measurement->wall_end = wall_seconds();
    measurement->phase = 2;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

// The real event source, counting the frames of the measured period.
class CountingEvents : public EventHandler {
public:
    CountingEvents(EventHandler& events, Measurement& measurement)
        : events(events), measurement(measurement) {}
    uint32_t ticks() override { return events.ticks(); }
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop_waiting) override {
        events.wait_for_event(timeout_ms, stop_waiting);
    }
    PlatformEvents pump(InputHandler& input) override {
        if (measurement.phase == 1) {
            measurement.frames += 1;
        }
        return events.pump(input);
    }

private:
    EventHandler& events;
    Measurement& measurement;
};

struct Screen {
    const char* name;
    std::function<std::string(ProgramDriver&)> reach; // returns a note for the report
};

void open_and_settle(ProgramDriver& driver, const std::string& path) {
    driver.open_puzzle(path);
    driver.frames(3);
}

std::string minimise(ProgramDriver& driver) {
    SDL_MinimizeWindow(driver.window());
    // The window manager answers in its own time.
    for (int i = 0; i < 100 && !(SDL_GetWindowFlags(driver.window()) & SDL_WINDOW_MINIMIZED); ++i) {
        SDL_Delay(10);
        driver.frame();
    }
    if (SDL_GetWindowFlags(driver.window()) & SDL_WINDOW_MINIMIZED) {
        return "minimised";
    }
    // Without a window manager nothing minimises a window; hiding it is the same state for
    // the program: nothing of it can be seen.
    SDL_HideWindow(driver.window());
    driver.frames(5);
    return "hidden: no window manager to minimise it";
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--only=", 0) == 0) {
            only = argument.substr(7);
        } else {
            seconds = std::atof(argument.c_str());
        }
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo-idle-cpu-puzzles";
    const std::string large = write_blob_puzzle(folder, 200, 200);
    const std::string wide = write_blob_puzzle(folder, 40, 30);

    const std::vector<Screen> screens = {
        {"main menu", [](ProgramDriver&) { return std::string(); }},
        {"file browser",
         [](ProgramDriver& driver) {
             driver.views().set_action(ViewManager::PLAY);
             driver.frame();
             auto* browser = driver.top<FileView>();
             const std::string starter =
                 driver.game().paths().puzzles_dir() + driver.game().paths().separator + "starter";
             browser->navigate_to(starter);
             return std::string("the starter folder");
         }},
        {"7x6 puzzle",
         [](ProgramDriver& driver) {
             const Paths& paths = driver.game().paths();
             open_and_settle(driver, paths.puzzles_dir() + paths.separator + "starter" +
                                         paths.separator + "heart.non");
             return std::string();
         }},
        {"200x200 puzzle, smallest zoom",
         [&large](ProgramDriver& driver) {
             open_and_settle(driver, large);
             driver.top<PuzzleView>()->puzzle_panel().zoom_by(-100);
             return "cell size " +
                    std::to_string(driver.top<PuzzleView>()->puzzle_panel().target_cell_size());
         }},
        {"40x30 puzzle, 1600x1200 window",
         [&wide](ProgramDriver& driver) {
             driver.resize_window(1600, 1200);
             driver.frame();
             open_and_settle(driver, wide);
             return std::string();
         }},
        {"40x30 puzzle, side bar hidden",
         [&wide](ProgramDriver& driver) {
             open_and_settle(driver, wide);
             driver.top<PuzzleView>()->toggle_side_bar();
             driver.frames(30);
             return std::string("the timer is hidden with it");
         }},
        {"7x6 puzzle, minimised",
         [](ProgramDriver& driver) {
             const Paths& paths = driver.game().paths();
             open_and_settle(driver, paths.puzzles_dir() + paths.separator + "starter" +
                                         paths.separator + "heart.non");
             return minimise(driver);
         }},
    };

    bool described = false;
    std::printf("%-34s %8s %8s  %s\n", "screen", "CPU %", "frames/s", "note");
    for (const Screen& screen : screens) {
        if (std::string(screen.name).find(only) == std::string::npos) {
            continue;
        }
        ProgramDriver driver;
        if (!described) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(dynamic_cast<SDLRenderer&>(driver.game().renderer()).handle(),
                                &info);
            std::printf("video driver %s, renderer %s, %g s per screen\n",
                        SDL_GetCurrentVideoDriver(), info.name, seconds);
            described = true;
        }
        driver.frame();
        const std::string note = screen.reach(driver);

        Measurement measurement;
        measurement.measure_ms = static_cast<uint32_t>(seconds * 1000);
        CountingEvents events(driver.events(), measurement);
        const SDL_TimerID timer = SDL_AddTimer(settle_ms, on_timer, &measurement);
        driver.game().run_loop(driver.input(), events);
        SDL_RemoveTimer(timer);

        const double wall = measurement.wall_end - measurement.wall_start;
        const double cpu = measurement.cpu_end - measurement.cpu_start;
        std::printf("%-34s %8.2f %8.1f  %s\n", screen.name, 100.0 * cpu / wall,
                    measurement.frames / wall, note.c_str());
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
