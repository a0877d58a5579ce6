// SPDX-License-Identifier: GPL-3.0-or-later
// Large puzzle files read on a worker thread under the loading view, with the fake platform.
#include "formats/puzzle_format.hpp"
#include "model/color_palette.hpp"
#include "paths/paths.hpp"
#include "support/fake_video_system.hpp"
#include "support/large_puzzle_file.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/grid_thumbnail.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_loading_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Stands for the file browser the puzzle is chosen in.
class StubView : public View {
public:
    using View::View;
    // Empty, so that frames run while this view is on top change nothing a test could mistake for
    // the work of the loading view.
    void update(uint32_t, InputHandler&) override {}
    void draw(Renderer&) override {}
};

class PuzzleLoadingTest : public ::testing::Test {
protected:
    PuzzleLoadingTest() {
        std::random_device seed;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("tavlo-loading-" + std::to_string(seed()));
        fs::create_directories(root);
        paths.data_dir = "/data";
        paths.user_dir = (root / "user").string();
        // The views ask for these images by path, and the fake video system has no files to read,
        // so their sizes are stated here under the same data folder.
        video.image_sizes["/data/images/puzzle.png"] = {96, 96};
        video.image_sizes["/data/images/control.png"] = {9 * 32, 128};
        video.image_sizes["/data/images/nav.png"] = {7 * 32, 128};
        video.image_sizes["/data/images/draw.png"] = {5 * 32, 64};
        manager.push(browser);
    }
    ~PuzzleLoadingTest() override {
        // With an error code remove_all reports a failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The expectation guards the tests that use this file: if it were small enough to be read at
    // once, no loading view would come up and they would check nothing of it.
    std::string write_large_puzzle() {
        const std::string path = (root / "large.non").string();
        write_large_random_puzzle(path, 5);
        EXPECT_TRUE(PuzzleLoadingView::reads_in_background(path));
        return path;
    }

    void frame(uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        manager.update(elapsed_ms, input);
    }

    // Frames until the loading view has gone, waiting a little for the worker between them.
    void frames_until_loaded() {
        // The bound makes a worker that never finishes fail the checks that follow instead of
        // hanging the run: 1000 rounds of 5 ms are at least five seconds.
        for (int i = 0; i < 1000 && dynamic_cast<PuzzleLoadingView*>(top()); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Gives null for an empty stack. A dynamic_cast of null is null again, so callers can cast the
    // result without a check of their own.
    View* top() const { return manager.views().empty() ? nullptr : manager.views().back().get(); }

    fs::path root;
    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
    // Holding a share of its own keeps the stub alive after the manager drops it, so comparisons
    // with its address stay valid.
    std::shared_ptr<StubView> browser = std::make_shared<StubView>(&manager);
};

TEST_F(PuzzleLoadingTest, ALargeFileIsReadOverTheBrowserAndThenReplacesIt) {
    const std::string path = write_large_puzzle();
    manager.set_action(ViewManager::OPEN_PUZZLE, path);
    frame();
    auto* loading = dynamic_cast<PuzzleLoadingView*>(top());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->is_overlay()) << "the browser stays in sight below";
    EXPECT_EQ(manager.views().front(), browser);
    EXPECT_EQ(loading->next_tick_ms(), tick_every_frame);

    frames_until_loaded();
    auto* puzzle = dynamic_cast<PuzzleView*>(top());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(manager.views().size(), 1u) << "the browser went as the puzzle came";
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::PLAYING);
    EXPECT_EQ(puzzle->puzzle().width(), 480);
    EXPECT_TRUE(puzzle->puzzle().dirty_rows.empty()) << "the lines were checked by the worker";
}

// The frames under the loading view make the grid's likeness and the grid tiles in view, a
// piece a frame, so that the puzzle screen's first frame has them ready; a window that is not
// drawn (minimised) still shows the screen, as the test above does without drawing.
TEST_F(PuzzleLoadingTest, TheGridsLikenessAndTilesAreMadeInTheFramesBeforeThePuzzleShows) {
    // Has to be set before the first draw: the grid tiles counted at the end are made as render
    // targets.
    renderer.supports_targets = true;
    const std::string path = write_large_puzzle();
    manager.set_action(ViewManager::OPEN_PUZZLE, path);
    // Counts the textures made since the last reset of the renderer that are 480 by 480, the size
    // of the likeness of this puzzle.
    const auto likenesses_made = [this] {
        const auto made = renderer.of_kind(DrawCall::CREATE_TEXTURE);
        return std::count_if(made.begin(), made.end(), [](const DrawCall& call) {
            return call.destination.width == 480 && call.destination.height == 480;
        });
    };
    // Unlike frames_until_loaded() this also draws every view, bottom first, because the likeness
    // and the tiles are made while drawing.
    for (int i = 0; i < 1000 && !dynamic_cast<PuzzleView*>(top()); ++i) {
        frame();
        for (const auto& view : manager.views()) {
            view->draw(renderer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(dynamic_cast<PuzzleView*>(top()), nullptr);
    EXPECT_EQ(likenesses_made(), 1);
    EXPECT_GT(renderer.targets_created, 0) << "grid tiles";
    const std::vector<PixelImage>& images = renderer.created_images;
    const auto likeness = std::find_if(images.begin(), images.end(), [](const PixelImage& image) {
        return image.width == 480 && image.height == 480;
    });
    ASSERT_NE(likeness, images.end());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two lists of 230,400 pixels.
    EXPECT_TRUE(likeness->pixels == grid_picture(static_cast<PuzzleView*>(top())->puzzle().grid,
                                                 480, 480, puzzle_panel_colors::background_mixed)
                                        .pixels);

    // Clears the counts, so that the next check sees just the textures made by the first draw of
    // the puzzle screen.
    renderer.reset();
    top()->draw(renderer);
    EXPECT_EQ(likenesses_made(), 0) << "the puzzle screen's first frame uses the one made";
}

TEST_F(PuzzleLoadingTest, TheBoxShowsWhatOpensOnlyWhenTheReadingTakes) {
    const std::string path = write_large_puzzle();
    manager.set_action(ViewManager::OPEN_PUZZLE, path);
    // No time passes in this frame, so the loading view is up but the delay before its box has not
    // run at all, and the draw below must show no text.
    frame(0);
    auto* loading = dynamic_cast<PuzzleLoadingView*>(top());
    ASSERT_NE(loading, nullptr);
    loading->draw(renderer);
    EXPECT_TRUE(renderer.texts().empty());
    // Only the view's own clock moves on: without a manager update it stays on top, however
    // the reading goes.
    loading->update(PuzzleLoadingView::box_delay_ms, input);
    renderer.reset();
    loading->draw(renderer);
    const auto texts = renderer.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Opening \"large.non\"..."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Escape cancels"), texts.end());
}

TEST_F(PuzzleLoadingTest, EscapeCancelsAndLeavesTheBrowser) {
    const std::string path = write_large_puzzle();
    manager.set_action(ViewManager::OPEN_PUZZLE, path);
    frame();
    ASSERT_NE(dynamic_cast<PuzzleLoadingView*>(top()), nullptr);
    input.tap(KEY_ESCAPE);
    // The update with the Escape in it cancels the reading; the frame after it gives the manager
    // the chance to take the view off the stack.
    manager.update(16, input);
    frame();
    EXPECT_EQ(top(), browser.get());
    EXPECT_EQ(manager.puzzle_mode(), ViewManager::NO_PUZZLE);
}

TEST_F(PuzzleLoadingTest, AFileThatCannotBeReadShowsTheErrorAsBefore) {
    const std::string path = (root / "broken.non").string();
    {
        std::ofstream out(path);
        out << "width 5\nheight 5\nrows\n";
        // One character more than the limit sends the file to the worker, and a row of x is no
        // clue, so the reading fails there. The block closes the stream, which writes everything
        // out before the file is opened again.
        out << std::string(PuzzleLoadingView::largest_file_read_at_once + 1, 'x') << "\n";
    }
    manager.set_action(ViewManager::OPEN_PUZZLE, path);
    frame();
    frames_until_loaded();
    // The failure first arrives as a request with the message as its argument. The dialog itself
    // appears in the next frame, which is why the request can be checked here.
    EXPECT_EQ(manager.pending_action(), ViewManager::SHOW_DIALOG);
    EXPECT_EQ(manager.pending_argument().rfind("Error loading puzzle:\n\n", 0), 0u);
    frame();
    EXPECT_NE(dynamic_cast<MessageBoxView*>(top()), nullptr);
}

} // namespace
