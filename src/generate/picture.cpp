// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/picture.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A soft elliptical bump in half-cell units: highest at its centre, zero at its rim.
struct Bump {
    int x = 0;
    int y = 0;
    int radius_x = 1;
    int radius_y = 1;
    int weight = 0;
};

std::int64_t bump_value(const Bump& bump, int x, int y) {
    const std::int64_t dx = x - bump.x;
    const std::int64_t dy = y - bump.y;
    const std::int64_t rx2 = static_cast<std::int64_t>(bump.radius_x) * bump.radius_x;
    const std::int64_t ry2 = static_cast<std::int64_t>(bump.radius_y) * bump.radius_y;
    const std::int64_t rim = rx2 * ry2;
    const std::int64_t distance = dx * dx * ry2 + dy * dy * rx2;
    if (distance >= rim) {
        return 0;
    }
    return bump.weight * ((rim - distance) * 1024 / rim);
}

// The bumps of a shape centred somewhere in the middle of the grid, in half-cell units: the
// more detail, the more and the smaller the bumps, and the more dents.
std::vector<Bump> random_bumps(int width, int height, int detail, RandomSource& random, bool half) {
    const int side = std::min(width, height);
    const int count = std::max(1, random.between(1 + 2 * detail, 3 + 4 * detail) / (half ? 2 : 1));
    const int largest = 100 - 18 * detail;
    const int smallest = std::max(16, 45 - 10 * detail);
    std::vector<Bump> bumps;
    for (int i = 0; i < count; ++i) {
        Bump bump;
        bump.x = random.between(width * 2 * 15 / 100, width * 2 * 85 / 100);
        bump.y = random.between(height * 2 * 15 / 100, height * 2 * 85 / 100);
        bump.radius_x = std::max(3, random.between(side * smallest / 100, side * largest / 100));
        bump.radius_y = std::max(3, random.between(side * smallest / 100, side * largest / 100));
        bump.weight = random.between(60, 100);
        bumps.push_back(bump);
    }
    // Dents, so that shapes are not all round.
    const int dents = random.chance(45) ? 1 + random.below(1 + std::min(detail, 2)) : 0;
    for (int i = 0; i < dents; ++i) {
        Bump dent;
        dent.x = random.between(0, width * 2);
        dent.y = random.between(0, height * 2);
        dent.radius_x = std::max(3, random.between(side * smallest / 200, side * largest / 200));
        dent.radius_y = std::max(3, random.between(side * smallest / 200, side * largest / 200));
        dent.weight = -random.between(80, 160);
        bumps.push_back(dent);
    }
    return bumps;
}

std::vector<std::int64_t> field_of(const std::vector<Bump>& bumps, int width, int height) {
    std::vector<std::int64_t> field(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::int64_t value = 0;
            for (const Bump& bump : bumps) {
                value += bump_value(bump, 2 * x + 1, 2 * y + 1);
            }
            field[static_cast<std::size_t>(y) * width + x] = value;
        }
    }
    return field;
}

// Cells whose value is among the highest `percent` percent, and positive.
std::vector<bool> highest_cells(const std::vector<std::int64_t>& field, int percent) {
    std::vector<std::int64_t> sorted = field;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const std::size_t rank =
        std::min(sorted.size() - 1, sorted.size() * static_cast<std::size_t>(percent) / 100);
    const std::int64_t level = std::max<std::int64_t>(sorted[rank], 0);
    std::vector<bool> mask(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        mask[i] = field[i] > level;
    }
    return mask;
}

// The cells of the mask within `thickness` cells (in any direction) of a cell outside it.
std::vector<bool> rim_of(const std::vector<bool>& mask, int width, int height, int thickness) {
    std::vector<bool> rim(mask.size(), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!mask[static_cast<std::size_t>(y) * width + x]) {
                continue;
            }
            bool near_outside = false;
            for (int dy = -thickness; dy <= thickness && !near_outside; ++dy) {
                for (int dx = -thickness; dx <= thickness && !near_outside; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near_outside = nx < 0 || ny < 0 || nx >= width || ny >= height ||
                                   !mask[static_cast<std::size_t>(ny) * width + nx];
                }
            }
            rim[static_cast<std::size_t>(y) * width + x] = near_outside;
        }
    }
    return rim;
}

std::size_t count_true(const std::vector<bool>& mask) {
    return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true));
}

