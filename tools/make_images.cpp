// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's pictures (logo and sprite sheets) and the desktop icons:
//   make-images [pictures folder, default data/images] [icons folder, default data/icons]
// Shapes are rendered at four times the size and averaged down, which gives smooth edges
// without any drawing library beyond SDL's surfaces and SDL2_image's PNG writer.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Applies along both axes, so average_of combines 4 x 4 = 16 samples into one output pixel. Memory
// and the number of shape tests grow with its square: the 512-pixel icon needs 2048 x 2048 samples
// of four floats, which is 64 MiB.
constexpr int supersampling = 4;
constexpr float pi = 3.14159265f;
// Comes from a macro set outside the source and becomes the file name of the desktop icons, so a
// different value changes the paths that desktop_icons writes.
const std::string application_id = TAVLO_APP_ID;

// Channels run from 0 to 1. The type carries two forms: straight colour in what callers pass to
// paint and in what average_of returns, and colour multiplied by alpha in Canvas::samples. The
// zero defaults mean transparent, which is how a new canvas starts.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Channels are given as 0 to 255 but alpha as 0 to 1: rgb(255, 200, 40) becomes about (1, 0.784,
// 0.157) and is opaque.
Rgba rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A picture drawn at supersampled resolution; coordinates in the API are output pixels.
class Canvas {
public:
    // The sample count is multiplied out in int before the cast, so a square canvas can have at
    // most 11585 pixels a side; the largest one made here has 512.
    Canvas(int width, int height)
        : width(width), height(height),
          samples(static_cast<size_t>(width * supersampling * height * supersampling)) {}

    // Paints every sample whose centre lies inside the shape, within the given bounds.
    void paint(float x0, float y0, float x1, float y1, Rgba colour,
               const std::function<bool(float, float)>& inside) {
        // The bounds become sample indices, rounded outwards and cut to the canvas, so a shape may
        // reach over the edge. From x0 = 1.3 and x1 = 2.6 come 5.2 and 10.4, so columns 5 to 10
        // are scanned. The bounds must enclose the whole shape, since nothing beyond them is
        // tested.
        const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * supersampling)));
        const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * supersampling)));
        const int sx1 =
            std::min(width * supersampling, static_cast<int>(std::ceil(x1 * supersampling)));
        const int sy1 =
            std::min(height * supersampling, static_cast<int>(std::ceil(y1 * supersampling)));
        for (int sy = sy0; sy < sy1; ++sy) {
            for (int sx = sx0; sx < sx1; ++sx) {
                // The half step moves the test to the middle of the sample: sx = 5 is tested at x
                // = 1.375, not at its left edge 1.25.
                const float x = (sx + 0.5f) / supersampling;
                const float y = (sy + 0.5f) / supersampling;
                if (inside(x, y)) {
                    // One call blends a covered sample once, but later calls blend over it again.
                    // With the opaque colours used here the later shape simply replaces the
                    // earlier one, so the order of the drawing calls decides what lies on top.
                    blend(samples[static_cast<size_t>(sy * width * supersampling + sx)], colour);
                }
            }
        }
    }

    // Returns false when the surface cannot be made or the file cannot be written; the callers
    // turn that into an exception with SDL's error text. The folder in the path must already
    // exist.
    bool save(const std::string& path) const {
        // RGBA32 names the byte order in memory, red first, on little and big endian machines
        // alike. That is what allows the channels to be stored below as four single bytes.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            return false;
        }
        SDL_LockSurface(surface);
        for (int y = 0; y < height; ++y) {
            // The pitch is the row length in bytes and may include padding, so rows are found
            // through it and not through width * 4.
            auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < width; ++x) {
                const Rgba average = average_of(x, y);
                uint8_t* pixel = row + x * 4;
                pixel[0] = to_byte(average.r);
                pixel[1] = to_byte(average.g);
                pixel[2] = to_byte(average.b);
                pixel[3] = to_byte(average.a);
            }
        }
        SDL_UnlockSurface(surface);
        // The result is kept until the surface has been freed, so a failed write releases it too.
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

    // Size in output pixels; the sample grid is supersampling times as large in both directions.
    const int width;
    const int height;

