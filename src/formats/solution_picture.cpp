// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/solution_picture.hpp"

#include "formats/file_names.hpp"
#include "formats/format_errors.hpp"
#include "formats/text_helpers.hpp"

#include <csetjmp>
#include <cstdio>
#include <ostream>
#include <png.h>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// PBM lines should stay within 70 characters.
constexpr std::size_t pbm_line_length = 70;

// Writes the plain text form of PBM, where 1 is black and 0 white, so a cell's own colour is lost
// and only filled or not remains.
void write_pbm(std::ostream& out, const PuzzleGrid& grid) {
    std::set<Color> colors;
    for (const Cell& cell : grid.cells()) {
        if (cell.is_filled()) {
            colors.insert(cell.color);
        }
    }
    // Checked before the header goes out, so a refused grid leaves nothing in the stream. A grid
    // with no filled cell passes and comes out all white.
    if (colors.size() > 1) {
        throw UnsupportedFeature(
            "write_solution_picture: multicolor pictures are not supported by .pbm format");
    }
    out << "P1\n" << grid.width() << ' ' << grid.height() << '\n';
    for (uint32_t y = 0; y < grid.height(); ++y) {
        std::string row;
        for (uint32_t x = 0; x < grid.width(); ++x) {
            row += grid.at(static_cast<int>(x), static_cast<int>(y)).is_filled() ? '1' : '0';
        }
        // Each grid row starts on a new line and is cut into pieces: 150 cells give lines of 70,
        // 70 and 10 digits. Readers go by the width in the header, not by line ends.
        for (std::size_t start = 0; start < row.size(); start += pbm_line_length) {
            out << row.substr(start, pbm_line_length) << '\n';
        }
    }
}

// Called by libpng for each piece of encoded data; the io pointer is the stream that
// write_png_rows registered with png_set_write_fn.
void write_to_stream(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::ostream*>(png_get_io_ptr(png));
    out->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
}

void flush_stream(png_structp png) {
    static_cast<std::ostream*>(png_get_io_ptr(png))->flush();
}

// libpng is C: its errors return through longjmp to the setjmp in write_png_rows, never as
// exceptions, and the frame holding the setjmp owns no C++ objects.
struct PngErrorText {
    // Owned by write_png, outside the frame that is jumped back to, so the message outlives the
    // jump. It stays empty when no error was recorded.
    char text[200] = "";
};

// libpng requires an error handler not to return, hence the jump. The message is copied first, cut
// to 199 characters if longer.
void record_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void ignore_png_warning(png_structp, png_const_charp) {}

bool write_png_rows(std::ostream* out, png_bytepp rows, uint32_t width, uint32_t height,
                    PngErrorText* error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, error, record_png_error, ignore_png_warning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng error in any call below comes back here as a second, non-zero return of setjmp. png
    // and info are set before it and unchanged until the final destroy, so both are still valid
    // for the cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, write_to_stream, flush_stream);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void write_png(std::ostream& out, const PuzzleGrid& grid) {
    const uint32_t width = grid.width();
    const uint32_t height = grid.height();
    std::vector<png_byte> pixels;
    // Three bytes per pixel, red, green, blue, without padding; the size is computed in size_t so
    // the product does not wrap at 32 bits.
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (const Cell& cell : grid.cells()) {
        const Color color = cell.is_filled() ? cell.color : colors::background;
        pixels.push_back(static_cast<png_byte>(color.r));
        pixels.push_back(static_cast<png_byte>(color.g));
        pixels.push_back(static_cast<png_byte>(color.b));
    }
    // libpng takes one pointer per row. They point into pixels, which must not grow from here on.
    // With a width of 5, row 2 starts at byte 30.
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y) {
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 3;
    }
    PngErrorText error;
    if (!write_png_rows(&out, rows.data(), width, height, &error)) {
        throw std::runtime_error(std::string("write_solution_picture: could not write the PNG: ") +
                                 (error.text[0] ? error.text : "out of memory"));
    }
}

} // namespace

std::optional<PictureFormat> picture_format_of(const std::string& path) {
    const std::string extension = extension_of(path);
    if (extension == ".pbm") {
        return PictureFormat::PBM;
    }
    if (extension == ".png") {
        return PictureFormat::PNG;
    }
    return std::nullopt;
}

void write_solution_picture(std::ostream& out, const PuzzleGrid& grid, PictureFormat format) {
    if (grid.width() == 0 || grid.height() == 0) {
        throw std::invalid_argument("write_solution_picture: the grid has no cells");
    }
    if (format == PictureFormat::PBM) {
        write_pbm(out, grid);
    } else {
        write_png(out, grid);
    }
}
