// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/error_messages.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_format.hpp"
#include "model/color_palette.hpp"
#include "model/palette_editing.hpp"
#include "paths/paths.hpp"
#include "solver/job_gate.hpp"
#include "support/click.hpp"
#include "support/fake_video_system.hpp"
#include "support/file_size_limit.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/image_button.hpp"
#include "ui/notice.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const Color black{0, 0, 0};

// Stands for the view under the puzzle screen (the file view that OPEN_PUZZLE pops).
class StubView : public View {
public:
    using View::View;
    // Does nothing, so frames run with this view on top leave the puzzle state and the manager's
    // requests alone.
    void update(uint32_t, InputHandler&) override {}
    void draw(Renderer&) override {}
};

// A file that cannot be opened gives an empty text and no error. A check that something is not
// found in the text therefore also passes for a missing file, while a check that something is
// found proves that the file exists.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs real puzzle screens through a real ViewManager, with the window, drawing and input faked
// and the files in a temporary folder of its own. Actions set on the manager are requests that the
// next update carries out, so most tests set one, run a frame and then look at the top view or the
// next request.
class PuzzleViewTest : public ::testing::Test {
protected:
    PuzzleViewTest() {
        std::random_device seed;
        root = fs::temp_directory_path() / ("tavlo-puzzle-view-" + std::to_string(seed()));
        fs::create_directories(root / "puzzles");
        paths.data_dir = "/data";
        // The user folder is only named here, not made. Some tests rely on that and put a plain
        // file at this path so that saving must fail.
        paths.user_dir = (root / "user").string();
        video.image_sizes["/data/images/puzzle.png"] = {96, 96};
        video.image_sizes["/data/images/control.png"] = {9 * 32, 128};
        video.image_sizes["/data/images/nav.png"] = {7 * 32, 128};
        video.image_sizes["/data/images/draw.png"] = {5 * 32, 64};
    }
    ~PuzzleViewTest() override {
        // The error code version does not throw, which matters in a destructor: an exception
        // leaving it would end the test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A puzzle file whose solution has 'X' for the filled cells of each row.
    std::string write_puzzle_file(const std::string& name, const std::vector<std::string>& rows,
                                  const std::map<std::string, std::string>& properties = {}) {
        Puzzle puzzle;
        // The width comes from the first row, so the rows must be equally long, and an empty list
        // throws at at(0).
        puzzle.grid = PuzzleGrid(rows.at(0).size(), rows.size());
        for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                if (rows[y][x] == 'X') {
                    puzzle.set_filled(x, y, black);
                }
            }
        }
        // The clues are worked out from the drawing first and the cells cleared after, so the file
        // holds the clues but not the answer. For the cross the rows become 1, 3, 1. In the other
        // order the clues would be those of an empty grid.
        puzzle.update_lines(true);
        puzzle.clear_cells();
        puzzle.properties = properties;
        const std::string path = (root / "puzzles" / name).string();
        // The stream is closed on return, so the file is complete before the caller opens it.
        std::ofstream out(path);
        write_puzzle(out, puzzle, format_of(path));
        return path;
    }

    // Pushes a puzzle view for the file as OPEN_PUZZLE does, and gives it its first frame.
    PuzzleView& open(const std::string& path) {
        manager.push(std::make_shared<StubView>(&manager));
        manager.set_action(ViewManager::OPEN_PUZZLE, path);
        frame();
        // The manager owns the view: the reference is good until the view is closed or
        // clear_views() is called.
        return top<PuzzleView>();
    }

    // Returns a reference, so a wrong type cannot be reported as null: it throws, which ends the
    // test as failed and names the type found. Some tests call it for that check alone.
    template <typename T> T& top() {
        EXPECT_FALSE(manager.views().empty());
        T* view = dynamic_cast<T*>(manager.views().back().get());
        if (!view) {
            throw std::logic_error(std::string("unexpected top view ") +
                                   typeid(*manager.views().back()).name());
        }
        return *view;
    }

    // The input and the manager get the same elapsed time. A test that has just tapped a key calls
    // manager.update() directly instead, so that no new input frame begins between the tap and the
    // update.
    void frame(uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        manager.update(elapsed_ms, input);
    }

    // "Edit Puzzle" chosen in the playing menu over the puzzle screen; the victory screen
    // that the puzzle screen asked for in the same frame is not shown under the menu.
    void edit_from_playing_menu() {
        manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
        manager.set_action(ViewManager::EDIT_PUZZLE);
    }

    // The solve for the editor runs on a worker thread; frames poll it until it is over.
    void finish_solving(PuzzleView& view) {
        // Gives up after 10,000 polls of at least 1 ms each, so a stuck solver cannot hang the
        // run. A failed ASSERT leaves just this helper, not the test, so callers check
        // is_editing() themselves.
        for (int frames = 0; view.is_solving_for_edit() && frames < 10000; ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame();
        }
        ASSERT_FALSE(view.is_solving_for_edit());
    }

    // Fills the cells marked 'X' as the solution rows give them.
    static void fill(Puzzle& puzzle, const std::vector<std::string>& rows) {
        // Sets the marked cells and leaves the others as they are: a dot does not clear a cell. A
        // test that needs a clean grid clears the cells first.
        for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                if (rows[y][x] == 'X') {
                    puzzle.set_filled(x, y, black);
                }
            }
        }
    }

    // Shows the requested dialog and presses its button number index.
    std::string answer_dialog(size_t index) {
        EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
        // The message is copied before the frame, because the frame carries out the request it
        // belongs to.
        const std::string message = manager.pending_argument();
        frame();
        auto& box = top<MessageBoxView>();
        // Runs the callback directly, without the mouse. What the button asks for is still pending
        // afterwards, so callers can check the request and then run a frame to have it done. An
        // index beyond the buttons throws.
        dynamic_cast<Button&>(*box.message_box().children().at(index)).callback();
        return message;
    }

    void click(const UIPanel& target) { ::click(manager, input, centre_of(target)); }

    // Spells out the layout of the saves folder on its own, so that a change in where the program
    // puts its records shows up as a failing test.
    fs::path progress_file(const std::string& collection, const std::string& name) const {
        return root / "user" / "saves" / collection / (name + ".psv");
    }

    // The manager is built from the addresses of paths, video and renderer and is destroyed before
    // them, so it must stay declared after them.
    fs::path root;
    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
};

