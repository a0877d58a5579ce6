// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.hpp"
#include "text/translate.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the translation functions against the catalogues in the build folder, and fill_in() on
// its own with fixed values. The chosen language is state of the whole process, so a test selects
// the one it needs before looking up texts, and the fixture goes back to English afterwards.
const std::string built_catalogues = std::string(TAVLO_BINARY_DIR) + "/locale";

// Leaves the process in English for the other tests, however a test ends.
class Translate : public testing::Test {
protected:
    void TearDown() override { use_language("", built_catalogues); }
};

TEST_F(Translate, TheGermanCatalogueChangesTheTexts) {
    // Selecting English first makes the next check independent of the language the process started
    // in.
    use_language("", built_catalogues);
    EXPECT_STREQ(tr("The file does not exist."), "The file does not exist.");
    use_language("de", built_catalogues);
    EXPECT_STREQ(tr("The file does not exist."), "Die Datei gibt es nicht.");
    EXPECT_EQ(fill_in(tr("unknown option {}"), {"--fast"}), "unbekannte Option --fast");
    // The count only chooses the form; the "{}" stays in the result for fill_in() to replace.
    EXPECT_STREQ(tr_plural("{} solution(s)", "{} solution(s)", 1), "{} Lösung");
    EXPECT_STREQ(tr_plural("{} solution(s)", "{} solution(s)", 3), "{} Lösungen");
    // A text the catalogue does not have stays English.
    EXPECT_STREQ(tr("Not in any catalogue"), "Not in any catalogue");
    EXPECT_STREQ(tr_context("menu", "Not in any catalogue"), "Not in any catalogue");
    EXPECT_STREQ(tr_plural("one thing", "{} things", 2), "{} things");
    // Switching languages at run time takes effect at once.
    use_language("ja", built_catalogues);
    EXPECT_STREQ(tr("The file does not exist."), "ファイルが存在しません。");
    // Japanese has a single plural form, so a count of 1 gives the general text.
    EXPECT_STREQ(tr_plural("{} solution(s)", "{} solution(s)", 1), "解 {} 個");
}

TEST_F(Translate, AMissingCatalogueGivesEnglish) {
    use_language("de", built_catalogues + "/missing");
    EXPECT_STREQ(tr("The file does not exist."), "The file does not exist.");
    EXPECT_STREQ(tr_plural("{} solution(s)", "{} solution(s)", 1), "{} solution(s)");
}

TEST_F(Translate, AContextLongerThanTheStackBufferStillWorks) {
    const std::string context(400, 'c');
    // With no translation the bare text must come back, without any of the 400 characters of
    // context.
    EXPECT_STREQ(tr_context(context.c_str(), "Small"), "Small");
}

TEST(FillIn, ReplacesPlaceholdersInOrderOrByPosition) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    // Each pattern gets the values "a" and "b", at positions 0 and 1. A placeholder without a
    // value, such as "{2}" or the third "{}", stays as written, and so does a brace that forms no
    // placeholder; only "{{" and "}}" shrink to one brace.
    const Case cases[] = {
        {"{} of {}", "a of b"},
        {"{1} before {0}", "b before a"},
        {"{0}, {0} and {1}", "a, a and b"},
        {"{{}} and {}", "{} and a"},
        {"{2} has no value", "{2} has no value"},
        {"{} {} {} too many", "a b {} too many"},
        {"{x} and { and }", "{x} and { and }"},
        {"unclosed {", "unclosed {"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill_in(c.pattern, {"a", "b"}), c.expected) << c.pattern;
    }
}

} // namespace
