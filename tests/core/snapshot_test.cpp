/*
 * Saves a node as a JPEG in the data folder and checks the picture, the node afterwards, the
 * refused names and the moment of the answer. Each test runs without start-up and so sets the
 * design resolution itself before it saves. The answer comes through a callback once the main
 * thread's queue runs, so it is looked for after a step.
 */
#include "engine/background_work.h"
#include "engine/drawables.h"
#include "engine/image.h"
#include "game/core/device_profile.h"
#include "game/core/main_thread_queue.h"
#include "game/core/snapshot.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

TEST(SaveImageFile, WritesAJpegAtFullResolutionAndRestoresTheNode) {
    struct Case {
        eng::Size frame;
        int width, height;
    };
    for (const Case c : {Case{{2048, 1536}, 2048, 1536}, Case{{1136, 640}, 1136, 640}}) {
        bwtest::GameHarness game({.frame = c.frame, .startUp = false});
        // The design size is set before G::canvasSize is read: a reset run has a canvas width of
        // 0, and both nodes below take their size from it.
        const eng::Size design = G::designSizeForDevice();
        G::setDesignResolutionSize(design.width, design.height);

        auto holder = eng::Node::create();
        holder->setContentSize(G::canvasSize);
        holder->setAnchorPoint({0.5f, 0.5f});
        auto red = eng::LayerColor::create({255, 0, 0, 255}, G::canvasSize.width / 2,
                                           G::canvasSize.height);
        holder->addChild(red); // the left half of the picture
        // The scale and position are out of place on purpose: the picture must fill the frame all
        // the same, and both values must be back afterwards.
        holder->setScale(0.8f);
        holder->setPosition(10, 20);

        std::optional<std::string> path;
        G::saveImageFile(*holder, "screenshot.jpg",
                         [&path](const std::optional<std::string>& saved) { path = saved; });
        game.step(1.0f / 60);
        // Empty stands for a failed save as well as for no answer at all, and the load below needs
        // a path.
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, game.dataDir() + "/screenshot.jpg");
        EXPECT_FLOAT_EQ(holder->getScale(), 0.8f);
        EXPECT_EQ(holder->getPosition(), (eng::Vec2{10, 20}));

        const auto image = eng::Image::load(*path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Both samples lie far from the colour edge, at x 512 and 1536 of 2048, and the limits are
        // loose because JPEG is lossy. Drawn where the holder stands, the red would end at x 10
        // and miss the left sample.
        const uint8_t* left = image->pixel(c.width / 4, c.height / 2);
        const uint8_t* right = image->pixel(c.width * 3 / 4, c.height / 2);
        EXPECT_GT(left[0], 200);
        EXPECT_LT(left[1], 60);
        EXPECT_LT(right[0], 60);
    }
}

TEST(SaveImageFile, RefusesANameThatIsAPath) {
    bwtest::GameHarness game({.startUp = false});
    G::setDesignResolutionSize(1136, 640);
    auto node = eng::Node::create();
    bool answered = false;
    G::saveImageFile(*node, "../outside.jpg", [&](const std::optional<std::string>& path) {
        // Without this flag a callback that never ran would pass unnoticed.
        answered = true;
        EXPECT_EQ(path, std::nullopt);
    });
    game.step(1.0f / 60);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/../outside.jpg"));
}

// The game thread goes on while the picture is encoded and written: the answer comes on the
// frame after the file is whole on disk, never before, and a failed write says so.
TEST(SaveImageFile, AnswersOnTheGameThreadOnceTheFileIsOnDisk) {
    bwtest::GameHarness game({.startUp = false});
    G::setDesignResolutionSize(1136, 640);
    auto node = eng::Node::create();
    const std::string file = game.dataDir() + "/screenshot.jpg";

    // The background thread is held busy: the save waits behind it, the frames do not.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // The task holds its own share of the gate, so the gate lives as long as either side uses it.
    auto gate = std::make_shared<Gate>();
    eng::runInBackground([gate] {
        std::unique_lock<std::mutex> lock(gate->mutex);
        // The condition is tested under the lock, so a gate opened before the wait begins is not
        // missed.
        gate->opened.wait(lock, [&] { return gate->open; });
    });
    std::vector<std::optional<std::string>> answers;
    const auto answer = [&](const std::optional<std::string>& path) { answers.push_back(path); };
    G::saveImageFile(*node, "screenshot.jpg", answer);
    std::filesystem::create_directory(game.dataDir() + "/taken.jpg"); // a folder: cannot write
    G::saveImageFile(*node, "taken.jpg", answer);
    for (int frame = 0; frame < 10; ++frame)
        G::mainThreadQueue().drain();
    // These checks must not end the test early, or the gate would stay shut and the background
    // thread would wait for good.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(std::filesystem::exists(file));

    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    game.step(1.0f / 60);
    ASSERT_EQ(answers.size(), 2u);
    // The answers keep the order of the requests, though the second save fails.
    EXPECT_EQ(answers[0], file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(answers[1], std::nullopt);
}

} // namespace