// The rows and the columns both have the clues 1, 3, 1, and the full middle lines settle every
// other cell, so this drawing is the one solution.
const std::vector<std::string> cross = {".X.", "XXX", ".X."};

} // namespace

TEST_F(PuzzleViewTest, CreateOpensTheEditorWithTheSideBarSlidingIn) {
    manager.set_action(ViewManager::CREATE);
    frame();
    auto& view = top<PuzzleView>();
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::EDITING);
    EXPECT_TRUE(view.is_editing());
    EXPECT_EQ(view.puzzle().width(), 10);
    EXPECT_EQ(view.puzzle().height(), 10);
    EXPECT_EQ(view.puzzle().palette, default_multicolor_palette());
    EXPECT_EQ(view.puzzle_panel().controller().draw_color(), black);
    EXPECT_TRUE(view.puzzle_panel().controller().edit_mode());

    // One pixel per millisecond until 256 wide; the side bar's content appears then.
    EXPECT_EQ(view.side_bar().width, 16);
    EXPECT_TRUE(view.info_panel().is_opening());
    frame(200);
    // 16 from the first frame and 200 from this one. The next 200 would make 416, but the bar
    // stops at its full width of 256.
    EXPECT_EQ(view.side_bar().width, 216);
    frame(200);
    EXPECT_EQ(view.side_bar().width, 256);
    EXPECT_FALSE(view.info_panel().is_opening());
    EXPECT_EQ(view.puzzle_area().rect(), (Rect{256, 0, 544, 600}));
    // The puzzle sits in the middle of its area, not where the still sizeless view put it.
    const PuzzlePanel& grid = view.puzzle_panel();
    // The area begins at 256 and is 544 wide, which puts its middle at 528.
    EXPECT_EQ(grid.x + grid.width / 2, 256 + 544 / 2);
    EXPECT_EQ(grid.y + grid.height / 2, 300);

    // A window narrower than the side bar: the puzzle area must come out with width 0 and not -56,
    // while the bar keeps its own width.
    manager.resize(200, 600);
    EXPECT_EQ(view.puzzle_area().rect(), (Rect{200, 0, 0, 600}));
    EXPECT_EQ(view.side_bar().width, 256);

    input.tap(KEY_ESCAPE);
    manager.update(16, input);
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_MENU);
}

TEST_F(PuzzleViewTest, ProgressIsKeptUnderTheCollectionAndName) {
    struct Case {
        std::map<std::string, std::string> properties;
        std::string collection;
        std::string name;
    };
    // Without a title the record is named after the file. A title comes before the file name, and
    // an id before the title. Names are turned to lower case with underscores for spaces, "&"
    // becomes "and", and the dot of "No. 7" is dropped.
    const Case cases[] = {
        {{}, "default", "cat"},
        {{{"title", "Cat & Dog"}}, "default", "cat_and_dog"},
        {{{"title", "Cat"}, {"id", "No. 7"}, {"collection", "Animals"}}, "animals", "no_7"},
    };
    for (const Case& c : cases) {
        const std::string path = write_puzzle_file("cat.non", cross, c.properties);
        PuzzleView& view = open(path);
        view.puzzle().set_filled(1, 0, black);
        view.puzzle().set_blank(0, 0);
        view.session().clock().set(61'000);
        view.save_progress();
        const auto saved = progress_file(c.collection, c.name);
        ASSERT_TRUE(fs::exists(saved)) << saved;
        EXPECT_NE(read_text(saved).find("completed no"), std::string::npos);
        // The first view must be gone before the file is opened again: two open views on one
        // puzzle would compete for the same record.
        manager.clear_views();

        // Opening the file again restores the cells and the timer.
        PuzzleView& again = open(path);
        EXPECT_TRUE(again.puzzle().grid.at(1, 0).is_filled());
        EXPECT_TRUE(again.puzzle().grid.at(0, 0).is_blank());
        // The timer goes on from the stored 61 seconds, and opening already runs a frame, so the
        // check allows up to a second more instead of an exact value.
        EXPECT_GE(again.elapsed_time(), 61'000u);
        EXPECT_LT(again.elapsed_time(), 62'000u);
        manager.clear_views();
        fs::remove_all(root / "user");
    }
}

TEST_F(PuzzleViewTest, LoadFailuresNameTheProblem) {
    const std::string missing = (root / "puzzles" / "missing.non").string();
    try {
        // Built directly and not through the manager, which would turn the exception into a
        // dialog.
        PuzzleView view(&manager, missing);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "load_puzzle_file: could not open puzzle file " + missing);
    }

    const std::string empty = (root / "puzzles" / "empty.non").string();
    std::ofstream(empty) << "title \"Nothing\"\n";
    // The inner handler checks the text and throws again, so that EXPECT_THROW can check the exact
    // type as well.
    EXPECT_THROW(
        {
            try {
                PuzzleView view(&manager, empty);
            } catch (const InvalidPuzzleFile& error) {
                EXPECT_STREQ(error.what(), "load_puzzle_file: puzzle has a size of 0");
                throw;
            }
        },
        InvalidPuzzleFile);

    // Through the view manager the reason is shown and the menu follows.
    manager.push(std::make_shared<StubView>(&manager));
    manager.set_action(ViewManager::OPEN_PUZZLE, missing);
    frame();
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    EXPECT_EQ(manager.pending_argument(), "Error loading puzzle:\n\n" +
                                              shorten_middle(missing, 60) +
                                              "\n\nThe file could not be opened.");
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);
    // The view below was closed for the opening and the failed puzzle never got onto the stack, so
    // nothing is left until the requested dialog is shown.
    EXPECT_TRUE(manager.views().empty());
}

TEST_F(PuzzleViewTest, SolvingSavesOnceAndRequestsTheVictory) {
    PuzzleView& view = open(write_puzzle_file("cross.non", cross));
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::PLAYING);
    // The lowest cell of the cross is still missing, so this frame must not count as a solve.
    fill(view.puzzle(), {".X.", "XXX", "..."});
    frame();
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);

    view.puzzle().set_filled(1, 2, black);
    frame();
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_VICTORY);
    const auto saved = progress_file("default", "cross");
    EXPECT_NE(read_text(saved).find("completed yes"), std::string::npos);
    EXPECT_FALSE(view.is_modified());

    // The solve is saved once, even while the puzzle view stays on top.
    fs::remove(saved);
    // Takes back the request for the victory screen, so that the puzzle view stays on top and goes
    // on getting updates with a solved grid.
    manager.set_action(ViewManager::NONE);
    frame();
    frame();
    EXPECT_FALSE(fs::exists(saved));
}

