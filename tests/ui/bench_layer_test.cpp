/*
 * Checks that tools put on a paged bench land at the right place with their shadows, can be looked
 * up again, and hide the shadow while held. The fixture builds a bench of three pages, each 300
 * wide, and the tests read the results from its container's children. The last test covers
 * SpaBench, which finds tools by slot and takes no notice of the page.
 */
#include "game/ui/bench_layer.h"

#include "game/ui/spa_bench.h"
#include "tests/ui/widget_fixture.h"

namespace {

class BenchLayerTest : public bwtest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        picture("tool.png", 40, 60);
        picture("shadow.png", 40, 20);
        bench = BenchLayer::create(300, 100, 3);
        scene->addChild(bench);
    }
    BenchLayerPtr bench;
};

TEST_F(BenchLayerTest, ToolsArePlacedOnTheirPagesWithTheirShadows) {
    auto a = ToolLayer::create("tool.png");
    auto b = ToolLayer::create("tool.png");
    bench->addTool(a, 5, 2, 10, 20, 3, "shadow.png");
    bench->addTool(b, 6, 2, 100, 20, 3, "shadow.png", 90, 0);
    // Page 2 starts at x 300. The corner (10, 20) plus half of the 40 x 60 picture gives (330,
    // 50).
    EXPECT_EQ(a->getPosition(), (eng::Vec2{300 + 10 + 20, 20 + 30})) << "centre of its box";
    EXPECT_EQ(a->getTouchPriority(), 1);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    // A shadow is found by the base tag plus its tool's tag. Its own corner (90, 0) is also
    // counted from the page's start, and it lies one step below the tool.
    eng::Node* shadow = bench->container->getChildByTag(BENCH_SHADOW_TAG_BASE + 6);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getBoundingBox().origin, (eng::Vec2{390, 0}));
    EXPECT_EQ(shadow->getLocalZOrder(), 2);
    EXPECT_EQ(bench->getTool(5), a);
    // With two arguments the lookup goes by page and place: b was the second tool added to page 2,
    // while page 1 holds none.
    EXPECT_EQ(bench->getTool(2, 2), b);
    EXPECT_EQ(bench->getTool(1, 1), nullptr);
    EXPECT_EQ(bench->container->getTouchResponders().size(), 2u);
}

TEST_F(BenchLayerTest, AHeldToolHidesItsShadowUntilReleased) {
    auto tool = ToolLayer::create("tool.png");
    auto bare = ToolLayer::create("tool.png");
    bench->addTool(tool, 1, 1, 10, 20, 3, "shadow.png");
    bench->addTool(bare, 2, 1, 100, 20, 3);
    eng::Node* shadow = bench->container->getChildByTag(BENCH_SHADOW_TAG_BASE + 1);
    const eng::Vec2 at = tool->convertToWorldSpace({20, 30});
    tool->onTouchBegan(at.x, at.y);
    EXPECT_FALSE(shadow->isVisible());
    tool->onTouchEnded(at.x, at.y);
    EXPECT_TRUE(shadow->isVisible());
    bare->onTouchBegan(at.x, at.y); // no shadow: nothing to toggle
    bare->onTouchEnded(at.x, at.y);
    EXPECT_TRUE(shadow->isVisible());
}

TEST_F(BenchLayerTest, ABadPageIsRefused) {
    // The bench has three pages, so page 4 must add neither the tool nor a shadow.
    bench->addTool(ToolLayer::create("tool.png"), 1, 4, 0, 0, 1);
    EXPECT_TRUE(bench->container->getChildren().empty());
}

TEST(SpaBench, ToolsAreFoundByTheirSlot) {
    auto box = SpaBench::create();
    auto icon = ToolLayer::create();
    // Slot 1 is looked up under tag 100. The plain Layer under 101 gives slot 2 a child that is
    // not a ToolLayer, which must come back as null.
    box->addChild(icon, 1, 100);
    box->addChild(Layer::create(), 1, 101);
    EXPECT_EQ(box->getTool(7, 1), icon) << "the page is not used";
    EXPECT_EQ(box->getTool(1, 2), nullptr) << "not a tool";
    EXPECT_EQ(box->currentPage, 0);
}

} // namespace
