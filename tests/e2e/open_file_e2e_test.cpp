// Puzzles opened from outside the game: named on the command line, or dropped on the window,
// and the command line's own texts.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "save/settings.hpp"
#include "support/large_puzzle_file.hpp"
#include "ui/button.hpp"
#include "ui/notice.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/import_picture_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_loading_view.hpp"
#include "views/puzzle_view.hpp"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <tavlo_version.hpp>
#include <numeric>
#include <random>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests below take cat.non, duck.non and fish.non from this folder of the build tree, so the
// build has to put the puzzles there before the tests run.
const fs::path starter = fs::path(TAVLO_BINARY_DIR) / "puzzles" / "starter";

// The two streams are kept apart so that a test can demand that one of them stays empty. A status
// of -1 stands for a run that gave no exit code.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs the real tavlo binary with the arguments, headless.
// The prefix goes before the program: more variables, or a command that runs it.
ProgramRun run_tavlo(const std::string& arguments, const std::string& prefix = "") {
    // The pipe from popen carries standard output alone, so standard error goes to a file. A
    // temporary folder made for the run holds it.
    const fs::path errors = Harness::make_temporary_folder("tavlo-cli") / "stderr.txt";
    // A shell reads this line. The paths of the program and of the error file are quoted here, but
    // the arguments go in as they are, so a caller quotes a path itself, as in "--edit '/a
    // b/c.non'". The prefix stands directly before the quoted program and therefore has to end
    // with a space.
    const std::string command = "SDL_VIDEODRIVER=offscreen " + prefix + "'" +
                                (fs::path(TAVLO_BINARY_DIR) / "tavlo").string() + "' " + arguments +
                                " 2> '" + errors.string() + "'";
    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    // Reads until the program closes its output, which also keeps a long text from filling the
    // pipe and blocking the program. A line of more than 511 characters arrives in pieces, and
    // appending joins them again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2. If a signal ended the shell there is no exit code, and the
    // result is -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The error file is read after pclose, which waits for the command to end; read earlier, it
    // could lack the last lines.
    std::ifstream in(errors);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(errors.parent_path());
    return result;
}

ViewManager& manager(Harness& harness) {
    return harness.game().view_manager();
}

// A file dropped on the window, as a file manager drops it.
void drop(Harness& harness, const fs::path& path) {
    // SDL hands the file name of a drop event over to its receiver, who releases it with SDL_free.
    // The name therefore has to be a copy from SDL's own allocator; a pointer into the path object
    // would be freed wrongly. The event is queued here, so a test has to step the harness before
    // it sees an effect.
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str());
    event.drop.windowID = SDL_GetWindowID(harness.window());
    harness.push(event);
}

fs::path write_large_puzzle(const fs::path& folder) {
    const fs::path path = folder / "large.non";
    write_large_random_puzzle(path, 7);
    // The loading tests mean something only for a file that is read in the background. If the
    // written puzzle ever falls below that bound, the failure shows up here and not as a missing
    // loading box later.
    EXPECT_TRUE(PuzzleLoadingView::reads_in_background(path.string()));
    return path;
}

// The frame's pixels inside the area, row by row.
std::vector<uint32_t> pixels_in(Harness& harness, Rect area) {
    // The width is converted before the multiplication, so the product is computed as a size_t and
    // not as an int.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The last argument is the length of a row in bytes. At four bytes per RGBA32 pixel the rows
    // lie in the vector without gaps, which lets two readings be compared element by element.
    SDL_RenderReadPixels(harness.renderer(), &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         area.width * 4);
    return pixels;
}

} // namespace

