// SPDX-License-Identifier: GPL-3.0-or-later
// Every translation fills in the same values as its English text: a "{}" or "{1}" lost or
// added in a .po file would drop a file name from a message or show the braces.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PoEntry {
    std::string msgid;
    std::string msgid_plural;
    std::vector<std::string> msgstr;
    int line = 0;
};

std::string unquote(const std::string& quoted) {
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.size()) {
            const char escaped = quoted[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else {
            text += quoted[i];
        }
    }
    return text;
}

// The entries of a .po file, without the header and the obsolete ones.
std::vector<PoEntry> read_po(const fs::path& path) {
    std::vector<PoEntry> entries;
    std::ifstream in(path);
    std::string line;
    std::string* target = nullptr;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t quote = line.find('"');
        if (line.rfind("msgid ", 0) == 0) {
            entries.push_back({});
            entries.back().line = number;
            target = &entries.back().msgid;
        } else if (line.rfind("msgid_plural ", 0) == 0 && !entries.empty()) {
            target = &entries.back().msgid_plural;
        } else if (line.rfind("msgstr", 0) == 0 && !entries.empty()) {
            entries.back().msgstr.emplace_back();
            target = &entries.back().msgstr.back();
        } else if (line.rfind('"', 0) != 0) {
            target = nullptr;
            continue;
        }
        if (target && quote != std::string::npos) {
            *target += unquote(line.substr(quote));
        }
    }
    std::erase_if(entries, [](const PoEntry& entry) { return entry.msgid.empty(); });
    return entries;
}

// The positions a text fills in: "{}" counts on from the last, "{N}" names one; "{{" is a
// brace. Returned as a set of positions, with -1 for a malformed placeholder.
std::multiset<int> placeholders(const std::string& text) {
    std::multiset<int> found;
    int next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            ++i;
        } else if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            const std::string inside =
                close == std::string::npos ? "?" : text.substr(i + 1, close - i - 1);
            if (inside.empty()) {
                found.insert(next++);
            } else if (inside.find_first_not_of("0123456789") == std::string::npos) {
                found.insert(std::stoi(inside));
            } else {
                found.insert(-1);
            }
            i = close == std::string::npos ? text.size() : close;
        }
    }
    return found;
}

std::set<int> positions(const std::string& text) {
    const std::multiset<int> all = placeholders(text);
    return {all.begin(), all.end()};
}

TEST(CataloguePlaceholders, TheCheckSeesLostAndAddedValues) {
    EXPECT_EQ(positions("{} of {}"), positions("{0} von {1}"));
    EXPECT_EQ(positions("{0} of {1}"), positions("{1} の {0}"));
    EXPECT_NE(positions("{} of {}"), positions("{} von"));
    EXPECT_NE(positions("{}"), positions("{} {}"));
    EXPECT_NE(positions("{}"), positions("{x}"));
    EXPECT_EQ(positions("{{literal}}"), positions(""));
}

TEST(CataloguePlaceholders, EveryTranslationFillsInTheSameValues) {
    const fs::path folder = fs::path(TAVLO_SOURCE_DIR) / "po";
    int catalogues = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".po") {
            continue;
        }
        ++catalogues;
        for (const PoEntry& entry : read_po(file.path())) {
            // The plural's placeholders are the ones a translation of any count must fill.
            const std::string& english =
                entry.msgid_plural.empty() ? entry.msgid : entry.msgid_plural;
            for (const std::string& translation : entry.msgstr) {
                if (translation.empty()) {
                    continue;
                }
                EXPECT_EQ(positions(translation), positions(english))
                    << file.path().filename().string() << ":" << entry.line << ": \"" << translation
                    << "\" for \"" << english << "\"";
            }
        }
    }
    EXPECT_GE(catalogues, 4);
}

} // namespace