// Shares the cells of the mask out among the colours first .. last: each cell takes the
// colour of the nearest of a few seed cells spread over the mask.
// With a weight above 1, the first colour takes the most of the mask and the others are
// patches in it.
void color_regions(Picture& picture, const std::vector<bool>& mask, int first, int last, int weight,
                   RandomSource& random) {
    std::vector<int> members;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i]) {
            members.push_back(static_cast<int>(i));
        }
    }
    if (members.empty()) {
        return;
    }
    const int width = picture.width;
    auto distance = [width](int a, int b) {
        const int dx = a % width - b % width;
        const int dy = a / width - b / width;
        return dx * dx + dy * dy;
    };
    std::vector<int> seeds{
        members[static_cast<std::size_t>(random.below(static_cast<int>(members.size())))]};
    while (static_cast<int>(seeds.size()) < last - first + 1) {
        // The next seed far from the others, with some chance in it.
        int best = members.front();
        int best_score = -1;
        for (int tries = 0; tries < 24; ++tries) {
            const int cell =
                members[static_cast<std::size_t>(random.below(static_cast<int>(members.size())))];
            int nearest = 1 << 30;
            for (int seed : seeds) {
                nearest = std::min(nearest, distance(cell, seed));
            }
            if (nearest > best_score) {
                best_score = nearest;
                best = cell;
            }
        }
        seeds.push_back(best);
    }
    for (int cell : members) {
        int color = 0;
        int nearest = distance(cell, seeds.front());
        for (std::size_t s = 1; s < seeds.size(); ++s) {
            if (weight * distance(cell, seeds[s]) < nearest) {
                nearest = weight * distance(cell, seeds[s]);
                color = static_cast<int>(s);
            }
        }
        picture.cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(first + color);
    }
}

std::vector<Bump> mirrored(std::vector<Bump> bumps, int width, int height, bool both_ways) {
    const std::size_t count = bumps.size();
    for (std::size_t i = 0; i < count; ++i) {
        Bump mirror = bumps[i];
        mirror.x = 2 * width - mirror.x;
        bumps.push_back(mirror);
    }
    if (both_ways) {
        const std::size_t doubled = bumps.size();
        for (std::size_t i = 0; i < doubled; ++i) {
            Bump mirror = bumps[i];
            mirror.y = 2 * height - mirror.y;
            bumps.push_back(mirror);
        }
    }
    return bumps;
}

// Ellipses whose cells are turned over (filled to blank and back): holes in the shape and
// parts beside it, as eyes, windows and spots in a drawing. With mirror, each is drawn again
// mirrored left to right.
void add_spots(std::vector<bool>& mask, int width, int height, int count, bool mirror,
               RandomSource& random) {
    const int side = std::min(width, height);
    for (int i = 0; i < count; ++i) {
        Bump spot;
        spot.x = random.between(width * 2 * 10 / 100, width * 2 * 90 / 100);
        spot.y = random.between(height * 2 * 10 / 100, height * 2 * 90 / 100);
        spot.radius_x = std::max(3, random.between(side * 10 / 100, side * 30 / 100));
        spot.radius_y = std::max(3, random.between(side * 10 / 100, side * 30 / 100));
        spot.weight = 1;
        const bool ring = random.chance(35);
        Bump inner = spot;
        inner.radius_x = std::max(1, spot.radius_x - 2);
        inner.radius_y = std::max(1, spot.radius_y - 2);
        std::vector<Bump> shapes{spot};
        if (mirror && std::abs(2 * width - 2 * spot.x) > spot.radius_x) {
            Bump other = spot;
            other.x = 2 * width - spot.x;
            shapes.push_back(other);
        }
        for (const Bump& shape : shapes) {
            Bump hole = inner;
            hole.x = shape.x;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool in = bump_value(shape, 2 * x + 1, 2 * y + 1) > 0 &&
                                    !(ring && bump_value(hole, 2 * x + 1, 2 * y + 1) > 0);
                    if (in) {
                        const std::size_t index = static_cast<std::size_t>(y) * width + x;
                        mask[index] = !mask[index];
                    }
                }
            }
        }
    }
}

