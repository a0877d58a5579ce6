// SPDX-License-Identifier: GPL-3.0-or-later
// Frame cost of the puzzle panel (update and draw, presented) through the SDL renderer on the
// offscreen video driver, with the real clue font.
//
//   puzzle_panel_bench [google-benchmark flags]
//
// The font is looked up in the source tree's data folder, then in the system's FreeFont
// folder; without it the benchmarks are skipped.

#include "model/color.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "platform/geometry.hpp"
#include "platform/input_handler.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_video_system.hpp"
#include "ui/next_tick.hpp"
#include "ui/puzzle_panel.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int window_width = 800;
constexpr int window_height = 600;
// The largest window the puzzle screen is held to its frame budget in; smaller windows are
// drawn as areas of it.
constexpr int largest_window_width = 2560;
constexpr int largest_window_height = 1600;
constexpr uint32_t frame_ms = 16;

class IdleInput : public InputHandler {
public:
    void capture_mouse() override {}
    void release_mouse() override {}
    void set_cursor(Cursor) override {}
    void reset_cursor() override {}
    Cursor cursor() const override { return CURSOR_ARROW; }
};

std::string find_font() {
    const std::filesystem::path candidates[] = {
        std::filesystem::path(TAVLO_SOURCE_DIR) / "data" / "fonts" / "FreeSans.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    for (const auto& candidate : candidates) {
        if (std::filesystem::exists(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

// A random picture, half of its cells filled: about size / 4 clues in every line, so a
// 100 x 100 puzzle carries about 5,000 clue numbers.
Puzzle random_puzzle(int size, bool keep_cells) {
    Puzzle puzzle(default_palette());
    puzzle.resize(size, size);
    std::mt19937 random(1234);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (random() % 2) {
                puzzle.set_filled(x, y, colors::black);
            } else if (random() % 3 == 0) {
                puzzle.set_blank(x, y);
            }
        }
    }
    puzzle.update_lines(true);
    if (!keep_cells) {
        puzzle.clear_cells();
    }
    return puzzle;
}

std::size_t clue_count(const Puzzle& puzzle) {
    std::size_t count = 0;
    for (const ClueList& clues : puzzle.row_clues) {
        count += clues.size();
    }
    for (const ClueList& clues : puzzle.column_clues) {
        count += clues.size();
    }
    return count;
}

struct Screen {
    std::unique_ptr<SDLVideoSystem> video;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Font> font;
    std::unique_ptr<Texture> sprites;
    bool ready = false;

    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string font_path = find_font();
        if (font_path.empty()) {
            return;
        }
        video = std::make_unique<SDLVideoSystem>();
        WindowSettings settings;
        settings.width = largest_window_width;
        settings.height = largest_window_height;
        settings.centred = true;
        settings.title = "Tavlo";
        window = video->create_window(settings);
        renderer = video->create_renderer(*window);
        font = video->load_font(font_path, 12);
        sprites = video->load_image(
            *renderer,
            (std::filesystem::path(TAVLO_SOURCE_DIR) / "data" / "images" / "puzzle.png").string());
        ready = true;
    }
};

Screen& screen() {
    static Screen instance;
    return instance;
}

// Where the panel sits in the puzzle area (the window right of the open side bar).
enum class View {
    // As the scrolling panel first shows it: centred, so the middle of the grid is in view.
    CENTRED,
    // Scrolled to the grid's top-left corner, which sits in the middle of the area: as many
    // row and column clues in view as there can be.
    CLUE_CORNER,
};

constexpr int side_bar_width = 256;
constexpr Rect puzzle_area{side_bar_width, 0, window_width - side_bar_width, window_height};

void place(PuzzlePanel& panel, View view) {
    if (view == View::CENTRED) {
        panel.set_position(puzzle_area.x + puzzle_area.width / 2 - panel.width / 2,
                           puzzle_area.y + puzzle_area.height / 2 - panel.height / 2);
    } else {
        panel.move_by(puzzle_area.x + puzzle_area.width / 2 - panel.grid_left(),
                      puzzle_area.y + puzzle_area.height / 2 - panel.grid_top());
    }
}

void run_frames(benchmark::State& state, int size, bool keep_cells, View view) {
    Screen& s = screen();
    if (!s.ready) {
        state.SkipWithError("FreeSans.ttf not found");
        return;
    }
    Puzzle puzzle = random_puzzle(size, keep_cells);
    PuzzlePanel panel(s.font.get(), s.sprites.get(), &puzzle);
    place(panel, view);
    IdleInput input;
    for (auto _ : state) {
        input.begin_frame(frame_ms);
        s.renderer->set_draw_color(colors::white);
        s.renderer->clear();
        panel.update(frame_ms, input, puzzle_area);
        panel.draw(*s.renderer, puzzle_area);
        s.renderer->present();
    }
    state.counters["clues"] = static_cast<double>(clue_count(puzzle));
}

void BM_PuzzlePanelFrame(benchmark::State& state) {
    run_frames(state, static_cast<int>(state.range(0)), false, View::CENTRED);
}
BENCHMARK(BM_PuzzlePanelFrame)->Arg(30)->Arg(100)->Arg(512)->Unit(benchmark::kMillisecond);

// The same with every cell decided, as in a puzzle played to its end.
void BM_PuzzlePanelFrameFilled(benchmark::State& state) {
    run_frames(state, static_cast<int>(state.range(0)), true, View::CENTRED);
}
BENCHMARK(BM_PuzzlePanelFrameFilled)->Arg(30)->Arg(100)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_PuzzlePanelFrameClueCorner(benchmark::State& state) {
    run_frames(state, static_cast<int>(state.range(0)), true, View::CLUE_CORNER);
}
BENCHMARK(BM_PuzzlePanelFrameClueCorner)
    ->Arg(30)
    ->Arg(100)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);

