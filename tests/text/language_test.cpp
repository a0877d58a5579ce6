// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Languages = std::vector<std::string>;

// Table test: a failing row is reported through its what text and the loop goes on with the rest.
TEST(RequestedLanguages, FollowTheSettingThenTheEnvironmentAsGettextDoes) {
    struct Case {
        const char* what;
        std::string setting;
        LanguageEnvironment environment;
        Languages expected;
    };
    // The four environment strings stand for LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order,
    // and {} leaves them empty. In the last row the list splits at the colons into empty entries,
    // "../../tmp/x", "de/x" and "fr"; the empty ones and those with a slash go, which leaves "fr".
    const Case cases[] = {
        {"nothing set", "", {}, {}},
        {"LANGUAGE alone", "", {"de:fr", "", "", ""}, {"de", "fr"}},
        {"LANGUAGE before the locale", "", {"fr", "", "", "de_DE.UTF-8"}, {"fr"}},
        {"LANGUAGE under C.UTF-8", "", {"ja", "", "", "C.UTF-8"}, {"ja"}},
        {"LC_ALL before LC_MESSAGES and LANG",
         "",
         {"", "es_ES.UTF-8", "de_DE", "fr_FR"},
         {"es_ES.UTF-8"}},
        {"LC_MESSAGES before LANG", "", {"", "", "de_DE", "fr_FR"}, {"de_DE"}},
        {"LANG last", "", {"", "", "", "fr_CA.UTF-8"}, {"fr_CA.UTF-8"}},
        {"an explicit C locale silences LANGUAGE", "", {"de", "C", "", ""}, {}},
        {"so does POSIX", "", {"de", "", "POSIX", ""}, {}},
        {"the setting overrides everything", "ja", {"de", "C", "fr_FR", "es_ES"}, {"ja"}},
        {"the setting is a list", "pt_BR:es", {}, {"pt_BR", "es"}},
        {"empty and malformed entries are dropped",
         "",
         {"::../../tmp/x:de/x:fr::", "", "", ""},
         {"fr"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requested_languages(c.setting, c.environment), c.expected) << c.what;
    }
}

TEST(CatalogueNames, GoFromTheFullNameToTheBareLanguage) {
    // The codeset goes first, then the modifier, then the territory, so the most specific
    // catalogue is tried before the general one.
    EXPECT_EQ(catalogue_names("de_AT.UTF-8@euro"),
              (Languages{"de_AT.UTF-8@euro", "de_AT@euro", "de_AT", "de"}));
    EXPECT_EQ(catalogue_names("fr_FR.UTF-8"), (Languages{"fr_FR.UTF-8", "fr_FR", "fr"}));
    EXPECT_EQ(catalogue_names("ja"), (Languages{"ja"}));
}

// Builds a small locale tree for each test: de and pt_BR have a tavlo.mo, fr has only a foreign
// catalogue. The .mo files are empty, because resolving a language depends on the file being there
// and not on its contents.
class ResolveLanguage : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        locale_dir =
            fs::temp_directory_path() / ("tavlo-language-test-" + std::to_string(::getpid()));
        for (const char* language : {"de", "pt_BR"}) {
            fs::create_directories(locale_dir / language / "LC_MESSAGES");
            std::ofstream(locale_dir / language / "LC_MESSAGES" / "tavlo.mo") << "";
        }
        // A catalogue of another program is no catalogue of ours.
        fs::create_directories(locale_dir / "fr" / "LC_MESSAGES");
        std::ofstream(locale_dir / "fr" / "LC_MESSAGES" / "other.mo") << "";
    }
    void TearDown() override { fs::remove_all(locale_dir); }

    std::string resolve(const Languages& requested) const {
        return resolve_language(requested, locale_dir.string());
    }

    fs::path locale_dir;
};

TEST_F(ResolveLanguage, TakesTheFirstLanguageWithACatalogue) {
    EXPECT_EQ(resolve({"de"}), "de");
    EXPECT_EQ(resolve({"de_AT.UTF-8"}), "de");
    EXPECT_EQ(resolve({"pt_BR.UTF-8"}), "pt_BR");
    // "xx" has no folder and "fr" has no tavlo.mo, so both are passed over and the third request
    // wins.
    EXPECT_EQ(resolve({"xx", "fr", "de"}), "de");
}

// The empty string is the answer for English, whether it was asked for or nothing else was found.
TEST_F(ResolveLanguage, FallsBackToEnglish) {
    EXPECT_EQ(resolve({}), "");
    EXPECT_EQ(resolve({"fr"}), "");
    // Names are only shortened, not extended: "pt" does not find the pt_BR catalogue.
    EXPECT_EQ(resolve({"pt"}), "");
    // English asked for before German is English, although English has no catalogue.
    EXPECT_EQ(resolve({"en_GB", "de"}), "");
    // The C locale counts as English here, so it ends the search before "de" is reached.
    EXPECT_EQ(resolve({"C.UTF-8", "de"}), "");
    EXPECT_EQ(resolve_language({"de"}, (locale_dir / "missing").string()), "");
}

// Results are compared as text, so the ".." of the installed path must stay in it unresolved.
TEST(LocaleDir, IsInTheBuildFolderOrBesideTheInstalledData) {
    EXPECT_EQ(locale_dir_for("/src/build", "/src/build", true, '/'), "/src/build/locale");
    EXPECT_EQ(locale_dir_for("/usr/games", "/usr/share/tavlo", false, '/'),
              "/usr/share/tavlo/../locale");
}

} // namespace
