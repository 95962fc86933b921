// A large frame composed in bands on several threads shows exactly what one thread composing
// it shows, whole or in part, whatever moves, turns, fades or is tinted over it.
#include "engine/compositor.h"
#include "engine/compositor_bands.h"
#include "engine/drawables.h"
#include "engine/scene.h"
#include "tests/support/ramp_picture.h"
#include "tests/support/render_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace {

using namespace eng;

// Checks first that the band runner hands out each band exactly once, then that pictures composed
// with it match those of a single thread. The second test builds one random scene and gives it to
// four compositors that differ only in whole or partial redraw and in their number of helpers. The
// scene moves on once a frame, all four draw that same state, and the first one's frame is the
// measure for the others.
TEST(ComposeBands, EveryBandIsComposedOnceWithOrWithoutHelpers) {
    for (int helpers : {0, 1, 3}) {
        ComposeBands bands(helpers);
        // One runner serves all 50 rounds, with 1 to 9 bands in turn, so work left over from a
        // longer round would show in the shorter one after it (9 bands, then 1).
        for (int round = 0; round < 50; ++round) {
            const int count = 1 + round % 9;
            std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
            // The counts are atomic because helpers may raise them from other threads. They are
            // read right after this call, so it must not return before the last band is done.
            bands.run(count, [&](int band) { ++calls[size_t(band)]; });
            for (int band = 0; band < count; ++band)
                ASSERT_EQ(calls[size_t(band)], 1) << helpers << " helpers, band " << band;
        }
    }
}

// 1000 x 500 pixels showing 200 x 100 design units: a whole frame is large enough for bands.
class BandedCompositor : public bwtest::RenderFixture {
protected:
    Size frameSize() const override { return {1000, 500}; }
};

TEST_F(BandedCompositor, RandomPlayLooksTheSameInBandsAsOnOneThread) {
    struct Way {
        std::unique_ptr<Compositor> compositor;
        bool whole;
        int helpers;
    };
    std::vector<Way> ways;
    // The first entry, whole and without helpers, must stay first: the comparison below measures
    // the others against it.
    for (const auto& [whole, helpers] : {std::pair{true, 0}, {true, 3}, {false, 3}, {false, 1}}) {
        ways.push_back({createCompositor(1000, 500), whole, helpers});
        ways.back().compositor->setFullRedraw(whole);
        ways.back().compositor->setBandHelpers(helpers);
    }
    // A fixed seed repeats the same play in every run, so a failing frame number can be found
    // again.
    std::mt19937 rng(5);
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 60, 90, 255}, 200, 100));
    scene->addChild(Sprite::createWithTexture(bwtest::rampPicture(180, 90, {250, 200, 120, 255})));
    scene->getChildren().back()->setPosition(100, 50);
    // A large panel sliding to and fro over the still stack: most of the frame changes.
    auto panel = Sprite::createWithTexture(bwtest::rampPicture(150, 80, {90, 250, 160, 200}));
    scene->addChild(panel, 5);
    std::vector<std::shared_ptr<Sprite>> sprites;
    const std::vector<TexturePtr> pictures = {bwtest::rampPicture(20, 14, {255, 120, 40, 255}),
                                              bwtest::rampPicture(9, 31, {40, 255, 200, 200})};
    for (int i = 0; i < 12; ++i) {
        auto s = Sprite::createWithTexture(pictures[size_t(i % 2)]);
        s->setPosition(float(pick(200)), float(pick(100)));
        // Sprites 3, 7 and 11 add their light; being odd, they all show the second picture.
        if (i % 4 == 3)
            s->setBlendMode(BlendMode::Additive);
        scene->addChild(s, 6 + pick(3));
        sprites.push_back(s);
    }
    auto dim = LayerColor::create({0, 0, 0, 120}, 200, 100);
    scene->addChild(dim, 10);
    director().runWithScene(scene);
    director().step(0);
    for (int frame = 0; frame < 45; ++frame) {
        panel->setPosition(40 + float(frame % 30) * 4, 50);
        // Shown in frames 0 to 2, 20 to 22 and 40 to 42. It covers the whole frame, so each switch
        // changes everything at once.
        dim->setVisible(frame % 20 < 3);
        for (auto& s : sprites)
            switch (pick(5)) {
            case 0:
                s->setRotation(float(pick(360)));
                break;
            case 1:
                s->setScale(0.5f + float(pick(40)) / 10);
                break;
            case 2:
                s->setColor({uint8_t(pick(256)), uint8_t(pick(256)), 255});
                break;
            case 3:
                s->setOpacity(uint8_t(pick(256)));
                break;
            default:
                s->setPosition(float(pick(200)), float(pick(100)));
            }
        director().step(1.0f / 60);
        for (Way& way : ways)
            director().render(*way.compositor);
        // Stops at the first frame that differs, since later ones may only carry the same error
        // on.
        for (size_t i = 1; i < ways.size(); ++i)
            ASSERT_EQ(
                bwtest::firstDifference(ways[0].compositor->frame(), ways[i].compositor->frame()),
                "")
                << "frame " << frame << ", " << (ways[i].whole ? "whole" : "in part") << " with "
                << ways[i].helpers << " helpers";
    }
}

} // namespace
