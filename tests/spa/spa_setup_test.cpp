// The spa as the child finds it: a dirty car, the first toolbox dropping its tools, the mud
// splash and the story board.
#include "tests/spa/spa_fixture.h"

namespace {

using spatest::SpaVisit;
using spatest::Visit;

TEST(SpaSetup, TheCarArrivesDirtyWithEmptyCoatsAndWholeDirt) {
    SpaVisit visit;
    ASSERT_TRUE(visit.spa);
    SpaScene& spa = *visit.spa;
    // A reading of 1.0 means wholly transparent: foam, toothpaste and wax have yet to be rubbed
    // on. The layers checked next start with something drawn, so they must read below 0.99.
    for (int tag : {spaTags::ScratchDirt, spaTags::ScratchTeethMask, spaTags::ScratchWax})
        EXPECT_FLOAT_EQ(spa.scratch(tag)->getPercentageTransparent(), 1.0f) << tag;
    for (int tag : {spaTags::ScratchMud, spaTags::ScratchWheels, spaTags::ScratchHurt,
                    spaTags::ScratchYellowteeth})
        EXPECT_LT(spa.scratch(tag)->getPercentageTransparent(), 0.99f) << tag;
    EXPECT_EQ(spa.collectItems(spa_model::leafSet(1), *spa.modelLayer).size(), 5u);
    EXPECT_EQ(spa.collectItems(spa_model::tinSet(1), *spa.modelLayer).size(), 5u);
    EXPECT_TRUE(spa.toolbox1->isCurrrentBench);
    EXPECT_FALSE(spa.toolbox2->isVisible());
}

TEST(SpaSetup, OnlyCarThreeShowsItsBrow) {
    for (int car = 1; car <= 4; ++car) {
        SpaVisit visit({.car = car});
        EXPECT_EQ(visit.spa->part(spaTags::Brow)->isVisible(), car == 3) << car;
    }
}

TEST(SpaSetup, ToolboxOneTakesNoTouchUntilTheMudHasRunOff) {
    SpaVisit visit;
    ToolLayer& foam = visit.tool(1, 3);
    visit.harness.step(1);
    // The same point serves all three tries, so the foam tool must already be in its place. The
    // last try works at this very point, which shows that the earlier ones were blocked and did
    // not simply miss the tool.
    const eng::Vec2 at = visit.centreOf(foam);
    visit.press(at);
    visit.move(at + eng::Vec2{100, 0});
    visit.release(at + eng::Vec2{100, 0});
    EXPECT_EQ(visit.harness.audio().countEffect("sfx/tool/tool began.mp3"), 0u);
    visit.harness.step(2.5f);
    visit.press(at);
    visit.release(at);
    EXPECT_EQ(visit.harness.audio().countEffect("sfx/tool/tool began.mp3"), 0u)
        << "the story board's dark layer takes the touch";
    visit.passIntro();
    visit.press(at);
    visit.release(at);
    // The count runs over the whole visit, so 1 means that this press alone picked up the tool.
    EXPECT_EQ(visit.harness.audio().countEffect("sfx/tool/tool began.mp3"), 1u);
}

} // namespace

namespace {

// The story board's whole-screen picture is not part of the loading screen's take-in: the spa
// decodes it on the workers while the mud flies, and shows it in time.
TEST(SpaSetup, TheStoryBoardIsDecodedAwayFromTheGameThreadOnceTheSpaHasCome) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}}) {
        SpaVisit visit({.car = 2, .frame = frame});
        const eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
        EXPECT_EQ(cache.getTextureForKey("spa/storyboard/2.png"), nullptr)
            << "taken in before its time";
        visit.harness.step(3.5f);
        EXPECT_NE(cache.getTextureForKey("spa/storyboard/2.png"), nullptr)
            << "no story board at " << frame.width;
        for (const std::string& file : cache.decodedHere())
            EXPECT_EQ(file.find("storyboard"), std::string::npos) << "decoded here: " << file;
    }
}

} // namespace
