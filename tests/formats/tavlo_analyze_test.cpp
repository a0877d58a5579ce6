// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/program_run.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>

// Runs the tavlo-analyze command as a script would; skipped when it has not been built.

namespace {

// Runs the built tavlo-analyze program through the shell and checks its exit status and text:
// reports, conversions, JSON records, time and memory limits, parallel jobs and refused files.
// Arguments reach the shell as written, so every path must already be in single quotes; the
// helpers that name fixtures and generated puzzles return them that way. Each test skips itself
// when the program is missing and keeps its own files under fixed names in the system's temporary
// directory, removing them as its last step. A failed ASSERT leaves the test early, so such files
// can still be there on the next run.
const std::string tool = std::string(TAVLO_BINARY_DIR) + "/tavlo-analyze";

ProgramRun run(const std::string& arguments) {
    // Error output is merged into the normal output, so one string holds reports and errors, and a
    // comparison of the whole text also shows that nothing else was printed.
    return run_command("'" + tool + "' " + arguments + " 2>&1");
}

std::string fixture(const std::string& name) {
    // The quotes are part of the result, which makes it fit for a command line but not for file
    // functions; tests that copy a fixture build the bare path themselves.
    return "'" + std::string(TAVLO_FIXTURES_DIR) + "/" + name + "'";
}

std::string without_time(const std::string& text) {
    // The running time differs from run to run; with its digits replaced by T the rest of the line
    // can be compared exactly.
    return std::regex_replace(text, std::regex("time_ms=[0-9]+"), "time_ms=T");
}

} // namespace

TEST(TavloAnalyze, ReportsPrintsAndFails) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const std::string dir = std::string(TAVLO_FIXTURES_DIR) + "/";
    ProgramRun one = run("--engine search --print " + fixture("red_blue.non"));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(without_time(one.out),
              dir + "red_blue.non: 5x2 colours=2 solutions=1 unique=yes line_solvable=yes depth=0 "
                    "guesses=0 time_ms=T engine=search difficulty=easy\n"
                    "..#rr\n"
                    ".r..#\n");

    // One solution asked for says nothing about uniqueness.
    ProgramRun two = run(fixture("two_solutions.non") + " --engine=search --max-solutions 1 " +
                         fixture("crlf_unterminated.non"));
    // Options may stand before, between or after the files, with their value after a space or an
    // equals sign.
    EXPECT_EQ(two.status, 0);
    // The limit of one stops the first puzzle at its first solution, hence ">=1" and unknown. The
    // second is solved line by line without a guess, which proves its only solution even under the
    // same limit.
    EXPECT_EQ(without_time(two.out),
              dir +
                  "two_solutions.non: 2x2 colours=1 solutions>=1 unique=unknown line_solvable=no "
                  "depth=1 guesses=1 time_ms=T engine=search difficulty=unknown\n" +
                  dir +
                  "crlf_unterminated.non: 2x1 colours=1 solutions=1 unique=yes "
                  "line_solvable=yes depth=0 guesses=0 time_ms=T engine=search difficulty=easy\n");

    // A missing file makes the exit status 1 but does not keep the other file from being analysed.
    // Without a limit of one, both solutions are found and the puzzle is known not to be unique.
    ProgramRun failed = run(fixture("two_solutions.non") + " " + fixture("missing.g"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find(dir + "missing.g: error: "), std::string::npos);
    EXPECT_NE(failed.out.find("solutions=2 unique=no"), std::string::npos);

    const std::string damaged =
        (std::filesystem::temp_directory_path() / "tavlo_analyze_damaged.g").string();
    // Only X is defined as a colour symbol, so the clue "1q" on the fourth line is the one at
    // fault, as the expected message says.
    std::ofstream(damaged) << "#d\n   b:X  #000000   black\n: rows\n1q\n: columns\n1\n";
    ProgramRun refused_file = run("'" + damaged + "'");
    EXPECT_EQ(refused_file.status, 1);
    EXPECT_EQ(refused_file.out, damaged + ": error: Line 4: The clues of row 1 use the colour "
                                          "symbol 'q', which the colour table does not define.\n");
    std::filesystem::remove(damaged);

    const std::string converted =
        (std::filesystem::temp_directory_path() / "tavlo_analyze_test.mk").string();
    ProgramRun refused = run("--convert '" + converted + "' " + fixture("red_blue.non"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find(converted + ": error: The .mk format cannot store colours"),
              std::string::npos);
    // A refused conversion must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(converted));
}

TEST(TavloAnalyze, ConvertsToPicturesAndRefusesToDropColours) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_convert";
    std::filesystem::create_directories(folder);
    const auto read_file = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // The output's extension selects the format, and the message is what must follow the output's
    // name in the error.
    struct Refusal {
        const char* output;
        const char* message;
    };
    for (const Refusal& refusal :
         {Refusal{"colours.nin", "The .nin format cannot store colours: save the puzzle as .non or "
                                 ".g to keep them."},
          Refusal{"colours.pbm",
                  "A .pbm picture has only black and white: save a colour picture as .png."}}) {
        const auto output = folder / refusal.output;
        ProgramRun refused = run("--convert '" + output.string() + "' " + fixture("red_blue.non"));
        EXPECT_EQ(refused.status, 1) << refusal.output;
        EXPECT_NE(refused.out.find(output.string() + ": error: " + refusal.message),
                  std::string::npos)
            << refused.out;
        EXPECT_FALSE(std::filesystem::exists(output));
    }

    ProgramRun pbm = run("--convert '" + (folder / "plain.pbm").string() + "' " +
                         fixture("crlf_unterminated.non"));
    EXPECT_EQ(pbm.status, 0) << pbm.out;
    // The fixture's solution is one row of two filled cells, so the picture is 2 wide, 1 high and
    // all ones.
    EXPECT_EQ(read_file(folder / "plain.pbm"), "P1\n2 1\n11\n");

    ProgramRun png =
        run("--convert '" + (folder / "colours.png").string() + "' " + fixture("red_blue.non"));
    EXPECT_EQ(png.status, 0) << png.out;
    const std::string bytes = read_file(folder / "colours.png");
    // The PNG signature takes 8 bytes, and the length and type of the first chunk 8 more; width
    // and height then fill bytes 16 to 23, so 24 bytes must be there.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The header's width and height: one pixel per cell.
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\5\0\0\0\2", 8));

    ProgramRun unsolvable =
        run("--convert '" + (folder / "none.png").string() + "' " + fixture("no_solution.non"));
    // The puzzle file itself is readable here; the run fails because there is no solution to turn
    // into a picture.
    EXPECT_EQ(unsolvable.status, 1);
    EXPECT_NE(unsolvable.out.find("error: The puzzle has no solution to draw."), std::string::npos)
        << unsolvable.out;
    std::filesystem::remove_all(folder);
}

