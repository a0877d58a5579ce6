// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle panel draws its grid and clue bars from cached render targets; what reaches the
// window must be what drawing everything directly gives, pixel for pixel.
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_video_system.hpp"
#include "ui/next_tick.hpp"
#include "ui/puzzle_panel.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int window_width = 800;
constexpr int window_height = 600;
constexpr Rect area{200, 0, window_width - 200, window_height};
constexpr uint32_t frame_ms = 16;

// Passes every call on, but has no render targets: the panel then draws everything itself.
class DirectRenderer : public Renderer {
public:
    explicit DirectRenderer(Renderer& inner) : inner_(inner) {}
    void present() override { inner_.present(); }
    void clear() override { inner_.clear(); }
    void draw_point(Point point) override { inner_.draw_point(point); }
    void draw_line(Point from, Point to) override { inner_.draw_line(from, to); }
    void draw_dotted_line(Point start, int length, bool vertical) override {
        inner_.draw_dotted_line(start, length, vertical);
    }
    void draw_rect(Rect rect) override { inner_.draw_rect(rect); }
    void fill_rect(Rect rect) override { inner_.fill_rect(rect); }
    Rect draw_text(Point position, Font& font, const std::string& text) override {
        return inner_.draw_text(position, font, text);
    }
    void copy(Texture& texture, Rect source, Rect destination) override {
        inner_.copy(texture, source, destination);
    }
    std::unique_ptr<Texture> create_texture(const PixelImage& image) override {
        return inner_.create_texture(image);
    }
    void set_draw_color(Color color) override { inner_.set_draw_color(color); }
    void set_clip_rect(Rect rect) override { inner_.set_clip_rect(rect); }
    void clear_clip_rect() override { inner_.clear_clip_rect(); }
    void set_viewport(Rect rect) override { inner_.set_viewport(rect); }
    void clear_viewport() override { inner_.clear_viewport(); }

private:
    Renderer& inner_;
};

class IdleInput : public InputHandler {
public:
    void capture_mouse() override {}
    void release_mouse() override {}
    void set_cursor(Cursor) override {}
    void reset_cursor() override {}
    Cursor cursor() const override { return CURSOR_ARROW; }
};

// Half the cells filled (in a few colours when asked), some crossed out, with the clues
// worked out from the picture and then the cells partly cleared again, so that some clues
// are satisfied and some lines contradict theirs.
Puzzle sample_puzzle(int columns, int rows, bool colourful) {
    Puzzle puzzle(default_palette());
    puzzle.resize(columns, rows);
    std::mt19937 random(99);
    const Color colours[] = {colors::black, Color{200, 30, 30}, Color{250, 240, 120}};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (random() % 2) {
                puzzle.set_filled(x, y, colourful ? colours[random() % 3] : colors::black);
            } else if (random() % 3 == 0) {
                puzzle.set_blank(x, y);
            }
        }
    }
    puzzle.update_lines(true);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if ((x + 2 * y) % 7 == 0) {
                puzzle.set_filled(x, y, colors::black);
            } else if ((x * y) % 5 == 1) {
                puzzle.set_blank(x, y);
            }
        }
    }
    puzzle.update_lines(false);
    return puzzle;
}

class PanelPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        video = std::make_unique<SDLVideoSystem>();
        WindowSettings settings;
        settings.width = window_width;
        settings.height = window_height;
        settings.title = "pixels";
        window = video->create_window(settings);
        renderer = video->create_renderer(*window);
        font = video->load_font(std::string(TAVLO_BINARY_DIR) + "/fonts/FreeSans.ttf", 12);
        sprites =
            video->load_image(*renderer, std::string(TAVLO_SOURCE_DIR) + "/data/images/puzzle.png");
    }
    static void TearDownTestSuite() {
        sprites.reset();
        font.reset();
        renderer.reset();
        window.reset();
        video.reset();
    }

    static std::vector<uint32_t> frame(PuzzlePanel& panel, Renderer& target) {
        IdleInput input;
        input.begin_frame(frame_ms);
        target.set_draw_color(colors::white);
        target.clear();
        panel.update(frame_ms, input, area);
        panel.draw(target, area);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(window_width) * window_height);
        SDL_RenderReadPixels(dynamic_cast<SDLRenderer&>(*renderer).handle(), nullptr,
                             SDL_PIXELFORMAT_ARGB8888, pixels.data(), window_width * 4);
        target.present();
        return pixels;
    }

    static inline std::unique_ptr<SDLVideoSystem> video;
    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Renderer> renderer;
    static inline std::unique_ptr<Font> font;
    static inline std::unique_ptr<Texture> sprites;
};

