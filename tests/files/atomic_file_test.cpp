// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.hpp"
#include "files/file_error.hpp"
#include "support/file_size_limit.hpp"
#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks write_file_atomically through what it leaves behind: the target's text and permissions,
// and the names in its folder, where a forgotten temporary file would show up. Failures are
// provoked with a file size limit, a read-only folder and targets that are not regular files, and
// after each the old state must still be there. The names are gathered in a set, so the order in
// which the folder is read does not matter.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files from one test do not appear in
    // another's exact listings.
    TemporaryDirectory folder{"tavlo_atomic_file_"};
    fs::path path_of(const std::string& name) const { return folder.root / name; }
};

} // namespace

TEST_F(AtomicFileTest, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    const fs::path target = path_of("cat.non");
    write_file_atomically(target.string(), "first\n");
    EXPECT_EQ(contents_of(target), "first\n");
    // A new file gets the usual permissions, not the owner-only ones of a temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this is 0666 & ~022 = 0644.
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));

    // Under that umask 0640 differs from the mode of a new file, so keeping it can be told from
    // setting the default again.
    fs::permissions(target, static_cast<fs::perms>(0640));
    write_file_atomically(target.string(), "second\n");
    EXPECT_EQ(contents_of(target), "second\n");
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(names_in(folder.root), std::set<std::string>{"cat.non"});
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileAndNoNewOne) {
    const std::string old_text(3255, 'o');
    const fs::path target = path_of("cat.non");
    write_file_atomically(target.string(), old_text);
    {
        // The 10000 bytes written below exceed this limit, which is reported as EFBIG. The old
        // text of 3255 bytes was stored before the limit applied.
        FileSizeLimit full_disk(4096);
        // One target exists and must keep its text; the other does not and must not appear.
        for (const fs::path& path : {target, path_of("new.non")}) {
            try {
                write_file_atomically(path.string(), std::string(10000, 'n'));
                ADD_FAILURE() << "no error for " << path;
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code().value(), EFBIG);
            }
        }
    }
    EXPECT_EQ(contents_of(target), old_text);
    EXPECT_EQ(names_in(folder.root), std::set<std::string>{"cat.non"});
}

TEST_F(AtomicFileTest, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const fs::path target = path_of("cat.non");
    write_file_atomically(target.string(), "old");
    // Names can still be looked up, but no entry can be created. The file itself stays writable,
    // so writing it in place would succeed and miss the expected error.
    fs::permissions(folder.root, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(write_file_atomically(target.string(), "new"), std::system_error);
    // Given back before the fixture ends, since entries cannot be deleted from a folder without
    // write permission.
    fs::permissions(folder.root, fs::perms::owner_all);
    EXPECT_EQ(contents_of(target), "old");
}

TEST_F(AtomicFileTest, StrayTemporaryFilesGoWithTheNextWriteButLiveOnesStay) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // The two accepted names have a leading dot and six characters after ".tmp-"; the refused ones
    // lack the dot, have only four characters or have no such ending.
    const Case cases[] = {{".cat.non.tmp-a1B2c3", true}, {".cat.psv.tmp-XXXXXX", true},
                          {"cat.non.tmp-a1B2c3", false}, {".cat.non.tmp-a1B2", false},
                          {".cat.non", false},           {"cat.psv.tmp", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(is_temporary_file_name(c.name), c.temporary) << c.name;
    }

    std::ofstream(path_of(".cat.non.tmp-dead01")) << "left by a killed writer";
    // Belongs to another target, yet the write of cat.non must clear it away too.
    std::ofstream(path_of(".dog.non.tmp-dead02")) << "left by a killed writer";
    std::ofstream(path_of(".cat.non.tmp-alive1")) << "being written";
    // A writer that is still busy holds the lock on its temporary file.
    const int busy = ::open(path_of(".cat.non.tmp-alive1").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    // A flock belongs to the open file description, so this lock also conflicts with a separate
    // open in the same process.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    write_file_atomically(path_of("cat.non").string(), "text");
    // Compared while the lock is still held; the name alone would mark the live file as a
    // leftover.
    EXPECT_EQ(names_in(folder.root), (std::set<std::string>{".cat.non.tmp-alive1", "cat.non"}));
    ::close(busy);
}

// A link is never followed: the new file takes its place with the usual permissions, and the
// file or device it pointed to is left alone. Things that are not files are not written.
TEST_F(AtomicFileTest, ALinkIsReplacedNotFollowedAndOtherKindsOfFileAreRefused) {
    const fs::path kept = path_of("kept.png");
    std::ofstream(kept) << "old picture";
    fs::permissions(kept, static_cast<fs::perms>(0600));
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Writes to /dev/full fail for lack of space, so following that link would end in an error.
    for (const fs::path& pointed : {kept, fs::path("/dev/full")}) {
        const fs::path link = path_of("out.png");
        // Removes the link itself or the file that replaced it in the previous round, since
        // create_symlink fails on an existing name.
        fs::remove(link);
        fs::create_symlink(pointed, link);
        write_file_atomically(link.string(), "new picture");
        EXPECT_FALSE(fs::is_symlink(link)) << pointed;
        EXPECT_EQ(contents_of(link), "new picture");
        // Neither the 0600 of the file nor the 0666 of /dev/full.
        EXPECT_EQ(fs::status(link).permissions(), static_cast<fs::perms>(0666 & ~mask)) << pointed;
    }
    EXPECT_EQ(contents_of(kept), "old picture");

    // Opening a pipe for writing normally waits for a reader, and there is none here, so the
    // refusal has to come without such an open.
    ASSERT_EQ(::mkfifo(path_of("pipe.png").c_str(), 0600), 0);
    fs::create_directory(path_of("folder.png"));
    for (const char* name : {"pipe.png", "folder.png"}) {
        EXPECT_THROW(write_file_atomically(path_of(name).string(), "x"), NotARegularFile) << name;
    }
    EXPECT_TRUE(fs::is_fifo(path_of("pipe.png")));
    EXPECT_TRUE(fs::is_directory(path_of("folder.png")));
}