TEST(TavloAnalyze, ReadsAndWritesWebpbnXml) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_xml";
    std::filesystem::create_directories(folder);
    const std::string tiny = (folder / "tiny.xml").string();
    ProgramRun converted = run("--convert '" + tiny + "' " + fixture("red_blue.non"));
    EXPECT_EQ(converted.status, 0) << converted.out;
    // Analysing the converted file must give the size, colours and solution count that the .non
    // fixture gives, which shows that the XML kept the clues.
    ProgramRun analysed = run("'" + tiny + "'");
    EXPECT_EQ(analysed.status, 0) << analysed.out;
    EXPECT_NE(without_time(analysed.out).find("tiny.xml: 5x2 colours=2 solutions=1 unique=yes"),
              std::string::npos)
        << analysed.out;
    std::filesystem::remove_all(folder);
}

// Whichever engine answers, the answers agree; the JSON form escapes the file name.
TEST(TavloAnalyze, EnginesAgreeAndJsonEscapesNames) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    for (const char* engine : {"search", "sat", "auto"}) {
        // Two is the smallest limit that can settle uniqueness: a second solution disproves it,
        // whether or not the search went on to look for a third.
        ProgramRun result = run(std::string("--max-solutions 2 --engine ") + engine + " " +
                                fixture("two_solutions.non") + " " + fixture("red_blue.non"));
        EXPECT_EQ(result.status, 0) << engine;
        // Exactly 2 when the search happened to end with the second solution.
        EXPECT_TRUE(std::regex_search(
            result.out, std::regex("two_solutions.non: 2x2 colours=1 solutions>?=2 unique=no")))
            << engine << ": " << result.out;
        EXPECT_NE(result.out.find("red_blue.non: 5x2 colours=2 solutions=1 unique=yes "
                                  "line_solvable=yes"),
                  std::string::npos)
            << engine << ": " << result.out;
    }

    // The folder's name has spaces and double quotes and the file's name a backslash. Single
    // quotes carry them through the shell unchanged, and the JSON has to escape the quotes and the
    // backslash.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tavlo analyze \"quoted\"";
    std::filesystem::create_directories(folder);
    const std::filesystem::path odd = folder / "a\\b.non";
    std::filesystem::copy_file(std::string(TAVLO_FIXTURES_DIR) + "/two_solutions.non", odd,
                               std::filesystem::copy_options::overwrite_existing);
    ProgramRun json = run("--json --engine search --print '" + odd.string() + "'");
    EXPECT_EQ(json.status, 0);
    // The expected text is built from the real folder path, with a backslash put before each
    // double quote; the single backslash in the file name appears doubled.
    EXPECT_NE(json.out.find("\"file\":\"" +
                            std::regex_replace(folder.string(), std::regex("\""), "\\\"") +
                            "/a\\\\b.non\""),
              std::string::npos)
        << json.out;
    // JSON has a separate field for whether the count is exact, where the text form uses "=" or
    // ">=".
    EXPECT_NE(json.out.find("\"solutions\":2,\"solutions_exact\":true,\"unique\":false,"
                            "\"line_solvable\":false"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"difficulty\":\"none\""), std::string::npos) << json.out;
    // One file gives one line, even with --print: the grid must not add line breaks to the record.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
    std::filesystem::remove_all(folder);

    ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // without fixing the version that follows.
    EXPECT_EQ(version.out.rfind("tavlo-analyze ", 0), 0u);
}

