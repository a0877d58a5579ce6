// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: typed values, the XDG location, damaged files and failed writes.
#include "save/settings.hpp"
#include "support/file_size_limit.hpp"
#include "support/temporary_directory.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points XDG_CONFIG_HOME (and HOME) at a temporary folder for one test.
class SettingsTest : public ::testing::Test {
protected:
    // Each old value is remembered before it is overwritten, otherwise TearDown would put the
    // temporary paths back. Only the variables are set here: neither folder is created, and the
    // in-memory test relies on the config folder being absent.
    void SetUp() override {
        remember("XDG_CONFIG_HOME", saved_config);
        remember("HOME", saved_home);
        setenv("XDG_CONFIG_HOME", (folder.root / "config").c_str(), 1);
        setenv("HOME", (folder.root / "home").c_str(), 1);
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", saved_config);
        restore("HOME", saved_home);
    }

    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned. An unset variable leaves the slot empty, which keeps it distinct from a variable
    // set to an empty string.
    static void remember(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) {
            slot = value;
        }
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            // A variable that did not exist before the test has to vanish again; setting it to an
            // empty string would leave it defined for the tests that follow.
            unsetenv(name);
        }
    }

    // The parent folder is made first because ofstream creates no folders. Binary mode keeps
    // "\r\n" and NUL bytes as given, and the unnamed stream closes at the end of its statement, so
    // a load right after sees the whole text.
    void write_file(const std::string& text) {
        fs::create_directories(fs::path(path()).parent_path());
        std::ofstream(path(), std::ios::binary) << text;
    }
    // Spelled out by hand rather than taken from Settings, so that default_path() is checked
    // against an independent value. It does not follow later changes to the environment.
    std::string path() const { return (folder.root / "config" / "tavlo" / "settings").string(); }

    TemporaryDirectory folder{"tavlo-settings-"};
    std::optional<std::string> saved_config;
    std::optional<std::string> saved_home;
};

TEST_F(SettingsTest, DefaultPathFollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(Settings::default_path(), path());
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(Settings::default_path(), (folder.root / "home" / ".config/tavlo/settings").string());
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Settings::default_path(), (folder.root / "home" / ".config/tavlo/settings").string());
    // With both variables gone there is no base folder left to build on, and the result is an
    // empty path. TearDown brings both back.
    unsetenv("HOME");
    EXPECT_EQ(Settings::default_path(), "");
}

TEST_F(SettingsTest, EveryTypeSurvivesASaveAndALoad) {
    Settings settings = Settings::load(Settings::default_path());
    EXPECT_FALSE(settings.contains("sound"));
    settings.set_bool("sound", true);
    settings.set_int("zoom", -12);
    // The characters that could break a quoted one-line value: a tab, inner quotes, a backslash, a
    // two-byte UTF-8 letter, and a quote right before the closing one.
    settings.set_string("name", "Tab\there, \"quoted\", back\\slash, caf\xc3\xa9\"");
    EXPECT_TRUE(settings.changed());
    ASSERT_TRUE(settings.save());
    EXPECT_FALSE(settings.changed());

    const Settings loaded = Settings::load(path());
    EXPECT_TRUE(loaded.get_bool("sound", false));
    EXPECT_EQ(loaded.get_int("zoom", 0), -12);
    EXPECT_EQ(loaded.get_string("name"), "Tab\there, \"quoted\", back\\slash, caf\xc3\xa9\"");
    EXPECT_FALSE(loaded.changed());
    // Only the settings file is left in the folder: the temporary one was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path()).parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(SettingsTest, MissingOrWrongTypedValuesGiveTheFallback) {
    // None of the three converts: "maybe" is no boolean, "12px" has text after its digits, and
    // 99999999999 is above 2147483647, the top of a 32-bit int. The fallbacks true, 3 and 4 differ
    // from false, 12 and 0, so a partial conversion would show.
    write_file("sound \"maybe\"\nzoom \"12px\"\nbig \"99999999999\"\n");
    const Settings settings = Settings::load(path());
    EXPECT_TRUE(settings.get_bool("sound", true));
    EXPECT_EQ(settings.get_int("zoom", 3), 3);
    EXPECT_EQ(settings.get_int("big", 4), 4);
    EXPECT_EQ(settings.get_string("absent", "fallback"), "fallback");
}