TEST_F(PuzzleViewTest, SaveErrorsAreShownAndTheGameGoesOn) {
    const std::string path = write_puzzle_file("cross.non", cross);
    // The per-user folder is a plain file: no saves folder can be made below it.
    std::ofstream(root / "user") << "not a folder";

    PuzzleView& view = open(path);
    frame(300); // the side bar is open
    view.puzzle().set_filled(0, 0, black);
    // The cell was set on the puzzle directly, past the controller, so the controller has to be
    // told that something changed.
    view.puzzle_panel().controller().mark_changed();
    frame();
    ASSERT_TRUE(view.is_modified());

    // The "Save progress" button.
    click(*view.info_panel().button(4));
    std::string message = answer_dialog(0);
    EXPECT_EQ(message, "Your progress could not be saved.\n\ncross.non\n\nA file stands where a "
                       "folder should be.");
    frame();
    EXPECT_EQ(&top<PuzzleView>(), &view);
    EXPECT_TRUE(view.is_modified());

    // "Save Game" in the playing menu.
    manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
    manager.set_action(ViewManager::SAVE_GAME);
    frame();
    message = answer_dialog(0);
    EXPECT_EQ(message.rfind("Your progress could not be saved.", 0), 0u);
    frame();

    // Leaving with "save" first stays in the menu, since nothing was saved.
    manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
    // The failed save must stop the second half of this action. After the message the menu is on
    // top again and the puzzle is still open below it.
    manager.set_action(ViewManager::SAVE_AND_QUIT_PUZZLE);
    frame();
    answer_dialog(0);
    frame();
    top<MenuView>();
    manager.set_action(ViewManager::CLOSE_VIEW);
    frame();
    EXPECT_EQ(&top<PuzzleView>(), &view);

    // A solve still leads to the victory screen, after the message.
    view.puzzle().clear_cells();
    fill(view.puzzle(), cross);
    frame();
    // The solve tries to save and fails, so the error is shown first. Its button then asks for the
    // victory screen, which is why the request is checked only after the answer.
    answer_dialog(0);
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_VICTORY);
}

TEST_F(PuzzleViewTest, EditorSavesAskForANameOrBeforeOverwriting) {
    // A puzzle that was never saved needs a file name first.
    manager.set_action(ViewManager::CREATE);
    frame();
    // This puzzle has no file yet, so the save turns into a request for a name and writes nothing.
    top<PuzzleView>().save_puzzle("");
    EXPECT_EQ(manager.pending_action(), ViewManager::SAVE_PUZZLE_AS);
    manager.clear_views();

    const std::string path = write_puzzle_file("cross.non", cross, {{"title", "Cross"}});
    PuzzleView& view = open(path);
    fill(view.puzzle(), cross);
    frame(); // solved: the progress is completed
    edit_from_playing_menu();
    frame();
    ASSERT_TRUE(view.is_editing());
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::EDITING);

    // Takes the left arm off the cross. The middle row is then two cells long, and the single clue
    // of 2 read back below shows that the edited drawing was written.
    view.puzzle().set_unknown(0, 1);
    view.save_puzzle("");
    // Button 1 is "No" and button 0 "Yes", here and in the other questions of this file.
    EXPECT_EQ(answer_dialog(1), "Are you sure you want to overwrite the file \"cross.non\"?");
    frame(); // "No" only closes the question
    EXPECT_EQ(&top<PuzzleView>(), &view);
    EXPECT_EQ(read_text(path).find("XX"), std::string::npos);

    view.save_puzzle("");
    answer_dialog(0);
    EXPECT_EQ(manager.pending_action(), ViewManager::SAVE_PUZZLE);
    frame(); // the view manager saves to the puzzle's own file
    Puzzle written;
    std::ifstream in(path);
    read_puzzle(in, written, format_of(path));
    EXPECT_EQ(written.row_clues.at(1).size(), 1u);
    EXPECT_EQ(written.row_clues.at(1).at(0).length, 2);
    EXPECT_EQ(written.property("title"), "Cross");

    // Later saves and saves under another name write at once.
    view.puzzle().set_unknown(1, 0);
    // The question was answered with "Yes" once for this file, so this save does not ask again.
    view.save_puzzle("");
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    const std::string copy = (root / "puzzles" / "copy.g").string();
    view.save_puzzle(copy);
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    EXPECT_TRUE(fs::exists(copy));
    // A save under another name makes the copy the puzzle's own file, and the failing saves below
    // must not change that.
    EXPECT_EQ(view.path(), copy);

    // On a full disk "Save As..." leaves no file behind, and the puzzle keeps its own file.
    const std::string lost = (root / "puzzles" / "lost.non").string();
    const std::string kept = read_text(copy);
    view.puzzle().set_filled(1, 0, black);
    {
        // The limit lasts for this block, so the dialog and the file checks after it run without
        // it. Both kinds of save fail under it: one to a new file and one over the existing copy,
        // whose old text has to survive.
        FileSizeLimit full_disk(8);
        view.save_puzzle(lost);
        view.save_puzzle("");
    }
    EXPECT_EQ(answer_dialog(0).rfind("Error saving puzzle:", 0), 0u);
    EXPECT_FALSE(fs::exists(lost));
    EXPECT_EQ(view.path(), copy);
    EXPECT_EQ(read_text(copy), kept);
}

