// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recording_renderer.hpp"
#include "ui/tile_cache.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int side = TileCache::preferred_tile_side;

// Records the canvas areas painted, each with the tile origin it was painted for.
struct PaintLog {
    struct Paint {
        // The canvas point that falls on pixel (0, 0) of whatever is being painted. It is negative
        // when painting straight to a window whose picture starts further in.
        Point origin;
        // In canvas coordinates, whereas the clip is in pixels of the target, so the clip's corner
        // equals the area's corner minus the origin.
        Rect area;
        Rect clip;
    };
    std::vector<Paint> paints;

    // The callback holds a pointer to this log, so the log must outlive it. The cast is unchecked:
    // the renderer passed in has to be a RecordingRenderer. The clip is read during the call,
    // while the one set for this paint is still in force.
    TileCache::Painter painter() {
        return [this](Renderer& renderer, Point origin, Rect area) {
            paints.push_back({origin, area, static_cast<RecordingRenderer&>(renderer).clip});
        };
    }
};

class TileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be switched on, since a draw on a renderer without targets returns false and
        // paints nothing.
        renderer.supports_targets = true;
        // The size is in pixels, giving a canvas of three by two tiles. Tests that need another
        // shape call reset again.
        cache.reset(3 * side, 2 * side);
    }

    RecordingRenderer renderer;
    TileCache cache;
    PaintLog log;
};

TEST_F(TileCacheTest, PaintsTheTilesShownOnceAndCopiesThemToTheWindow) {
    // A window of 600 x 300 from canvas point (400, 100): two tiles.
    const Rect visible{400, 100, 600, 300};
    // The view spans canvas x 400 to 1000, so the two expected tiles need a side of at least 500
    // and below 1000. With a side of 512 the copies would be 112 and 488 wide, together 600.
    ASSERT_TRUE(cache.draw(renderer, visible, {50, 20}, log.painter()));
    ASSERT_EQ(log.paints.size(), 2u);
    EXPECT_EQ(log.paints[0].origin, (Point{0, 0}));
    // The whole tile is painted although the view starts at (400, 100), so its hidden part is
    // ready for later frames.
    EXPECT_EQ(log.paints[0].area, (Rect{0, 0, side, side}));
    EXPECT_EQ(log.paints[0].clip, (Rect{0, 0, side, side}));
    EXPECT_EQ(log.paints[1].origin, (Point{side, 0}));
    EXPECT_EQ(renderer.target, nullptr) << "drawing goes back to the window";

    const std::vector<DrawCall> copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_EQ(copies.size(), 2u);
    // The source rectangle is in the tile's own pixels and the destination in window pixels. The
    // second copy therefore starts at x 0 of its tile and lands right where the first one ends.
    EXPECT_EQ(copies[0].rect, (Rect{400, 100, side - 400, 300}));
    EXPECT_EQ(copies[0].destination, (Rect{50, 20, side - 400, 300}));
    EXPECT_EQ(copies[1].rect, (Rect{0, 100, 1000 - side, 300}));
    EXPECT_EQ(copies[1].destination, (Rect{50 + side - 400, 20, 1000 - side, 300}));

    // Nothing changed: the next frame only copies.
    log.paints.clear();
    renderer.reset();
    ASSERT_TRUE(cache.draw(renderer, visible, {50, 20}, log.painter()));
    EXPECT_TRUE(log.paints.empty());
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), 2u);
    // The count is not cleared by the renderer's reset, so two means that the second frame created
    // no texture.
    EXPECT_EQ(renderer.targets_created, 2);
}

TEST_F(TileCacheTest, SmallerTilesWhereAskedForAndNeverLargerThanTheRendererAllows) {
    // Half the side in both directions makes four tiles of a canvas that is one preferred tile
    // large.
    TileCache small(side / 2);
    small.reset(side, side);
    small.draw(renderer, {0, 0, side, side}, {0, 0}, log.painter());
    ASSERT_EQ(log.paints.size(), 4u) << "two made, two drawn straight to the window";
    EXPECT_EQ(log.paints[0].area, (Rect{0, 0, side / 2, side / 2}));
    EXPECT_EQ(log.paints[1].area, (Rect{side / 2, 0, side / 2, side / 2}));
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), 2u);

    log.paints.clear();
    RecordingRenderer limited;
    limited.supports_targets = true;
    // The same cache, without a reset, meets a renderer whose limit is below its tile side, and
    // has to go down to that limit.
    limited.max_texture_side = side / 4;
    small.draw(limited, {0, 0, side, side}, {0, 0}, log.painter());
    ASSERT_FALSE(log.paints.empty());
    EXPECT_EQ(log.paints[0].area, (Rect{0, 0, side / 4, side / 4}));
}

