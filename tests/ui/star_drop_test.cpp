/*
 * Checks a mark that shows a plain flower or, once done, the flower of its kind with stars. SetUp
 * writes small flower pictures under the writable path and makes that folder the resource root, so
 * the pictures are found there when a mark is created. The tests then look up the mark's children
 * by tag to see which are visible, which pictures they carry and where they stand.
 */
#include "game/ui/star_drop.h"

#include "engine/particles.h"
#include "game/ui/sprite_layer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/scratch_test_pictures.h"

#include <filesystem>

namespace {

class StarDropTest : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flowers as small pictures in a folder of their own.
        const std::string root = writablePath() + "assets/";
        std::filesystem::create_directories(root + "characters/role/flower");
        for (const char* name : {"0.png", "5.png"})
            scratch_test::solid(30, 40, {255, 0, 0, 255})
                .savePNG(root + "characters/role/flower/" + name);
        // Has to happen before a test creates a mark, as its flowers are looked up from this root.
        director().getFileUtils().setResourceRoot(root);
    }

    static bool shown(StarDrop& mark, int tag) { return mark.getChildByTag(tag)->isVisible(); }
    static std::string pictureOf(StarDrop& mark, int tag) {
        // The cast is unchecked, so pass the tag of a flower: the child under TAG_STARS is a
        // particle system. A flower without a sprite or texture gives an empty name.
        auto* f = static_cast<SpriteLayer*>(mark.getChildByTag(tag));
        return f->getSprite() && f->getSprite()->getTexture() ? f->getSprite()->getTexture()->name()
                                                              : "";
    }
};

TEST_F(StarDropTest, AMarkSwitchesBetweenPlainAndDoneAnyNumberOfTimes) {
    auto mark = StarDrop::create(5);
    const auto expect = [&](bool isDone) {
        EXPECT_EQ(shown(*mark, StarDrop::TAG_PLAIN_FLOWER), !isDone);
        EXPECT_EQ(shown(*mark, StarDrop::TAG_KIND_FLOWER), isDone);
        EXPECT_EQ(shown(*mark, StarDrop::TAG_STARS), isDone);
    };
    expect(false);
    // Resetting a fresh mark and finishing a finished one must both change nothing.
    mark->reset();
    expect(false);
    mark->done();
    expect(true);
    mark->done();
    expect(true);
    mark->reset();
    expect(false);
}

TEST_F(StarDropTest, TheKindChoosesTheFlowerAndTheStars) {
    bwtest::LogCapture log;
    auto mark = StarDrop::create(5);
    EXPECT_EQ(mark->starType, 5);
    EXPECT_TRUE(pictureOf(*mark, StarDrop::TAG_PLAIN_FLOWER).ends_with("flower/0.png"));
    EXPECT_TRUE(pictureOf(*mark, StarDrop::TAG_KIND_FLOWER).ends_with("flower/5.png"));
    // SetUp writes no such file, so the log naming it is what shows which stars were asked for.
    EXPECT_EQ(log.count("star5.plist"), 1u) << "the stars' file is asked for by the kind";
    // Laid out from the mark's lower-left corner; the stars fall from the flower's foot.
    EXPECT_EQ(mark->getChildByTag(StarDrop::TAG_KIND_FLOWER)->getPosition(), (eng::Vec2{15, 20}));
    auto* stars = static_cast<eng::ParticleSystem*>(mark->getChildByTag(StarDrop::TAG_STARS));
    // The flower is 30 x 40 with its centre at (15, 20), so (15, 0) is the middle of its lower
    // edge.
    EXPECT_EQ(stars->getPosition(), (eng::Vec2{15, 0}));
    EXPECT_EQ(stars->getPositionType(), eng::ParticleSystem::PositionType::Free);
}

TEST_F(StarDropTest, AMarkTakesNoTouches) {
    // SetUp writes no picture for kind 2; refusing touches does not depend on one.
    auto mark = StarDrop::create(2);
    EXPECT_FALSE(mark->touchHit(5, 5));
    EXPECT_TRUE(mark->getTouchResponders().empty());
}

} // namespace