TEST_F(PuzzleViewTest, EditingAPlayedPuzzleNeedsItsSolution) {
    const std::string path = write_puzzle_file("cross.non", cross);
    PuzzleView& view = open(path);
    // One blank and one filled cell leave the puzzle unsolved, so the request to edit has to lead
    // to the question about the solver.
    view.puzzle().set_blank(0, 0);
    view.puzzle().set_filled(1, 1, black);
    manager.set_action(ViewManager::EDIT_PUZZLE);
    frame();
    // Declining closes the question and starts nothing: the view is still in play afterwards.
    EXPECT_EQ(answer_dialog(1),
              "The puzzle must be solved before editing. Do you want to run the solver now?");
    frame();
    EXPECT_FALSE(view.is_editing());

    // Switching to the editor keeps filled cells and forgets blank ones.
    manager.set_action(ViewManager::EDIT_PUZZLE);
    frame();
    answer_dialog(0);
    EXPECT_EQ(manager.pending_action(), ViewManager::SOLVE_AND_EDIT);
    frame();
    finish_solving(view);
    ASSERT_TRUE(view.is_editing());
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::EDITING);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Expects the whole solution and no blank marks, neither the one set by hand at 0, 0
            // nor any left by the solver.
            EXPECT_EQ(view.puzzle().grid.at(x, y).is_filled(), cross[y][x] == 'X');
            EXPECT_FALSE(view.puzzle().grid.at(x, y).is_blank());
        }
    }
}

TEST_F(PuzzleViewTest, CompletedPuzzleOpensInTheEditorWithItsSolution) {
    const std::string path = write_puzzle_file("cross.non", cross);
    PuzzleView& first = open(path);
    fill(first.puzzle(), cross);
    first.puzzle().set_blank(0, 0);
    // This frame notices the solve and saves it as completed, with the blank mark still in the
    // grid.
    frame();
    manager.clear_views();

    PuzzleView& view = open(path);
    // Called on the view directly and expected to work at once: the saved record holds the
    // solution, so neither a question nor a worker is needed.
    view.edit_puzzle();
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    ASSERT_TRUE(view.is_editing());
    EXPECT_TRUE(view.puzzle().grid.at(1, 1).is_filled());
    EXPECT_TRUE(view.puzzle().grid.at(0, 0).is_unknown());
}

TEST_F(PuzzleViewTest, SavingFromTheEditorKeepsThePictureButRecordsNoSolve) {
    manager.set_action(ViewManager::CREATE);
    frame();
    PuzzleView& editor = top<PuzzleView>();
    // The new puzzle is 10 by 10; it has to shrink before the 3 by 3 cross is drawn, or the clues
    // would be those of a larger grid.
    editor.puzzle().resize(3, 3);
    fill(editor.puzzle(), cross);
    frame(); // the clues follow the drawing
    const std::string path = (root / "puzzles" / "mine.non").string();
    editor.save_puzzle(path);
    const std::string saved = read_text(progress_file("default", "mine"));
    // The drawing is kept in the progress record, but drawing a picture is not solving it: the
    // record stays uncompleted and has no best time.
    EXPECT_NE(saved.find("completed no"), std::string::npos) << saved;
    EXPECT_NE(saved.find("best_time \"00:00.0\""), std::string::npos) << saved;
    manager.clear_views();

    // Played later, it is not solved yet; editing it again needs no solver.
    PuzzleView& player = open(path);
    // Without a title it goes by its file name, which is no secret.
    EXPECT_EQ(player.info_panel().shown_title(), "mine.non");
    // The record does hold the picture, and still the player starts with unknown cells. Only
    // switching to the editor brings it up.
    EXPECT_TRUE(player.puzzle().grid.at(1, 1).is_unknown());
    player.edit_puzzle();
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    ASSERT_TRUE(player.is_editing());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(player.puzzle().grid.at(x, y).is_filled(), cross[y][x] == 'X');
        }
    }
}

TEST_F(PuzzleViewTest, ASolvedPuzzleEditedKeepsItsRecordAndTheNewPicture) {
    const std::string path = write_puzzle_file("cross.non", cross);
    PuzzleView& first = open(path);
    fill(first.puzzle(), cross);
    frame(); // solved
    manager.clear_views();

    PuzzleView& view = open(path);
    view.edit_puzzle();
    ASSERT_TRUE(view.is_editing());
    view.puzzle().set_filled(0, 0, black);
    // The path is that of the puzzle itself, so even a named save asks before overwriting. Button
    // 0 agrees, and the next frame writes the file.
    view.save_puzzle(path);
    answer_dialog(0);
    frame();
    const std::string saved = read_text(progress_file("default", "cross"));
    EXPECT_NE(saved.find("completed yes"), std::string::npos) << saved;
    // The top row of the cross is .X. and the cell at 0, 0 was added, so the record must now show
    // XX. while it still counts as completed.
    EXPECT_NE(saved.find("|XX.|"), std::string::npos) << saved;
    manager.clear_views();

    // Edited again, it shows the new picture.
    PuzzleView& again = open(path);
    again.edit_puzzle();
    ASSERT_TRUE(again.is_editing());
    EXPECT_TRUE(again.puzzle().grid.at(0, 0).is_filled());
}

TEST_F(PuzzleViewTest, SavesAreConfirmedByAShortNoticeWithTheFileName) {
    PuzzleView& player = open(write_puzzle_file("cross.non", cross));
    EXPECT_FALSE(player.notice().is_shown());
    manager.push(std::make_shared<StubView>(&manager)); // the menu that SAVE_GAME closes
    manager.set_action(ViewManager::SAVE_GAME);
    frame();
    ASSERT_EQ(&top<PuzzleView>(), &player);
    EXPECT_TRUE(player.notice().is_shown());
    EXPECT_EQ(player.notice().text(), "Progress saved: \"cross.non\"");
    renderer.reset();
    player.draw(renderer);
    EXPECT_NE(renderer.find_text("Progress saved: \"cross.non\""), nullptr);

    // It goes by itself.
    frame(Notice::shown_ms - 2 * 16); // the frame of the save counted already
    // The frame of the save took 16 ms and this one all but 32 of the time shown, so 16 ms are
    // left: the notice is still up, and the next frame of 16 ends it.
    EXPECT_TRUE(player.notice().is_shown());
    frame(16);
    EXPECT_FALSE(player.notice().is_shown());
    renderer.reset();
    player.draw(renderer);
    EXPECT_EQ(renderer.find_text("Progress saved: \"cross.non\""), nullptr);
    manager.clear_views();

    manager.set_action(ViewManager::CREATE);
    frame();
    PuzzleView& editor = top<PuzzleView>();
    editor.save_puzzle((root / "puzzles" / "new.g").string());
    EXPECT_EQ(editor.notice().text(), "Saved \"new.g\"");
    EXPECT_TRUE(editor.notice().is_shown());
}