TEST_F(TileCacheTest, RepaintsOnlyWhatChangedInTheTilesItTouches) {
    cache.reset(2 * side, side);
    const Rect visible{0, 0, 2 * side, side};
    cache.draw(renderer, visible, {0, 0}, log.painter());
    log.paints.clear();
    // Straddles the two tiles.
    cache.invalidate({side - 10, 40, 30, 20});
    cache.draw(renderer, visible, {0, 0}, log.painter());
    ASSERT_EQ(log.paints.size(), 2u);
    // The changed strip runs from side - 10 to side + 20, so 10 of its 30 columns belong to the
    // first tile and 20 to the second.
    EXPECT_EQ(log.paints[0].area, (Rect{side - 10, 40, 10, 20}));
    EXPECT_EQ(log.paints[0].clip, (Rect{side - 10, 40, 10, 20}));
    EXPECT_EQ(log.paints[1].area, (Rect{side, 40, 20, 20}));
    EXPECT_EQ(log.paints[1].clip, (Rect{0, 40, 20, 20})) << "the clip is in the tile's own pixels";
}

TEST_F(TileCacheTest, TilesArePreparedOneAtATimeWithoutShowingThem) {
    cache.reset(2 * side, side);
    const Rect visible{0, 0, 2 * side, side};
    // True means that a tile was painted by this call, false that none was left to do. A caller
    // can repeat it in idle time until it returns false.
    EXPECT_TRUE(cache.prepare_one(renderer, visible, log.painter()));
    EXPECT_TRUE(cache.prepare_one(renderer, visible, log.painter()));
    EXPECT_FALSE(cache.prepare_one(renderer, visible, log.painter())) << "both are made";
    EXPECT_EQ(log.paints.size(), 2u);
    EXPECT_TRUE(renderer.of_kind(DrawCall::COPY).empty());
    EXPECT_EQ(renderer.target, nullptr);

    cache.invalidate({side + 10, 10, 5, 5});
    // A tile that exists but has a changed area counts as work too, so the result is true again.
    EXPECT_TRUE(cache.prepare_one(renderer, visible, log.painter()));
    EXPECT_EQ(log.paints.back().area, (Rect{side + 10, 10, 5, 5})) << "only what changed";

    log.paints.clear();
    cache.draw(renderer, visible, {0, 0}, log.painter());
    EXPECT_TRUE(log.paints.empty()) << "the frame that shows them only copies";
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), 2u);

    TileCache without_targets;
    without_targets.reset(side, side);
    RecordingRenderer plain;
    EXPECT_FALSE(without_targets.prepare_one(plain, visible, log.painter()));
}

TEST_F(TileCacheTest, LostTargetsAndANewCanvasPaintEverythingAgain) {
    const Rect visible{0, 0, 100, 100};
    cache.draw(renderer, visible, {0, 0}, log.painter());
    ASSERT_EQ(log.paints.size(), 1u);
    // The view lies within one tile, so each step adds one paint. The loss costs a second texture,
    // while the reset that follows repaints into one already there.
    renderer.targets_lost = 1;
    cache.draw(renderer, visible, {0, 0}, log.painter());
    EXPECT_EQ(log.paints.size(), 2u) << "after the device lost the targets' pixels";
    cache.reset(side, side);
    cache.draw(renderer, visible, {0, 0}, log.painter());
    EXPECT_EQ(log.paints.size(), 3u);
    EXPECT_EQ(renderer.targets_created, 2) << "the dropped tile's texture is used again";
}

TEST_F(TileCacheTest, WithoutRenderTargetsNothingIsDrawnAndTheCallerDrawsItself) {
    RecordingRenderer plain;
    EXPECT_FALSE(cache.draw(plain, {0, 0, 100, 100}, {0, 0}, log.painter()));
    EXPECT_TRUE(log.paints.empty());
    EXPECT_TRUE(plain.of_kind(DrawCall::COPY).empty());
}

TEST_F(TileCacheTest, ManyNewTilesAreMadeAFewPerFrameAndTheRestDrawnStraightToTheWindow) {
    constexpr int made = TileCache::most_new_tiles_per_frame;
    // One more than two frames can make, so the second frame still has a tile to draw straight to
    // the window. With an allowance of 2 there are 5 tiles: the first frame makes 2 and draws 3,
    // the second makes 2 and draws 1.
    constexpr int shown = 2 * made + 1;
    cache.reset(shown * side, side);
    const Rect visible{0, 0, shown * side, side};
    ASSERT_TRUE(cache.draw(renderer, visible, {10, 20}, log.painter()));
    ASSERT_EQ(log.paints.size(), static_cast<std::size_t>(shown));
    EXPECT_EQ(renderer.targets_created, made);
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), static_cast<std::size_t>(made));
    // The rest straight to the window: canvas point p lands at p + (10, 20).
    EXPECT_EQ(log.paints[made].origin, (Point{-10, -20}));
    // The paints for tiles made come first, so index made is the first one that went straight to
    // the window.
    EXPECT_EQ(log.paints[made].area, (Rect{made * side, 0, side, side}));
    EXPECT_EQ(log.paints[made].clip, (Rect{made * side + 10, 20, side, side}));

    log.paints.clear();
    renderer.reset();
    cache.draw(renderer, visible, {10, 20}, log.painter());
    // Tiles from the first frame are only copied now. What is painted is the next batch and the
    // remainder, shown - made in all.
    EXPECT_EQ(log.paints.size(), static_cast<std::size_t>(shown - made));
    EXPECT_EQ(log.paints[0].origin, (Point{made * side, 0})) << "the next tiles are made";
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), static_cast<std::size_t>(2 * made));
}