TEST_F(SettingsTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    // Good lines stand before and after the bad ones, so a reader that stopped at the first bad
    // line would miss ZOOM2. The first good line ends in "\r\n", and the carriage return must not
    // spoil its value.
    write_file("# a comment\n\nzoom \"5\"\r\nno_value\nbare words here\n\"\"\nZOOM2 \"7\"\n");
    const Settings settings = Settings::load(path());
    EXPECT_EQ(settings.get_int("zoom", 0), 5);
    // Keys are read in lower case.
    EXPECT_EQ(settings.get_int("zoom2", 0), 7);
    EXPECT_FALSE(settings.contains("no_value"));
    EXPECT_FALSE(settings.contains("bare"));
}

TEST_F(SettingsTest, BinaryDirectoryOrUnreadableFilesGiveDefaults) {
    // The length is given because a plain literal would end at the NUL. The 17 bytes are the 9 of
    // the zoom line, then NUL, 0x01, 0xff and " garb". The zoom line is well formed, yet it is
    // dropped with the rest: binary content rejects the whole file.
    write_file(std::string("zoom \"5\"\n\0\x01\xff garbage", 17));
    EXPECT_FALSE(Settings::load(path()).contains("zoom"));

    fs::remove(path());
    fs::create_directories(path());
    Settings from_folder = Settings::load(path());
    EXPECT_FALSE(from_folder.contains("zoom"));
    // Writing over a folder fails without throwing, and the value stays in memory.
    from_folder.set_int("zoom", 2);
    EXPECT_FALSE(from_folder.save());
    EXPECT_EQ(from_folder.get_int("zoom", 0), 2);
    EXPECT_TRUE(from_folder.changed());
    // The folder has to go before write_file can create a regular file under the same name.
    fs::remove(path());

    // Root reads files whatever their permission bits say, so the check would fail for that user.
    if (geteuid() != 0) {
        write_file("zoom \"5\"\n");
        chmod(path().c_str(), 0);
        EXPECT_FALSE(Settings::load(path()).contains("zoom"));
    }
}

TEST_F(SettingsTest, AFailedWriteIsTriedOncePerChange) {
    // A folder where the file belongs makes the rename fail, whoever runs the test.
    fs::create_directories(path());
    Settings settings = Settings::load(path());
    settings.set_int("zoom", 6);
    EXPECT_FALSE(settings.save_if_changed());
    // The change to 6 has had its one attempt, so this call reports no failure although 6 never
    // reached the disk. Setting 7 below is a new change and earns a new attempt.
    EXPECT_TRUE(settings.save_if_changed());
    fs::remove(path());
    EXPECT_FALSE(fs::exists(path()));
    settings.set_int("zoom", 7);
    EXPECT_TRUE(settings.save_if_changed());
    EXPECT_EQ(Settings::load(path()).get_int("zoom", 0), 7);
    // Setting the value it already has is no change.
    settings.set_int("zoom", 7);
    EXPECT_FALSE(settings.changed());
}

TEST_F(SettingsTest, InMemorySettingsNeverTouchTheDiskAndBadKeysThrow) {
    // Settings built without a path have nowhere to write, so save() succeeds without creating
    // anything.
    Settings settings;
    settings.set_string("folder", "/tmp");
    EXPECT_TRUE(settings.save());
    EXPECT_FALSE(fs::exists(folder.root / "config"));
    // Keys are read back in lower case, so "Upper" could not be found again under its own name;
    // blanks and quotes are what separates a key from its value in the file.
    for (const std::string key : {"", "Upper", "two words", "quote\"", "tab\t"}) {
        EXPECT_THROW(settings.set_int(key, 1), std::invalid_argument) << key;
    }
    settings.remove("folder");
    EXPECT_FALSE(settings.contains("folder"));
}

} // namespace

TEST_F(SettingsTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    Settings settings = Settings::load(path());
    settings.set_string("folder", "/home/me/puzzles");
    ASSERT_TRUE(settings.save());
    std::ifstream before_in(path(), std::ios::binary);
    // The old bytes are read in full before the second save, to be compared with what that save
    // leaves behind.
    const std::string before{std::istreambuf_iterator<char>(before_in), {}};
    settings.set_string("folder", std::string(4000, 'x'));
    {
        // The 4000-character value cannot fit in 64 bytes, so the write breaks off midway. The
        // limit object lives only for this one save.
        FileSizeLimit full_disk(64);
        EXPECT_FALSE(settings.save());
    }
    std::ifstream after_in(path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after_in), {}), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path()).parent_path()),
                            fs::directory_iterator()),
              1);
}
