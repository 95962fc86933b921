// Sprite layers: sizing by the sprite, dragging, bounds and the glide back.
#include "game/ui/sprite_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

using SpriteLayerTest = UiTest;

// Puts a 40 x 40 layer into the parent's children and its touch responders, so it is both shown
// and reachable by touch. At scale 1 its box reaches 20 units from its position on each side.
std::shared_ptr<SpriteLayer> draggable(Layer& parent, eng::Vec2 at) {
    auto layer = SpriteLayer::create(UiTest::picture(40, 40));
    layer->setPosition(at);
    layer->setTouchPriority(1);
    layer->moveOnTouch = true;
    parent.addChild(layer);
    parent.addToTouchResponders(layer);
    return layer;
}

TEST_F(SpriteLayerTest, TheFirstSpriteSizesTheLayerAndASecondKeepsSizeAndPlace) {
    auto layer = SpriteLayer::create(picture(40, 30));
    EXPECT_EQ(layer->getContentSize(), (eng::Size{40, 30}));
    ASSERT_NE(layer->getSprite(), nullptr);
    EXPECT_EQ(layer->getSprite()->getPosition(), (eng::Vec2{20, 15}));
    // Off centre on purpose: had the second sprite been centred anew it would sit at (20, 15), not
    // (5, 5).
    layer->getSprite()->setPosition(5, 5);
    layer->setSprite(picture(80, 80));
    EXPECT_EQ(layer->getContentSize(), (eng::Size{40, 30}));
    EXPECT_EQ(layer->getSprite()->getPosition(), (eng::Vec2{5, 5}));
    EXPECT_EQ(layer->getSprite()->getContentSize(), (eng::Size{80, 80}));
    // One child is left, so the new sprite replaces the old one.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(SpriteLayerTest, ALayerIsPlacedByItsCentre) {
    auto layer = draggable(*root, {100, 100});
    EXPECT_TRUE(layer->touchHit(81, 81));
    EXPECT_TRUE(layer->touchHit(119, 119));
    EXPECT_FALSE(layer->touchHit(121, 100));
}

TEST_F(SpriteLayerTest, ADragKeepsTheGripPoint) {
    auto layer = draggable(*root, {100, 100});
    // The grip is (10, -10) from the centre and stays so: a finger at (210, 190) puts the centre
    // at (200, 200).
    began(110, 90);
    moved(210, 190);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{200, 200}));
    ended(210, 190);
}

TEST_F(SpriteLayerTest, AutoCentreJumpsTheCentrePlusOffsetUnderTheFinger) {
    auto layer = draggable(*root, {100, 100});
    layer->moveOnTouchAutoCenter = true;
    layer->moveOnTouchCenterOffset = {5, 0};
    layer->setScale(2);
    // The offset grows with the scale, 5 x 2 = 10, so the centre lands 10 left of the finger. The
    // jump comes on touching down, before any move.
    began(110, 90);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{100, 90}));
    moved(300, 300);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{290, 300}));
    ended(300, 300);
}

TEST_F(SpriteLayerTest, ADragStopsWithTheBoxAtTheBoundsEdge) {
    auto layer = draggable(*root, {100, 100});
    // The bounds span x 50..350 and y 50..250. Half the box is 20, which keeps the centre within
    // 70..330 and 70..230, each axis on its own.
    layer->moveBounds = eng::Rect(50, 50, 300, 200);
    began(100, 100);
    moved(20, 500);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{70, 230}));
    moved(600, 0);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{330, 70}));
    ended(600, 0);
}

TEST_F(SpriteLayerTest, WithRestoreItGlidesBackIn02SecondsAndCannotBeTouchedMeanwhile) {
    auto layer = draggable(*root, {100, 100});
    layer->restoreOnTouchEnded = true;
    began(100, 100);
    moved(400, 300);
    ended(400, 300);
    // Midway through the glide touch is off, so a new drag cannot start from a place in between.
    // It is on again once the layer is home.
    step(0.1f);
    EXPECT_FALSE(layer->isTouchEnabled);
    EXPECT_NE(layer->getPosition(), (eng::Vec2{100, 100}));
    step(0.15f);
    EXPECT_EQ(layer->getPosition(), (eng::Vec2{100, 100}));
    EXPECT_TRUE(layer->isTouchEnabled);
}

} // namespace
