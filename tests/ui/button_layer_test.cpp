// Buttons: sound, dimming, the press pulse, click on press or release, the click interval.
#include "game/ui/button_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

class ButtonTest : public UiTest {
protected:
    // Makes a button drawn 30 units to each side of the point. It is both a child of the root and
    // one of its touch responders, so the fixture's touches reach it through the root. All buttons
    // made here add to the same click counter.
    std::shared_ptr<ButtonLayer> button(eng::Vec2 at = {200, 200}) {
        auto b = ButtonLayer::create(picture(60, 60));
        b->setPosition(at);
        b->setTouchPriority(1);
        b->touchSound = "sfx/click.mp3";
        b->clickHandler = [this](ButtonLayer&) { ++clicks; };
        root->addChild(b);
        root->addToTouchResponders(b);
        return b;
    }
    int clicks = 0;
};

TEST_F(ButtonTest, APressSoundsDimsPulsesAndClicksAfter02Seconds) {
    auto b = button();
    began(200, 200);
    EXPECT_EQ(audio->countEffect("sfx/click.mp3"), 1u);
    EXPECT_EQ(b->getColor(), eng::Color3B::GRAY);
    EXPECT_EQ(clicks, 0);
    step(0.1f);
    EXPECT_NEAR(b->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(clicks, 0);
    // 0.22 s in all, just past the end of the 0.2 s pulse: the scale has come back from its peak
    // of 1.2 at half time and the click has run. The release that follows must not click again.
    step(0.12f);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(clicks, 1);
    ended(200, 200);
    EXPECT_EQ(b->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ASecondPressDuringThePulseClicksAtOnceWithoutASecondPulse) {
    auto b = button();
    tap(200, 200);
    step(0.05f);
    began(200, 200);
    // This click belongs to the second press. The first press's click is still waiting for its
    // pulse to end, which brings the count to 2 after the next step.
    EXPECT_EQ(clicks, 1);
    ended(200, 200);
    step(0.2f);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(b->_touchAnimating);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.01f);
}

TEST_F(ButtonTest, WithAMinimumIntervalTouchesWithinItMissTheButton) {
    auto b = button();
    // Without the pulse the click runs within the touch itself, so the counter can be read with no
    // step between.
    b->enableOnTouchAnimation = false;
    b->minClickInterval = 1;
    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    step(0.5f);
    EXPECT_FALSE(b->isTouchEnabled);
    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    // 1.1 s after the first click, so the interval of 1 s is over and the button answers again.
    step(0.6f);
    tap(200, 200);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClickOnReleaseComesWhereverTheFingerLiftsAlsoWhenCancelled) {
    auto b = button();
    b->doClickHandlerOnTouchEnded = true;
    began(200, 200);
    // Longer than the 0.2 s pulse, to show that the pulse's end does not click in this mode.
    step(0.3f);
    EXPECT_EQ(clicks, 0);
    moved(800, 600);
    ended(800, 600);
    EXPECT_EQ(clicks, 1);
    began(200, 200);
    cancelled(700, 100);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheClassDefaultSoundIsTakenWhenAButtonIsMade) {
    ButtonLayer::setDefaultTouchSound("sfx/common/menu-item-click.mp3");
    // The sound is fixed when the button is made: changing the class default afterwards leaves
    // this button's click as it was.
    auto early = ButtonLayer::create(picture(60, 60));
    ButtonLayer::setDefaultTouchSound("");
    auto late = ButtonLayer::create(picture(60, 60));
    for (auto& b : {early, late}) {
        b->setPosition(b == early ? eng::Vec2{100, 100} : eng::Vec2{300, 100});
        root->addChild(b);
        root->addToTouchResponders(b);
    }
    tap(100, 100);
    EXPECT_EQ(audio->countEffect("sfx/common/menu-item-click.mp3"), 1u);
    tap(300, 100);
    EXPECT_EQ(audio->countEffect("sfx/common/menu-item-click.mp3"), 1u);
    size_t effects = 0;
    // Counts effects under any name, so a different sound from the second button would fail the
    // test too.
    for (const auto& e : audio->events)
        effects += e.op == "playEffect";
    EXPECT_EQ(effects, 1u);
}

TEST_F(ButtonTest, StateSpritesShowOneAtATimeAndAStateWithoutOneIsIgnored) {
    // The null stands where the selected picture would go, so asking for that state must leave the
    // normal sprite and its size in place.
    auto b = ButtonLayer::create(picture(60, 60), nullptr, picture(30, 20));
    b->setState("selected");
    EXPECT_EQ(b->getContentSize(), (eng::Size{60, 60}));
    EXPECT_TRUE(b->getStateSprite("normal")->isVisible());
    b->setState("disabled");
    EXPECT_EQ(b->getContentSize(), (eng::Size{30, 20}));
    EXPECT_FALSE(b->getStateSprite("normal")->isVisible());
    EXPECT_TRUE(b->getStateSprite("disabled")->isVisible());
    // The button takes the size of the sprite it shows, and the sprite sits in the middle of it:
    // half of 30 x 20.
    EXPECT_EQ(b->getStateSprite("disabled")->getPosition(), (eng::Vec2{15, 10}));
}

TEST_F(ButtonTest, AutoStateShowsSelectedWhilePressed) {
    auto b = button();
    b->setStateSprite(picture(60, 60), "selected");
    b->enableAutoState = true;
    began(200, 200);
    // Read straight after the touch, with no step: the state changes within the touch and does not
    // wait for the pulse.
    EXPECT_TRUE(b->getStateSprite("selected")->isVisible());
    EXPECT_FALSE(b->getStateSprite("normal")->isVisible());
    ended(200, 200);
    EXPECT_TRUE(b->getStateSprite("normal")->isVisible());
    EXPECT_FALSE(b->getStateSprite("selected")->isVisible());
}

} // namespace

