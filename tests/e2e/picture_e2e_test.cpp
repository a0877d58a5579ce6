// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in the editor as an author meets them: "Import picture..." with its preview, and
// "Export picture..." of the drawing.
#include "formats/picture_import.hpp"
#include "formats/solution_picture.hpp"
#include "harness.hpp"
#include "support/huge_pictures.hpp"
#include "ui/button.hpp"
#include "ui/option_dialog.hpp"
#include "ui/palette_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/import_picture_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <png.h>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const Color bar_red{220, 0, 0};

// An 8 x 4 image, each future cell 2 x 2 pixels: a red bar over a blue dot, on white.
void write_flag(const fs::path& path) {
    RgbaImage image;
    image.width = 8;
    image.height = 4;
    const char* rows[] = {"rrrrrr..", "rrrrrr..", "....bb..", "....bb.."};
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            // The pixels are appended row by row, 8 x 4 = 32 in all, which has to agree with the
            // width and height set above.
            image.pixels.push_back(*c == 'r'   ? RgbaPixel{220, 0, 0, 255}
                                   : *c == 'b' ? RgbaPixel{0, 0, 230, 255}
                                               : RgbaPixel{255, 255, 255, 255});
        }
    }
    // Importing at the picture's own size makes one cell of each pixel, and two colours are enough
    // for red and blue beside the white background. The export below then writes one pixel per
    // cell, so the file is 8 x 4 again.
    PictureImportSettings same_size;
    same_size.width = 8;
    same_size.height = 4;
    same_size.colors = 2;
    std::ofstream out(path, std::ios::binary);
    write_solution_picture(out, puzzle_from_picture(image, same_size).grid, PictureFormat::PNG);
}

void click_form_button(Harness& harness, OptionDialog& form, const std::string& caption) {
    for (const auto& control : form.children()) {
        // A form holds controls of several kinds, and the cast gives null for those that are no
        // buttons.
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            harness.click(button->x + button->width / 2, button->y + button->height / 2);
            harness.step(2);
            // Returns at once, because the click may have closed the form whose children the loop
            // is walking through.
            return;
        }
    }
    // FAIL leaves this function only. The calling test goes on, and its own next check has to stop
    // it.
    FAIL() << "no button " << caption;
}

// Opens the editing menu over the editor and chooses one of its buttons.
void choose_in_editing_menu(Harness& harness, const std::string& caption) {
    // Expects the editor itself on top, for there Escape opens the menu. With a box or a form
    // still open, the key would go to that instead.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    harness.click_menu(caption);
}

} // namespace

