/*
 * Tests web requests, the transparency test for touches, and colour dimming. Requests get scripted
 * answers from the harness, and the main-thread queue is drained before the result is checked. The
 * touch and dimming tests work on nodes built on the spot.
 */
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Answer {
    // Stays at -1 until a callback fills it in, so a missing answer cannot pass for a real status.
    int status = -1;
    std::string headers, body;
};

TEST(UtilsHttpGet, HandsTheAnswerOverAndWritesNoFile) {
    bwtest::GameHarness game({.startUp = false});
    game.bridge().scriptedHttp.answers["http://icons.test/a.png"] = {200, "H", "PNGDATA", ""};
    auto requester = Utils::create();
    Answer got;
    requester->httpGet("http://icons.test/a.png",
                       [&](int s, const std::string& h, const std::string& b) {
                           got = {s, h, b};
                       });
    G::mainThreadQueue().drain();
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.headers, "H");
    EXPECT_EQ(got.body, "PNGDATA");
    EXPECT_TRUE(std::filesystem::is_empty(game.dataDir()));
}

TEST(UtilsHttpGet, AnswersAfterReleaseAreDropped) {
    bwtest::GameHarness game({.startUp = false});
    auto requester = Utils::create();
    bool called = false;
    requester->httpGet("http://x.test/",
                       [&](int, const std::string&, const std::string&) { called = true; });
    // The release comes between the request and the drain, while the requester object itself still
    // exists; it is the release that must silence the callback.
    requester->release();
    G::mainThreadQueue().drain();
    EXPECT_FALSE(called);
}

TEST(UtilsTransparentHitTest, ReadsThePictureUnderThePoint) {
    bwtest::GameHarness game({.startUp = false});
    eng::Image image(20, 10); // transparent
    // Index 3 is the alpha byte, the only one that matters here.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.pixel(x, y)[3] = 255; // the left half is opaque
    auto sprite = eng::Sprite::createWithTexture(eng::Texture::create(image));
    sprite->setPosition(100, 100); // centred: covers x 90..110, y 95..105
    auto parent = eng::Node::create();
    parent->addChild(sprite);
    // The result is true where the touch should pass through. With the left edge at x 90, point 95
    // falls on picture column 5, which is opaque, and 105 on column 15, which is clear. Points
    // outside the sprite and a null node also count as transparent.
    EXPECT_FALSE(Utils::transparentHitTest(sprite.get(), {95, 100}));
    EXPECT_TRUE(Utils::transparentHitTest(sprite.get(), {105, 100}));
    EXPECT_TRUE(Utils::transparentHitTest(sprite.get(), {200, 100}));
    // A layer holding the sprite answers for the picture inside it.
    EXPECT_FALSE(Utils::transparentHitTest(parent.get(), {95, 100}));
    EXPECT_TRUE(Utils::transparentHitTest(nullptr, {95, 100}));
}

TEST(UtilsColorDim, DimsAndUndims) {
    auto node = eng::Node::create();
    Utils::sharedUtils()->setColorDim(node.get(), true);
    EXPECT_NE(node->getColor(), eng::Color3B::WHITE);
    Utils::sharedUtils()->setColorDim(node.get(), false);
    EXPECT_EQ(node->getColor(), eng::Color3B::WHITE);
}

} // namespace
