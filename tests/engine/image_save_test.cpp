// Saving a picture on a disk that fills up: the picture already there stays whole.
#include "engine/image.h"
#include "engine/random.h"
#include "tests/support/full_disk.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Noise, so the JPEG is tens of kilobytes as a real picture is.
eng::Image noisy(int w, int h, uint32_t seed) {
    eng::Image img(w, h);
    uint32_t x = seed;
    for (auto& byte : img.rgba) {
        x = x * 1664525u + 1013904223u;
        byte = uint8_t(x >> 24);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

TEST(ImageSave, AFullDiskKeepsTheEarlierPictureAndSaysSo) {
    struct Case {
        const char* file;
        rlim_t room; // bytes the disk still takes for one file
    };
    const Case cases[] = {{"screenshot.jpg", 0},
                          {"screenshot.jpg", 12 << 10},
                          {"frame.png", 0},
                          {"frame.png", 12 << 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.room) + " bytes free");
        const fs::path dir = fs::temp_directory_path() / ("bw-save-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / c.file).string();
        const bool jpeg = fs::path(path).extension() == ".jpg";
        const auto save = [&](const eng::Image& img) {
            return jpeg ? img.saveJPEG(path) : img.savePNG(path);
        };
        ASSERT_TRUE(save(noisy(320, 240, 1)));
        const std::string good = bytesOf(path);
        ASSERT_GT(good.size(), c.room);

        bwtest::LogCapture log;
        bool saved = true;
        {
            bwtest::FullDisk full(c.room);
            saved = save(noisy(320, 240, 2));
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(bytesOf(path), good);
        EXPECT_EQ(log.count("the file there is unchanged"), 1u);
        // Nothing half-written is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        fs::remove_all(dir);
    }
}

} // namespace
