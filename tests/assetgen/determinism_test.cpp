// Two runs of the generator write the same bytes.
#include "asset_tree.hpp"
#include "manifest.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the generator as a child process in scratch folders and checks what it leaves on disk. One
// test makes the pictures again and compares them byte by byte with the tree already built; the
// other breaks the run on purpose and looks for leftovers. The scratch folders carry the process
// id, so test processes running at the same time stay apart.
extern char** environ;

namespace assetgen::test {
namespace {

// A file that cannot be opened reads as an empty string.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The arguments are taken by value because argv points into these strings, which must outlive the
// spawn.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program still starts when PATH is broken.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Determinism, PicturesSheetsAndParticlesComeOutTheSameEveryRun) {
    const auto again = std::filesystem::temp_directory_path() /
                       ("assetgen-determinism-" + std::to_string(getpid()));
    std::filesystem::remove_all(again);
    ASSERT_EQ(run({ASSETGEN_EXE, "--out", again.string(), "--no-sounds"}), 0);
    for (const char* folder : {"iPhone", "iPhone-2x"}) {
        int compared = 0;
        for (const std::string& f : listFiles(again / folder)) {
            // The manifest is skipped because this run makes no sounds, so its list of files
            // differs.
            if (f == manifestName) {
                continue;
            }
            EXPECT_EQ(bytesOf(again / folder / f), bytesOf(treeRoot().parent_path() / folder / f))
                << folder << "/" << f;
            ++compared;
        }
        EXPECT_GT(compared, 300) << folder;
    }
    std::filesystem::remove_all(again);
}

TEST(Determinism, AFailedRunLeavesNoHalfWrittenFolder) {
    const auto out = std::filesystem::temp_directory_path() /
                     ("assetgen-failed-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    // Without sox or lame on the path the sounds cannot be made: the run fails loudly.
    const char* path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", "/nonexistent", 1);
    const int rc = run({ASSETGEN_EXE, "--out", out.string()});
    setenv("PATH", saved.c_str(), 1);
    EXPECT_NE(rc, 0);
    EXPECT_FALSE(std::filesystem::exists(out / "iPhone"));
    EXPECT_TRUE(!std::filesystem::exists(out) || std::filesystem::is_empty(out));
    std::filesystem::remove_all(out);
}

} // namespace
} // namespace assetgen::test
