// Buttons: sound, dimming, the press pulse, click on press or release, the click interval.
#include "game/ui/button_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Puts one 60 x 60 button on the root and counts its clicks. The touch helpers take screen points,
// so (200, 200) hits the middle of the default button.
class ButtonTest : public UiTest {
protected:
    std::shared_ptr<ButtonLayer> button(eng::Vec2 at = {200, 200}) {
        auto b = ButtonLayer::create(picture(60, 60));
        b->setPosition(at);
        b->setTouchPriority(1);
        b->touchSound = "sfx/click.mp3";
        b->clickHandler = [this](ButtonLayer&) { ++clicks; };
        // The button is made a child to have its place in the scene, and a touch responder as well
        // to be handed touches.
        root->addChild(b);
        root->addToTouchResponders(b);
        return b;
    }
    int clicks = 0;
};

// The pulse peaks at scale 1.2 after 0.1 s and is over by 0.2 s, which is when the click comes.
// The finger is still down then: the release brings back the colour but adds no click.
TEST_F(ButtonTest, APressSoundsDimsPulsesAndClicksAfter02Seconds) {
    auto b = button();
    began(200, 200);
    EXPECT_EQ(audio->countEffect("sfx/click.mp3"), 1u);
    EXPECT_EQ(b->getColor(), eng::Color3B::GRAY);
    EXPECT_EQ(clicks, 0);
    step(0.1f);
    EXPECT_NEAR(b->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(clicks, 0);
    step(0.12f);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(clicks, 1);
    ended(200, 200);
    EXPECT_EQ(b->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(clicks, 1);
}

// The first tap's click waits for the end of its pulse. A second press at 0.05 s clicks at once,
// and the waiting click still follows, which makes two.
TEST_F(ButtonTest, ASecondPressDuringThePulseClicksAtOnceWithoutASecondPulse) {
    auto b = button();
    tap(200, 200);
    step(0.05f);
    began(200, 200);
    EXPECT_EQ(clicks, 1);
    ended(200, 200);
    step(0.2f);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(b->_touchAnimating);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.01f);
}

TEST_F(ButtonTest, WithAMinimumIntervalTouchesWithinItMissTheButton) {
    auto b = button();
    // Without the pulse the click comes with the tap itself, so the interval is the only delay in
    // play.
    b->enableOnTouchAnimation = false;
    b->minClickInterval = 1;
    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    step(0.5f);
    EXPECT_FALSE(b->isTouchEnabled);
    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    // This is 1.1 s after the first tap. The refused tap at 0.5 s must not restart the interval,
    // or the button would stay closed until 1.5 s.
    step(0.6f);
    tap(200, 200);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClickOnReleaseComesWhereverTheFingerLiftsAlsoWhenCancelled) {
    auto b = button();
    b->doClickHandlerOnTouchEnded = true;
    began(200, 200);
    // Longer than the 0.2 s pulse, so a click still tied to the press would have come by now.
    step(0.3f);
    EXPECT_EQ(clicks, 0);
    moved(800, 600);
    ended(800, 600);
    EXPECT_EQ(clicks, 1);
    began(200, 200);
    cancelled(700, 100);
    EXPECT_EQ(clicks, 2);
}

// Each button keeps the default that stood when it was made: the early one still sounds after the
// default was emptied, and the late one stays silent.
TEST_F(ButtonTest, TheClassDefaultSoundIsTakenWhenAButtonIsMade) {
    ButtonLayer::setDefaultTouchSound("sfx/common/menu-item-click.mp3");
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
    // Counts effects of any name, so a sound played by the late button under another file would be
    // noticed too.
    for (const auto& e : audio->events)
        effects += e.op == "playEffect";
    EXPECT_EQ(effects, 1u);
}

TEST_F(ButtonTest, StateSpritesShowOneAtATimeAndAStateWithoutOneIsIgnored) {
    // The sprites are for normal, selected and disabled in that order; selected is left out.
    auto b = ButtonLayer::create(picture(60, 60), nullptr, picture(30, 20));
    b->setState("selected");
    EXPECT_EQ(b->getContentSize(), (eng::Size{60, 60}));
    EXPECT_TRUE(b->getStateSprite("normal")->isVisible());
    b->setState("disabled");
    // The button takes the size of the sprite it shows, and that sprite is centred in it: half of
    // 30 x 20 is (15, 10).
    EXPECT_EQ(b->getContentSize(), (eng::Size{30, 20}));
    EXPECT_FALSE(b->getStateSprite("normal")->isVisible());
    EXPECT_TRUE(b->getStateSprite("disabled")->isVisible());
    EXPECT_EQ(b->getStateSprite("disabled")->getPosition(), (eng::Vec2{15, 10}));
}

TEST_F(ButtonTest, AutoStateShowsSelectedWhilePressed) {
    auto b = button();
    // The sprite has to be set for the automatic state to show, because a state without one is
    // ignored.
    b->setStateSprite(picture(60, 60), "selected");
    b->enableAutoState = true;
    began(200, 200);
    EXPECT_TRUE(b->getStateSprite("selected")->isVisible());
    EXPECT_FALSE(b->getStateSprite("normal")->isVisible());
    ended(200, 200);
    EXPECT_TRUE(b->getStateSprite("normal")->isVisible());
    EXPECT_FALSE(b->getStateSprite("selected")->isVisible());
}

} // namespace
