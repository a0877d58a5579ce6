// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/picture_import.hpp"

#include "formats/color_names.hpp"
#include "formats/puzzle_limits.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A colour with fractional components while averaging and clustering.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb white_rgb{255, 255, 255};
// Cells less opaque than this are background.
constexpr double min_coverage = 0.5;
constexpr int max_rounds = 50;

// Green weighs most and blue least, as the eye sees differences.
double distance(const Rgb& x, const Rgb& y) {
    const double dr = x.r - y.r;
    const double dg = x.g - y.g;
    const double db = x.b - y.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// The average colour of the pixels a cell covers; nothing when they are mostly transparent.
std::optional<Rgb> cell_color(const RgbaImage& image, int x0, int x1, int y0, int y1) {
    double r = 0;
    double g = 0;
    double b = 0;
    double opacity = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const RgbaPixel& pixel = image.at(x, y);
            const double alpha = pixel.a / 255.0;
            r += pixel.r * alpha;
            g += pixel.g * alpha;
            b += pixel.b * alpha;
            opacity += alpha;
        }
    }
    const double count = static_cast<double>(x1 - x0) * (y1 - y0);
    if (opacity / count < min_coverage) {
        return std::nullopt;
    }
    return Rgb{r / opacity, g / opacity, b / opacity};
}

// The source pixels of cell i out of n along a side of `size` pixels: at least one pixel.
std::pair<int, int> source_span(int i, int n, int size) {
    const int first = static_cast<int>(static_cast<long long>(i) * size / n);
    const int last = static_cast<int>(static_cast<long long>(i + 1) * size / n);
    return {first, std::max(last, first + 1)};
}

std::vector<std::optional<Rgb>> scaled_cells(const RgbaImage& image, int width, int height) {
    std::vector<std::optional<Rgb>> cells;
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto [y0, y1] = source_span(y, height, image.height);
        for (int x = 0; x < width; ++x) {
            const auto [x0, x1] = source_span(x, width, image.width);
            cells.push_back(cell_color(image, x0, x1, y0, y1));
        }
    }
    return cells;
}

std::size_t nearest(const Rgb& color, const std::vector<Rgb>& centres) {
    std::size_t best = 0;
    double best_distance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const double d = distance(color, centres[i]);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

// k-means with the background white as a fixed first centre. The free centres start at the
// colours farthest from every centre chosen so far, so a small, strongly coloured detail
// gets a colour of its own; pictures with fewer distinct colours get fewer centres.
std::vector<Rgb> choose_centres(const std::vector<Rgb>& colors, int free_centres) {
    std::vector<Rgb> centres = {white_rgb};
    for (int i = 0; i < free_centres; ++i) {
        double farthest = 0;
        const Rgb* pick = nullptr;
        for (const Rgb& color : colors) {
            const double d = distance(color, centres[nearest(color, centres)]);
            if (d > farthest) {
                farthest = d;
                pick = &color;
            }
        }
        if (pick == nullptr) {
            break;
        }
        centres.push_back(*pick);
    }
    for (int round = 0; round < max_rounds; ++round) {
        std::vector<Rgb> sums(centres.size());
        std::vector<int> counts(centres.size(), 0);
        for (const Rgb& color : colors) {
            const std::size_t i = nearest(color, centres);
            sums[i].r += color.r;
            sums[i].g += color.g;
            sums[i].b += color.b;
            ++counts[i];
        }
        bool moved = false;
        for (std::size_t i = 1; i < centres.size(); ++i) {
            if (counts[i] == 0) {
                continue;
            }
            const Rgb mean{sums[i].r / counts[i], sums[i].g / counts[i], sums[i].b / counts[i]};
            moved = moved || distance(mean, centres[i]) > 0.25;
            centres[i] = mean;
        }
        if (!moved) {
            break;
        }
    }
    return centres;
}

// The colour itself, or the closest one that differs in a single component and is not taken.
Color nearest_free_color(const Color& color, const std::set<Color>& taken) {
    for (int step = 0; step <= 255; ++step) {
        for (int sign : {-1, 1}) {
            for (int component = 0; component < 3; ++component) {
                int rgb[3] = {color.r, color.g, color.b};
                rgb[component] += sign * step;
                if (rgb[component] < 0 || rgb[component] > 255) {
                    continue;
                }
                const Color candidate(rgb[0], rgb[1], rgb[2]);
                if (!taken.contains(candidate)) {
                    return candidate;
                }
            }
        }
    }
    return color; // unreachable with fewer than 1500 colours taken
}

int to_component(double value) {
    return static_cast<int>(std::clamp(std::lround(value), 0L, 255L));
}

// The puzzle colour of each centre (the background's is unused). A black-and-white
// puzzle is black; otherwise the centres' own colours, kept apart from the background's
// white and from each other, since the palette tells entries apart by colour.
std::vector<Color> centre_colors(const std::vector<Rgb>& centres, bool single_color) {
    std::vector<Color> result = {colors::background};
    std::set<Color> taken = {colors::background};
    for (std::size_t i = 1; i < centres.size(); ++i) {
        Color color = single_color ? colors::black
                                   : Color(to_component(centres[i].r), to_component(centres[i].g),
                                           to_component(centres[i].b));
        color = nearest_free_color(color, taken);
        taken.insert(color);
        result.push_back(color);
    }
    return result;
}

// Names after the nearest named colour, made unique; symbols from the names' letters.
ColorPalette palette_for(const std::vector<Color>& colors, const std::vector<bool>& used,
                         bool single_color) {
    if (single_color) {
        return default_palette();
    }
    ColorPalette palette;
    palette.set_color(colors::background, background_name, '.');
    std::set<std::string> names;
    for (std::size_t i = 1; i < colors.size(); ++i) {
        if (!used[i]) {
            continue;
        }
        std::string name = nearest_color_name(colors[i]);
        for (int suffix = 2; names.contains(name); ++suffix) {
            name = nearest_color_name(colors[i]) + std::to_string(suffix);
        }
        names.insert(name);
        char symbol = 0;
        for (char candidate : name + "123456789") {
            if (candidate != '.' && palette.find_symbol(candidate) == nullptr) {
                symbol = candidate;
                break;
            }
        }
        palette.set_color(colors[i], name, symbol);
    }
    // The clusters come in no meaningful order: the author starts from dark to light.
    palette.sort();
    return palette;
}

} // namespace