// The pixels inside the region that differ, with the first few of them named.
std::string differences(const std::vector<uint32_t>& cached, const std::vector<uint32_t>& direct,
                        Rect region) {
    int count = 0;
    std::string first;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * window_width + x;
            if (cached[i] != direct[i] && ++count <= 5) {
                first += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + first;
}

struct Case {
    std::string name;
    int columns;
    int rows;
    bool colourful;
    int zoom_steps; // from the default cell size
    Point scroll;   // after placing the panel as the puzzle screen does
};

// Two panels on equal puzzles get the same input; one draws through render targets, the
// other straight to the window.
struct PanelPair {
    Puzzle cached_puzzle;
    Puzzle direct_puzzle;
    PuzzlePanel cached;
    PuzzlePanel direct;

    PanelPair(const Puzzle& puzzle, Font* font, Texture* sprites)
        : cached_puzzle(puzzle), direct_puzzle(puzzle), cached(font, sprites, &cached_puzzle),
          direct(font, sprites, &direct_puzzle) {}

    template <typename Action> void both(Action action) {
        action(cached);
        action(direct);
    }
};

void place(PuzzlePanel& panel, const Case& c) {
    IdleInput input;
    panel.zoom_by(c.zoom_steps);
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
    panel.move_by(c.scroll.x, c.scroll.y);
}

} // namespace

