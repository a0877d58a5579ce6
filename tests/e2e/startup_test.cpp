// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a player meets it: the window, the first frame, closing, resizing, and
// the start-up failures that end it with a message.
#include "harness.hpp"
#include "ui/message_box.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view.hpp"
#include "views/view_manager.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// A view that remembers the sizes it was given and what it saw in its updates.
class ProbeView : public View {
public:
    ProbeView(ViewManager* manager, bool overlay) : View(manager), overlay(overlay) {}
    void update(uint32_t, InputHandler&) override { size_at_update = {width, height}; }
    void draw(Renderer&) override {}
    void resize(int new_width, int new_height) override {
        View::resize(new_width, new_height);
        resizes += 1;
    }
    bool is_overlay() const override { return overlay; }

    bool overlay;
    int resizes = 0;
    std::pair<int, int> size_at_update{-1, -1};
    std::pair<int, int> size() const { return {width, height}; }
};

TEST(Startup, OpensTheTavloWindowAndShowsTheMenuInTheFirstFrame) {
    Harness harness;
    EXPECT_STREQ(SDL_GetWindowTitle(harness.window()), "Tavlo");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(harness.window(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(harness.game().view_manager().width(), 800);
    EXPECT_EQ(harness.game().view_manager().height(), 600);

    ASSERT_TRUE(harness.step());
    harness.keep_screenshot("first_frame");
    ASSERT_EQ(harness.game().view_manager().views().size(), 1u);
    EXPECT_NE(dynamic_cast<MenuView*>(harness.game().view_manager().views().back().get()), nullptr);
    // Something besides the white background is drawn at once.
    EXPECT_GT(harness.non_white_pixels(), 0);
}

TEST(Startup, QuitEventEndsTheLoopAfterAWhiteFrame) {
    Harness harness;
    ASSERT_TRUE(harness.step(5));
    harness.push_quit();
    EXPECT_FALSE(harness.step());
    EXPECT_TRUE(harness.game().view_manager().views().empty());
    EXPECT_EQ(harness.non_white_pixels(), 0);
}

TEST(Startup, RunReturnsWhenTheWindowIsClosed) {
    Harness harness;
    ASSERT_TRUE(harness.step(2));
    harness.push_quit();
    harness.game().run();
    EXPECT_TRUE(harness.game().view_manager().views().empty());
}

TEST(Startup, ResizeReachesEveryViewBeforeTheFrameUpdate) {
    Harness harness;
    ASSERT_TRUE(harness.step(2));
    ViewManager& manager = harness.game().view_manager();
    auto lower = std::make_shared<ProbeView>(&manager, false);
    auto upper = std::make_shared<ProbeView>(&manager, true);
    manager.push(lower);
    manager.push(upper);

    harness.push_resize(1024, 700);
    ASSERT_TRUE(harness.step());
    EXPECT_EQ(lower->size(), std::make_pair(1024, 700));
    EXPECT_EQ(upper->size(), std::make_pair(1024, 700));
    EXPECT_EQ(upper->size_at_update, std::make_pair(1024, 700));
    EXPECT_EQ(manager.width(), 1024);
    EXPECT_EQ(manager.height(), 700);
}

// Runs the real tavlo binary from folder with the given environment; returns its exit
// status and what it wrote on standard error.
std::pair<int, std::string> run_program(const fs::path& folder, const std::string& environment) {
    const fs::path errors = folder / "stderr.txt";
    const std::string command = "cd '" + folder.string() + "' && env -i " + environment +
                                " ./tavlo 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// A copy of the build layout: the binary beside images and puzzles and the CMake cache that
// marks a build folder, but no fonts.
fs::path layout_without_fonts() {
    const fs::path build = TAVLO_BINARY_DIR;
    const fs::path folder = Harness::make_temporary_folder("tavlo-nofonts");
    fs::copy_file(build / "tavlo", folder / "tavlo");
    fs::copy(build / "images", folder / "images", fs::copy_options::recursive);
    std::ofstream(folder / "CMakeCache.txt") << "# a build folder\n";
    return fs::canonical(folder);
}

TEST(Startup, MissingFontsEndTheProgramWithTheFontPath) {
    const fs::path folder = layout_without_fonts();
    // Without fonts in the data directory the system's are asked for; a fontconfig that
    // knows no fonts at all leaves the data directory's path in the message.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const auto [status, errors] =
        run_program(folder, "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software XDG_DATA_HOME='" +
                                (folder / "user").string() + "' XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' FONTCONFIG_FILE='" +
                                (folder / "fonts.conf").string() + "'");
    EXPECT_EQ(status, 1);
    const std::string expected = "tavlo: Could not open font " + (folder / "fonts").string() + "/";
    EXPECT_EQ(errors.rfind(expected, 0), 0u) << errors;
    EXPECT_NE(errors.find(".ttf. Install the GNU FreeFont fonts"), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
    fs::remove_all(folder);
}

TEST(Startup, AVideoSystemThatCannotStartIsNamedInPlainWords) {
    const fs::path folder = layout_without_fonts();
    const auto [status, errors] =
        run_program(folder, "SDL_VIDEODRIVER=no_such_driver XDG_DATA_HOME='" +
                                (folder / "user").string() + "'");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.rfind("tavlo: The video system could not be started: ", 0), 0u) << errors;
    EXPECT_EQ(errors.find("SDL_"), std::string::npos) << errors;
    fs::remove_all(folder);
}

// Without any display SDL falls back to drawing into memory, and the game would run unseen
// for ever; only a headless driver asked for by name runs so (every other test does).
TEST(Startup, WithoutADisplayTheGameSaysSoAndStops) {
    const fs::path folder = layout_without_fonts();
    const std::string homes = "XDG_DATA_HOME='" + (folder / "user").string() +
                              "' XDG_CONFIG_HOME='" + (folder / "config").string() +
                              "' XDG_STATE_HOME='" + (folder / "state").string() + "'";
    // No DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER; the timeout only guards the test.
    const auto [status, errors] = run_program(folder, homes + " timeout 60");
    EXPECT_EQ(status, 1);
    // The desktop libraries SDL tried may have had their own say first.
    EXPECT_TRUE(errors.ends_with("tavlo: No display found.\n")) << errors;
    fs::remove_all(folder);
}

TEST(Startup, NoPerUserDirectoryIsNoReasonToStop) {
    // Without HOME and XDG_DATA_HOME the platform cannot name a per-user directory; the
    // program goes on, here as far as the fonts this layout lacks.
    const fs::path folder = layout_without_fonts();
    // A fontconfig that knows no fonts keeps the system's fonts out of this layout too.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const auto [status, errors] =
        run_program(folder, "SDL_VIDEODRIVER=offscreen FONTCONFIG_FILE='" +
                                (folder / "fonts.conf").string() + "'");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.rfind("tavlo: Could not open font ", 0), 0u) << errors;
    fs::remove_all(folder);
}

TEST(Startup, ARelativeDataHomeIsIgnoredForTheFolderBelowHome) {
    // A relative XDG_DATA_HOME would move with the current directory; the program takes the
    // default below HOME instead, made private to the user. It stops at the missing fonts.
    const fs::path folder = layout_without_fonts();
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const auto [status, errors] =
        run_program(folder, "SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=relative HOME='" +
                                (folder / "home").string() + "' XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' FONTCONFIG_FILE='" +
                                (folder / "fonts.conf").string() + "'");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.rfind("tavlo: Could not open font ", 0), 0u) << errors;
    EXPECT_FALSE(fs::exists(folder / "relative"));
    const fs::path made = folder / "home" / ".local" / "share" / "tavlo";
    ASSERT_TRUE(fs::is_directory(made));
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / "home" / ".local").permissions() & fs::perms::all,
              fs::perms::owner_all);
    fs::remove_all(folder);
}

