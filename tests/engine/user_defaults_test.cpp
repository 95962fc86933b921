// Boolean user defaults across restarts, interrupted writes and corrupt files.
#include "engine/user_defaults.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using bwtest::EngineFixture;
using bwtest::LogCapture;
using eng::UserDefaults;
namespace fs = std::filesystem;

// Checks the store of boolean marks through the file it leaves in the fixture's writable folder. A
// test sets keys or writes its own text at the store's path, calls restart() to drop the
// director's state, and asks the store it gets back what was loaded. The references taken before a
// restart() are not used after it. The parameterised suite runs one body over several texts that
// cannot be loaded.
class UserDefaultsTest : public EngineFixture {
protected:
    std::string file() { return writablePath() + "UserDefault.xml"; }
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& path, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // closed before the next call looks at the file.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The director's store as after a restart of the program.
    UserDefaults& restart() {
        // Taken before reset() and set again after it, so that the new store looks in the folder
        // the old one saved to.
        const std::string folder = writablePath();
        director().reset();
        director().getFileUtils().setWritablePath(folder);
        return director().getUserDefaults();
    }
};

TEST_F(UserDefaultsTest, KeysSurviveARestart) {
    auto& d = director().getUserDefaults();
    EXPECT_EQ(d.path(), file());
    // A key that was never set gives the caller's default, or false when none is passed.
    EXPECT_FALSE(d.getBoolForKey("1-2"));
    EXPECT_TRUE(d.getBoolForKey("1-2", true));
    d.setBoolForKey("1-2", true);
    d.setBoolForKey("3-5", true);
    d.setBoolForKey("3-5", false);
    d.setBoolForKey("a<&>\"b", true); // written as XML text, read back the same

    auto& again = restart();
    EXPECT_TRUE(again.loadedCleanly());
    EXPECT_TRUE(again.getBoolForKey("1-2"));
    // Asked with true as the default, so a false can only come from the saved entry and not from a
    // missing key.
    EXPECT_FALSE(again.getBoolForKey("3-5", true));
    EXPECT_TRUE(again.getBoolForKey("a<&>\"b"));
}

TEST_F(UserDefaultsTest, ATemporaryBesideTheFileIsLeftAlone) {
    director().getUserDefaults().setBoolForKey("1-1", true);
    const std::string good = read(file());
    // Half a file under the temporary name: another copy of the game writing right now, or
    // one that died while writing. Only the holder of the folder's lock may tell which.
    write(file() + ".tmp-AbC123", good.substr(0, good.size() / 2));

    auto& d = restart();
    EXPECT_TRUE(d.loadedCleanly());
    EXPECT_TRUE(d.getBoolForKey("1-1"));
    d.setBoolForKey("2-2", true);
    EXPECT_TRUE(fs::exists(file() + ".tmp-AbC123"));
    auto& after = restart();
    EXPECT_TRUE(after.getBoolForKey("1-1"));
    EXPECT_TRUE(after.getBoolForKey("2-2"));
}

struct CorruptCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class CorruptDefaultsTest : public UserDefaultsTest,
                            public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptDefaultsTest, IsLoggedKeptAsBadAndAFreshStoreStarts) {
    // The text must be in place before getUserDefaults(), since this test makes no restart before
    // its first load.
    write(file(), GetParam().text);
    LogCapture log;
    auto& d = director().getUserDefaults();
    EXPECT_FALSE(d.loadedCleanly());
    EXPECT_GE(log.count("UserDefault.xml"), 1u);
    EXPECT_FALSE(d.getBoolForKey("1-1"));
    // The Empty case needs this: read() returns an empty string for a missing file too, so the
    // comparison below would pass without a copy.
    ASSERT_TRUE(fs::exists(file() + ".bad"));
    EXPECT_EQ(read(file() + ".bad"), GetParam().text);

    d.setBoolForKey("4-1", true); // a fresh store, and the bad copy is untouched
    EXPECT_EQ(read(file() + ".bad"), GetParam().text);
    auto& after = restart();
    EXPECT_TRUE(after.loadedCleanly());
    EXPECT_TRUE(after.getBoolForKey("4-1"));
}

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptDefaultsTest,
    ::testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"Truncated", kHeader + "<plist version=\"1.0\"><dict><key>1-1</key><tr"},
        CorruptCase{"NotXml", "\x01\x02garbage\xff"},
        CorruptCase{"WrongRoot", kHeader + "<dict><key>1-1</key><true/></dict>"},
        CorruptCase{"RootIsNotADict", kHeader + "<plist><array><true/></array></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDefaultsTest, TheNewestBadCopiesAreKeptAndSavingGoesOn) {
    // An older version kept every bad copy: a hundred of them are already there.
    write(file() + ".bad", "bad 0");
    // Together with .bad itself this makes 100 copies, the last one .bad.99.
    for (int n = 1; n < 100; ++n)
        write(file() + ".bad." + std::to_string(n), "bad " + std::to_string(n));
    // Shares the prefix of the copies but has no number after it, so the clearing of old copies
    // must pass it by.
    write(file() + ".bad.notes", "not a copy");
    for (const char* text : {"first", "second", "third", "fourth"}) {
        write(file(), text);
        LogCapture log;
        auto& d = restart();
        EXPECT_FALSE(d.loadedCleanly());
        d.setBoolForKey("1-1", true);
        EXPECT_TRUE(restart().getBoolForKey("1-1")) << "saved after the bad copy " << text;
    }
    // The newest copy has no number and older ones count up. After four rounds "first" is gone
    // along with the hundred old copies.
    EXPECT_EQ(read(file() + ".bad"), "fourth");
    EXPECT_EQ(read(file() + ".bad.1"), "third");
    EXPECT_EQ(read(file() + ".bad.2"), "second");
    EXPECT_EQ(read(file() + ".bad.notes"), "not a copy");
    // The file itself, the three copies and the unrelated file.
    EXPECT_EQ(std::distance(fs::directory_iterator(writablePath()), fs::directory_iterator()), 5);
}

TEST_F(UserDefaultsTest, NonBooleanEntriesAreSkippedWithALogLine) {
    write(file(), kHeader + "<plist version=\"1.0\"><dict><key>1-1</key><true/>"
                            "<key>odd</key><string>yes</string></dict></plist>");
    LogCapture log;
    auto& d = director().getUserDefaults();
    // An entry of another type does not make the file corrupt: it is dropped and its neighbour 1-1
    // still loads.
    EXPECT_TRUE(d.loadedCleanly());
    EXPECT_TRUE(d.getBoolForKey("1-1"));
    EXPECT_EQ(log.count("odd"), 1u);
}

} // namespace
