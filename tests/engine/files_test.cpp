// File lookup through search paths, whole-file reads and atomic writes.
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <filesystem>
#include <fstream>

namespace {

using bwtest::EngineFixture;
using eng::FileUtils;
namespace fs = std::filesystem;

// Tests file lookup, folder creation and atomic writes on a small real tree under the fixture's
// writable folder. The same name is placed in several folders with different text, so the text
// read back tells which copy the lookup chose. The write tests then count the entries in the
// writable folder, where the asset tree itself is always one of them.
class FilesTest : public EngineFixture {
protected:
    // The base set-up comes first because the tree is built under its writable folder, and root
    // must be set before put(), which writes below it.
    void SetUp() override {
        EngineFixture::SetUp();
        root = writablePath() + "assets";
        put("iPhone/a.png", "phone a");
        put("common/a.png", "common a");
        put("common/b.png", "common b");
        put("c.png", "root c");
        files().setResourceRoot(root);
        files().setSearchPaths({"iPhone", "common"});
    }
    void put(const std::string& rel, const std::string& text) {
        const fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    FileUtils& files() { return director().getFileUtils(); }
    std::string root;
};

// a.png exists in both search folders and the first listed wins; b.png is only in the second, and
// c.png only in the root.
TEST_F(FilesTest, SearchPathsInOrderThenTheRootThenTheNameItself) {
    EXPECT_EQ(files().getStringFromFile("a.png"), "phone a");
    EXPECT_EQ(files().getStringFromFile("b.png"), "common b");
    EXPECT_EQ(files().getStringFromFile("c.png"), "root c");
    EXPECT_EQ(files().getStringFromFile(root + "/common/a.png"), "common a"); // absolute
    EXPECT_EQ(files().fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_FALSE(files().isFileExist("iPhone")); // a folder is not a file
    EXPECT_FALSE(files().getDataFromFile("nothing.png"));
    EXPECT_EQ(files().getDataFromFile("c.png")->size(), 6u);
}

// Neither "deeper" nor "still" exists yet, so the missing parent has to be made too.
TEST_F(FilesTest, WritableFolderIsCreatedAndEndsWithASlash) {
    const std::string folder = writablePath() + "deeper/still";
    files().setWritablePath(folder);
    EXPECT_EQ(files().getWritablePath(), folder + "/");
    EXPECT_TRUE(fs::is_directory(folder));
}

// The second text is shorter than the first, so any leftover tail of the old content would show.
TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = writablePath() + "state.xml";
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, rather long"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    EXPECT_EQ(files().getStringFromFile(path), "second");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(writablePath()))
        ++entries;
    EXPECT_EQ(entries, 2u); // assets/ and state.xml
}

// Two separate failures: the target's folder is missing, so the path is logged once, and then a
// folder occupies the target's name.
TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    bwtest::LogCapture log;
    const std::string path = writablePath() + "missing-folder/state.xml";
    EXPECT_FALSE(FileUtils::writeFileAtomically(path, "x"));
    EXPECT_EQ(log.count("missing-folder/state.xml"), 1u);
    const std::string blocked = writablePath() + "blocked";
    fs::create_directories(blocked); // a folder where the file should be: rename fails
    EXPECT_FALSE(FileUtils::writeFileAtomically(blocked, "x"));
    EXPECT_TRUE(fs::is_directory(blocked));
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(writablePath()))
        ++entries;
    EXPECT_EQ(entries, 2u); // assets/ and blocked/, no temporary left behind
}

} // namespace