TEST_F(PuzzleViewTest, APuzzleOfTheDataFolderIsSavedUnderANewNameInTheUsersFolder) {
    fs::create_directories(root / "data" / "puzzles");
    const std::string original = (root / "data" / "puzzles" / "cross.non").string();
    // The puzzle is copied, so this test has a file inside the future data folder whose text can
    // be compared before and after the save.
    fs::copy_file(write_puzzle_file("cross.non", cross), original);
    PuzzleView& view = open(original);
    fill(view.puzzle(), cross);
    frame(); // solved
    edit_from_playing_menu();
    frame();
    ASSERT_TRUE(view.is_editing());
    EXPECT_FALSE(view.lives_in_data_folder()); // the data folder is elsewhere so far

    // The detour through ".." names the same folder in other words, so the check has to compare
    // resolved paths and not the text.
    paths.data_dir = (root / "data" / ".." / "data").string();
    EXPECT_TRUE(view.lives_in_data_folder());
    // The images folder moves along with the data folder, so the sizes have to be given again
    // under the new path before the file view opens.
    video.image_sizes[paths.images_dir() + "/nav.png"] = {7 * 32, 128};
    video.image_sizes[paths.images_dir() + "/file.png"] = {64, 32};
    const std::string before = read_text(original);
    view.puzzle().set_filled(0, 0, black);
    view.save_puzzle("");
    // The puzzle has a file of its own, but it lies in the data folder. The save must therefore
    // ask for a place instead of offering to overwrite it.
    EXPECT_EQ(manager.pending_action(), ViewManager::SAVE_PUZZLE_AS);
    frame();
    auto& browser = top<FileView>();
    EXPECT_EQ(browser.mode(), FileView::SAVE);
    EXPECT_EQ(fs::path(browser.current_directory()),
              fs::weakly_canonical(root / "user" / "puzzles"));
    EXPECT_EQ(browser.file_name_box().text(), "cross.non");
    EXPECT_EQ(read_text(original), before);

    // Saving under another name does not ask; the copy is the puzzle's file from then on.
    const fs::path users_folder = browser.current_directory();
    browser.open_or_save("");
    frame();
    EXPECT_EQ(&top<PuzzleView>(), &view);
    // The folder was copied out of the browser before the save, because the browser is closed by
    // the time its value is needed here.
    EXPECT_EQ(fs::path(view.path()), users_folder / "cross.non");
    EXPECT_TRUE(fs::exists(view.path()));
    EXPECT_FALSE(view.lives_in_data_folder());
    EXPECT_EQ(read_text(original), before);
}

TEST_F(PuzzleViewTest, TheEditorKeepsAVerdictUntilTheDrawingChanges) {
    AnalysisVerdict not_unique{AnalysisVerdict::NOT_UNIQUE, {{0, 0}, {1, 1}}};
    PuzzleView& player = open(write_puzzle_file("cross.non", cross));
    // A verdict belongs to the editor. In play it must be ignored, or it would tell the player
    // something about the solution.
    player.show_verdict(not_unique);
    EXPECT_FALSE(player.verdict());
    EXPECT_EQ(player.info_panel().verdict_text(), "");
    manager.clear_views();

    manager.set_action(ViewManager::CREATE);
    frame();
    PuzzleView& editor = top<PuzzleView>();
    editor.puzzle().set_filled(0, 0, black);
    frame();
    // The frame before this lets the view take in the cell just drawn; otherwise that change could
    // count as one made after the verdict and remove it.
    editor.show_verdict(not_unique);
    frame();
    ASSERT_TRUE(editor.verdict());
    EXPECT_EQ(editor.info_panel().verdict_text(), "Not unique");
    // Zooming, scrolling and the like leave it; a new size is a new drawing.
    editor.puzzle_panel().zoom_by(1);
    frame();
    EXPECT_TRUE(editor.verdict());
    // No cell is drawn here. Going from 10 to 12 columns must be enough to drop the verdict.
    editor.puzzle().resize(12, 10);
    frame();
    EXPECT_FALSE(editor.verdict());
    EXPECT_EQ(editor.info_panel().verdict_text(), "");

    editor.show_verdict({AnalysisVerdict::NEEDS_GUESSING, {}});
    EXPECT_EQ(editor.info_panel().verdict_text(), "Unique, but needs guessing");
    editor.puzzle().set_unknown(0, 0);
    frame();
    EXPECT_FALSE(editor.verdict());
}

TEST_F(PuzzleViewTest, SolveAndEditStopsAtTheFirstSolution) {
    // One cell in every row and column: 12! solutions, far too many to count in a test.
    std::vector<std::string> diagonal(12, std::string(12, '.'));
    for (int i = 0; i < 12; ++i) {
        diagonal[i][i] = 'X';
    }
    PuzzleView& view = open(write_puzzle_file("many.non", diagonal));
    view.solve_and_edit();
    finish_solving(view);
    ASSERT_TRUE(view.is_editing());
    // The solver may stop at any of the solutions, so the test does not expect the diagonal back.
    // It checks what they all share: one filled cell in each row and column.
    std::vector<int> per_column(12, 0);
    for (int y = 0; y < 12; ++y) {
        int in_row = 0;
        for (int x = 0; x < 12; ++x) {
            if (view.puzzle().grid.at(x, y).is_filled()) {
                in_row += 1;
                per_column[x] += 1;
            }
        }
        EXPECT_EQ(in_row, 1) << "row " << y;
    }
    EXPECT_EQ(per_column, std::vector<int>(12, 1));
    manager.clear_views();

    // Clues that contradict each other leave an empty editor.
    Puzzle impossible;
    impossible.grid = PuzzleGrid(2, 2);
    // Written by hand, since clues taken from a drawing cannot contradict each other. The rows ask
    // for four filled cells in all and the columns for none.
    impossible.row_clues = {{Clue{2, black}}, {Clue{2, black}}};
    impossible.column_clues = {{Clue{0, black}}, {Clue{0, black}}};
    const std::string path = (root / "puzzles" / "impossible.non").string();
    {
        std::ofstream out(path);
        write_puzzle(out, impossible, PuzzleFormat::NON);
    }
    PuzzleView& stuck = open(path);
    stuck.solve_and_edit();
    // The worker ends without a solution here, and the view must still switch to the editor, with
    // each cell unknown.
    finish_solving(stuck);
    EXPECT_TRUE(stuck.is_editing());
    for (const Cell& cell : stuck.puzzle().grid.cells()) {
        EXPECT_TRUE(cell.is_unknown());
    }
}