// Frames during the zoom animation: every frame resizes the clue font and lays out again.
void BM_PuzzlePanelZoomFrame(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ready) {
        state.SkipWithError("FreeSans.ttf not found");
        return;
    }
    Puzzle puzzle = random_puzzle(static_cast<int>(state.range(0)), false);
    PuzzlePanel panel(s.font.get(), s.sprites.get(), &puzzle);
    place(panel, View::CLUE_CORNER);
    IdleInput input;
    int direction = 1;
    for (auto _ : state) {
        if (panel.cell_size() == panel.target_cell_size()) {
            if (panel.target_cell_size() >= 48 || panel.target_cell_size() <= 20) {
                direction = -direction;
            }
            panel.zoom_by(direction);
        }
        input.begin_frame(frame_ms);
        s.renderer->set_draw_color(colors::white);
        s.renderer->clear();
        panel.update(frame_ms, input, puzzle_area);
        panel.draw(*s.renderer, puzzle_area);
        s.renderer->present();
    }
}
BENCHMARK(BM_PuzzlePanelZoomFrame)->Arg(100)->Unit(benchmark::kMillisecond);

// The frames at least, and at most, for the caches of a window to be made: a window of
// 2560 x 1600 shows some 60 tiles of grid and clue bars, made a few per frame.
constexpr int settling_frames = 10;
constexpr int most_settling_frames = 300;
// The window sizes of the puzzle-screen benchmarks.
constexpr Point screen_windows[] = {
    {800, 600}, {1600, 1200}, {largest_window_width, largest_window_height}};

Rect puzzle_area_of(const benchmark::State& state) {
    const Point window = screen_windows[state.range(2)];
    return {side_bar_width, 0, window.x - side_bar_width, window.y};
}

// Zooms the panel to the level of the benchmark's second argument, lets it settle and
// places it as the puzzle screen does.
void show_at_zoom(PuzzlePanel& panel, const benchmark::State& state, Rect area) {
    IdleInput input;
    panel.zoom_by(static_cast<int>(state.range(1)) - 7); // from the default, level 7
    // Settled: the zoom has arrived and the cells have played their animation.
    while (panel.next_tick_ms() != no_tick_due) {
        input.begin_frame(frame_ms);
        panel.update(frame_ms, input, area);
    }
    if (panel.width <= area.width && panel.height <= area.height) {
        panel.set_position(area.x + area.width / 2 - panel.width / 2,
                           area.y + area.height / 2 - panel.height / 2);
    } else {
        panel.set_position(area.x, area.y);
        panel.show_grid_corner_at(area);
    }
}

void draw_screen_frame(Screen& s, PuzzlePanel& panel, InputHandler& input, Rect area) {
    input.begin_frame(frame_ms);
    s.renderer->set_draw_color(colors::white);
    s.renderer->clear();
    panel.update(frame_ms, input, area);
    panel.draw(*s.renderer, area);
    s.renderer->present();
}

// Waits until the renderer has carried out everything it was given.
void finish_rendering(Screen& s) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(dynamic_cast<SDLRenderer&>(*s.renderer).handle(), &one,
                         SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

// A settled frame at one zoom level in one window size, the puzzle placed as the puzzle
// screen shows it: centred when it fits, else with its grid corner right after the pinned
// clue bars, so that the grid covers the rest of the area.
//   args: puzzle size, zoom level index, window (0: 800 x 600, 1: 1600 x 1200, 2: 2560 x 1600)
void BM_PuzzleScreenAtZoom(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ready) {
        state.SkipWithError("FreeSans.ttf not found");
        return;
    }
    const Rect area = puzzle_area_of(state);
    Puzzle puzzle = random_puzzle(static_cast<int>(state.range(0)), true);
    PuzzlePanel panel(s.font.get(), s.sprites.get(), &puzzle);
    show_at_zoom(panel, state, area);
    IdleInput input;
    // The first frames paint the panel's caches, a few tiles each (BM_PuzzleScreenFirstFrame
    // times the first); the frames are carried out to the end, so the renderer settles too.
    int frames = 0;
    while (frames < most_settling_frames &&
           (frames < settling_frames || panel.next_tick_ms() == tick_every_frame)) {
        draw_screen_frame(s, panel, input, area);
        finish_rendering(s);
        ++frames;
    }
    for (auto _ : state) {
        draw_screen_frame(s, panel, input, area);
    }
    state.counters["cell"] = panel.cell_size();
    state.counters["settling"] = frames;
}
BENCHMARK(BM_PuzzleScreenAtZoom)
    ->ArgsProduct({{30, 200, 512}, benchmark::CreateDenseRange(0, 12, 1), {0, 1, 2}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The first frame at a zoom level, which paints the panel's caches, carried out to the end.
//   args: as BM_PuzzleScreenAtZoom
void BM_PuzzleScreenFirstFrame(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ready) {
        state.SkipWithError("FreeSans.ttf not found");
        return;
    }
    const Rect area = puzzle_area_of(state);
    Puzzle puzzle = random_puzzle(static_cast<int>(state.range(0)), true);
    IdleInput input;
    int cell_size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PuzzlePanel panel(s.font.get(), s.sprites.get(), &puzzle);
        show_at_zoom(panel, state, area);
        finish_rendering(s);
        state.ResumeTiming();
        draw_screen_frame(s, panel, input, area);
        finish_rendering(s);
        cell_size = panel.cell_size();
    }
    state.counters["cell"] = cell_size;
}
BENCHMARK(BM_PuzzleScreenFirstFrame)
    ->ArgsProduct({{512}, benchmark::CreateDenseRange(0, 12, 1), {0, 2}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