private:
    // Samples are kept premultiplied so that averaging transparent edges stays correct.
    static void blend(Rgba& under, Rgba over) {
        // Source-over blending: the stored colour is already multiplied by its alpha, the new one
        // is not and gets multiplied here. Half-transparent white over opaque black gives 1 * 0.5
        // + 0 * 0.5 = 0.5 per channel and an alpha of 0.5 + 1 * 0.5 = 1.
        const float keep = 1.0f - over.a;
        under.r = over.r * over.a + under.r * keep;
        under.g = over.g * over.a + under.g * keep;
        under.b = over.b * over.a + under.b * keep;
        under.a = over.a + under.a * keep;
    }

    // Averages the premultiplied samples of one output pixel and then divides by alpha, because
    // PNG stores straight colour. If 4 of 16 samples are opaque red, red and alpha both average
    // 0.25; the division brings red back to 1, so the edge is pure red at a quarter opacity and
    // not a dark red.
    Rgba average_of(int x, int y) const {
        Rgba sum;
        for (int dy = 0; dy < supersampling; ++dy) {
            for (int dx = 0; dx < supersampling; ++dx) {
                // Samples lie row after row, width * supersampling to a row. On a canvas 10 pixels
                // wide, pixel (2, 1) with dx = 3 and dy = 0 is at 4 * 40 + 8 + 3 = 171.
                const size_t index = static_cast<size_t>(
                    (y * supersampling + dy) * width * supersampling + x * supersampling + dx);
                sum.r += samples[index].r;
                sum.g += samples[index].g;
                sum.b += samples[index].b;
                sum.a += samples[index].a;
            }
        }
        const float count = supersampling * supersampling;
        Rgba result{sum.r / count, sum.g / count, sum.b / count, sum.a / count};
        // An untouched pixel has zero alpha and stays transparent black; dividing would be 0 / 0
        // and give NaN.
        if (result.a > 0) {
            result.r /= result.a;
            result.g /= result.a;
            result.b /= result.a;
        }
        return result;
    }

    // Rounds to the nearest byte, so 0.5 becomes 128. The clamp catches values that float rounding
    // has pushed slightly past 1, which would otherwise wrap round in the cast.
    static uint8_t to_byte(float value) {
        return static_cast<uint8_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
    }

    std::vector<Rgba> samples;
};

struct Vec {
    float x;
    float y;
};

// --- Shapes --------------------------------------------------------------------------------

