// SPDX-License-Identifier: GPL-3.0-or-later
// The programs as a user runs them, in another language: the language comes from the
// environment, the game's setting overrides it, and a language without a catalogue is English.
#include "support/program_run.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs a program of the build folder with the given variables before it, in a clean language
// environment, and collects both of its outputs.
ProgramRun run(const std::string& variables, const std::string& program,
               const std::string& arguments) {
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + variables +
                                " '" + std::string(TAVLO_BINARY_DIR) + "/" + program + "' " +
                                arguments + " 2>&1";
    return run_command(command);
}

TEST(TranslatedOutput, TheToolsSpeakTheLanguageOfTheEnvironment) {
    struct Case {
        const char* variables;
        const char* program;
        const char* arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"", "tavlo-analyze", "--fast", "tavlo-analyze: unknown option --fast\n"},
        {"LANGUAGE=de", "tavlo-analyze", "--fast", "tavlo-analyze: unbekannte Option --fast\n"},
        {"LANG=fr_FR.UTF-8", "tavlo-analyze", "--fast", "tavlo-analyze: option inconnue --fast\n"},
        {"LC_ALL=es_ES.UTF-8 LANG=de_DE.UTF-8", "tavlo-picture", "--size",
         "tavlo-picture: --size necesita un valor\n"},
        {"LANGUAGE=ja", "tavlo-picture", "--size", "tavlo-picture: --size には値が必要です\n"},
        // LC_ALL=C asks for the untranslated texts, whatever LANGUAGE says.
        {"LANGUAGE=de LC_ALL=C", "tavlo-analyze", "--fast",
         "tavlo-analyze: unknown option --fast\n"},
        // No catalogue for Swedish: the next language of the list, else English.
        {"LANGUAGE=sv:fr", "tavlo-analyze", "--fast", "tavlo-analyze: option inconnue --fast\n"},
        {"LANGUAGE=sv", "tavlo-analyze", "--fast", "tavlo-analyze: unknown option --fast\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(c.variables, c.program, c.arguments);
        EXPECT_EQ(result.status, 2) << c.variables;
        EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), c.expected) << c.variables;
    }
    const ProgramRun help = run("LANGUAGE=de", "tavlo-analyze", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Aufruf: tavlo-analyze [Optionen] DATEI...\n", 0), 0u) << help.out;
}

class GameLanguage : public testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("tavlo-game-language-" + std::to_string(::getpid()));
        fs::create_directories(home / "config" / "tavlo");
    }
    void TearDown() override { fs::remove_all(home); }

    void set_language(const std::string& language) {
        std::ofstream(home / "config" / "tavlo" / "settings")
            << "language \"" << language << "\"\n";
    }
    ProgramRun game(const std::string& variables, const std::string& arguments) {
        return run("XDG_CONFIG_HOME='" + (home / "config").string() + "' XDG_DATA_HOME='" +
                       (home / "data").string() + "' " + variables,
                   "tavlo", arguments);
    }

    fs::path home;
};

TEST_F(GameLanguage, TheSettingOverridesTheEnvironment) {
    EXPECT_EQ(game("LANGUAGE=fr", "--help").out.rfind("Utilisation\u00a0: tavlo", 0), 0u);
    set_language("de");
    const ProgramRun help = game("LANGUAGE=fr", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Aufruf: tavlo [DATEI | ORDNER]\n", 0), 0u) << help.out;
    EXPECT_EQ(game("LC_ALL=C", "one.non two.non")
                  .out.rfind("tavlo: es kann nur eine Rätseldatei geöffnet werden\n", 0),
              0u);
    // An empty setting follows the system again.
    set_language("");
    EXPECT_EQ(game("LANGUAGE=es", "--help").out.rfind("Uso: tavlo", 0), 0u);
}

} // namespace