TEST_F(PuzzleViewTest, PlayProgressIsSavedBySelfAndOnLeavingWithoutAQuestion) {
    PuzzleView& view = open(write_puzzle_file("cross.non", cross));
    const fs::path progress = progress_file("default", "cross");
    view.puzzle().set_filled(0, 0, black);
    view.puzzle_panel().controller().mark_changed();
    frame(); // the change is recorded
    EXPECT_FALSE(manager.has_unsaved_changes()) << "play never asks";
    // The time counts from the frame that recorded the change. This stops 100 ms short of it, and
    // the next frame of 100 ms reaches it exactly.
    frame(PuzzleView::progress_autosave_ms - 100);
    EXPECT_FALSE(fs::exists(progress)) << "saved before its time";
    frame(100);
    EXPECT_NE(read_text(progress).find("|X..|"), std::string::npos);

    // Under a menu, which stops the puzzle's updates, the save still comes on time.
    view.puzzle().set_filled(1, 0, black);
    view.puzzle_panel().controller().mark_changed();
    frame();
    manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
    // The main loop may sleep as long as the manager allows, so this value must not lie beyond the
    // autosave that is due under the menu.
    EXPECT_LE(manager.next_tick_ms(), PuzzleView::progress_autosave_ms);
    frame(PuzzleView::progress_autosave_ms);
    EXPECT_NE(read_text(progress).find("|XX.|"), std::string::npos);

    manager.set_action(ViewManager::START_OVER);
    frame();
    // Starting over also closes the menu. The same view goes on with an empty grid and a timer
    // near zero.
    EXPECT_EQ(&top<PuzzleView>(), &view);
    EXPECT_LT(view.elapsed_time(), 100u);
    EXPECT_TRUE(view.puzzle().grid.at(0, 0).is_unknown());

    // Leaving saves the last stroke at once, before its autosave was due.
    view.puzzle().set_filled(2, 2, black);
    view.puzzle_panel().controller().mark_changed();
    frame();
    manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
    manager.set_action(ViewManager::QUIT_PUZZLE);
    frame();
    // Leaving takes two steps: the first saves the progress and asks for the close, and the frame
    // after it takes the views off the stack.
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_PUZZLE);
    frame();
    // The puzzle view and its menu are gone: the browser shows the puzzle's folder in place
    // of the one it was chosen in, the puzzle selected.
    ASSERT_EQ(manager.views().size(), 1u);
    auto& browser = top<FileView>();
    EXPECT_EQ(fs::path(browser.current_directory()), root / "puzzles");
    EXPECT_EQ(browser.list().selected_name(), "cross.non");
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);
    EXPECT_NE(read_text(progress).find("|..X|"), std::string::npos);
}

TEST_F(PuzzleViewTest, TheSideBarFollowsPaletteEditsAndTheirUndoByRevision) {
    manager.set_action(ViewManager::CREATE);
    // Long enough for the side bar to reach its full width in one frame, so its content and the
    // palette panel are there.
    frame(400);
    auto& view = top<PuzzleView>();
    const std::size_t swatches = view.info_panel().palette_panel().swatches().size();
    const Color teal{0, 128, 128};
    // Fetches the swatches anew at each call, because a palette change may have replaced them.
    const auto shows_teal = [&] {
        const auto& shown = view.info_panel().palette_panel().swatches();
        return std::find(shown.begin(), shown.end(), teal) != shown.end();
    };

    // An edit from the colours window, which the view is told of while it gets no updates.
    add_palette_color(view.puzzle(), teal, "teal");
    // Read after the colour was added but before the view is told, so it must be palette_changed()
    // that raises the revision.
    const uint64_t before = view.session().definition_revision();
    view.palette_changed();
    EXPECT_GT(view.session().definition_revision(), before);
    EXPECT_TRUE(shows_teal());
    EXPECT_EQ(view.info_panel().palette_panel().swatches().size(), swatches + 1);

    // An undo brings the old colours back without telling anyone: the revision says so.
    view.undo();
    frame();
    EXPECT_FALSE(shows_teal());
    view.redo();
    frame();
    EXPECT_TRUE(shows_teal());
}

TEST_F(PuzzleViewTest, TheClockOutlivesTitleRefreshesAndSizeChanges) {
    PuzzleView& view = open(write_puzzle_file("cross.non", cross));
    frame(5000);
    const uint32_t before = view.elapsed_time();
    ASSERT_GE(before, 5000u);
    // The title is changed, then the size. Neither may start the clock again, which would show as
    // a time below the 5000 ms already played.
    view.puzzle().properties["title"] = "Renamed";
    view.refresh_title();
    view.puzzle().resize(4, 4); // as the undo of a resize would
    frame();
    EXPECT_GE(view.elapsed_time(), before);
    EXPECT_EQ(view.info_panel().shown_time(), view.elapsed_time());
}

