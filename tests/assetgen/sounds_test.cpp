// Every sound decodes as MP3 and is not silent; voices and music have sensible lengths.
#include "asset_tree.hpp"
#include "families.hpp"
#include "manifest.hpp"
#include "process.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace assetgen::test {
namespace {

struct Decoded {
    double seconds = 0;
    int peak = 0;
};

// Reads the 16-bit mono WAV that sox writes.
Decoded readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) {
        return {};
    }
    Decoded d;
    const std::size_t count = (bytes.size() - data - 8) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t s;
        std::memcpy(&s, bytes.data() + data + 8 + 2 * i, 2);
        d.peak = std::max(d.peak, std::abs(static_cast<int>(s)));
    }
    d.seconds = static_cast<double>(count) / 44100.0;
    return d;
}

TEST(Sounds, EveryMp3DecodesAndIsHeard) {
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("assetgen-sounds-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::vector<std::string> mp3s;
    std::vector<Job> jobs;
    for (const std::string& f : listFiles(treeRoot())) {
        if (f.size() > 4 && f.substr(f.size() - 4) == ".mp3") {
            const std::string wav = (scratch / (std::to_string(mp3s.size()) + ".wav")).string();
            jobs.push_back({f,
                            {{"sox", "-q", "-t", "mp3", assetPath(f).string(), "-r", "44100", "-c",
                              "1", "-b", "16", wav}}});
            mp3s.push_back(f);
        }
    }
    ASSERT_GT(mp3s.size(), 60u);
    runJobs(jobs, std::max(2u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < mp3s.size(); ++i) {
        const Decoded d = readWav(scratch / (std::to_string(i) + ".wav"));
        EXPECT_GT(d.seconds, 0.05) << mp3s[i];
        EXPECT_GT(d.peak, 1000) << mp3s[i];
        if (mp3s[i].starts_with("sfx/bgs/")) {
            EXPECT_GT(d.seconds, 10.0) << mp3s[i];
            EXPECT_LT(d.peak, 26000) << mp3s[i] << " should stay quiet";
        }
        if (mp3s[i].find(" - ") != std::string::npos && !mp3s[i].starts_with("sfx/tool/")) {
            EXPECT_GT(d.seconds, 0.4) << mp3s[i];
        }
    }
    std::filesystem::remove_all(scratch);
}

TEST(Voices, SayTheWordsOfTheirNames) {
    const struct {
        const char* name;
        const char* words;
    } cases[] = {
        {"sfx/spa/2 - Excellent.mp3", "Excellent"},
        {"sfx/spa/15  - cool waxing.mp3", "cool waxing"},
        {"sfx/spa/Girl - Spa/1-look! my fashion haircut.mp3", "look! my fashion haircut"},
        {"sfx/spa/4 - Oh, poor little dolphin.mp3", "Oh, poor little car"},
        {"sfx/spa/1 - Your dolphin needs taking a shower now!.mp3",
         "Your car needs taking a shower now!"},
        {"sfx/spa/10 - Wow~.mp3", "Wow!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spokenWords(c.name), c.words) << c.name;
    }
}

} // namespace
} // namespace assetgen::test
