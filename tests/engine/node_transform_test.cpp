// Node geometry: transforms with anchor, scale and rotation, conversions both ways, bounding
// boxes, and the colour and opacity cascade.
#include "tests/support/engine_fixture.h"

namespace {

using bwtest::EngineFixture;
using namespace eng;

// Allows a thousandth of a unit per axis, as rotation and scale leave float rounding behind.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

class NodeTransformTest : public EngineFixture {};

TEST_F(NodeTransformTest, AnchorPutsThatPointOfTheContentAtThePosition) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    // The anchor is the content's centre, (50, 25), and lands on the position. The origin lies 50
    // left and 25 below it, hence (150, 75).
    expectNear(n->convertToWorldSpace({50, 25}), {200, 100});
    expectNear(n->convertToWorldSpace({0, 0}), {150, 75});
    EXPECT_EQ(n->getBoundingBox(), (Rect{150, 75, 100, 50}));
    // The AR conversions measure from the anchor instead of the lower-left corner, so the position
    // itself maps to (0, 0).
    expectNear(n->convertToNodeSpaceAR({200, 100}), {0, 0});
    expectNear(n->convertToWorldSpaceAR({10, 0}), {210, 100});
}

TEST_F(NodeTransformTest, RotationIsClockwiseAboutTheAnchor) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(0, 0);
    n->setRotation(90);
    // The top-middle of the content turns to the right of the anchor.
    expectNear(n->convertToWorldSpace({50, 100}), {50, 0});
    // The right-middle lies at (50, 0) from the anchor; a quarter turn clockwise takes it to (0,
    // -50), straight below.
    expectNear(n->convertToWorldSpace({100, 50}), {0, -50});
}

TEST_F(NodeTransformTest, NestedScaleRotationAndAnchorRoundTrip) {
    auto parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0, 0});
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({1, 0});
    child->setPosition(50, 10);
    // Different factors for x and y, so a mix-up of the axes or a wrong order of scale and
    // rotation would show.
    child->setScale(0.5f, 3);
    child->setRotation(30);
    parent->addChild(child);

    // The child's anchor (its lower-right corner) sits at its position in the parent.
    expectNear(child->convertToWorldSpace({40, 0}), {100 + 2 * 50, 50 + 2 * 10});
    // The last point lies outside the content, as conversions must hold for any point and not just
    // those in the box.
    for (Vec2 p : {Vec2{0, 0}, Vec2{40, 20}, Vec2{-7.5f, 13}}) {
        const Vec2 w = child->convertToWorldSpace(p);
        expectNear(child->convertToNodeSpace(w), p);
    }
    // Moving along the child's x axis goes 30 degrees clockwise of world x, scaled by 2 * 0.5.
    const Vec2 d = child->convertToWorldSpace({10, 0}) - child->convertToWorldSpace({0, 0});
    // 0.5235988 is 30 degrees in radians. Ten units stay ten long, since 0.5 and 2 cancel out,
    // giving about (8.66, -5); y is negative because clockwise turns the x axis down.
    expectNear(d, {10 * std::cos(0.5235988f), -10 * std::sin(0.5235988f)});
}

TEST_F(NodeTransformTest, IgnoringTheAnchorPutsTheOriginAtThePosition) {
    auto layer = Node::create();
    layer->setContentSize({100, 100});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    // The anchor no longer sets the place but is still the pivot. The centre stays at (10 + 50, 20
    // + 50), and the corner moves to 60 - 25 = 35 and 70 - 25 = 45.
    layer->setScale(0.5f); // scales about its centre
    expectNear(layer->convertToWorldSpace({50, 50}), {60, 70});
    expectNear(layer->convertToWorldSpace({0, 0}), {35, 45});
}

TEST_F(NodeTransformTest, BoundingBoxOfARotatedNodeIsAxisAligned) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setRotation(45);
    const Rect box = n->getBoundingBox();
    // The box spans the diagonal of the square, 100 times the square root of 2. Its middle stays
    // at 0 because the node turns about its centre.
    EXPECT_NEAR(box.size.width, 141.421f, 1e-2);
    EXPECT_NEAR(box.getMidX(), 0, 1e-3);
}

TEST_F(NodeTransformTest, ZeroScaleNodeContainsNoPoint) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    n->setScale(0);
    // A scale of zero has no inverse, so the exact point returned doesn't matter. It only has to
    // lie outside the content, or a node with no visible area could be hit.
    const Vec2 local = n->convertToNodeSpace({0, 0});
    EXPECT_FALSE((Rect{0, 0, 100, 100}).containsPoint(local));
}

TEST_F(NodeTransformTest, OpacityAndColourCascadeUnlessTurnedOff) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    a->setColor({255, 0, 128});
    // 128 * 128 / 255 is 64.25, stored as 64. Only the displayed value changes; the node's own
    // opacity stays at 255.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(c->getOpacity(), 255);
    EXPECT_EQ(c->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The switch on b cuts off what lies below it, so c shows its own 255 again, while b itself
    // still takes in the opacity of a.
    b->setCascadeOpacityEnabled(false);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

TEST_F(NodeTransformTest, ChildrenOrderByZThenInsertionAndTagsFindThem) {
    auto p = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    p->addChild(a, 1, 10);
    p->addChild(b, -1, 11);
    p->addChild(c, 1, 12);
    p->addChild(d, 0, 13);
    // a and c share z 1 and keep the order in which they were added.
    EXPECT_EQ(p->getChildren(), (std::vector<NodePtr>{b, d, a, c}));
    EXPECT_EQ(p->getChildByTag(10), a.get());
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    c->setLocalZOrder(-5);
    EXPECT_EQ(p->getChildren().front(), c);
    p->removeChildByTag(12);
    EXPECT_EQ(p->getChildrenCount(), 3u);
    // c is still held by the local pointer after its removal, so its parent link must be cleared
    // rather than left pointing at p.
    EXPECT_EQ(c->getParent(), nullptr);
}

TEST_F(NodeTransformTest, LiveCountFollowsOwnership) {
    const long before = Node::liveCount();
    {
        auto p = Node::create();
        p->addChild(Node::create());
        p->getChildren().front()->addChild(Node::create());
        // The parent and two nested nodes. Only p is held here, so all three must go when it
        // leaves the block; a child that owned its parent would keep them alive.
        EXPECT_EQ(Node::liveCount(), before + 3);
    }
    EXPECT_EQ(Node::liveCount(), before);
}

} // namespace