// The grade of puzzles made for each difficulty is the one they were made for.
TEST(TavloAnalyze, GradesPuzzlesByWhatSolvingThemTakes) {
    const std::string generator = std::string(TAVLO_BINARY_DIR) + "/tavlo-generate";
    if (!std::filesystem::exists(tool) || !std::filesystem::exists(generator)) {
        GTEST_SKIP() << "tavlo-analyze or tavlo-generate not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_grades";
    std::filesystem::create_directories(folder);
    for (const char* grade : {"easy", "medium", "hard", "expert"}) {
        const std::string out = (folder / (std::string(grade) + ".non")).string();
        // Size and seed are fixed so that the puzzles do not vary between runs by chance. The
        // generator's normal output is thrown away, while its errors stay visible in the test log.
        const std::string command = "'" + generator + "' --size 20x20 --seed 4 --difficulty " +
                                    grade + " '" + out + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << grade;
        ProgramRun result = run("'" + out + "'");
        // The space before and the line break after tie the match to the complete last field of
        // the report.
        EXPECT_NE(result.out.find(std::string(" difficulty=") + grade + "\n"), std::string::npos)
            << result.out;
    }
    std::filesystem::remove_all(folder);
}

// Devices, pipes and folders are refused instead of read for ever; so are extensions of no
// puzzle format, for reading and for --convert.
TEST(TavloAnalyze, RefusesWhatIsNotARegularPuzzleFile) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavlo_refuse";
    std::filesystem::create_directories(folder);
    const std::string pipe = (folder / "pipe.non").string();
    // mkfifo fails when the name already exists, so a pipe left by an earlier run has to go first.
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string text = (folder / "puzzle.txt").string();
    std::filesystem::copy_file(std::string(TAVLO_FIXTURES_DIR) + "/two_solutions.non", text,
                               std::filesystem::copy_options::overwrite_existing);
    // Opening a pipe nobody writes to blocks, and /dev/zero never ends, so a tool that simply read
    // them would hang here. The .txt file holds a valid puzzle; only its extension is wrong.
    for (const std::string& path : {std::string("/dev/zero"), pipe, folder.string(), text}) {
        ProgramRun result = run("'" + path + "'");
        EXPECT_EQ(result.status, 1) << path;
        EXPECT_NE(result.out.find(path + ": error: "), std::string::npos) << result.out;
    }
    const std::string xml = (folder / "out.txt").string();
    // The input is a good puzzle, so the failure comes from the output's extension alone.
    ProgramRun convert = run("--convert '" + xml + "' " + fixture("two_solutions.non"));
    EXPECT_EQ(convert.status, 1);
    EXPECT_NE(convert.out.find(xml + ": error: Unknown puzzle file extension"), std::string::npos)
        << convert.out;
    EXPECT_FALSE(std::filesystem::exists(xml));
    std::filesystem::remove_all(folder);
}