TEST_F(PanelPixels, CachedGridAndCluesMatchDirectDrawingThroughPlay) {
    const Case cases[] = {
        {"20x20 fitting, in colour", 20, 20, true, -3, {0, 0}},
        {"40x30 at the default size", 40, 30, false, 0, {0, 0}},
        {"40x30 in small cells without clues", 40, 30, false, -6, {0, 0}},
        {"60x60 scrolled beneath pinned bars", 60, 60, true, -4, {-37, -53}},
        {"30x30 in large cells", 30, 30, false, 1, {-101, -77}},
        // Nine tiles in view: the first frames show a likeness of some of them.
        {"100x100 across tile corners", 100, 100, false, -3, {-470, -460}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelPair pair(sample_puzzle(c.columns, c.rows, c.colourful), font.get(), sprites.get());
        DirectRenderer direct_renderer(*renderer);
        const auto compare = [&](const std::string& when) {
            const std::vector<uint32_t> cached = frame(pair.cached, *renderer);
            const std::vector<uint32_t> direct = frame(pair.direct, direct_renderer);
            // A scaled sprite cut by the edge of the area is sampled a little differently
            // from the same sprite drawn whole, so cells cut by the edge are not compared.
            const int edge = pair.cached.cell_size() + 2;
            const Rect inside{area.x + edge, area.y + edge, area.width - 2 * edge,
                              area.height - 2 * edge};
            EXPECT_EQ(differences(cached, direct, inside), "") << when;
        };
        pair.both([&](PuzzlePanel& panel) { place(panel, c); });
        // Tiles still to be made show a likeness of the grid, which the next frames replace.
        int frames = 0;
        do {
            frame(pair.cached, *renderer);
            ++frames;
        } while (pair.cached.next_tick_ms() != no_tick_due && frames < 30);
        EXPECT_LT(frames, 30) << "the cached grid never settles";
        compare("settled");
        // The cursor band moves, cells change and animate, and the clues follow.
        pair.both([](PuzzlePanel& panel) {
            panel.controller().point_at({3, 2});
            panel.controller().begin_key_stroke(true);
            panel.controller().move_cursor(1, 0, 4);
            panel.controller().end_key_stroke(true);
        });
        for (int step = 0; step < 4; ++step) {
            compare("while cells animate, frame " + std::to_string(step));
        }
        pair.both([](PuzzlePanel& panel) {
            panel.controller().move_cursor(0, 1, 3);
            panel.controller().begin_key_stroke(false);
            panel.controller().move_cursor(0, 1, 2);
            panel.controller().end_key_stroke(false);
        });
        for (int step = 0; step < 12; ++step) {
            compare("after crossing out, frame " + std::to_string(step));
        }
        pair.both([](PuzzlePanel& panel) {
            panel.controller().hide_cursor();
            panel.move_by(-13, -9);
        });
        compare("scrolled, without the cursor");
        pair.both([](PuzzlePanel& panel) { panel.controller().undo(); });
        for (int step = 0; step < 12; ++step) {
            compare("after undo, frame " + std::to_string(step));
        }
    }
}

// At the smallest cells that show numbers, a row of three-digit clues reads as three numbers
// of digits at least 9 pixels tall, with dark strokes, and blank columns between them.
TEST_F(PanelPixels, SmallCluesAreTallDarkAndApart) {
    Puzzle puzzle = sample_puzzle(10, 10, false);
    puzzle.row_clues[0] = {{512, colors::black}, {512, colors::black}, {512, colors::black}};
    puzzle.column_clues[0] = {{5, colors::black}, {5, colors::black}, {5, colors::black}};
    PuzzlePanel panel(font.get(), sprites.get(), &puzzle);
    panel.zoom_to(13, {0, 0});
    panel.set_position(area.x + 10, area.y + 10);
    // Clue tiles still to be made show an empty bar for a frame or more.
    std::vector<uint32_t> pixels = frame(panel, *renderer);
    // Tiles are made within a time budget per frame, so a loaded machine needs more frames.
    int frames = 0;
    for (; panel.next_tick_ms() != no_tick_due && frames < 2000; ++frames) {
        pixels = frame(panel, *renderer);
    }
    ASSERT_LT(frames, 2000) << "the clue tiles never settle";
    const auto ink = [&](int x, int y) {
        const uint32_t p = pixels[static_cast<std::size_t>(y) * window_width + x];
        return static_cast<int>((p >> 16) & 0xFF) < 128;
    };
    const Rect row = panel.cell_rect(0, 0);
    const int left = area.x;
    const int right = panel.grid_left() - 1;
    std::vector<bool> inked_columns;
    int top = row.y + row.height;
    int bottom = row.y - 1;
    int darkest = 255;
    for (int x = left; x < right; ++x) {
        bool inked = false;
        for (int y = row.y - 2; y < row.y + row.height + 2; ++y) {
            if (ink(x, y)) {
                inked = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                const uint32_t p = pixels[static_cast<std::size_t>(y) * window_width + x];
                darkest = std::min(darkest, static_cast<int>((p >> 16) & 0xFF));
            }
        }
        inked_columns.push_back(inked);
    }
    EXPECT_GE(bottom - top + 1, 9) << "digit height";
    EXPECT_LT(darkest, 60) << "dark strokes";
    // The blank runs between inked columns: the widest two separate the three numbers.
    std::vector<int> gaps;
    int run = -1;
    for (bool inked : inked_columns) {
        if (inked) {
            if (run > 0) {
                gaps.push_back(run);
            }
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    std::sort(gaps.begin(), gaps.end(), std::greater<>());
    ASSERT_GE(gaps.size(), 2u);
    EXPECT_GE(gaps[1], 4) << "blank columns between the numbers";
    EXPECT_GE(gaps[1], 2 * (gaps.size() > 2 ? gaps[2] : 0)) << "wider than between digits";

    // The column's numbers stand apart too: three runs of inked pixel rows.
    const Rect column = panel.cell_rect(0, 0);
    std::vector<int> inked_rows;
    std::vector<int> blank_rows;
    bool last_inked = false;
    for (int y = area.y; y < panel.grid_top(); ++y) {
        bool inked = false;
        for (int x = column.x; x < column.x + column.width; ++x) {
            inked = inked || ink(x, y);
        }
        if (inked) {
            if (!last_inked) {
                inked_rows.push_back(0);
            }
            ++inked_rows.back();
        } else if (!inked_rows.empty()) {
            if (last_inked) {
                blank_rows.push_back(0);
            }
            ++blank_rows.back();
        }
        last_inked = inked;
    }
    ASSERT_EQ(inked_rows.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GE(inked_rows[k], 9) << "digit height in the column";
        if (k < 2) {
            EXPECT_GE(blank_rows[k], 4) << "blank rows between the column's numbers";
        }
    }
}