TEST(CommandLineEndToEnd, HelpAndVersionPrintAndAnUnknownOptionIsAUsageError) {
    const ProgramRun help = run_tavlo("--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match at the very start only: it gives 0 when the output begins
    // with this text and npos otherwise. The rest of the help may change without breaking the
    // test.
    EXPECT_EQ(help.out.rfind("Usage: tavlo [FILE | FOLDER]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.errors, "");

    const ProgramRun version = run_tavlo("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Tavlo ") + tavlo_version + "\n");

    const ProgramRun unknown = run_tavlo("--fullscreen");
    // Wrong usage ends with 2, while a file that cannot be opened ends with 1 in the next test, so
    // a calling script can tell the two apart.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.errors.rfind("tavlo: unknown option --fullscreen\n\nUsage: tavlo", 0), 0u)
        << unknown.errors;
}

TEST(CommandLineEndToEnd, AFileThatCannotBeOpenedEndsTheStartWithItsReason) {
    // The run returns at all only because no window was opened.
    const ProgramRun missing = run_tavlo("/no/such/puzzle.non");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.errors, "tavlo: /no/such/puzzle.non: The file does not exist.\n");

    // The folder exists and would be accepted without --edit, as the next test shows. Together
    // with the option it counts as wrong usage, hence 2 and not 1.
    const ProgramRun folder_to_edit = run_tavlo("--edit '" + starter.string() + "'");
    EXPECT_EQ(folder_to_edit.status, 2);
    EXPECT_EQ(folder_to_edit.errors.rfind("tavlo: " + starter.string() +
                                              ": --edit needs a puzzle file, not a folder\n",
                                          0),
              0u)
        << folder_to_edit.errors;
}

TEST(CommandLineEndToEnd, AFolderOpensTheFileBrowserThere) {
    // The program runs until the session ends (SIGTERM), then keeps the folder the browser
    // showed in its settings, where the test reads it. Built with the sanitizers, the SDL
    // drivers' leaks at exit are not the program's.
    const fs::path config = Harness::make_temporary_folder("tavlo-cli-config");
    // The three XDG folders point into the temporary one, so the run neither reads nor changes the
    // settings of whoever runs the tests. timeout sends SIGTERM after two seconds, and
    // --preserve-status passes on the program's own exit code in place of timeout's 124. The
    // status of 0 checked below thus shows that the program ended in good order after the signal.
    const std::string environment = "XDG_CONFIG_HOME='" + config.string() + "' XDG_DATA_HOME='" +
                                    config.string() + "' XDG_STATE_HOME='" + config.string() +
                                    "' ASAN_OPTIONS=detect_leaks=0 timeout --preserve-status -s TERM 2 ";
    const ProgramRun browser = run_tavlo("'" + starter.string() + "'", environment);
    EXPECT_EQ(browser.status, 0) << browser.errors;
    const Settings settings = Settings::load((config / "tavlo" / "settings").string());
    // The saved folder has its links and dots resolved, so the expected one is made canonical too.
    EXPECT_EQ(settings.get_string("last_open_folder"), fs::canonical(starter).string());
    fs::remove_all(config);
}

TEST(OpenFileEndToEnd, APuzzleFromTheCommandLineOpensOverTheMainMenu) {
    Harness harness;
    // What main asks for instead of the main menu when a file is named.
    manager(harness).set_action(ViewManager::OPEN_FILE, (starter / "cat.non").string());
    ASSERT_TRUE(harness.step(3));
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->is_editing());
    // The main menu at the bottom and the puzzle above it.
    EXPECT_EQ(manager(harness).views().size(), 2u);

    // Leaving the puzzle returns to the main menu, as after choosing it there.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Quit Puzzle");
    harness.step(2);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_EQ(manager(harness).views().size(), 1u);
}

TEST(OpenFileEndToEnd, AFileThatCannotBeOpenedShowsTheErrorThenTheMainMenu) {
    Harness harness;
    manager(harness).set_action(ViewManager::OPEN_FILE, "/no/such/puzzle.non");
    harness.step(2);
    auto* box = harness.top<MessageBoxView>();
    ASSERT_NE(box, nullptr);
    // The wording differs from that of the command line test above, because here the file goes
    // straight to the view manager and fails while the game is running.
    EXPECT_EQ(box->message_box().message(),
              "Error loading puzzle:\n\n/no/such/puzzle.non\n\nThe file could not be opened.");
    // The main menu behind the box stands in its place, not where its slide had got to.
    auto* menu = dynamic_cast<MenuView*>(manager(harness).views().front().get());
    // The front of the list is the bottom of the stack. The box lies on top, so harness.top cannot
    // reach the menu here.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->offset(), 0);
    harness.keep_screenshot("load_error_over_menu");
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(3);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_EQ(manager(harness).views().size(), 1u);
}

