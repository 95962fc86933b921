// One program at a time on a data folder, and what the one holding it may clean up.
#include "engine/files.h"
#include "engine/folder_lock.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using FolderLockTest = bwtest::EngineFixture;

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    bwtest::LogCapture log;
    auto first = eng::FolderLock::acquire(writablePath());
    ASSERT_TRUE(first);
    EXPECT_FALSE(eng::FolderLock::acquire(writablePath()));
    EXPECT_EQ(log.count("is in use by another Bubbly Wheels"), 1u);
    first.reset();
    EXPECT_TRUE(eng::FolderLock::acquire(writablePath()));
}

TEST_F(FolderLockTest, OnlyTemporariesOlderThanTheLockAreRemoved) {
    const std::string old = writablePath() + "UserDefault.xml.tmp-Old123";
    const std::string oldIcon = writablePath() + "icons/0123456789abcdef.icon.tmp-Old456";
    fs::create_directories(writablePath() + "icons");
    for (const auto& path : {old, oldIcon}) {
        std::ofstream(path) << "half";
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    const std::string lookalike = writablePath() + "notes.tmp-x"; // not a temporary's name
    std::ofstream(lookalike) << "mine";
    fs::last_write_time(lookalike, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    auto lock = eng::FolderLock::acquire(writablePath());
    ASSERT_TRUE(lock);
    // Written after the lock was taken: a write of this program that is still under way.
    const std::string fresh = writablePath() + "screenshot.jpg.tmp-New789";
    std::ofstream(fresh) << "in flight";
    fs::last_write_time(fresh, lock->since() + std::chrono::seconds(1));

    EXPECT_EQ(eng::removeStaleTemporaries(writablePath(), lock->since()), 2);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(oldIcon));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(lookalike));
}

} // namespace