namespace {

// A small button takes a finger-sized touch around it, as far as its neighbours leave room:
// two close buttons share the gap between them in the middle.
TEST_F(ButtonTest, HitBoxesGrowToAFingerAndSplitTheGapBetweenNeighbours) {
    auto left = button({200, 200});  // drawn 170 .. 230
    auto right = button({290, 200}); // drawn 260 .. 320
    auto alone = button({600, 400}); // nothing near
    for (auto* b : {left.get(), right.get(), alone.get()})
        b->minTouchSize = 100;
    // 60 grows to 100 by 20 on every side, so 570 to 630 becomes 550 to 650.
    EXPECT_EQ(alone->touchHitBox(), (eng::Rect{550, 350, 100, 100}));
    EXPECT_EQ(alone->touchHitBox(false), (eng::Rect{570, 370, 60, 60}));
    // Grown freely, left would reach 250 and right would start at 240. They meet instead at 245,
    // the middle of the gap from 230 to 260; the height has no neighbour and grows in full.
    EXPECT_EQ(left->touchHitBox().getMaxX(), 245);
    EXPECT_EQ(right->touchHitBox().getMinX(), 245);
    EXPECT_EQ(left->touchHitBox().size.height, 100);
    const struct {
        eng::Vec2 at;
        const ButtonLayer* taker;
    } cases[] = {{{244, 200}, left.get()},  {{246, 200}, right.get()}, {{152, 245}, left.get()},
                 {{338, 155}, right.get()}, {{645, 445}, alone.get()}, {{655, 400}, nullptr},
                 {{200, 140}, nullptr}};
    // Every point is put to all three buttons, so a touch claimed by two of them, or by the wrong
    // one, shows up.
    for (const auto& c : cases) {
        EXPECT_EQ(left->touchHit(c.at.x, c.at.y), c.taker == left.get()) << c.at.x << "," << c.at.y;
        EXPECT_EQ(right->touchHit(c.at.x, c.at.y), c.taker == right.get()) << c.at.x;
        EXPECT_EQ(alone->touchHit(c.at.x, c.at.y), c.taker == alone.get()) << c.at.x;
    }
    // Outside the drawn picture, which starts at x = 170 and ends at y = 230, but inside the grown
    // box: a real touch there must click too.
    tap(152, 245);
    step(0.3f);
    EXPECT_EQ(clicks, 1);
}

// Where another target is drawn, a neighbour's grown part does not take the touch from it.
TEST_F(ButtonTest, AGrownHitBoxNeverTakesATouchOnAnotherButtonsPicture) {
    auto low = button({200, 200});  // drawn 170 .. 230 both ways
    auto high = button({255, 230}); // drawn 225 .. 285 across, 200 .. 260 up: a little over
    low->minTouchSize = high->minTouchSize = 100;
    // The box alone does not settle who takes a touch. This point lies in low's grown part but on
    // high's picture, so low's box contains it and low's hit test still refuses it.
    EXPECT_TRUE(low->touchHitBox().containsPoint({228, 245}));
    EXPECT_FALSE(low->touchHit(228, 245));
    EXPECT_TRUE(high->touchHit(228, 245));
    EXPECT_TRUE(low->touchHit(200, 245)); // above its picture, where nothing else is drawn
}

} // namespace
