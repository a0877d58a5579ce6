// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory search over real folders: from a build folder base, ../data, ../../data,
// then the installed directory; installed, only the installed directory or a moved prefix.
#include "app/data_dir.hpp"
#include "app/system_fonts.hpp"
#include "paths/paths.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace fs = std::filesystem;

namespace {

// Builds small folder trees under a temporary root and checks which folder the data search
// returns. The executable's folder, base, is root/top/build, so base/../data is root/top/data and
// base/../../data is root/data. A test plants the marker image in some of the candidates, then
// calls find for the search from a build folder or find_installed for that of an installed
// program. Other tests cover how a build folder is recognised, the lookup of a system font's
// folder and the paths derived from the data and user roots.
class DataDirSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The random number keeps test processes that run side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("tavlo-datadir-" + std::to_string(seed()));
        base = root / "top" / "build";
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(root); }

    static void add_marker(const fs::path& dir) {
        // An ofstream creates no folders, so images must exist before the marker is written.
        fs::create_directories(dir / "images");
        std::ofstream(dir / "images" / "tavlo.png") << "png";
    }

    std::string find() const { return find_data_dir(base.string(), '/', "/last/resort", true); }
    std::string find_installed(const std::string& installed) const {
        return find_data_dir(base.string(), '/', installed, false);
    }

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
    // Compared as text: root/top/data is the same folder but would fail here.
    EXPECT_EQ(find(), base.string() + "/../data");
}

TEST_F(DataDirSearch, DataTwoLevelsUpIsTheThirdCandidate) {
    add_marker(root / "data");
    EXPECT_EQ(find(), base.string() + "/../../data");
}

TEST_F(DataDirSearch, DirectoryWithoutTheMarkerIsSkipped) {
    // Neither an images folder without tavlo.png nor a data folder without images is enough, so
    // the search goes on to the third candidate.
    fs::create_directories(base / "images");
    fs::create_directories(root / "top" / "data" / "fonts");
    add_marker(root / "data");
    EXPECT_EQ(find(), base.string() + "/../../data");
}

TEST_F(DataDirSearch, LastResortIsTakenWithoutATest) {
    // Both candidates have the images folder but not the image, so the last resort comes back
    // although the test never made such a folder.
    fs::create_directories(root / "top" / "data" / "images");
    fs::create_directories(root / "data" / "images");
    EXPECT_EQ(find(), "/last/resort");
}

TEST_F(DataDirSearch, InstalledBinaryNeverProbesTheFoldersBesideIt) {
    // As for /usr/bin/tavlo: /usr/data and /data belong to others.
    add_marker(base);
    add_marker(root / "top" / "data");
    add_marker(root / "data");
    const fs::path installed = root / "prefix" / "share" / "tavlo";
    add_marker(installed);
    EXPECT_EQ(find_installed(installed.string()), installed.string());
    // The folders beside the binary still hold markers, so a fall back to one of them would show
    // here.
    EXPECT_EQ(find_installed("/not/there"), "/not/there");
}

TEST_F(DataDirSearch, InstalledBinaryFollowsAMovedPrefix) {
    // With base in the role of the prefix's bin folder, ../share/tavlo is root/top/share/tavlo,
    // even though the installed path names another prefix.
    add_marker(root / "top" / "share" / "tavlo");
    EXPECT_EQ(find_installed("/old/prefix/share/tavlo"), base.string() + "/../share/tavlo");
}

TEST_F(DataDirSearch, BuildFolderIsTheOneWithACMakeCache) {
    EXPECT_FALSE(is_build_folder(base.string()));
    std::ofstream(base / "CMakeCache.txt") << "# cache";
    EXPECT_TRUE(is_build_folder(base.string()));
}

TEST(SystemFonts, FindsTheFolderOfAnInstalledFontAndRefusesSubstitutes) {
    const auto folder = find_font_folder("FreeSans:style=Regular", "FreeSans.ttf");
    if (!folder) {
        GTEST_SKIP() << "FreeSans is not installed";
    }
    EXPECT_TRUE(fs::exists(fs::path(*folder) / "FreeSans.ttf"));
    EXPECT_FALSE(find_font_folder("NoSuchFamilyAnywhere", "NoSuchFamilyAnywhere.ttf"));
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
    // Set after the first check of fonts_dir, to show that it takes precedence over the folder
    // under data_dir.
    paths.system_fonts_dir = "/usr/share/fonts/gnu-free";
    EXPECT_EQ(paths.fonts_dir(), "/usr/share/fonts/gnu-free");
}

} // namespace