// A data home that cannot be written, as on a read-only or full disk: a file stands where
// its folder should be, which stops root too.
TEST(Startup, AnUnwritableDataHomeStartsWithAMessageAndTheDefaultPuzzles) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-readonly");
    std::ofstream(folder / "home") << "not a folder";
    const fs::path data_home = folder / "home" / "share";
    {
        Harness harness(data_home);
        ASSERT_TRUE(harness.step(3));
        auto* box = harness.top<MessageBoxView>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->message_box().message(),
                  "Your progress and your puzzles cannot be saved: the folder " +
                      (data_home / "tavlo").string() +
                      " cannot be created (Not a directory). The default puzzles can still be "
                      "played.");
        harness.keep_screenshot("unwritable_data_home");
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(20);
        ASSERT_NE(harness.top<MenuView>(), nullptr);

        // The default puzzles open and can be played; saving says why it cannot.
        harness.click_menu("Play");
        auto* files = harness.top<FileView>();
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(fs::path(files->current_directory()),
                  fs::absolute(harness.game().paths().puzzles_dir()));
        const std::string heart = harness.game().paths().puzzles_dir() + "/starter/heart.non";
        harness.game().view_manager().set_action(ViewManager::OPEN_PUZZLE, heart);
        harness.step(20);
        ASSERT_NE(harness.top<PuzzleView>(), nullptr);
        harness.tap(SDL_SCANCODE_ESCAPE);
        harness.step(20);
        harness.game().view_manager().set_action(ViewManager::SAVE_GAME);
        harness.step(3);
        box = harness.top<MessageBoxView>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->message_box().message(),
                  "Your progress could not be saved.\n\nheart.non\n\nThere is no folder to "
                  "save in.");
        harness.tap(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(harness.step(3));
    }
    EXPECT_FALSE(fs::exists("/saves")) << "saves written below the root";
    fs::remove_all(folder);
}

} // namespace

namespace {

// An installed copy moved to another prefix: the binary in bin/, the data in share/tavlo
// without fonts, and a folder named data beside bin/ that belongs to someone else.
TEST(Startup, AnInstalledCopyReadsItsOwnDataFolderAndNeverTheFoldersBesideIt) {
    const fs::path build = TAVLO_BINARY_DIR;
    const fs::path prefix = fs::canonical(Harness::make_temporary_folder("tavlo-installed"));
    fs::create_directories(prefix / "bin");
    fs::copy_file(build / "tavlo", prefix / "bin" / "tavlo");
    fs::create_directories(prefix / "share" / "tavlo");
    fs::copy(build / "images", prefix / "share" / "tavlo" / "images", fs::copy_options::recursive);
    fs::create_directories(prefix / "data");
    fs::copy(build / "images", prefix / "data" / "images", fs::copy_options::recursive);
    fs::copy(build / "fonts", prefix / "data" / "fonts", fs::copy_options::recursive);
    std::ofstream(prefix / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";

    const auto [status, errors] = run_program(
        prefix / "bin", "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software XDG_DATA_HOME='" +
                            (prefix / "user").string() + "' XDG_CONFIG_HOME='" +
                            (prefix / "config").string() + "' FONTCONFIG_FILE='" +
                            (prefix / "fonts.conf").string() + "'");
    // The fonts of the folder beside bin/ are not taken; the installed data folder has none,
    // and this fontconfig knows none.
    EXPECT_EQ(status, 1);
    const std::string expected =
        "tavlo: Could not open font " + (prefix / "bin").string() + "/../share/tavlo/fonts/";
    EXPECT_EQ(errors.rfind(expected, 0), 0u) << errors;
    fs::remove_all(prefix);
}

} // namespace
