// The log file keeps every line and stays bounded; the console can be kept to warnings.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the tests compare the exact bytes, line ends included. A file that can't
// be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, KeepsEveryLineAndNeverGrowsPastTwiceItsBound) {
    // The process id keeps test runs that overlap out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bw-log-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "game.log";
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the log opens the file.
    std::ofstream(file) << "from the run before\n";
    ASSERT_TRUE(eng::setLogFile(file.string(), 1000));
    eng::logf("line %d", 1);
    eng::warnf("a warning");
    EXPECT_EQ(readAll(file), "from the run before\nline 1\na warning\n");
    // Each line takes 46 bytes with its line end, so 200 of them make 9200 bytes and pass the
    // bound of 1000 several times.
    for (int i = 0; i < 200; ++i)
        eng::logf("a line long enough to fill the file soon: %03d", i);
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(dir / "game.log.1"), 1000u);
    EXPECT_NE(readAll(file).find("199"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    eng::setLogFile("", 0);
    eng::logf("after");
    EXPECT_EQ(readAll(file).find("after"), std::string::npos);
    EXPECT_FALSE(eng::setLogFile((dir / "no-such-folder" / "x.log").string(), 1000));
    // Let go of the log file before its folder is deleted.
    eng::setLogFile("", 0);
    fs::remove_all(dir);
}

} // namespace
