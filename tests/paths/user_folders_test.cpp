// SPDX-License-Identifier: GPL-3.0-or-later
// Where the per-user folders are, for every state of the environment.
#include "paths/user_folders.hpp"
#include "support/temporary_directory.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Gives the environment variables chosen values and compares the folder that user_folder works out
// from them, then creates real folders in a temporary directory and checks their permissions. The
// environment belongs to the whole process, so the tests that change it share a fixture that saves
// these four variables beforehand and puts them back afterwards. The creation test takes no part
// in this, as it passes its path in directly.
const std::array<const char*, 4> variables = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                              "HOME"};

// Puts the variables back as they were before the test.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            if (const char* value = std::getenv(variables[i])) {
                // Copied into a string at once, since a later setenv may invalidate the pointer
                // from getenv. An unset variable leaves its entry without a value, which keeps it
                // apart from one that is set but empty.
                saved[i] = value;
            }
        }
    }
    // GoogleTest calls this after a failed assertion too, so a failing test does not pass its
    // environment on to the next.
    void TearDown() override {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            set(variables[i], saved[i]);
        }
    }
    // Handles both saved states: a value replaces whatever is there, and the lack of one removes
    // the variable, since an empty string would leave it defined.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // Entry i belongs to variables[i], so both arrays must keep the same length and order.
    std::array<std::optional<std::string>, 4> saved;
};

TEST_F(UserFolderTest, TakesAnAbsoluteVariableElseTheDefaultBelowHome) {
    struct Case {
        std::optional<std::string> data_home;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "/home/ann", "/home/ann/.local/share/tavlo"},
        {"", "/home/ann", "/home/ann/.local/share/tavlo"},
        // A relative value is invalid and ignored.
        {"relative/dir", "/home/ann", "/home/ann/.local/share/tavlo"},
        {"./here", "/home/ann", "/home/ann/.local/share/tavlo"},
        {"~/data", "/home/ann", "/home/ann/.local/share/tavlo"},
        {"/xdg/data", "/home/ann", "/xdg/data/tavlo"},
        {"/xdg/data/", "/home/ann", "/xdg/data/tavlo"},
        // An absolute variable needs no home folder.
        {"/xdg/data", std::nullopt, "/xdg/data/tavlo"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "", ""},
        {std::nullopt, "/home/ann/", "/home/ann/.local/share/tavlo"},
        {std::nullopt, "/", "/.local/share/tavlo"},
    };
    // Each round sets or removes both variables, so no case depends on the one before it.
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.data_home);
        set("HOME", c.home);
        // A slash at the end of a variable must not be doubled: /xdg/data and /xdg/data/ give the
        // same folder, and a home of / gives /.local/share/tavlo.
        EXPECT_EQ(user_folder(UserFolder::DATA), c.expected)
            << "XDG_DATA_HOME " << c.data_home.value_or("(unset)") << ", HOME "
            << c.home.value_or("(unset)");
    }
}

// The kinds disagreed once on relative values: each follows the same rule with its own
// variable and default.
TEST_F(UserFolderTest, EveryKindHasItsOwnVariableAndDefault) {
    setenv("HOME", "/home/ann", 1);
    const std::tuple<UserFolder, const char*, std::string> kinds[] = {
        {UserFolder::DATA, "XDG_DATA_HOME", "/home/ann/.local/share/tavlo"},
        {UserFolder::CONFIG, "XDG_CONFIG_HOME", "/home/ann/.config/tavlo"},
        {UserFolder::STATE, "XDG_STATE_HOME", "/home/ann/.local/state/tavlo"},
    };
    for (const auto& [kind, variable, fallback] : kinds) {
        // Points all three variables elsewhere before the kind's own one is replaced. A folder
        // taken from the wrong variable would then come out below /elsewhere.
        for (const char* other : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            setenv(other, "/elsewhere", 1);
        }
        setenv(variable, "/own", 1);
        EXPECT_EQ(user_folder(kind), "/own/tavlo") << variable;
        // The other two variables still hold an absolute path here, so the fallback has to come
        // from HOME and not from one of them.
        setenv(variable, "relative", 1);
        EXPECT_EQ(user_folder(kind), fallback) << variable;
    }
}

TEST(CreateUserFolder, MakesMissingFoldersPrivateAndLeavesExistingOnesAlone) {
    namespace fs = std::filesystem;
    TemporaryDirectory folder("tavlo-user-folder-");
    fs::create_directories(folder.root / "home");
    // Gives the home folder mode 0755, so that a create_user_folder that tightened existing
    // folders would be noticed by the missing read bit further down.
    fs::permissions(folder.root / "home", fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    const fs::path made = folder.root / "home" / ".local" / "share" / "tavlo";
    std::error_code error;
    create_user_folder(made.string(), error);
    ASSERT_FALSE(error) << error.message();
    // Three levels were missing, .local, share and tavlo, and each must be open to its owner
    // alone, not just the last one.
    for (const fs::path& created : {made, made.parent_path(), made.parent_path().parent_path()}) {
        EXPECT_EQ(fs::status(created).permissions() & fs::perms::all, fs::perms::owner_all)
            << created;
    }
    EXPECT_EQ(fs::status(folder.root / "home").permissions() & fs::perms::others_read,
              fs::perms::others_read);
    create_user_folder(made.string() + "/", error); // already there
    EXPECT_FALSE(error) << error.message();

    // A file where a folder belongs, in the middle or at the end of the path.
    std::ofstream(folder.root / "file") << "not a folder";
    for (const fs::path& blocked : {folder.root / "file" / "tavlo", folder.root / "file"}) {
        create_user_folder(blocked.string(), error);
        // Comparing with std::errc tests the portable condition, so the check does not depend on
        // the error's category or raw number.
        EXPECT_EQ(error, std::errc::not_a_directory) << blocked;
    }
}

} // namespace