namespace {

// A size x size puzzle whose every row and column holds one cell: every permutation solves
// it, so nothing is decided without guessing and the count is size!.
std::string write_permutation_puzzle(const std::filesystem::path& path, int size) {
    std::ofstream out(path);
    out << "width " << size << "\nheight " << size << "\n\nrows\n";
    for (int i = 0; i < size; ++i) {
        out << "1\n";
    }
    out << "\ncolumns\n";
    for (int i = 0; i < size; ++i) {
        out << "1\n";
    }
    // The stream is closed on return, so the file is complete before a caller starts the tool on
    // it.
    return "'" + path.string() + "'";
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The default-constructed second iterator marks the end of the stream. A file that cannot be
    // opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A run cut short still prints its line, with what it found and why it stopped.
TEST(TavloAnalyze, AStoppedRunSaysWhatItFoundAndWhy) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_stops";
    std::filesystem::create_directories(folder);
    // Twelve rows give 12! = 479001600 solutions, far too many to list in the half second allowed
    // below.
    const std::string many = write_permutation_puzzle(folder / "many.non", 12);

    ProgramRun timed = run("--engine search --timeout 0.5 " + many);
    EXPECT_EQ(timed.status, 0) << timed.out;
    // The count depends on the machine's speed, so any number is accepted. At least two solutions
    // must turn up in time, or uniqueness would not be reported as "no".
    EXPECT_TRUE(std::regex_search(timed.out,
                                  std::regex("many.non: 12x12 colours=1 solutions>=[0-9]+ "
                                             "unique=no line_solvable=no .* stopped=timeout\n$")))
        << timed.out;

    ProgramRun starved = run("--engine sat --memory 1M " + many);
    // Reaching a limit is not an error: the status stays 0 and the reason is in the line. With 1M
    // of memory the run ends before any solution is found, so uniqueness remains unknown.
    EXPECT_EQ(starved.status, 0) << starved.out;
    EXPECT_TRUE(std::regex_search(
        starved.out,
        std::regex("many.non: 12x12 .*solutions>=0 unique=unknown .* stopped=memory\n$")))
        << starved.out;

    ProgramRun json = run("--json --engine search --timeout 0.5 " + many);
    EXPECT_NE(json.out.find("\"unique\":false"), std::string::npos) << json.out;
    // The record names the reason in "stopped" and also sets a flag of its own for the timeout.
    EXPECT_NE(json.out.find("\"timeout\":true,\"stopped\":\"timeout\""), std::string::npos)
        << json.out;
    std::filesystem::remove_all(folder);
}

// File names with control characters or bytes that are not UTF-8 can neither forge a line,
// move the terminal's cursor nor break the JSON; errors are records of their own there.
TEST(TavloAnalyze, NamesCannotForgeLinesOrBreakJson) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_names";
    // The copies below do not overwrite, so leftovers from an earlier run would make them throw.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Printed raw, this name would end its own line after something that looks like a finished
    // report, and the escape sequence would then erase the terminal line where the real one
    // begins.
    const std::string forged_name = "x.non: 9x9 colours=1 solutions=1 unique=yes\n\x1b[2Kevil.non";
    // The bytes 0xff and 0xfe never occur in valid UTF-8.
    const std::string bad_name = std::string("bad\xff\xfe.non");
    for (const std::string& name : {forged_name, bad_name}) {
        std::filesystem::copy_file(std::string(TAVLO_FIXTURES_DIR) + "/red_blue.non",
                                   folder / name);
    }
    // Inside single quotes the shell passes line breaks and escape bytes on unchanged. The third
    // file is never created, so the run also has an error to report and ends with status 1.
    const std::string files = "'" + (folder / forged_name).string() + "' '" +
                              (folder / bad_name).string() + "' '" +
                              (folder / "missing\n.non").string() + "'";