TEST_F(PuzzleViewTest, WantsFramesWhileItAnimatesAndThenEachSecondOfTheTimer) {
    PuzzleView& view = open(write_puzzle_file("cross.non", cross));
    EXPECT_EQ(view.next_tick_ms(), tick_every_frame) << "the side bar opens";
    frame(300);
    ASSERT_FALSE(view.info_panel().is_opening());
    const uint32_t timer = view.elapsed_time();
    // The next tick is due when the shown second changes. With the timer at 316 ms, for example,
    // that is in 684 ms.
    EXPECT_EQ(view.next_tick_ms(), 1000 - timer % 1000);

    view.puzzle_panel().zoom_by(1);
    EXPECT_EQ(view.next_tick_ms(), tick_every_frame) << "the zoom animates";
    // Runs frames until the view stops asking for each one. The bound keeps an animation that
    // never ends from hanging the test.
    for (int i = 0; i < 100 && view.next_tick_ms() == tick_every_frame; ++i) {
        frame();
    }
    EXPECT_EQ(view.puzzle_panel().cell_size(), view.puzzle_panel().target_cell_size());
    EXPECT_GT(view.next_tick_ms(), 0u);
    EXPECT_LE(view.next_tick_ms(), 1000u);

    // A click fills a cell, which then plays its appearance animation.
    input.next_frame();
    const PuzzlePanel& grid = view.puzzle_panel();
    // A cell and its grid line of one pixel make the pitch, so half a pitch from the corner of the
    // grid is inside the first cell.
    const int pitch = grid.cell_size() + 1;
    input.move_mouse(grid.grid_left() + pitch / 2, grid.grid_top() + pitch / 2);
    input.press_mouse(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_LEFT);
    manager.update(16, input);
    EXPECT_EQ(view.next_tick_ms(), tick_every_frame);
    for (int i = 0; i < 100 && view.next_tick_ms() == tick_every_frame; ++i) {
        frame();
    }
    EXPECT_GT(view.next_tick_ms(), 0u);
    EXPECT_LE(view.next_tick_ms(), 1000u);
    // The filled cell is saved within a second, and then nothing more is due.
    frame(PuzzleView::progress_autosave_ms);
    // This also clears the way for the checks below: a save that was still due would count as a
    // tick of its own. The text of a missing file would be empty.
    EXPECT_FALSE(read_text(progress_file("default", "cross")).empty());

    // Hidden, the side bar's timer shows nothing that could change, but it still counts.
    view.toggle_side_bar();
    for (int i = 0; i < 100 && view.next_tick_ms() == tick_every_frame; ++i) {
        frame();
    }
    // The play timer is still running, but no visible second changes, so nothing asks for a
    // wake-up. The next frame shows that the time slept through is counted.
    EXPECT_EQ(view.next_tick_ms(), no_tick_due);
    const uint32_t hidden_at = view.elapsed_time();
    frame(2000);
    EXPECT_GE(view.elapsed_time(), hidden_at + 2000);
}

TEST_F(PuzzleViewTest, TheSettledEditorNeedsNoTick) {
    manager.set_action(ViewManager::CREATE);
    frame();
    auto& view = top<PuzzleView>();
    frame(300);
    frame();
    // The opening of the side bar is over and the editor has no running timer to show, so the main
    // loop may sleep until there is input.
    EXPECT_EQ(view.next_tick_ms(), no_tick_due);
}

TEST_F(PuzzleViewTest, EscapeStopsALongHintSearchInsteadOfOpeningTheMenu) {
    Puzzle large(default_palette());
    large.resize(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Leaves column 100 empty, so each row gets the clues 100 and 99 and the 200 columns
            // are full except for that one.
            if (x != 100) {
                large.set_filled(x, y, black);
            }
        }
    }
    large.update_lines(true);
    large.clear_cells();
    const std::string path = (root / "puzzles" / "large.non").string();
    {
        std::ofstream out(path);
        write_puzzle(out, large, PuzzleFormat::NON);
    }
    PuzzleView& view = open(path);
    frame(300);
    // Held: the search is still running when Escape comes.
    view.puzzle_panel().controller().set_hint_search_gate(std::make_shared<JobGate>());
    view.puzzle_panel().controller().toggle_hints();
    // The gate holds the job back, so the search is certain to be still running here, however fast
    // the machine is.
    ASSERT_TRUE(view.puzzle_panel().controller().hint_search_progress());
    renderer.reset();
    view.draw(renderer);
    const auto texts = renderer.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Finding hints..."), texts.end());

    input.tap(KEY_ESCAPE);
    manager.update(16, input);
    EXPECT_FALSE(view.puzzle_panel().controller().hint_search_progress());
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    // With the search gone, the same key has its usual meaning again and asks for the menu.
    input.tap(KEY_ESCAPE);
    manager.update(16, input);
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_MENU);
}

TEST_F(PuzzleViewTest, EscapeCancelsTheSolveForTheEditor) {
    std::vector<std::string> diagonal(12, std::string(12, '.'));
    for (int i = 0; i < 12; ++i) {
        diagonal[i][i] = 'X';
    }
    PuzzleView& view = open(write_puzzle_file("cancelled.non", diagonal));
    view.puzzle().set_filled(0, 0, black);
    // A copy of the cells before the solve. The cancelled solve must leave the player's grid
    // exactly as it was, including the cell filled by hand.
    const std::vector<Cell> before = view.puzzle().grid.cells();
    view.solve_and_edit();
    input.tap(KEY_ESCAPE);
    // No other frame runs between the start and the Escape, so the view has had no update in which
    // to take over a result.
    manager.update(16, input);
    EXPECT_FALSE(view.is_solving_for_edit());
    EXPECT_FALSE(view.is_editing());
    EXPECT_EQ(view.puzzle().grid.cells(), before);
    // The Escape went to the solve, not to the menu.
    EXPECT_NE(manager.pending_action(), ViewManager::SHOW_MENU);
}

