// What the game writes stays in its folders and is whole; what it reads is a file of a size
// it expects. The cases a planted link, a FIFO, a huge file and a full disk make.
#include "engine/file_io.h"
#include "tests/support/full_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace io = eng::file_io;

// Exercises the file helpers on real links, FIFOs, oversized files and a simulated full disk. Each
// test gets a fresh temporary folder, removed afterwards, with a subfolder whose files play the
// part of somebody else's data. A test plants an obstacle, calls the helper, then looks at the
// disk itself: what now stands at the name, and whether the link's target or the earlier file kept
// its contents.
class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bw-io-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // buffer, and the folder's path is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        outside = dir / "outside";
        fs::create_directories(outside);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> names(const fs::path& folder) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            found.push_back(e.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before they can be
        // compared with a list.
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path dir, outside;
};

TEST_F(FileIoTest, AWholeWriteReplacesALinkAtItsNameAndNeverItsTarget) {
    std::ofstream(outside / "letter.txt") << "a family's letter";
    fs::create_symlink(outside / "letter.txt", dir / "UserDefault.xml");
    auto folder = io::Folder::open(dir.string(), false, nullptr);
    ASSERT_TRUE(folder);
    // A plain open for writing would follow the link and overwrite the letter. Here the link
    // itself must give way to a regular file.
    ASSERT_TRUE(io::writeWhole(*folder, "UserDefault.xml", "<plist/>", nullptr));
    EXPECT_FALSE(fs::is_symlink(dir / "UserDefault.xml"));
    EXPECT_EQ(slurp(dir / "UserDefault.xml"), "<plist/>");
    EXPECT_EQ(slurp(outside / "letter.txt"), "a family's letter");
}

TEST_F(FileIoTest, AFolderThatIsALinkIsRefusedEvenToMake) {
    fs::create_directory_symlink(outside, dir / "album");
    std::string why;
    // The link leads to a real folder, and still it is refused, even with leave to create.
    EXPECT_FALSE(io::Folder::open((dir / "album").string(), true, &why));
    EXPECT_EQ(why, "it is a link, not a folder");
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(io::Folder::open((dir / "file").string(), true, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(FileIoTest, FreeNamesNeverReplaceAndAFullDiskLeavesNothingBehind) {
    auto folder = io::Folder::open(dir.string(), false, nullptr);
    ASSERT_TRUE(folder);
    const auto nameFor = [](int n) { return "Bubbly Wheels " + std::to_string(n) + ".jpg"; };
    std::ofstream(dir / "Bubbly Wheels 1.jpg") << "an earlier picture";
    // Number 1 is taken, so the next number is tried and the name used is returned.
    EXPECT_EQ(io::writeUnderFreeName(*folder, nameFor, "second", nullptr), "Bubbly Wheels 2.jpg");
    EXPECT_EQ(slurp(dir / "Bubbly Wheels 1.jpg"), "an earlier picture");
    {
        // The disk is full only until this block ends. Both ways of writing must fail in it, one
        // making a new file and one replacing an old one.
        const bwtest::FullDisk full(4096);
        std::string why;
        EXPECT_FALSE(io::writeUnderFreeName(*folder, nameFor, std::string(100000, 'j'), &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(
            io::writeWhole(*folder, "Bubbly Wheels 1.jpg", std::string(100000, 'j'), nullptr));
    }
    // Neither a cut-short picture nor a temporary: the next picture is number 3.
    EXPECT_EQ(names(dir),
              (std::vector<std::string>{"Bubbly Wheels 1.jpg", "Bubbly Wheels 2.jpg", "outside"}));
    EXPECT_EQ(slurp(dir / "Bubbly Wheels 1.jpg"), "an earlier picture");
}

TEST_F(FileIoTest, OurOwnFileTakesThePlaceOfALinkOrAFifo) {
    auto folder = io::Folder::open(dir.string(), false, nullptr);
    ASSERT_TRUE(folder);
    std::ofstream(outside / "target") << "keep";
    fs::create_symlink(outside / "target", dir / "bubblywheels.log");
    ASSERT_EQ(::mkfifo((dir / ".lock").c_str(), 0644), 0);
    for (const char* name : {"bubblywheels.log", ".lock"}) {
        // Opened as they stand, the link would send the line to its target, and the FIFO would
        // block a writer while nobody reads it. Both must be replaced before the write.
        const int fd = io::openOwnFile(*folder, name, O_WRONLY | O_APPEND | O_CREAT);
        ASSERT_GE(fd, 0) << name;
        EXPECT_EQ(::write(fd, "line\n", 5), 5);
        ::close(fd);
        // symlink_status looks at the name itself; a plain status would follow a link and accept
        // its regular target.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
    }
    EXPECT_EQ(slurp(outside / "target"), "keep");
}

TEST_F(FileIoTest, ReadsTakeRegularFilesWithinTheirLimitAndNeverWaitOnAFifo) {
    std::ofstream(dir / "small") << "twelve bytes";
    fs::create_symlink(dir / "small", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A sparse gigabyte: it takes no disk, only its size is large.
    { std::ofstream(dir / "huge") << "x"; }
    fs::resize_file(dir / "huge", std::uintmax_t(1) << 30);
    struct Case {
        const char* name;
        bool read;
    };
    // Unlike the writes, reads may follow a link, as long as it ends at a regular file. A folder
    // and a missing name fail like the rest.
    for (const Case& c : {Case{"small", true}, Case{"link", true}, Case{"fifo", false},
                          Case{"huge", false}, Case{"outside", false}, Case{"missing", false}}) {
        std::string why;
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
        // helper that waited would hang the test.
        const auto data = io::readRegularFile((dir / c.name).string(), 1 << 20, &why);
        EXPECT_EQ(data.has_value(), c.read) << c.name;
        EXPECT_EQ(why.empty(), c.read) << c.name << ": " << why;
        // The size query must accept and refuse the same files as the read, under the same limit
        // of 1 MiB.
        EXPECT_EQ(io::regularFileSize((dir / c.name).string(), 1 << 20).has_value(), c.read)
            << c.name;
    }
    // The limit is inclusive: the file holds exactly 12 bytes, so 12 lets it through and 11 does
    // not.
    EXPECT_EQ(io::readRegularFile((dir / "small").string(), 12), "twelve bytes");
    EXPECT_FALSE(io::readRegularFile((dir / "small").string(), 11));
}

TEST_F(FileIoTest, TemporaryNamesAreOnlyTheGamesOwn) {
    auto folder = io::Folder::open(dir.string(), false, nullptr);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(io::isTemporaryName("UserDefault.xml.bubblywheels-tmp-a1B2c3"));
    // These miss the pattern one by one: another marker, nothing before the marker, three or seven
    // characters after it instead of six, and a slash among the six.
    for (const char* name :
         {"holiday.jpg.tmp-family", "x.tmp-abcdef", ".bubblywheels-tmp-abcdef",
          "a.bubblywheels-tmp-abc", "a.bubblywheels-tmp-abcdefg", "a.bubblywheels-tmp-ab/def"})
        EXPECT_FALSE(io::isTemporaryName(name)) << name;
}

} // namespace