    ProgramRun lines = run("--engine search " + files);
    EXPECT_EQ(lines.status, 1);
    // Three files must give exactly three lines, the error included, however many line breaks
    // their names hold.
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 3) << lines.out;
    // The doubled backslashes stand for visible text: the output shows a backslash and a letter
    // where the name has a control character.
    EXPECT_NE(lines.out.find("unique=yes\\n\\x1b[2Kevil.non: 5x2 colours=2"), std::string::npos)
        << lines.out;
    EXPECT_NE(lines.out.find("bad\\xff\\xfe.non: 5x2"), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("missing\\n.non: error: "), std::string::npos) << lines.out;
    // Not one raw escape byte may reach the terminal.
    EXPECT_EQ(lines.out.find('\x1b'), std::string::npos);

    ProgramRun json = run("--json --engine search " + files);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 3) << json.out;
    // Plain ASCII with every control character escaped is valid UTF-8 whatever the names held.
    EXPECT_TRUE(std::all_of(json.out.begin(), json.out.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return ch == '\n' || (byte >= 0x20 && byte < 0x7f);
    })) << json.out;
    EXPECT_NE(json.out.find("unique=yes\\n\\u001b[2Kevil.non\",\"width\":5"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("bad\\udcff\\udcfe.non\",\"width\":5"), std::string::npos) << json.out;
    // The missing file is last on the command line, so its record ends the output; it holds just
    // the name and the error, with no report fields.
    EXPECT_TRUE(std::regex_search(json.out, std::regex("\\{\"file\":\"[^\"]*missing\\\\n\\.non\","
                                                       "\"error\":\"[^\"]+\"\\}\n$")))
        << json.out;
    std::filesystem::remove_all(folder);
}

// In parallel the lines still come in the order of the files.
TEST(TavloAnalyze, ParallelRunsKeepTheOrderOfTheFiles) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_jobs";
    std::filesystem::create_directories(folder);
    // The slow one first, so that the quick ones finish before it.
    std::string files = write_permutation_puzzle(folder / "slow.non", 7);
    // The expected order is built in the same loop as the command line, so the two cannot drift
    // apart.
    std::string expected = "slow.non";
    for (int i = 0; i < 6; ++i) {
        const auto copy = folder / ("quick" + std::to_string(i) + ".non");
        std::filesystem::copy_file(std::string(TAVLO_FIXTURES_DIR) + "/red_blue.non", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        files += " '" + copy.string() + "'";
        expected += " quick" + std::to_string(i) + ".non";
    }
    // The option is accepted with a space, with an equals sign and with the number attached. One
    // job gives the plain sequential order to compare with, and seven jobs are enough for every
    // file to run at once.
    for (const char* jobs : {"-j 4", "--jobs=1", "-j7"}) {
        ProgramRun result = run(std::string("--engine search ") + jobs + " " + files);
        EXPECT_EQ(result.status, 0) << jobs;
        std::string order;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            // A report starts with the file's path and a colon, so the text before the first colon
            // is the path, provided the temporary directory's own path has none.
            const std::string name = line.substr(0, line.find(':'));
            order += (order.empty() ? "" : " ") + std::filesystem::path(name).filename().string();
        }
        EXPECT_EQ(order, expected) << jobs;
        // All 7! = 5040 solutions are counted, and "=" shows that the search ran to its end.
        EXPECT_NE(result.out.find("slow.non: 7x7 colours=1 solutions=5040 unique=no"),
                  std::string::npos)
            << result.out;
    }
    std::filesystem::remove_all(folder);
}

// --convert never writes over one of its inputs, by name or through a link.
TEST(TavloAnalyze, ConvertRefusesToWriteOverAnInput) {
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tavlo-analyze not built";
    }
    const auto folder = std::filesystem::temp_directory_path() / "tavlo_analyze_onto_input";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto input = folder / "puzzle.non";
    std::filesystem::copy_file(std::string(TAVLO_FIXTURES_DIR) + "/red_blue.non", input);
    // The link has another name and another extension than the puzzle, so comparing path texts
    // would not reveal that both lead to the same file.
    std::filesystem::create_symlink(input, folder / "link.g");
    const std::string before = read_bytes(input);
    for (const std::string& out : {input.string(), (folder / "link.g").string()}) {
        ProgramRun result = run("--convert '" + out + "' '" + input.string() + "'");
        EXPECT_EQ(result.status, 1) << out;
        EXPECT_NE(result.out.find(out + ": error: The output is one of the input files"),
                  std::string::npos)
            << result.out;
        // Only the conversion is refused; the input is still analysed and reported.
        EXPECT_NE(result.out.find("puzzle.non: 5x2"), std::string::npos) << result.out;
        // The contents are compared byte for byte, since even rewriting the same puzzle could
        // change the file's text.
        EXPECT_EQ(read_bytes(input), before);
        // The link has to survive as well: replacing it with a new file would spare the input but
        // still be a write that should have been refused.
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.g"));
    }
    std::filesystem::remove_all(folder);
}