PictureImportSettings default_import_settings(const RgbaImage& image, int max_side) {
    PictureImportSettings settings;
    const int longer = std::max(image.width, image.height);
    if (longer <= max_side) {
        settings.width = image.width;
        settings.height = image.height;
    } else {
        settings.width =
            std::max(1, static_cast<int>(std::lround(1.0 * image.width * max_side / longer)));
        settings.height =
            std::max(1, static_cast<int>(std::lround(1.0 * image.height * max_side / longer)));
    }
    return settings;
}

Puzzle puzzle_from_picture(const RgbaImage& image, const PictureImportSettings& settings) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        throw std::invalid_argument("puzzle_from_picture: the picture has no pixels");
    }
    if (settings.width < 1 || settings.height < 1 || settings.width > max_puzzle_side ||
        settings.height > max_puzzle_side) {
        throw std::invalid_argument("puzzle_from_picture: the puzzle size must be 1 to " +
                                    std::to_string(max_puzzle_side) + " cells on each side");
    }
    if (settings.colors < PictureImportSettings::min_colors ||
        settings.colors > PictureImportSettings::max_colors) {
        throw std::invalid_argument("puzzle_from_picture: the number of colours must be 1 to 8");
    }

    const auto cells = scaled_cells(image, settings.width, settings.height);
    std::vector<Rgb> opaque;
    for (const auto& cell : cells) {
        if (cell) {
            opaque.push_back(*cell);
        }
    }
    const std::vector<Rgb> centres = choose_centres(opaque, settings.colors);
    const bool single_color = settings.colors == 1;
    const std::vector<Color> colors = centre_colors(centres, single_color);

    std::vector<std::size_t> assignment(cells.size(), 0);
    std::vector<bool> used(centres.size(), false);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i]) {
            assignment[i] = nearest(*cells[i], centres);
            used[assignment[i]] = true;
        }
    }

    Puzzle puzzle(palette_for(colors, used, single_color));
    puzzle.resize(settings.width, settings.height);
    for (int y = 0; y < settings.height; ++y) {
        for (int x = 0; x < settings.width; ++x) {
            const std::size_t centre = assignment[static_cast<std::size_t>(y) * settings.width +
                                                  static_cast<std::size_t>(x)];
            if (centre != 0) {
                puzzle.set_filled(x, y, colors[centre]);
            }
        }
    }
    puzzle.update_lines(true);
    return puzzle;
}