TEST_F(PuzzleViewTest, ASecondWindowOnAPuzzleIsToldAndLeavesTheRecordToTheFirst) {
    const std::string path = write_puzzle_file("cross.non", cross);
    const fs::path progress = progress_file("default", "cross");
    // The other program: a second manager on the same per-user folder.
    ViewManager other{&video, &renderer, &paths, 800, 600};
    other.push(std::make_shared<StubView>(&other));
    other.set_action(ViewManager::OPEN_PUZZLE, path);
    ScriptedInput other_input;
    // Does for the other manager what frame() does for the fixture's, with an input and a clock of
    // its own, so that the two windows advance separately.
    const auto other_frame = [&](uint32_t elapsed_ms) {
        other_input.next_frame(elapsed_ms);
        other.update(elapsed_ms, other_input);
    };
    other_frame(16);
    auto* first = dynamic_cast<PuzzleView*>(other.views().back().get());
    ASSERT_NE(first, nullptr);
    first->puzzle().set_filled(0, 0, black);
    first->puzzle_panel().controller().mark_changed();
    other_frame(16);
    other_frame(PuzzleView::progress_autosave_ms);
    const std::string saved_by_first = read_text(progress);
    ASSERT_NE(saved_by_first.find("|X..|"), std::string::npos);

    PuzzleView& second = open(path);
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    // Checks just the start of the message, because the process number that follows differs from
    // run to run.
    EXPECT_EQ(manager.pending_argument().rfind("\"cross.non\" is already open in another Tavlo "
                                               "window (process ",
                                               0),
              0u)
        << manager.pending_argument();
    frame();
    manager.set_action(ViewManager::DISMISS_DIALOG);
    frame();
    second.puzzle().set_filled(2, 2, black);
    second.puzzle_panel().controller().mark_changed();
    frame();
    frame(PuzzleView::progress_autosave_ms);
    // The autosave of the second window came due and must not have touched the record, which still
    // belongs to the first.
    EXPECT_EQ(read_text(progress), saved_by_first) << "overwritten silently";
    // Asked for, the save is refused with the reason.
    manager.push(std::make_shared<MenuView>(&manager, MenuView::PLAYING));
    manager.set_action(ViewManager::SAVE_GAME);
    frame();
    EXPECT_NE(answer_dialog(0).find("open in another Tavlo window"), std::string::npos);
    frame();
    EXPECT_EQ(read_text(progress), saved_by_first);

    // Once the first window has closed the puzzle, the second one saves.
    other.set_action(ViewManager::QUIT);
    other_frame(16);
    ASSERT_TRUE(other.views().empty());
    second.puzzle().set_filled(2, 0, black);
    second.puzzle_panel().controller().mark_changed();
    frame();
    frame(PuzzleView::progress_autosave_ms);
    // The cell at 0, 0 came from the first window's record when the puzzle was opened here. Those
    // at 2, 2 and 2, 0 are this window's own, and the earlier one was kept although its save was
    // held back.
    EXPECT_NE(read_text(progress).find("|X.X|\n|...|\n|..X|"), std::string::npos)
        << read_text(progress);
}

TEST_F(PuzzleViewTest, QuittingWhenTheProgressCannotBeSavedSaysSoBeforeItEnds) {
    const std::string path = write_puzzle_file("cross.non", cross);
    // The per-user folder is a plain file: no saves folder can be made below it.
    std::ofstream(root / "user") << "not a folder";
    PuzzleView& view = open(path);
    view.puzzle().set_filled(0, 0, black);
    view.puzzle_panel().controller().mark_changed();
    frame();
    // The quit cannot save the stroke, so it turns into the error message. Its button then asks to
    // quit without saving, which the last frame carries out.
    manager.set_action(ViewManager::QUIT);
    frame();
    EXPECT_EQ(answer_dialog(0).rfind("Your progress could not be saved.", 0), 0u);
    EXPECT_EQ(manager.pending_action(), ViewManager::QUIT_WITHOUT_SAVING);
    frame();
    EXPECT_TRUE(manager.views().empty());
}

TEST_F(PuzzleViewTest, AFailingAutosaveIsToldOnceAndNotAfterTheStartSaidNothingCanBeSaved) {
    const std::string path = write_puzzle_file("cross.non", cross);
    std::ofstream(root / "user") << "not a folder";
    PuzzleView& view = open(path);
    // One stroke and the autosave after it: the short frame records the change and the long one
    // brings the save due, which fails because the user folder is a plain file.
    const auto stroke_and_wait = [&](int column) {
        view.puzzle().set_filled(column, 0, black);
        view.puzzle_panel().controller().mark_changed();
        frame();
        frame(PuzzleView::progress_autosave_ms);
    };
    stroke_and_wait(0);
    EXPECT_EQ(answer_dialog(0).rfind("Your progress could not be saved.", 0), 0u);
    frame();
    stroke_and_wait(1);
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE) << "told again";
    EXPECT_EQ(&top<PuzzleView>(), &view);

    // With the problem already known to the manager, a newly opened puzzle must stay quiet even
    // about its first failed autosave.
    manager.set_user_folder_problem("the folder is read-only.");
    manager.clear_views();
    PuzzleView& next = open(path);
    next.puzzle().set_filled(2, 0, black);
    next.puzzle_panel().controller().mark_changed();
    frame();
    frame(PuzzleView::progress_autosave_ms);
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
}

// Check on a puzzle without a stored solution: the solver looks once, in the background,
// while the view wakes a few times a second for its cue; a later opening uses the solution
// the solve recorded.
TEST_F(PuzzleViewTest, CheckSolvesOnceInTheBackgroundAndASolvedRecordServesLaterOpenings) {
    const std::string path = write_puzzle_file("cross.non", cross);
    PuzzleView& view = open(path);
    frame(300);
    EXPECT_EQ(view.check_source(), PuzzleView::CheckSource::NOT_ASKED);
    // The settings are copied, changed and set as a whole, so the other assists keep their values.
    // The view takes the change up in its next frame.
    PlayAssists assists = manager.play_assists();
    assists.check = true;
    manager.set_play_assists(assists);
    frame();
    ASSERT_EQ(view.check_source(), PuzzleView::CheckSource::SEARCHING);
    EXPECT_NE(view.next_tick_ms(), tick_every_frame);
    EXPECT_LE(view.next_tick_ms(), 250u);
    // Each frame here counts just 1 ms, so the wait for the worker hardly moves the timers of the
    // view. The bound ends the test if no answer comes.
    for (int i = 0; i < 5000 && view.check_source() == PuzzleView::CheckSource::SEARCHING; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame(1);
    }
    ASSERT_EQ(view.check_source(), PuzzleView::CheckSource::SOLVED);
    // The corner is empty in the cross, so the solution that was found must mark this cell as a
    // mistake.
    view.puzzle().set_filled(0, 0, black);
    frame();
    EXPECT_TRUE(view.puzzle_panel().controller().is_mistake(0, 0));

    // The wrong cell has to go first, as the puzzle would not count as solved with it. The solve
    // then stores the solution that the next opening finds.
    view.puzzle().set_unknown(0, 0);
    fill(view.puzzle(), cross);
    frame();
    ASSERT_EQ(manager.pending_action(), ViewManager::SHOW_VICTORY);
    manager.clear_views();
    PuzzleView& again = open(path);
    // Known as soon as the puzzle is open, with no search in between: the solution comes from the
    // completed record.
    EXPECT_EQ(again.check_source(), PuzzleView::CheckSource::STORED);
    EXPECT_TRUE(again.puzzle_panel().controller().has_solution());
}