TEST(PictureEndToEnd, TheEditorImportsAPictureAfterAPreviewAndExportsTheDrawing) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-pictures");
    write_flag(folder / "flag.png");

    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    // A title set before the import, to check later that importing replaces the drawing and leaves
    // the title alone.
    editor->puzzle().properties["title"] = "Flag";

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(60);
    harness.keep_screenshot("picture_editing_menu");
    harness.click_menu("Import picture...");
    auto* chooser = harness.top<FileView>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->mode(), FileView::IMPORT_PICTURE);
    chooser->navigate_to(folder.string());
    chooser->open_or_save((folder / "flag.png").string());
    harness.step(2);

    auto* import = harness.top<ImportPictureView>();
    ASSERT_NE(import, nullptr);
    // The picture's own size and one colour to start with.
    EXPECT_EQ(import->settings().width, 8);
    EXPECT_EQ(import->settings().height, 4);
    EXPECT_EQ(import->settings().colors, 1);
    import->form().field("width").set_text("4");
    import->form().field("height").set_text("2");
    import->form().field("colors").set_text("2");
    // Lets the typed values reach the preview before its result is read.
    harness.step(2);
    harness.keep_screenshot("picture_import_preview");
    EXPECT_EQ(import->result().width(), 4);
    // The background counts as a colour too: white, red and blue make three.
    EXPECT_EQ(import->result().palette.size(), 3u);
    // The previewed red bar shows above the form, left of the window's middle.
    const Color preview_cell = harness.pixel(400 - ImportPictureView::preview_side / 4, 300 - 120);
    EXPECT_NE(preview_cell, colors::white);

    // Nothing reaches the editor before "Import".
    EXPECT_EQ(editor->puzzle().width(), 10);
    click_form_button(harness, import->form(), "Import");
    ASSERT_EQ(harness.top<PuzzleView>(), editor);
    // The reference stays in use through undo and redo below, which change this same puzzle in
    // place.
    Puzzle& puzzle = editor->puzzle();
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.height(), 2);
    // Each cell stands for 2 x 2 pixels. The top row "rrrrrr.." becomes three red cells and a
    // white one, so column 0 is filled and column 3 is empty.
    EXPECT_TRUE(puzzle.grid.at(0, 0).is_filled());
    EXPECT_FALSE(puzzle.grid.at(3, 0).is_filled());
    EXPECT_EQ(puzzle.property("title"), "Flag");
    EXPECT_TRUE(editor->is_modified());
    harness.step(20);
    harness.keep_screenshot("picture_imported");

    // One undo takes the whole import back, colours included; redo brings it again.
    const ColorPalette imported = puzzle.palette;
    // Were the imported palette equal to the default one, the checks after undo and redo could not
    // tell the two apart.
    ASSERT_NE(imported, default_multicolor_palette());
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(2);
    EXPECT_EQ(puzzle.width(), 10);
    EXPECT_EQ(puzzle.palette, default_multicolor_palette());
    EXPECT_EQ(editor->info_panel().palette_panel().swatches().size(), 6u);
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step(2);
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.palette, imported);
    // One swatch fewer than the palette has colours: two for the three imported here.
    EXPECT_EQ(editor->info_panel().palette_panel().swatches().size(), imported.size() - 1);

    choose_in_editing_menu(harness, "Export picture...");
    auto* exporter = harness.top<FileView>();
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->mode(), FileView::EXPORT_PICTURE);
    // The picture folder is remembered from the import.
    EXPECT_EQ(exporter->current_directory(), folder.string());
    exporter->open_or_save((folder / "drawn.png").string());
    harness.step(2);
    ASSERT_EQ(harness.top<PuzzleView>(), editor);
    std::ifstream written(folder / "drawn.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), {}};
    // Keeps substr below within the data: it starts at 16 and needs 8 bytes, so 24 is the least
    // that will do. On a shorter file it would throw or return too little.
    ASSERT_GE(bytes.size(), 24u);
    // A PNG starts with 8 bytes of signature, then 4 of length and 4 of type for the IHDR chunk,
    // so width and height stand at bytes 16 to 23, high byte first. They read 4 and 2, one pixel
    // per cell. The explicit length of 8 is needed because the literal contains zero bytes, at
    // which the string would otherwise end.
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\4\0\0\0\2", 8));

    // A colour picture cannot be a PBM: the refusal is shown and nothing is written.
    choose_in_editing_menu(harness, "Export picture...");
    harness.top<FileView>()->open_or_save((folder / "drawn.pbm").string());
    harness.step(2);
    auto* refusal = harness.top<MessageBoxView>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->message_box().message(),
              "Error saving picture:\n\nA .pbm picture has only black and white: save a colour "
              "picture as .png.");
    // The refusal has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(fs::exists(folder / "drawn.pbm"));

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(PictureEndToEnd, AFileThatIsNoPictureIsReportedAndTheEditorStays) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-pictures");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the game reads it.
    std::ofstream(folder / "notes.png") << "not a picture";
    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    choose_in_editing_menu(harness, "Import picture...");
    ASSERT_NE(harness.top<FileView>(), nullptr);
    harness.top<FileView>()->open_or_save((folder / "notes.png").string());
    harness.step(2);
    auto* error = harness.top<MessageBoxView>();
    ASSERT_NE(error, nullptr);
    const std::string message = error->message_box().message();
    EXPECT_EQ(
        message.rfind("Error loading picture:\n\nThe file is not a picture that can be read", 0),
        0u)
        << message;
    // IMG_ is the prefix of SDL_image's function names. The player should be told the reason
    // without the library's internals.
    EXPECT_EQ(message.find("IMG_"), std::string::npos) << message;
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(3);
    EXPECT_EQ(harness.top<PuzzleView>(), editor);
    EXPECT_EQ(editor->puzzle().width(), 10);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

