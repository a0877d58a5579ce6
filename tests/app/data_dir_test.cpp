// The data directory search over real folders: base, ../data, ../../data, last resort.
#include "app/data_dir.hpp"
#include "paths/paths.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace fs = std::filesystem;

namespace {

class DataDirSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root = fs::temp_directory_path() / ("tavlo-datadir-" + std::to_string(seed()));
        base = root / "top" / "build";
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(root); }

    static void add_marker(const fs::path& dir) {
        fs::create_directories(dir / "images");
        std::ofstream(dir / "images" / "tavlo.png") << "png";
    }

    std::string find() const { return find_data_dir(base.string(), '/', "/last/resort"); }

    fs::path root;
    fs::path base;
};

TEST_F(DataDirSearch, ExecutableDirectoryWinsOverTheDataSibling) {
    add_marker(base);
    add_marker(root / "top" / "data");
    EXPECT_EQ(find(), base.string());
}

TEST_F(DataDirSearch, DataSiblingIsJoinedWithoutNormalising) {
    add_marker(root / "top" / "data");
    add_marker(root / "data");
    EXPECT_EQ(find(), base.string() + "/../data");
}

TEST_F(DataDirSearch, DataTwoLevelsUpIsTheThirdCandidate) {
    add_marker(root / "data");
    EXPECT_EQ(find(), base.string() + "/../../data");
}

TEST_F(DataDirSearch, DirectoryWithoutTheMarkerIsSkipped) {
    fs::create_directories(base / "images");
    fs::create_directories(root / "top" / "data" / "fonts");
    add_marker(root / "data");
    EXPECT_EQ(find(), base.string() + "/../../data");
}

TEST_F(DataDirSearch, LastResortIsTakenWithoutATest) {
    fs::create_directories(root / "top" / "data" / "images");
    fs::create_directories(root / "data" / "images");
    EXPECT_EQ(find(), "/last/resort");
}

TEST(PathsSubdirectories, AreBuiltFromTheirRootsWithoutTouchingTheDisk) {
    Paths paths;
    EXPECT_EQ(paths.separator, '/');
    paths.data_dir = "/data";
    paths.user_dir = "/nowhere/user";
    EXPECT_EQ(paths.images_dir(), "/data/images");
    EXPECT_EQ(paths.fonts_dir(), "/data/fonts");
    EXPECT_EQ(paths.puzzles_dir(), "/data/puzzles");
    EXPECT_EQ(paths.saves_dir(), "/nowhere/user/saves");
    EXPECT_EQ(paths.user_puzzles_dir(), "/nowhere/user/puzzles");
}

} // namespace
