// One program at a time on a data folder, and what the one holding it may clean up.
#include "engine/files.h"
#include "engine/folder_lock.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderLockTest = bwtest::EngineFixture;

// Holding is tied to the object that acquire returns. Both attempts come from this one process, so
// a second holder inside the same program has to be refused too.
TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    bwtest::LogCapture log;
    auto first = eng::FolderLock::acquire(writablePath());
    ASSERT_TRUE(first);
    EXPECT_FALSE(eng::FolderLock::acquire(writablePath()));
    EXPECT_EQ(log.count("is in use by another Bubbly Wheels"), 1u);
    first.reset();
    // This lock is a temporary that goes at the end of the statement.
    EXPECT_TRUE(eng::FolderLock::acquire(writablePath()));
}

TEST_F(FolderLockTest, OnlyTheGamesOwnTemporariesOlderThanTheLockAreRemoved) {
    // Five minutes back puts a file clearly before the lock's time, however coarse the file
    // system's clock is.
    const auto aged = [](const std::string& path) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    const std::string old = writablePath() + "UserDefault.xml.bubblywheels-tmp-Old123";
    std::ofstream(old) << "half";
    aged(old);
    // A family's files that only look like temporaries, a link named like one, and one of
    // ours in a folder inside, which is cleaned only when that folder is named.
    const std::string family = writablePath() + "holiday.jpg.tmp-family";
    const std::string lookalike = writablePath() + "notes.tmp-x";
    const std::string target = writablePath() + "target.txt";
    const std::string link = writablePath() + "a.jpg.bubblywheels-tmp-Link12";
    const std::string inside = writablePath() + "album/b.jpg.bubblywheels-tmp-Deep12";
    fs::create_directories(writablePath() + "album");
    // The files that must survive are made old as well, so their age cannot be what spares them:
    // only their name or their place can.
    for (const auto& path : {family, lookalike, target, inside}) {
        std::ofstream(path) << "mine";
        aged(path);
    }
    fs::create_symlink(target, link);

    // Taken after the old files exist, because since() is the cut-off that tells leftovers from
    // writes under way.
    auto lock = eng::FolderLock::acquire(writablePath());
    ASSERT_TRUE(lock);
    ASSERT_TRUE(lock->writable());
    // Written after the lock was taken: a write of this program that is still under way.
    const std::string fresh = writablePath() + "screenshot.jpg.bubblywheels-tmp-New789";
    std::ofstream(fresh) << "in flight";
    // Set by hand to one second past the cut-off, since a file written right after the lock could
    // otherwise carry nearly the same time.
    fs::last_write_time(fresh, lock->since() + std::chrono::seconds(1));

    // One removal exactly: of everything in the folder, only the UserDefault.xml temporary has the
    // game's marker, is a regular file and is older than the lock.
    EXPECT_EQ(eng::removeStaleTemporaries(writablePath(), lock->since()), 1);
    EXPECT_FALSE(fs::exists(old));
    for (const auto& path : {fresh, family, lookalike, target, inside})
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(eng::removeStaleTemporaries(writablePath() + "album", lock->since()), 1);
    EXPECT_FALSE(fs::exists(inside));
}

TEST_F(FolderLockTest, ALinkInPlaceOfTheLockIsReplacedAndItsTargetUntouched) {
    // The target lies beside the data folder, not in it, and the process id keeps runs at the same
    // time apart.
    const std::string target = writablePath() + "../precious-" + std::to_string(::getpid());
    std::ofstream(target) << "a family's letter";
    fs::create_symlink(target, writablePath() + ".lock");
    auto lock = eng::FolderLock::acquire(writablePath());
    ASSERT_TRUE(lock);
    EXPECT_FALSE(fs::is_symlink(writablePath() + ".lock"));
    // Reading the text back shows that the lock was not opened for writing through the link.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a family's letter");
    fs::remove(target);
}

TEST_F(FolderLockTest, ADataFolderThatIsALinkIsRefusedWithTheReason) {
    bwtest::LogCapture log;
    const std::string real = writablePath() + "real";
    fs::create_directories(real);
    fs::create_directory_symlink(real, writablePath() + "linked");
    EXPECT_FALSE(eng::FolderLock::acquire(writablePath() + "linked"));
    EXPECT_EQ(log.count("it is a link, not a folder"), 1u);
    // The refusal has to come before any lock file is created through the link.
    EXPECT_FALSE(fs::exists(real + "/.lock"));
}

} // namespace