TEST(OpenFileEndToEnd, EditOpensTheEditorAfterTheOfferToSolve) {
    Harness harness;
    manager(harness).set_action(ViewManager::EDIT_FILE, (starter / "cat.non").string());
    harness.step(2);
    harness.click_box_button("Yes");
    // The solver works beside the frames, behind a progress box.
    for (int frame = 0;
         frame < 500 && !(harness.top<PuzzleView>() && harness.top<PuzzleView>()->is_editing());
         ++frame) {
        harness.step();
        // The pause leaves the solver time to work between frames. 500 frames of 2 ms wait for at
        // least a second; if the editor has not opened by then, the loop ends and the checks below
        // fail, so the test cannot hang.
        SDL_Delay(2);
    }
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->is_editing());
    EXPECT_EQ(manager(harness).puzzle_mode(), ViewManager::EDITING);
}

TEST(OpenFileEndToEnd, ADroppedPuzzleReplacesAPlayedOneWhoseProgressIsSaved) {
    Harness harness;
    manager(harness).set_action(ViewManager::OPEN_FILE, (starter / "cat.non").string());
    harness.step(3);
    auto* first = harness.top<PuzzleView>();
    ASSERT_NE(first, nullptr);
    // One filled cell is the progress that has to survive until the puzzle is opened again at the
    // end.
    harness.move_cursor_to(first->puzzle_panel(), 0, 0);
    harness.tap(SDL_SCANCODE_SPACE);
    harness.step(2);

    drop(harness, starter / "duck.non");
    harness.step(2);
    auto* second = harness.top<PuzzleView>();
    // A question would have put a message box on top, and this pointer would be null.
    ASSERT_NE(second, nullptr) << "asked about play progress";
    EXPECT_EQ(fs::path(second->path()).filename(), "duck.non");

    manager(harness).set_action(ViewManager::OPEN_FILE, (starter / "cat.non").string());
    harness.step(3);
    auto* again = harness.top<PuzzleView>();
    ASSERT_NE(again, nullptr);
    // The cell was filled in the first view, two openings ago. It can be filled in this one only
    // if the progress was stored when the drop replaced that puzzle and read back now.
    EXPECT_TRUE(again->puzzle().grid.at(0, 0).is_filled());
}

TEST(OpenFileEndToEnd, ADroppedPuzzleAsksAboutTheEditorsUnsavedDrawingFirst) {
    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    auto* first = harness.top<PuzzleView>();
    ASSERT_NE(first, nullptr);
    harness.fill_with_keyboard(first->puzzle_panel(), {{0, 0}});
    harness.step(2);
    // Without an unsaved change there would be nothing to ask about, and the steps below would
    // test something else.
    ASSERT_TRUE(first->is_modified());

    drop(harness, starter / "duck.non");
    harness.step(2);
    ASSERT_NE(harness.top<MessageBoxView>(), nullptr);
    // "Cancel" stays with the puzzle and its drawing.
    harness.click_box_button("Cancel");
    harness.step(2);
    // The pointers are compared because any puzzle view on top would not do: it has to be the same
    // editor, still holding its drawing.
    EXPECT_EQ(harness.top<PuzzleView>(), first);

    drop(harness, starter / "duck.non");
    harness.step(2);
    harness.click_box_button("No");
    harness.step(2);
    auto* second = harness.top<PuzzleView>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(fs::path(second->path()).filename(), "duck.non");
    EXPECT_FALSE(second->is_modified());
    // Still two views: the dropped puzzle took the editor's place and was not stacked above it.
    EXPECT_EQ(manager(harness).views().size(), 2u);
}

TEST(OpenFileEndToEnd, APuzzleDroppedOnTheMainMenuOpensAtOnce) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    drop(harness, starter / "cat.non");
    ASSERT_TRUE(harness.step(2));
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(fs::path(player->path()).filename(), "cat.non");
}

TEST(OpenFileEndToEnd, APictureDroppedOnTheEditorIsImported) {
    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    ASSERT_NE(harness.top<PuzzleView>(), nullptr);
    // The logo is a picture at hand.
    drop(harness, fs::path(TAVLO_BINARY_DIR) / "images" / "tavlo.png");
    harness.step(2);
    // With the editor open, a dropped picture leads to the import preview, whereas a dropped
    // puzzle asks to replace the drawing.
    EXPECT_NE(harness.top<ImportPictureView>(), nullptr);
}

