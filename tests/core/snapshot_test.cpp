/*
 * Saves a node to a picture file, then loads the file to check its size and colours. The design
 * resolution must be set first, because the canvas size that the node is built from follows from
 * it.
 */
#include "engine/drawables.h"
#include "engine/image.h"
#include "game/core/device_profile.h"
#include "game/core/snapshot.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveImageFile, WritesAJpegAtFullResolutionAndRestoresTheNode) {
    struct Case {
        eng::Size frame;
        int width, height;
    };
    // The larger frame is laid out on a smaller design size, so it shows that the file is measured
    // in frame pixels and not in design units.
    for (const Case c : {Case{{2048, 1536}, 2048, 1536}, Case{{1136, 640}, 1136, 640}}) {
        bwtest::GameHarness game({.frame = c.frame, .startUp = false});
        const eng::Size design = G::designSizeForDevice();
        G::setDesignResolutionSize(design.width, design.height);

        auto holder = eng::Node::create();
        holder->setContentSize(G::canvasSize);
        holder->setAnchorPoint({0.5f, 0.5f});
        auto red = eng::LayerColor::create({255, 0, 0, 255}, G::canvasSize.width / 2,
                                           G::canvasSize.height);
        holder->addChild(red); // the left half of the picture
        // An odd scale and position would shrink and shift the picture if they were drawn as they
        // are; both must be back afterwards.
        holder->setScale(0.8f);
        holder->setPosition(10, 20);

        const auto path = G::saveImageFile(*holder, "screenshot.jpg");
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, game.dataDir() + "/screenshot.jpg");
        EXPECT_FLOAT_EQ(holder->getScale(), 0.8f);
        EXPECT_EQ(holder->getPosition(), (eng::Vec2{10, 20}));

        const auto image = eng::Image::load(*path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // The samples are taken mid-half, at x 512 and 1536 for the wide frame, far from the
        // colour edge at 1024. JPEG is lossy, so the checks use limits instead of exact colours.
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
    EXPECT_EQ(G::saveImageFile(*node, "../outside.jpg"), std::nullopt);
}

} // namespace