// Thin strokes one cell wide, as stems, legs and whiskers: straight lines from a cell of the
// shape outwards, each step to a side neighbour so that they stay connected.
void add_strokes(std::vector<bool>& mask, int width, int height, int count, bool mirror,
                 RandomSource& random) {
    std::vector<int> members;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i]) {
            members.push_back(static_cast<int>(i));
        }
    }
    if (members.empty()) {
        return;
    }
    const int side = std::min(width, height);
    for (int i = 0; i < count; ++i) {
        const int start =
            members[static_cast<std::size_t>(random.below(static_cast<int>(members.size())))];
        int x = start % width;
        int y = start / width;
        const int length = random.between(std::max(2, side / 6), std::max(3, side / 2));
        const int dx = random.between(-length, length);
        const int dy = random.between(-length, length);
        const int steps = std::abs(dx) + std::abs(dy);
        int done_x = 0;
        int done_y = 0;
        for (int step = 0; step < steps; ++step) {
            // Towards (dx, dy), one axis at a time, keeping near the straight line.
            if (std::abs(done_x * dy) <= std::abs(done_y * dx) ? done_x != dx : done_y == dy) {
                done_x += dx > 0 ? 1 : -1;
            } else {
                done_y += dy > 0 ? 1 : -1;
            }
            const int px = x + done_x;
            const int py = y + done_y;
            if (px < 0 || py < 0 || px >= width || py >= height) {
                break;
            }
            mask[static_cast<std::size_t>(py) * width + px] = true;
            if (mirror) {
                mask[static_cast<std::size_t>(py) * width + (width - 1 - px)] = true;
            }
        }
    }
}

} // namespace

Picture draw_picture(int width, int height, int colors, int detail, RandomSource& random) {
    // Outlines of very detailed shapes break up into specks.
    const int roll = random.below(detail >= 4 ? 75 : 100);
    const PictureStyle style = roll < 40   ? PictureStyle::blob
                               : roll < 75 ? PictureStyle::symmetric
                                           : PictureStyle::outline;
    return draw_picture(width, height, colors, detail, style, random);
}

Picture draw_picture(int width, int height, int colors, int detail, PictureStyle style,
                     RandomSource& random) {
    Picture picture(width, height);
    // Spots cut holes, so shapes with more detail start fuller.
    const int fill = random.between(40 + 3 * detail, std::min(70, 60 + 3 * detail));
    std::vector<bool> mask;
    if (style == PictureStyle::symmetric) {
        std::vector<Bump> half = random_bumps(width, height, detail, random, true);
        const bool both_ways = random.chance(30);
        mask =
            highest_cells(field_of(mirrored(half, width, height, both_ways), width, height), fill);
    } else {
        const int shape_fill = style == PictureStyle::outline ? random.between(55, 72) : fill;
        mask = highest_cells(
            field_of(random_bumps(width, height, detail, random, false), width, height),
            shape_fill);
    }
    if (detail > 0 && style != PictureStyle::outline) {
        add_spots(mask, width, height, random.between(detail, 3 * detail),
                  style == PictureStyle::symmetric, random);
        add_strokes(mask, width, height, random.between(detail, 2 * detail),
                    style == PictureStyle::symmetric, random);
    }
    if (style != PictureStyle::outline) {
        if (colors <= 1) {
            for (std::size_t i = 0; i < mask.size(); ++i) {
                picture.cells[i] = mask[i] ? 1 : 0;
            }
        } else {
            color_regions(picture, mask, 1, colors, detail >= 4 ? 4 : 1, random);
        }
        return picture;
    }
    // An outline: the rim of the shape, thick enough to fill a good share of the grid; in
    // colour its inside is painted too.
    const std::size_t wanted = mask.size() * static_cast<std::size_t>(fill) / 100;
    const int thickest = std::max(1, std::min(width, height) / 5);
    int thickness = std::max(1, std::min(width, height) / (15 + 10 * detail));
    std::vector<bool> rim = rim_of(mask, width, height, thickness);
    while (colors <= 1 && count_true(rim) < wanted && thickness < thickest) {
        rim = rim_of(mask, width, height, ++thickness);
    }
    for (std::size_t i = 0; i < mask.size(); ++i) {
        picture.cells[i] = rim[i] ? 1 : 0;
    }
    if (colors > 1) {
        std::vector<bool> inside(mask.size());
        for (std::size_t i = 0; i < mask.size(); ++i) {
            inside[i] = mask[i] && !rim[i];
        }
        color_regions(picture, inside, 2, colors, 1, random);
    }
    return picture;
}

int filled_cells(const Picture& picture) {
    return static_cast<int>(picture.cells.size()) -
           static_cast<int>(std::count(picture.cells.begin(), picture.cells.end(), 0));
}

int fill_percent(const Picture& picture) {
    if (picture.cells.empty()) {
        return 0;
    }
    return static_cast<int>(filled_cells(picture) * 100 / static_cast<long>(picture.cells.size()));
}

int isolated_cells(const Picture& picture) {
    int isolated = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != 0 && !picture.filled(x - 1, y) && !picture.filled(x + 1, y) &&
                !picture.filled(x, y - 1) && !picture.filled(x, y + 1)) {
                ++isolated;
            }
        }
    }
    return isolated;
}