void fill_rect(Canvas& c, float x0, float y0, float x1, float y1, Rgba colour) {
    // The right and bottom edges are exclusive, so two rectangles that share an edge do not both
    // cover a sample on it.
    c.paint(x0, y0, x1, y1, colour,
            [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

// Clamps the point into the rectangle shrunk by the radius and accepts it if it moved no further
// than the radius. In a 10 x 10 square with radius 2, (1, 5) moves to (2, 5), a distance of 1, and
// is inside; (0.2, 0.2) moves to (2, 2), a squared distance of 6.48 against 4, and is cut off.
bool in_rounded_rect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) {
        return false;
    }
    // The radius may be at most half the shorter side, because std::clamp needs its lower limit
    // not to exceed its upper one. With radius 0 the point does not move and the shape is a plain
    // rectangle.
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

void fill_rounded_rect(Canvas& c, float x0, float y0, float x1, float y1, float radius,
                       Rgba colour) {
    c.paint(x0, y0, x1, y1, colour,
            [=](float x, float y) { return in_rounded_rect(x, y, x0, y0, x1, y1, radius); });
}

// The border grows inwards, so the outline covers the same area as a filled shape with the same
// corners. The inner radius shrinks by the thickness to keep the band even round the corners, but
// not below 0, which square outlines rely on. A thickness of half the shorter side or more leaves
// no hole.
void outline_rounded_rect(Canvas& c, float x0, float y0, float x1, float y1, float radius,
                          float thickness, Rgba colour) {
    c.paint(x0, y0, x1, y1, colour, [=](float x, float y) {
        return in_rounded_rect(x, y, x0, y0, x1, y1, radius) &&
               !in_rounded_rect(x, y, x0 + thickness, y0 + thickness, x1 - thickness,
                                y1 - thickness, std::max(0.0f, radius - thickness));
    });
}

void fill_circle(Canvas& c, float cx, float cy, float r, Rgba colour) {
    c.paint(cx - r, cy - r, cx + r, cy + r, colour,
            [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

// The radius is that of the outer edge and the band lies inside it. The thickness must not exceed
// it: the inner radius is squared, so a negative one would open a hole again.
void ring(Canvas& c, float cx, float cy, float r, float thickness, Rgba colour) {
    const float inner = r - thickness;
    c.paint(cx - r, cy - r, cx + r, cy + r, colour, [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r * r && d >= inner * inner;
    });
}

// The hole is a second ellipse with both half-axes reduced by the thickness, so the band is
// exactly that thick only where it crosses the axes. Both half-axes must be larger than the
// thickness, since the reduced ones are divisors.
void ellipse_ring(Canvas& c, float cx, float cy, float rx, float ry, float thickness, Rgba colour) {
    c.paint(cx - rx, cy - ry, cx + rx, cy + ry, colour, [=](float x, float y) {
        const float outer = (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry);
        const float irx = rx - thickness;
        const float iry = ry - thickness;
        const float inner = (x - cx) * (x - cx) / (irx * irx) + (y - cy) * (y - cy) / (iry * iry);
        return outer <= 1.0f && inner >= 1.0f;
    });
}

// A line segment with round caps.
void segment(Canvas& c, Vec a, Vec b, float width, Rgba colour) {
    const float r = width / 2;
    c.paint(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
            std::max(a.y, b.y) + r, colour, [=](float x, float y) {
                const float dx = b.x - a.x;
                const float dy = b.y - a.y;
                const float length2 = dx * dx + dy * dy;
                // Projects the point on the line: t is 0 at a and 1 at b, and clamping it makes
                // the ends round. From (0, 0) to (10, 0) with width 6, the point (12, 1) has t =
                // 1.2, clamped to 1; its squared distance to b is 5, within 9. When both ends
                // coincide, t stays 0 and a dot is drawn.
                float t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const float px = a.x + t * dx - x;
                const float py = a.y + t * dy - y;
                return px * px + py * py <= r * r;
            });
}

// The round caps of neighbouring segments fill the corners between them. The line is left open
// unless the caller repeats the first point at the end. Fewer than two points draw nothing.
void polyline(Canvas& c, const std::vector<Vec>& points, float width, Rgba colour) {
    for (size_t i = 1; i < points.size(); ++i) {
        segment(c, points[i - 1], points[i], width, colour);
    }
}

// Needs at least one point, because the first one starts the bounding box. The closing edge from
// the last point to the first is implied.
void polygon(Canvas& c, const std::vector<Vec>& points, Rgba colour) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Holding the points by reference is enough here, as paint runs the test before it returns and
    // does not keep it.
    c.paint(x0, y0, x1, y1, colour, [&points](float x, float y) {
        bool inside = false;
        // Counts the edges crossed on the way from the point to the right; an odd number means
        // inside. j trails i by one and starts at the last point, which supplies the closing edge.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec& a = points[i];
            const Vec& b = points[j];
            // Comparing both ends with the same strict test counts a corner between two edges
            // correctly and skips horizontal edges, so the divisor is not zero. In the triangle
            // (0, 0), (4, 0), (0, 4) the point (1, 1) has the slanted edge to its right at x = 3
            // and the upright one to its left at x = 0: one crossing, inside.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    });
}

// --- Icons, drawn into the square (x, y, s, s) ---------------------------------------------

struct Box {
    float x;
    float y;
    float s;
    // Position in the square from fractions of its side.
    Vec at(float fx, float fy) const { return {x + fx * s, y + fy * s}; }
    // Scales without adding the origin, so it suits widths and radii; a coordinate needs b.x or
    // b.y added.
    float len(float f) const { return f * s; }
};

void icon_menu(Canvas& c, Box b, Rgba ink) {
    for (float fy : {0.3f, 0.5f, 0.7f}) {
        segment(c, b.at(0.25f, fy), b.at(0.75f, fy), b.len(0.09f), ink);
    }
}

void magnifier(Canvas& c, Box b, Rgba ink) {
    ring(c, b.x + b.len(0.43f), b.y + b.len(0.43f), b.len(0.23f), b.len(0.07f), ink);
    segment(c, b.at(0.6f, 0.6f), b.at(0.78f, 0.78f), b.len(0.11f), ink);
}

// The horizontal stroke is common to both signs and the upright one turns minus into plus. Both
// are centred on (0.43, 0.43), the centre of the ring in magnifier, and have to move together with
// it.
void icon_zoom(Canvas& c, Box b, Rgba ink, bool in) {
    magnifier(c, b, ink);
    segment(c, b.at(0.34f, 0.43f), b.at(0.52f, 0.43f), b.len(0.06f), ink);
    if (in) {
        segment(c, b.at(0.43f, 0.34f), b.at(0.43f, 0.52f), b.len(0.06f), ink);
    }
}

// Fit to the window: four corner brackets around a small grid.
void icon_fit(Canvas& c, Box b, Rgba ink) {
    const float w = b.len(0.06f);
    // Each bracket is one polyline with the corner as its middle point, so the round caps close
    // the corner.
    polyline(c, {b.at(0.22f, 0.38f), b.at(0.22f, 0.22f), b.at(0.38f, 0.22f)}, w, ink);
    polyline(c, {b.at(0.62f, 0.22f), b.at(0.78f, 0.22f), b.at(0.78f, 0.38f)}, w, ink);
    polyline(c, {b.at(0.78f, 0.62f), b.at(0.78f, 0.78f), b.at(0.62f, 0.78f)}, w, ink);
    polyline(c, {b.at(0.38f, 0.78f), b.at(0.22f, 0.78f), b.at(0.22f, 0.62f)}, w, ink);
    // One value serves as the column of an upright line and the row of a level one, giving three
    // lines each way. They span 0.36 to 0.64 and so stay clear of the brackets.
    for (float f : {0.36f, 0.5f, 0.64f}) {
        segment(c, b.at(f, 0.36f), b.at(f, 0.64f), b.len(0.03f), ink);
        segment(c, b.at(0.36f, f), b.at(0.64f, f), b.len(0.03f), ink);
    }
}

void icon_hints(Canvas& c, Box b, Rgba ink, Rgba glow) {
    // The glow reaches 0.19, under the ring that covers 0.15 to 0.2. Painting the ring afterwards
    // hides the edge of the glow and leaves no gap between them.
    fill_circle(c, b.x + b.len(0.5f), b.y + b.len(0.4f), b.len(0.19f), glow);
    ring(c, b.x + b.len(0.5f), b.y + b.len(0.4f), b.len(0.2f), b.len(0.05f), ink);
    fill_rect(c, b.x + b.len(0.41f), b.y + b.len(0.58f), b.x + b.len(0.59f), b.y + b.len(0.7f),
              ink);
    segment(c, b.at(0.44f, 0.76f), b.at(0.56f, 0.76f), b.len(0.06f), ink);
}

void icon_clear(Canvas& c, Box b, Rgba ink) {
    // A waste bin: lid, handle and a body with grooves.
    segment(c, b.at(0.26f, 0.3f), b.at(0.74f, 0.3f), b.len(0.06f), ink);
    segment(c, b.at(0.43f, 0.24f), b.at(0.57f, 0.24f), b.len(0.06f), ink);
    polyline(c, {b.at(0.32f, 0.36f), b.at(0.36f, 0.78f), b.at(0.64f, 0.78f), b.at(0.68f, 0.36f)},
             b.len(0.06f), ink);
    for (float fx : {0.43f, 0.5f, 0.57f}) {
        segment(c, b.at(fx, 0.44f), b.at(fx, 0.7f), b.len(0.04f), ink);
    }
}

// The paper colour imitates cut-outs: the caller passes the face of the button, so the label and
// the shutter seem to show what lies behind. The order matters, as the small ink slot sits on the
// paper of the shutter.
void icon_save(Canvas& c, Box b, Rgba ink, Rgba paper) {
    fill_rounded_rect(c, b.x + b.len(0.22f), b.y + b.len(0.22f), b.x + b.len(0.78f),
                      b.y + b.len(0.78f), b.len(0.04f), ink);
    fill_rect(c, b.x + b.len(0.33f), b.y + b.len(0.22f), b.x + b.len(0.63f), b.y + b.len(0.4f),
              paper);
    fill_rect(c, b.x + b.len(0.54f), b.y + b.len(0.25f), b.x + b.len(0.6f), b.y + b.len(0.37f),
              ink);
    fill_rect(c, b.x + b.len(0.3f), b.y + b.len(0.52f), b.x + b.len(0.7f), b.y + b.len(0.74f),
              paper);
}

void icon_turn(Canvas& c, Box b, Rgba ink, bool undo) {
    // A curved arrow; undo turns back to the left, redo is its mirror image.
    const float m = undo ? 1.0f : -1.0f;
    // Mirrors a position about the middle of the box when m is -1: the arrow tip at 0.24 for undo
    // lands at 0.76 for redo.
    auto p = [&](float fx, float fy) { return b.at(0.5f + m * (fx - 0.5f), fy); };
    const Vec centre = p(0.52f, 0.55f);
    const float r = b.len(0.2f);
    std::vector<Vec> points;
    for (int i = 0; i <= 24; ++i) {
        // Runs from -90 to 90 degrees in 24 steps. With y growing downwards that goes from the top
        // of the arc, round the side away from the arrow head, to the bottom. The arc has its own
        // factor m because its offsets do not pass through p.
        const float a = -pi / 2 + pi * i / 24;
        points.push_back({centre.x + m * r * std::cos(a), centre.y + r * std::sin(a)});
    }
    polyline(c, points, b.len(0.08f), ink);
    segment(c, points.back(), p(0.38f, 0.75f), b.len(0.08f), ink);
    const Vec tip = p(0.24f, 0.35f);
    polygon(c, {tip, p(0.44f, 0.2f), p(0.44f, 0.5f)}, ink);
    // The arc starts at height 0.55 - 0.2 = 0.35, the height of the arrow tip, so the shaft is
    // level. A change of the centre or the radius must be matched in the tip, the head and the
    // lower tail at 0.75.
    segment(c, p(0.44f, 0.35f), points.front(), b.len(0.08f), ink);
}

void icon_analyse(Canvas& c, Box b, Rgba ink, Rgba mark) {
    // A small nonogram grid with a tick: solve and check.
    const float cell = b.len(0.14f);
    const float left = b.x + b.len(0.22f);
    const float top = b.y + b.len(0.22f);
    const int filled[3][3] = {{1, 0, 1}, {1, 1, 1}, {0, 1, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells of 0.14 with gaps of 0.03 make the grid 3 * 0.14 + 2 * 0.03 = 0.48 wide, from
            // 0.22 to 0.7.
            const float x = left + col * (cell + b.len(0.03f));
            const float y = top + row * (cell + b.len(0.03f));
            if (filled[row][col]) {
                fill_rect(c, x, y, x + cell, y + cell, ink);
            } else {
                outline_rounded_rect(c, x, y, x + cell, y + cell, 0, b.len(0.03f), ink);
            }
        }
    }
    // Painted last because it crosses the lower right cells of the grid.
    polyline(c, {b.at(0.5f, 0.66f), b.at(0.62f, 0.78f), b.at(0.84f, 0.48f)}, b.len(0.1f), mark);
}

void icon_help(Canvas& c, Box b, Rgba ink) {
    // The hook of a question mark: from the left over the top round to the right, then down
    // to the middle, above the dot.
    std::vector<Vec> hook;
    constexpr int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        // Starts at 180 degrees, on the left, and turns by 1.3 * 180 = 234 degrees. As y grows
        // downwards this goes over the top and ends at the lower right, near (0.59, 0.48), from
        // where the two points added after the loop lead back to the middle.
        const float angle = 3.14159265f * (1.0f + 1.3f * static_cast<float>(i) / steps);
        hook.push_back(b.at(0.5f + 0.15f * std::cos(angle), 0.36f + 0.15f * std::sin(angle)));
    }
    hook.push_back(b.at(0.5f, 0.56f));
    hook.push_back(b.at(0.5f, 0.62f));
    polyline(c, hook, b.len(0.09f), ink);
    fill_circle(c, b.x + b.len(0.5f), b.y + b.len(0.76f), b.len(0.06f), ink);
}

void icon_home(Canvas& c, Box b, Rgba ink, Rgba paper) {
    polygon(c, {b.at(0.5f, 0.2f), b.at(0.82f, 0.5f), b.at(0.18f, 0.5f)}, ink);
    // The walls begin at 0.48, just above the foot of the roof at 0.5, so that no seam shows
    // between them.
    fill_rect(c, b.x + b.len(0.27f), b.y + b.len(0.48f), b.x + b.len(0.73f), b.y + b.len(0.8f),
              ink);
    fill_rect(c, b.x + b.len(0.44f), b.y + b.len(0.6f), b.x + b.len(0.56f), b.y + b.len(0.8f),
              paper);
}

void icon_user(Canvas& c, Box b, Rgba ink) {
    fill_circle(c, b.x + b.len(0.5f), b.y + b.len(0.36f), b.len(0.14f), ink);
    // The shoulders are the upper half of an ellipse centred on the lower edge of the bounds. Its
    // half-axes of 0.28 and 0.26 reach exactly to the bounds given to paint, so a larger ellipse
    // needs larger bounds too.
    c.paint(b.x + b.len(0.22f), b.y + b.len(0.54f), b.x + b.len(0.78f), b.y + b.len(0.8f), ink,
            [=](float x, float y) {
                const float cx = b.x + b.len(0.5f);
                const float cy = b.y + b.len(0.8f);
                const float rx = b.len(0.28f);
                const float ry = b.len(0.26f);
                return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1.0f &&
                       y <= cy;
            });
}

// An arrow pointing in direction (dx, dy), one of the four axes.
void icon_arrow(Canvas& c, Box b, Rgba ink, int dx, int dy) {
    // Turns arrow coordinates into box fractions. For up, (0, -1), the tip p(0.3, 0) lands at
    // (0.5, 0.2) and the two base corners at x = 0.26 and x = 0.74, both at mid-height.
    auto p = [&](float along, float across) {
        // along: -0.5 .. 0.5 in the direction of the arrow, across: perpendicular
        return b.at(0.5f + along * dx - across * dy, 0.5f + along * dy + across * dx);
    };
    segment(c, p(-0.28f, 0), p(0.05f, 0), b.len(0.12f), ink);
    polygon(c, {p(0.3f, 0), p(0.0f, -0.24f), p(0.0f, 0.24f)}, ink);
}

void icon_pencil(Canvas& c, Box b, Rgba ink, Rgba wood) {
    const Vec tip = b.at(0.22f, 0.78f);
    polygon(c, {b.at(0.64f, 0.22f), b.at(0.78f, 0.36f), b.at(0.38f, 0.76f), b.at(0.24f, 0.62f)},
            wood);
    polygon(c, {b.at(0.24f, 0.62f), b.at(0.38f, 0.76f), tip}, ink);
    // The outline comes last to cover the seam between shaft and point, and repeats its first
    // corner to close itself.
    polyline(c,
             {b.at(0.64f, 0.22f), b.at(0.78f, 0.36f), b.at(0.38f, 0.76f), tip, b.at(0.24f, 0.62f),
              b.at(0.64f, 0.22f)},
             b.len(0.05f), ink);
}

void icon_line(Canvas& c, Box b, Rgba ink) {
    segment(c, b.at(0.24f, 0.76f), b.at(0.76f, 0.24f), b.len(0.09f), ink);
}

void icon_rectangle(Canvas& c, Box b, Rgba ink) {
    outline_rounded_rect(c, b.x + b.len(0.2f), b.y + b.len(0.28f), b.x + b.len(0.8f),
                         b.y + b.len(0.72f), 0, b.len(0.08f), ink);
}

void icon_ellipse(Canvas& c, Box b, Rgba ink) {
    ellipse_ring(c, b.x + b.len(0.5f), b.y + b.len(0.5f), b.len(0.31f), b.len(0.22f), b.len(0.08f),
                 ink);
}

void icon_fill(Canvas& c, Box b, Rgba ink, Rgba paint) {
    // A tipped bucket with paint running out of it.
    polygon(c, {b.at(0.2f, 0.42f), b.at(0.46f, 0.18f), b.at(0.72f, 0.44f), b.at(0.46f, 0.7f)}, ink);
    // Lies wholly on the ink shape, whose uncovered part remains as the rim of the bucket.
    polygon(c, {b.at(0.28f, 0.43f), b.at(0.46f, 0.26f), b.at(0.62f, 0.42f)}, paint);
    segment(c, b.at(0.7f, 0.44f), b.at(0.78f, 0.62f), b.len(0.08f), paint);
    fill_circle(c, b.x + b.len(0.78f), b.y + b.len(0.7f), b.len(0.07f), paint);
}

// --- Sheets --------------------------------------------------------------------------------

// The four looks of a button: normal, hovered, focused, pressed.
struct ButtonLook {
    Rgba face;
    Rgba border;
    // In output pixels; unlike the measures of the icons it does not scale with the side of the
    // button.
    float border_width;
    Rgba ink;
    float shift; // pressed buttons sink a little
};

// The index is also the row in the sheet, so reordering the looks moves rows in the written image.
// Focused differs from normal only in its border.
const ButtonLook button_looks[4] = {
    {rgb(236, 238, 242), rgb(150, 156, 168), 1.0f, rgb(50, 56, 70), 0},
    {rgb(214, 230, 255), rgb(60, 120, 220), 1.5f, rgb(20, 60, 140), 0},
    {rgb(236, 238, 242), rgb(255, 150, 0), 3.0f, rgb(50, 56, 70), 0},
    {rgb(150, 175, 215), rgb(40, 70, 130), 1.5f, rgb(255, 255, 255), 1.5f},
};

const Rgba accent = rgb(255, 200, 40);
const Rgba good = rgb(0, 160, 60);

using IconPainter = std::function<void(Canvas&, Box, const ButtonLook&)>;

// Makes one column per painter and one row per look. The position of a painter in the list is its
// column, so inserting one in the middle shifts the columns after it. Throws if the file cannot be
// written.
void button_sheet(const std::string& path, int side, const std::vector<IconPainter>& icons) {
    Canvas c(side * static_cast<int>(icons.size()), side * 4);
    for (int row = 0; row < 4; ++row) {
        const ButtonLook& look = button_looks[row];
        for (size_t col = 0; col < icons.size(); ++col) {
            const float x = static_cast<float>(col) * side;
            const float y = static_cast<float>(row) * side;
            // The inset of one pixel leaves a transparent gap of two between neighbouring buttons,
            // so their smoothed edges do not touch.
            fill_rounded_rect(c, x + 1, y + 1, x + side - 1, y + side - 1, side * 0.16f, look.face);
            outline_rounded_rect(c, x + 1, y + 1, x + side - 1, y + side - 1, side * 0.16f,
                                 look.border_width, look.border);
            // Only the icon gets the shift, to the right and down; face and border keep their
            // place, which makes the button look pressed.
            icons[col](c, Box{x + look.shift, y + look.shift, static_cast<float>(side)}, look);
        }
    }
    if (!c.save(path)) {
        throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
    }
}

void control_sheet(const std::string& path) {
    // Eleven painters with a side of 40 give a picture of 440 x 160 pixels.
    button_sheet(path, 40,
                 {
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_menu(c, b, l.ink); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_zoom(c, b, l.ink, true); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_zoom(c, b, l.ink, false); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_hints(c, b, l.ink, accent); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_clear(c, b, l.ink); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_save(c, b, l.ink, l.face); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_turn(c, b, l.ink, true); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_turn(c, b, l.ink, false); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_analyse(c, b, l.ink, good); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_fit(c, b, l.ink); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_help(c, b, l.ink); },
                 });
}

void nav_sheet(const std::string& path) {
    // The four arrows share one painter and differ only in their axis: up, left, right, down, with
    // -1 meaning up because y grows downwards.
    button_sheet(path, 40,
                 {
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_menu(c, b, l.ink); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_home(c, b, l.ink, l.face); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_user(c, b, l.ink); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_arrow(c, b, l.ink, 0, -1); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_arrow(c, b, l.ink, -1, 0); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_arrow(c, b, l.ink, 1, 0); },
                     [](Canvas& c, Box b, const ButtonLook& l) { icon_arrow(c, b, l.ink, 0, 1); },
                 });
}

// Tool icons on a transparent ground (the panel fills the square first): row 0 is the
// selected tool in blue, row 1 the others in grey.
void draw_sheet(const std::string& path) {
    const int side = 40;
    Canvas c(side * 5, side * 2);
    const Rgba inks[2] = {rgb(20, 70, 200), rgb(90, 96, 106)};
    const Rgba woods[2] = {rgb(255, 200, 60), rgb(200, 200, 200)};
    for (int row = 0; row < 2; ++row) {
        const float y = static_cast<float>(row * side);
        // Built anew in each pass because it takes y from the current row.
        auto box = [&](int col) {
            return Box{static_cast<float>(col * side), y, static_cast<float>(side)};
        };
        icon_pencil(c, box(0), inks[row], woods[row]);
        icon_line(c, box(1), inks[row]);
        icon_rectangle(c, box(2), inks[row]);
        icon_ellipse(c, box(3), inks[row]);
        icon_fill(c, box(4), inks[row], row == 0 ? rgb(0, 150, 255) : rgb(150, 150, 150));
    }
    if (!c.save(path)) {
        throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
    }
}

// 3 x 3 sprites: (0, 0) blank mark, (1, 0) and (2, 0) cursor markers for the row and the
// column, (1, 1) and (2, 1) hint markers for a row and a column. The rest stays empty.
void puzzle_sheet(const std::string& path) {
    const int side = 64;
    // Sprites are not clipped to their squares, only to the whole canvas, so a shape that leaves
    // its box would show up in the neighbouring sprite.
    Canvas c(side * 3, side * 3);
    auto box = [&](int col, int row) {
        return Box{static_cast<float>(col * side), static_cast<float>(row * side),
                   static_cast<float>(side)};
    };
    const Rgba mark = rgb(110, 110, 130);
    Box blank = box(0, 0);
    segment(c, blank.at(0.3f, 0.3f), blank.at(0.7f, 0.7f), blank.len(0.08f), mark);
    segment(c, blank.at(0.7f, 0.3f), blank.at(0.3f, 0.7f), blank.len(0.08f), mark);

    const Rgba cursor = rgb(30, 90, 220);
    Box row_cursor = box(1, 0);
    polygon(c,
            {row_cursor.at(0.25f, 0.22f), row_cursor.at(0.85f, 0.5f), row_cursor.at(0.25f, 0.78f)},
            cursor);
    Box column_cursor = box(2, 0);
    polygon(c,
            {column_cursor.at(0.22f, 0.25f), column_cursor.at(0.78f, 0.25f),
             column_cursor.at(0.5f, 0.85f)},
            cursor);

    const Rgba hint = rgb(255, 140, 0);
    const Rgba hint_ink = rgb(255, 255, 255);
    for (int col : {1, 2}) {
        Box b = box(col, 1);
        // The disc ends at 0.84 while the pointers below begin at 0.8, so they overlap and read as
        // one shape. The pointers stop at 0.98, still inside the sprite.
        fill_circle(c, b.x + b.len(0.5f), b.y + b.len(0.5f), b.len(0.34f), hint);
        segment(c, b.at(0.5f, 0.3f), b.at(0.5f, 0.56f), b.len(0.11f), hint_ink);
        fill_circle(c, b.x + b.len(0.5f), b.y + b.len(0.7f), b.len(0.065f), hint_ink);
        // A pointer towards the line the hint is about: right for a row, down for a column.
        if (col == 1) {
            polygon(c, {b.at(0.8f, 0.38f), b.at(0.98f, 0.5f), b.at(0.8f, 0.62f)}, hint);
        } else {
            polygon(c, {b.at(0.38f, 0.8f), b.at(0.62f, 0.8f), b.at(0.5f, 0.98f)}, hint);
        }
    }
    if (!c.save(path)) {
        throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
    }
}

// A folder on the left half, a page with a folded corner on the right half.
void file_sheet(const std::string& path) {
    const int side = 64;
    Canvas c(side * 2, side);
    Box folder{0, 0, static_cast<float>(side)};
    const Rgba folder_back = rgb(225, 165, 40);
    const Rgba folder_front = rgb(250, 200, 80);
    // The tab reaches down to 0.35, past the top of the back at 0.28, so both merge into one
    // shape; the lighter front is then painted over them.
    fill_rounded_rect(c, folder.x + folder.len(0.1f), folder.y + folder.len(0.2f),
                      folder.x + folder.len(0.45f), folder.y + folder.len(0.35f), folder.len(0.04f),
                      folder_back);
    fill_rounded_rect(c, folder.x + folder.len(0.1f), folder.y + folder.len(0.28f),
                      folder.x + folder.len(0.9f), folder.y + folder.len(0.82f), folder.len(0.05f),
                      folder_back);
    polygon(c,
            {folder.at(0.16f, 0.4f), folder.at(0.96f, 0.4f), folder.at(0.88f, 0.82f),
             folder.at(0.08f, 0.82f)},
            folder_front);

    Box page{static_cast<float>(side), 0, static_cast<float>(side)};
    const Rgba ink = rgb(90, 96, 110);
    polygon(c,
            {page.at(0.22f, 0.1f), page.at(0.62f, 0.1f), page.at(0.8f, 0.28f), page.at(0.8f, 0.9f),
             page.at(0.22f, 0.9f)},
            rgb(255, 255, 255));
    // A single stroke that starts at the fold, goes round the page and returns to its start, then
    // draws the two inner edges of the folded corner.
    polyline(c,
             {page.at(0.62f, 0.1f), page.at(0.22f, 0.1f), page.at(0.22f, 0.9f), page.at(0.8f, 0.9f),
              page.at(0.8f, 0.28f), page.at(0.62f, 0.1f), page.at(0.62f, 0.28f),
              page.at(0.8f, 0.28f)},
             page.len(0.04f), ink);
    for (float fy : {0.42f, 0.54f, 0.66f, 0.78f}) {
        segment(c, page.at(0.32f, fy), page.at(0.7f, fy), page.len(0.035f), rgb(160, 166, 180));
    }
    if (!c.save(path)) {
        throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
    }
}

// The logo: a small nonogram on a tile, its clues shown as rows of dots, with a heart picture
// painted in and the blank cells crossed. Drawn on a 128-unit design grid scaled to the side;
// below 48 px the crosses and clue dots would be noise, so small sizes show only the heart.
void logo(const std::string& path, int side) {
    Canvas c(side, side);
    // At 128 pixels one design unit is one pixel; at 16 it is an eighth of a pixel.
    const float unit = side / 128.0f;
    const bool detailed = side >= 48;
    auto at = [unit](float design) { return design * unit; };
    fill_rounded_rect(c, at(2), at(2), at(126), at(126), at(18), rgb(30, 60, 120));
    // Four units inside the first tile with a radius smaller by the same four, so the dark frame
    // between them keeps its width round the corners.
    fill_rounded_rect(c, at(6), at(6), at(122), at(122), at(14), rgb(245, 247, 252));

    constexpr int rows = 5;
    constexpr int columns = 6;
    const int picture[rows][columns] = {
        {0, 1, 0, 0, 1, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1},
        {0, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 0, 0},
    };
    // The small icon centres the grid on the tile, the big one leaves room for the clues.
    const float cell = at(detailed ? 13 : 16);
    const float gap = at(2);
    const float step = cell + gap;
    // Centres the grid; the gap is added back because no gap follows the last column. At 32 pixels
    // the cell is 4 and the step 4.5, so left is (32 - 27 + 0.5) / 2 = 2.75 and the last cell ends
    // at 29.25, leaving 2.75 on the right as well.
    const float left = detailed ? at(27) : (side - columns * step + gap) / 2;
    const float top = detailed ? at(37) : (side - rows * step + gap) / 2;
    const Rgba grid = rgb(150, 160, 185);
    const Rgba fill = rgb(210, 40, 70);
    const Rgba clue = rgb(30, 60, 120);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const float x = left + col * step;
            const float y = top + row * step;
            // The white ground goes first: it shows at the rounded corners of painted cells and
            // behind the crosses.
            fill_rect(c, x, y, x + cell, y + cell, rgb(255, 255, 255));
            if (picture[row][col]) {
                fill_rounded_rect(c, x, y, x + cell, y + cell, at(2), fill);
            } else if (detailed) {
                const float inset = at(4);
                segment(c, {x + inset, y + inset}, {x + cell - inset, y + cell - inset}, at(1.6f),
                        grid);
                segment(c, {x + cell - inset, y + inset}, {x + inset, y + cell - inset}, at(1.6f),
                        grid);
            }
        }
    }
    // Half the width of an outer line. The floor of half a pixel takes effect below 64 pixels,
    // where one design unit is thinner than that and the lines would fade away.
    const float thick = std::max(at(1.0f), 0.5f);
    for (int i = 0; i <= columns; ++i) {
        const float x = left + i * step - gap / 2;
        const float half = (i == 0 || i == columns) ? thick : thick / 2;
        fill_rect(c, x - half, top - gap, x + half, top + rows * step, grid);
    }
    for (int i = 0; i <= rows; ++i) {
        const float y = top + i * step - gap / 2;
        const float half = (i == 0 || i == rows) ? thick : thick / 2;
        fill_rect(c, left - gap, y - half, left + columns * step, y + half, grid);
    }
    // Small icons are finished here, as everything after this point draws clues.
    if (!detailed) {
        if (!c.save(path)) {
            throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
        }
        return;
    }
    // Clues: one dot per run, its size growing with the run's length.
    auto runs_of = [](const std::vector<int>& line) {
        std::vector<int> runs;
        int run = 0;
        for (int v : line) {
            if (v) {
                ++run;
            } else if (run) {
                runs.push_back(run);
                run = 0;
            }
        }
        // A run that reaches the end of the line has no zero after it to close it. Without this
        // step the full rows, six painted cells each, would have no clue. A line without painted
        // cells gives an empty list.
        if (run) {
            runs.push_back(run);
        }
        return runs;
    };
    for (int row = 0; row < rows; ++row) {
        const std::vector<int> runs =
            runs_of(std::vector<int>(picture[row], picture[row] + columns));
        float x = left - at(9);
        // Goes from the last run to the first, as the dots are set from the grid outwards and the
        // last run belongs next to it.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            const float r = at(1.5f + *it * 0.5f);
            fill_circle(c, x, top + row * step + cell / 2, r, clue);
            // Moves on by the diameter of this dot plus three units. In the first row, with two
            // runs of 1, the radius is 2 units and the dots sit at 18 and 18 - 4 - 3 = 11.
            x -= 2 * r + at(3);
        }
    }
    for (int col = 0; col < columns; ++col) {
        // The picture is stored by rows, so a column has to be collected cell by cell before its
        // runs can be counted.
        std::vector<int> line;
        for (int row = 0; row < rows; ++row) {
            line.push_back(picture[row][col]);
        }
        const std::vector<int> runs = runs_of(line);
        float y = top - at(9);
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            const float r = at(1.5f + *it * 0.5f);
            fill_circle(c, left + col * step + cell / 2, y, r, clue);
            y -= 2 * r + at(3);
        }
    }
    if (!c.save(path)) {
        throw std::runtime_error("could not write " + path + ": " + SDL_GetError());
    }
}

// The desktop icons: the logo at every size of the hicolor theme, named after the
// application id, in <folder>/hicolor/<size>x<size>/apps.
void desktop_icons(const std::string& folder) {
    // The sizes below 48 come out in the simple form that logo chooses for itself.
    for (int side : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::string apps = folder + "/hicolor/" + size + "/apps";
        // Creates missing parent folders and accepts existing ones. It has to come before logo,
        // since saving does not create folders.
        std::filesystem::create_directories(apps);
        logo(apps + "/" + application_id + ".png", side);
    }
}

} // namespace

// The pictures folder must exist beforehand; only the icon folders are created. The first failure
// ends the run with exit code 1, and files written before it stay in place.
int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "data/images";
    const std::string icons_folder = argc > 2 ? argv[2] : "data/icons";
    // Catches the errors of the sheet writers as well as those std::filesystem throws when an icon
    // folder cannot be created.
    try {
        logo(folder + "/tavlo.png", 128);
        desktop_icons(icons_folder);
        puzzle_sheet(folder + "/puzzle.png");
        control_sheet(folder + "/control.png");
        nav_sheet(folder + "/nav.png");
        draw_sheet(folder + "/draw.png");
        file_sheet(folder + "/file.png");
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
    return 0;
}