// Past the deadline the tiles still to be made show the stand-in, and every frame makes one
// more, so that the picture is exact after as many frames as tiles were shown. A tile made
// by another cache in the frame leaves the rest for later.
TEST_F(TileCacheTest, PastTheDeadlineMissingTilesShowTheStandInUntilTheyAreMade) {
    constexpr int shown = 4;
    cache.reset(shown * side, side);
    const Rect visible{0, 0, shown * side, side};
    std::vector<Rect> stand_ins;
    const TileCache::StandIn stand_in = [&](Renderer&, Rect area) { stand_ins.push_back(area); };
    // Already over before the draw starts, so the result does not depend on how fast the machine
    // is.
    const auto past = TileCache::Clock::now() - std::chrono::seconds(1);
    TileCache::FrameBudget first_frame{past};
    ASSERT_TRUE(cache.draw(renderer, visible, {10, 20}, log.painter(), stand_in, first_frame));
    // The first tile tells that the renderer has targets; the rest wait.
    EXPECT_EQ(renderer.targets_created, 1);
    EXPECT_EQ(log.paints.size(), 1u) << "nothing is painted straight to the window";
    ASSERT_EQ(stand_ins.size(), static_cast<std::size_t>(shown - 1));
    EXPECT_EQ(stand_ins[0], (Rect{side + 10, 20, side, side})) << "in window pixels";
    EXPECT_FALSE(cache.complete());

    int frames = 1;
    // The first draw counts as frame one, so four tiles need three more rounds. The bound of 10
    // keeps a cache that never completes from hanging the test.
    while (!cache.complete() && frames < 10) {
        // A new budget for each frame, because it also carries the number of tiles made in that
        // frame.
        TileCache::FrameBudget frame{past};
        cache.draw(renderer, visible, {10, 20}, log.painter(), stand_in, frame);
        ++frames;
    }
    EXPECT_EQ(frames, shown) << "one tile a frame";
    EXPECT_EQ(renderer.targets_created, shown);

    // Another cache made a tile in this frame already, which tells that the renderer has
    // targets: a cache drawn for the first time waits too.
    TileCache first_drawn;
    first_drawn.reset(shown * side, side);
    stand_ins.clear();
    TileCache::FrameBudget shared{past, 1};
    first_drawn.draw(renderer, visible, {10, 20}, log.painter(), stand_in, shared);
    EXPECT_EQ(stand_ins.size(), static_cast<std::size_t>(shown));
    EXPECT_EQ(renderer.targets_created, shown);

    // With time left the tiles are made as without a stand-in.
    cache.reset(shown * side, side);
    stand_ins.clear();
    TileCache::FrameBudget with_time{TileCache::Clock::now() + std::chrono::hours(1)};
    cache.draw(renderer, visible, {10, 20}, log.painter(), stand_in, with_time);
    EXPECT_EQ(stand_ins.size(),
              static_cast<std::size_t>(shown - TileCache::most_new_tiles_per_frame));
}

TEST_F(TileCacheTest, WithoutRenderTargetsTheStandInIsNotShown) {
    RecordingRenderer plain;
    bool stood_in = false;
    TileCache::FrameBudget budget{TileCache::Clock::now() - std::chrono::seconds(1)};
    EXPECT_FALSE(cache.draw(
        plain, {0, 0, 3 * side, side}, {0, 0}, log.painter(),
        [&](Renderer&, Rect) { stood_in = true; }, budget));
    EXPECT_FALSE(stood_in) << "the caller draws the picture itself";
}

TEST_F(TileCacheTest, TilesFarFromTheWindowAreLetGo) {
    cache.reset(40 * side, side);
    for (int column = 0; column < 40; ++column) {
        cache.draw(renderer, {column * side, 0, side, side}, {0, 0}, log.painter());
    }
    // Each of the 40 columns was shown once, so a cache that kept them all would hold 40 tiles
    // here.
    EXPECT_LE(cache.tile_count(), 9u);
}

} // namespace