namespace {

// libpng calls this with each piece of the encoded file. The stream comes back through the io
// pointer that write_huge_png passes to png_set_write_fn.
void write_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::ofstream*>(png_get_io_ptr(png))
        ->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
}

// A valid white 30000 x 30000 picture of one bit per pixel: about 110 KB once compressed.
void write_huge_png(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this point with a value other than 0, and the assertion
    // then fails and leaves the function. It has to be set up before the writing calls below,
    // which may make that jump.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_set_write_fn(png, &out, write_png_bytes, nullptr);
    constexpr uint32_t side = 30000;
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight pixels share a byte, so a row takes 30000 / 8 = 3750 bytes with no bits left over. In
    // one-bit grey a set bit is white, and writing the same row over and over is what lets the
    // file compress so well.
    std::vector<png_byte> row(side / 8, 0xFF);
    for (uint32_t y = 0; y < side; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

// The highest resident memory of this process so far, in kilobytes on Linux. It never falls, so
// the difference of two readings shows how far the peak rose in between, even if the memory has
// been released since.
long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Pictures whose headers claim 30000 x 30000 pixels are refused from the header: a valid
// PNG of 110 KB, a 54-byte BMP and a GIF whose one image is larger than its screen. Before,
// each had the decoder ask for gigabytes.
TEST(PictureEndToEnd, PicturesOfMoreThan64MegapixelsAreRefusedBeforeDecoding) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-pictures");
    write_huge_png(folder / "huge.png");
    std::ofstream(folder / "huge.bmp", std::ios::binary) << huge_pictures::bmp(30000, 30000);
    std::ofstream(folder / "huge.gif", std::ios::binary)
        << huge_pictures::gif(16, 16, 30000, 30000);
    // A small file on disk shows that its length gives no hint of the memory its pixels would
    // need.
    EXPECT_LT(fs::file_size(folder / "huge.png"), 200'000u);

    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    // Measured with the editor already open, so that starting the game and writing the pictures do
    // not count.
    const long peak_before = peak_memory_kb();
    for (const char* name : {"huge.png", "huge.bmp", "huge.gif"}) {
        choose_in_editing_menu(harness, "Import picture...");
        ASSERT_NE(harness.top<FileView>(), nullptr) << name;
        harness.top<FileView>()->open_or_save((folder / name).string());
        harness.step(2);
        auto* error = harness.top<MessageBoxView>();
        ASSERT_NE(error, nullptr) << name;
        // 30000 x 30000 is 900 megapixels, far above the limit of 64. The bytes C3 97 are the
        // multiplication sign in UTF-8.
        EXPECT_EQ(error->message_box().message(),
                  "Error loading picture:\n\nThe picture is 30000 \xC3\x97 30000 pixels, more "
                  "than the 64 megapixels a picture may have.")
            << name;
        // The box has to be closed before the next round, which opens the editing menu from the
        // editor.
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(3);
        EXPECT_EQ(harness.top<PuzzleView>(), editor) << name;
    }
    // Decoding any of them would have taken gigabytes; refusing them takes next to nothing.
    EXPECT_LT(peak_memory_kb() - peak_before, 64 * 1024);
    std::cout << "[ NOTE ] the peak memory grew by " << peak_memory_kb() - peak_before << " KB\n";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