TEST(OpenFileEndToEnd, ALargeFileFromOutsideIsReadBehindTheBoxOverTheMainMenu) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-open");
    const fs::path large = write_large_puzzle(folder);
    for (const bool in_editor : {false, true}) {
        SCOPED_TRACE(in_editor ? "tavlo --edit FILE" : "tavlo FILE");
        // A new harness for each round, so that the second also starts from the main menu and not
        // from the puzzle of the first.
        Harness harness;
        manager(harness).set_action(in_editor ? ViewManager::EDIT_FILE : ViewManager::OPEN_FILE,
                                    large.string());
        // One frame only: the loading box has to be caught before the reading is done.
        ASSERT_TRUE(harness.step());
        ASSERT_NE(harness.top<PuzzleLoadingView>(), nullptr);
        EXPECT_NE(dynamic_cast<MenuView*>(manager(harness).views().front().get()), nullptr);

        ASSERT_TRUE(harness.step_while_loading());
        // The puzzle is looked up by its place, directly above the menu at index 0. In the editor
        // round a message box covers it, so harness.top would find no puzzle view. The size is
        // checked first because index 1 exists only with two or more views.
        auto* player = manager(harness).views().size() > 1
                           ? dynamic_cast<PuzzleView*>(manager(harness).views()[1].get())
                           : nullptr;
        ASSERT_NE(player, nullptr) << "the puzzle, over the main menu";
        EXPECT_EQ(player->puzzle().width(), 480);
        if (in_editor) {
            // The editor needs the solution first, as for a small file.
            EXPECT_NE(harness.top<MessageBoxView>(), nullptr);
        } else {
            EXPECT_EQ(harness.top<PuzzleView>(), player);
            EXPECT_EQ(manager(harness).views().size(), 2u);
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The grid tiles made in the loading frames show the puzzle as the tiles that the puzzle
// screen paints itself: after a zoom in and a fit back, which make every tile anew, the
// puzzle looks the same.
TEST(OpenFileEndToEnd, TheTilesMadeWhileALargePuzzleLoadsShowWhatTheScreenPaints) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-open");
    const fs::path large = write_large_puzzle(folder);
    Harness harness;
    manager(harness).set_action(ViewManager::OPEN_FILE, large.string());
    ASSERT_TRUE(harness.step());
    ASSERT_TRUE(harness.step_while_loading());
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    harness.step(30);
    // Area and cell size are noted before the zoom, since the two readings can be compared only
    // over the same rectangle and at the same scale.
    const Rect area = player->puzzle_area().rect();
    const int cell_size = player->puzzle_panel().cell_size();
    const std::vector<uint32_t> loaded = pixels_in(harness, area);

    harness.tap(SDL_SCANCODE_EQUALS);
    harness.step(30);
    // If the zoom had no effect, the loaded tiles could still be in use, and the comparison would
    // set them against themselves.
    ASSERT_NE(player->puzzle_panel().cell_size(), cell_size);
    harness.tap(SDL_SCANCODE_F);
    harness.step(30);
    ASSERT_EQ(player->puzzle_panel().cell_size(), cell_size);
    const std::vector<uint32_t> painted = pixels_in(harness, area);
    ASSERT_EQ(painted.size(), loaded.size());
    // Counts the places where the two readings differ: {1, 2, 3} against {1, 5, 3} adds 0 + 1 + 0
    // and gives 1. The sizes are compared beforehand because inner_product reads as many elements
    // from the second range as the first one has.
    const auto differing = std::inner_product(loaded.begin(), loaded.end(), painted.begin(),
                                              std::size_t{0}, std::plus<>(), std::not_equal_to<>());
    EXPECT_EQ(differing, 0u);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(OpenFileEndToEnd, OfSeveralDroppedFilesTheFirstOpensAndANoticeTellsOfTheOthers) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    // The three drops are queued before the next frame, so the game meets them together. Three
    // files less the one that opens make the 2 in the notice.
    drop(harness, starter / "cat.non");
    drop(harness, starter / "duck.non");
    drop(harness, starter / "fish.non");
    ASSERT_TRUE(harness.step(2));
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(fs::path(player->path()).filename(), "cat.non");
    EXPECT_TRUE(player->notice().is_shown());
    EXPECT_EQ(player->notice().text(),
              "One puzzle opens at a time: the other 2 dropped files were left out.");

    // A single file dropped later opens without one.
    drop(harness, starter / "duck.non");
    ASSERT_TRUE(harness.step(2));
    ASSERT_NE(harness.top<PuzzleView>(), nullptr);
    // The view is fetched anew, since the player pointer above belongs to the puzzle that this
    // drop replaced.
    EXPECT_EQ(fs::path(harness.top<PuzzleView>()->path()).filename(), "duck.non");
    EXPECT_FALSE(harness.top<PuzzleView>()->notice().is_shown());
}
