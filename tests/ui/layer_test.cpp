// The touch model of the base layer: priorities, capture, guards, hit tests, descriptor rows,
// and the Android flavour's background drop and back key.
#include "engine/action.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/utils.h"
#include "game/ui/button_layer.h"
#include "game/ui/sprite_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Counts the events a layer handles itself.
struct Events {
    // The counts only grow and are not reset between steps, so each expectation in the tests is a
    // total since watch was called.
    int began = 0, moved = 0, ended = 0, taps = 0;
    eng::Vec2 lastEnd;
    // The handlers hold a pointer to this object, so it has to stay where it is, neither copied
    // nor destroyed, for as long as the watched layer can still be sent a touch.
    void watch(Layer& layer) {
        // An empty optional neither accepts nor refuses the touch: the layer goes on as it would
        // without a handler, while a returned false makes it refuse, as the test of refused
        // touches uses.
        layer.touchBeganHandler = [this](Layer&, float, float) {
            ++began;
            return std::optional<bool>{};
        };
        layer.touchMovedHandler = [this](Layer&, float, float) { ++moved; };
        layer.touchEndedHandler = [this](Layer&, float x, float y) {
            ++ended;
            lastEnd = {x, y};
        };
        layer.tapHandler = [this](Layer&) { ++taps; };
    }
};

using LayerTouch = UiTest;

// The boxes span 100 to 200 and 150 to 250 on both axes, so (175, 175) lies in both and only the
// order of adding can decide.
TEST_F(LayerTouch, OfTwoOverlappingRespondersOfEqualPriorityTheLaterAddedGetsTheTouch) {
    Events first, second;
    first.watch(*box(100, 100, 100, 100, 1));
    second.watch(*box(150, 150, 100, 100, 1));
    tap(175, 175);
    EXPECT_EQ(first.began, 0);
    EXPECT_EQ(second.began, 1);
    EXPECT_EQ(second.taps, 1);
}

// Capturing a touch raises a responder's priority and the end puts it back. That round trip must
// not move it ahead of others of equal priority, so the first tap uses the lower box alone, at a
// point beyond the 200 where the upper one ends, and the second tap asks again in the overlap.
TEST_F(LayerTouch, AfterUseTheResponderDrawnOnTopStillGetsTheTouchOfTheOverlap) {
    Events below, above;
    auto under = box(150, 150, 100, 100, 1);
    auto over = box(100, 100, 100, 100, 1); // drawn over the other
    below.watch(*under);
    above.watch(*over);
    tap(225, 225); // only the lower one is here
    ASSERT_EQ(below.taps, 1);
    tap(175, 175);
    EXPECT_EQ(above.taps, 1) << "the one used last took the touch of the one drawn over it";
    EXPECT_EQ(below.taps, 1);
}

// The box with priority 5 is added first on purpose: were the priorities ignored, the later added
// box would win, as it does between equals.
TEST_F(LayerTouch, AHigherPriorityStandsFirstWhateverTheOrderOfAdding) {
    Events high, low;
    high.watch(*box(100, 100, 100, 100, 5));
    low.watch(*box(100, 100, 100, 100, 1));
    tap(150, 150);
    EXPECT_EQ(high.began, 1);
    EXPECT_EQ(low.began, 0);
}

// While the touch lasts, oldTouchPriority is the only place that keeps the 3, and the end of the
// touch restores the priority from it.
TEST_F(LayerTouch, TheCapturingResponderHoldsTheMaximumPriorityUntilTheTouchEnds) {
    auto button = box(100, 100, 100, 100, 3);
    began(150, 150);
    EXPECT_EQ(button->getTouchPriority(), MAX_TOUCH_PRIORITY);
    EXPECT_EQ(button->oldTouchPriority, 3);
    ended(150, 150);
    EXPECT_EQ(button->getTouchPriority(), 3);
}

// The second finger lands inside the same box, so it is refused because a touch is in progress and
// not for want of a responder. It must neither count as a beginning nor disturb the first touch,
// and after the end the root accepts again.
TEST_F(LayerTouch, ASecondFingerIsRefusedAtTheRootAndTheFirstEndsNormally) {
    Events events;
    events.watch(*box(100, 100, 100, 100, 1));
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 160, 160));
    root->onTouch(eng::TouchPhase::Moved, 155, 155);
    root->onTouch(eng::TouchPhase::Ended, 155, 155);
    EXPECT_EQ(events.began, 1);
    EXPECT_EQ(events.moved, 1);
    EXPECT_EQ(events.ended, 1);
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_EQ(events.began, 2);
}

// Once captured, a touch belongs to its responder wherever it goes: no hit test is made for the
// move or the end, and a release outside the 100 to 150 box still counts as a tap. The end arrives
// with the coordinates given to the root, without the box's own position taken off.
TEST_F(LayerTouch, ATouchEndedFarOutsideItsResponderStillEndsThereAndTaps) {
    Events events;
    events.watch(*box(100, 100, 50, 50, 1));
    began(120, 120);
    moved(600, 500);
    ended(900, 600);
    EXPECT_EQ(events.moved, 1);
    EXPECT_EQ(events.ended, 1);
    EXPECT_EQ(events.taps, 1);
    EXPECT_EQ(events.lastEnd, (eng::Vec2{900, 600}));
}

// The point is inside the box, yet with no beginning there is no holder to pass the end to, so no
// handler runs although the root returns true.
TEST_F(LayerTouch, AnEndWithoutABeginningIsIgnoredAndReportedAsTaken) {
    Events events;
    events.watch(*box(100, 100, 50, 50, 1));
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Ended, 120, 120));
    EXPECT_EQ(events.ended, 0);
}

// Both unavailable boxes have a higher priority than the one behind, so the touch reaches it only
// if the search skips them and goes on. They stay in the list, hence three responders, and need no
// new registration when shown or enabled again.
TEST_F(LayerTouch, HiddenAndDisabledRespondersStayListedButAreNotHit) {
    Events behind;
    behind.watch(*box(100, 100, 100, 100, 1));
    auto hidden = box(100, 100, 100, 100, 5);
    hidden->setVisible(false);
    auto disabled = box(100, 100, 100, 100, 4);
    disabled->isTouchEnabled = false;
    tap(150, 150);
    EXPECT_EQ(behind.began, 1);
    EXPECT_EQ(root->getTouchResponders().size(), 3u);
}

// The panel has the higher priority and covers the whole area, so without the flag it would take
// both taps. With it, the panel is hit only where one of its own responders is: the button spans
// 400 to 450 by 300 to 350, which (420, 320) meets and (100, 100) does not.
TEST_F(LayerTouch, ATouchThroughTransparentLayerPassesTouchesOffItsRespondersOn) {
    Events behind, inner;
    behind.watch(*box(0, 0, 960, 640, 1));
    auto panel = box(0, 0, 960, 640, 10);
    panel->touchThroughTransparent = true;
    auto button = Layer::create();
    button->setContentSize({50, 50});
    button->setPosition(400, 300);
    panel->addChild(button);
    panel->addToTouchResponders(button);
    inner.watch(*button);

    tap(100, 100);
    EXPECT_EQ(behind.began, 1);
    EXPECT_EQ(inner.began, 0);
    tap(420, 320);
    EXPECT_EQ(inner.began, 1);
    EXPECT_EQ(behind.began, 1);
}

// The layer is centred on its position, so the 40 pixel picture spans 80 to 120. A touch at x 85
// falls on column 5, which is opaque, and one at 115 on column 35, which is clear. Both lie inside
// the layer's rectangle, so only the alpha tells them apart.
TEST_F(LayerTouch, AStrictlyTransparentLayerIsHitOnlyWhereItsPictureIsOpaque) {
    eng::Image image(40, 40); // left half opaque, right half clear
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            image.pixel(x, y)[3] = 255;
    auto layer = SpriteLayer::create(eng::Sprite::createWithTexture(eng::Texture::create(image)));
    layer->setPosition(100, 100);
    layer->touchThroughTransparentStrict = true;
    root->addChild(layer);
    root->addToTouchResponders(layer);
    EXPECT_TRUE(layer->touchHit(85, 100));
    EXPECT_FALSE(layer->touchHit(115, 100));
}

// The scale works from the centre: the box spans 100 to 140 around 120, and twice its size is 80
// units, so the hit area runs from 80 to 160. Both limits count as hits, while 79 and 161 are just
// outside.
TEST_F(LayerTouch, HitScalesOfTwoReachTwentyUnitsBeyondEachEdgeOfA40By40Layer) {
    auto layer = box(100, 100, 40, 40, 1);
    layer->touchHitScaleX = 2;
    layer->touchHitScaleY = 2;
    EXPECT_TRUE(layer->touchHit(80, 80));
    EXPECT_TRUE(layer->touchHit(160, 160));
    EXPECT_TRUE(layer->touchHit(80, 160));
    EXPECT_FALSE(layer->touchHit(79, 120));
    EXPECT_FALSE(layer->touchHit(120, 161));
}

// The offset moves the hit area and does not enlarge it: 100 to 140 becomes 150 to 190 across, so
// a point on the box itself, at 110, no longer hits.
TEST_F(LayerTouch, TheHitOffsetShiftsTheHitRectangle) {
    auto layer = box(100, 100, 40, 40, 1);
    layer->touchHitOffset = {50, 0};
    EXPECT_FALSE(layer->touchHit(110, 110));
    EXPECT_TRUE(layer->touchHit(180, 110));
}

TEST_F(LayerTouch, AfterAnAdvertTheStaleTouchIsEndedAndTheNextTouchWorks) {
    Events events;
    auto button = box(100, 100, 100, 100, 1);
    events.watch(*button);
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150)); // its end never comes

    Layer::setGlobalTouchIntercepted(true);
    // The flag is used up by the next beginning. That touch is spent on clearing the stale one:
    // the old holder gets its end at the new touch's point, (700, 500), and its priority back,
    // while the new touch itself is refused. Only the touch after it is handled normally.
    EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 700, 500));
    EXPECT_EQ(events.ended, 1);
    EXPECT_EQ(events.lastEnd, (eng::Vec2{700, 500}));
    EXPECT_EQ(button->getTouchPriority(), 1);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());

    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_EQ(events.began, 2);
}

// The counterpart of the test above: a new beginning alone does not end the old touch, so the
// refusal lasts until an end arrives or the flag is set.
TEST_F(LayerTouch, WithoutTheAdvertFlagAStaleTouchKeepsRefusingNewTouches) {
    box(100, 100, 100, 100, 1);
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 150, 150));
}

// The engine sends nothing more of a touch the root refuses: whoever refused it, nobody on the
// way may be left holding it, or the screen would refuse every touch after it.
TEST_F(LayerTouch, ATouchRefusedDeepDownLeavesNobodyHoldingIt) {
    struct Case {
        const char* name;
        std::function<void(Layer& inner)> refuse;
    };
    // The two refusals come from different places: the first from the handler's answer, the second
    // from the layer's own state, set here by hand as if an earlier touch had never ended.
    const Case cases[] = {{"its began handler says no",
                           [](Layer& inner) {
                               inner.touchBeganHandler = [](Layer&, float, float) {
                                   return std::optional{false};
                               };
                           }},
                          {"it is still waiting for an earlier touch",
                           [](Layer& inner) { inner.touchHasBegan = true; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes of the previous round remain children of the root, and one of them still has
        // handlers pointing to an Events object that is gone. Taking them off the list keeps
        // touches from reaching them.
        root->removeAllTouchResponders();
        auto panel = box(0, 0, 400, 400, 5);
        auto inner = Layer::create();
        inner->setContentSize({100, 100});
        inner->setPosition(100, 100);
        panel->addChild(inner);
        panel->setTouchPriority(5);
        panel->addToTouchResponders(inner);
        c.refuse(*inner);
        Events other;
        other.watch(*box(600, 100, 100, 100, 1));
        // The point lies in the panel and in its inner layer, so the touch passes through the root
        // and the panel before it is refused. Both must drop their hold, and the priorities must
        // be back at 5 and, for the inner layer that was never given one, 0. The inner layer's own
        // flag is not checked, as the second case sets it beforehand.
        EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 150, 150));
        EXPECT_FALSE(root->touchHasBegan);
        EXPECT_FALSE(panel->touchHasBegan);
        EXPECT_EQ(panel->getTouchPriority(), 5);
        EXPECT_EQ(inner->getTouchPriority(), 0);
        // A full touch on another box, at 600 to 700, shows that the root is really free again and
        // does not merely have its flag cleared.
        EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 650, 150));
        root->onTouch(eng::TouchPhase::Ended, 650, 150);
        EXPECT_EQ(other.taps, 1);
    }
}

// The touch point lies in both the close button and the box behind the popup. Each level captures
// for itself, so popup and button both stand at the maximum during the touch, and each must get
// back its own old priority, 1000000 and 1. The move to (500, 500) is far off the button but still
// goes to it.
TEST_F(LayerTouch, NestedDispatchReachesTheInnerButtonAndNothingBehindThePopup) {
    Events behind, close;
    behind.watch(*box(100, 100, 100, 100, 1));
    auto popup = box(0, 0, 960, 640, 1000000);
    auto closeButton = Layer::create();
    closeButton->setContentSize({60, 60});
    closeButton->setPosition(120, 120);
    closeButton->setTouchPriority(1);
    popup->addChild(closeButton);
    popup->addToTouchResponders(closeButton);
    close.watch(*closeButton);

    began(150, 150);
    EXPECT_EQ(popup->getTouchPriority(), MAX_TOUCH_PRIORITY);
    EXPECT_EQ(closeButton->getTouchPriority(), MAX_TOUCH_PRIORITY);
    moved(500, 500);
    ended(500, 500);
    EXPECT_EQ(close.began, 1);
    EXPECT_EQ(close.moved, 1);
    EXPECT_EQ(close.taps, 1);
    EXPECT_EQ(behind.began, 0);
    EXPECT_EQ(popup->getTouchPriority(), 1000000);
    EXPECT_EQ(closeButton->getTouchPriority(), 1);
}

TEST_F(LayerTouch, ARemovedOrDestroyedResponderLeavesTheList) {
    auto removed = box(100, 100, 100, 100, 1);
    removed->removeFromParent();
    EXPECT_TRUE(root->getTouchResponders().empty());

    auto loose = Layer::create();
    // This layer is registered without being a child, and the list does not keep it alive: the
    // reset below destroys it, and it has to leave the list by itself, or the tap would go through
    // a dead pointer.
    root->addToTouchResponders(loose);
    loose.reset();
    EXPECT_TRUE(root->getTouchResponders().empty());
    tap(150, 150); // nothing dangles
}

TEST_F(LayerTouch, ASecondSafeActionStopsTheFirstAndTheTouchFlagComesBackAsItWas) {
    auto layer = box(100, 100, 100, 100, 1);
    ASSERT_TRUE(layer->isTouchEnabled);
    layer->runActionSafe(eng::DelayTime(1));
    EXPECT_TRUE(layer->isTouchEnabled); // the first step runs at the next update
    step(0.1f);
    EXPECT_FALSE(layer->isTouchEnabled);
    layer->runActionSafe(eng::DelayTime(1));
    step(0.5f);
    EXPECT_FALSE(layer->isTouchEnabled);
    step(0.6f);
    EXPECT_TRUE(layer->isTouchEnabled);
    step(1.0f);
    EXPECT_TRUE(layer->isTouchEnabled);
}

// Restoring means the remembered value and not simply true: a layer disabled by its owner stays
// so, even after one safe action has replaced another.
TEST_F(LayerTouch, ASafeActionOnADisabledLayerLeavesItDisabled) {
    auto layer = box(100, 100, 100, 100, 1);
    layer->isTouchEnabled = false;
    layer->runActionSafe(eng::DelayTime(0.2f));
    step(0.1f);
    layer->runActionSafe(eng::DelayTime(0.2f));
    step(0.5f);
    EXPECT_FALSE(layer->isTouchEnabled);
}

// Switching off affects only what arrives meanwhile: the first tap is lost and not kept for later,
// so the count after switching on again is 1.
TEST_F(LayerTouch, TouchDispatchingOffFreezesInput) {
    Events events;
    events.watch(*box(100, 100, 100, 100, 1));
    root->enableTouchDispatching(false);
    tap(150, 150);
    EXPECT_EQ(events.began, 0);
    root->enableTouchDispatching(true);
    tap(150, 150);
    EXPECT_EQ(events.began, 1);
}

// No frame is stepped between adding and removing, so the four hooks run within those two calls,
// with exit before cleanup.
TEST_F(LayerTouch, NodeEventsReachTheInstanceHooks) {
    std::vector<std::string> seen;
    auto layer = Layer::create();
    layer->enterHandler = [&](Layer&) { seen.push_back("enter"); };
    layer->exitHandler = [&](Layer&) { seen.push_back("exit"); };
    layer->enterTransitionFinishHandler = [&](Layer&) { seen.push_back("enter finished"); };
    layer->cleanupHandler = [&](Layer&) { seen.push_back("cleanup"); };
    root->addChild(layer);
    layer->removeFromParent();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "enter finished", "exit", "cleanup"}));
}

using Layout = UiTest;

TEST_F(Layout, RowsPlaceChildrenByTheLowerLeftCornerOfTheirBox) {
    bool clicked = false;
    root->layout({{.cls = "SpriteLayer",
                   .x = 365,
                   .y = 175,
                   .z = 10,
                   .tag = 2,
                   .touch = 1,
                   .width = 100,
                   .height = 60,
                   .color = eng::Color3B{255, 0, 0},
                   .scale = 0.5f},
                  {.cls = "ButtonLayer",
                   .x = 0,
                   .y = 0,
                   .z = 3,
                   .tag = 4,
                   .touch = 2,
                   .attributes = attributesFor<ButtonLayer>([&](ButtonLayer& b) {
                       b.enableOnTouchAnimation = false;
                       b.clickHandler = [&](ButtonLayer&) { clicked = true; };
                   })}});
    auto* child = root->getChildByTag(2);
    ASSERT_NE(child, nullptr);
    // A row gives the lower left corner, while the sprite layer's position is its centre: 365 +
    // 100 / 2 = 415 and 175 + 60 / 2 = 205. The full size is used, so the scale of 0.5 does not
    // enter into it.
    EXPECT_EQ(child->getPosition(), (eng::Vec2{415, 205}));
    EXPECT_EQ(child->getLocalZOrder(), 10);
    EXPECT_EQ(child->getScale(), 0.5f);
    EXPECT_EQ(child->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(static_cast<Layer*>(child)->getTouchPriority(), 1);
    auto* button = dynamic_cast<ButtonLayer*>(root->getChildByTag(4));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enableOnTouchAnimation);
    // With the touch animation off, the click comes from the beginning of the touch itself, with
    // no end and no frame step needed. The call goes straight to the button, so the coordinates
    // are not hit tested.
    button->onTouchBegan(0, 0);
    EXPECT_TRUE(clicked);
}

// The two rows miss their taps for different reasons: with -1 the layer is never put on the
// responder list, while the hidden one is on it but is not hit. That is why the list holds one
// entry.
TEST_F(Layout, ARowWithTouchMinusOneNeverGetsTouchesAndAHiddenRowIsStillAdded) {
    root->layout({{.cls = "SpriteLayer",
                   .x = 100,
                   .y = 100,
                   .z = 1,
                   .tag = 7,
                   .touch = -1,
                   .width = 100,
                   .height = 100},
                  {.cls = "SpriteLayer",
                   .x = 300,
                   .y = 100,
                   .z = 1,
                   .tag = 8,
                   .touch = 1,
                   .width = 100,
                   .height = 100,
                   .visible = false}});
    auto* untouchable = static_cast<Layer*>(root->getChildByTag(7));
    auto* hidden = static_cast<Layer*>(root->getChildByTag(8));
    ASSERT_NE(untouchable, nullptr);
    ASSERT_NE(hidden, nullptr);
    Events a, b;
    a.watch(*untouchable);
    b.watch(*hidden);
    tap(150, 150);
    tap(350, 150);
    EXPECT_EQ(a.began, 0);
    EXPECT_EQ(b.began, 0);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(root->getTouchResponders().size(), 1u);
}

// Inner rows count from their parent's corner and register with the parent, not with the root: 10
// + 20 / 2 = 20 and 20 + 20 / 2 = 30 are positions within the outer layer, whose list gets the one
// responder.
TEST_F(Layout, NestedRowsAreLaidOutInsideTheirParentRow) {
    root->layout({{.cls = "Layer",
                   .x = 0,
                   .y = 0,
                   .z = 0,
                   .tag = 1,
                   .touch = 0,
                   .layout = {{.cls = "SpriteLayer",
                               .x = 10,
                               .y = 20,
                               .z = 0,
                               .tag = 5,
                               .touch = 1,
                               .width = 20,
                               .height = 20}}}});
    auto* outer = static_cast<Layer*>(root->getChildByTag(1));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->getChildByTag(5), nullptr);
    EXPECT_EQ(outer->getChildByTag(5)->getPosition(), (eng::Vec2{20, 30}));
    EXPECT_EQ(outer->getTouchResponders().size(), 1u);
}

// A bad row does not stop the layout. An unknown class gives no child at all, whereas attributes
// written for another class still leave the child in place; both are logged with the tag, so that
// the row can be found.
TEST_F(Layout, AnUnknownClassOrMismatchedAttributesAreLoggedWithTheRowsTag) {
    root->layout({{.cls = "NoSuchLayer", .x = 0, .y = 0, .z = 0, .tag = 41, .touch = -1},
                  {.cls = "SpriteLayer",
                   .x = 0,
                   .y = 0,
                   .z = 0,
                   .tag = 42,
                   .touch = -1,
                   .attributes = attributesFor<ButtonLayer>([](ButtonLayer&) {})}});
    EXPECT_EQ(root->getChildByTag(41), nullptr);
    EXPECT_NE(root->getChildByTag(42), nullptr);
    EXPECT_TRUE(logged("tag 41"));
    EXPECT_TRUE(logged("tag 42"));
}

// Remembers the alerts it is asked to show and answers none of them.
class AlertRecorder : public G::BridgeBackend {
public:
    struct NoHttp : G::HttpClient {
        void get(const std::string&, Callback) override {}
    };
    std::vector<std::vector<std::string>> alerts;
    std::string moreGamesURL() override { return {}; }
    // The callback is dropped, so neither button is ever answered and the test can look at the
    // question without anything following from it.
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& first, const std::string& second,
                        AlertCallback) override {
        alerts.push_back({title, message, first, second});
    }
    void messageBox(const std::string&, const std::string&, const std::string&,
                    std::function<void()>) override {}
    void openURL(const std::string&) override {}
    void saveToPhotosAlbum(const std::string&, AlertCallback) override {}
    G::HttpClient& http() override { return noHttp; }
    // http() hands out a reference to this member, which therefore stays valid only as long as the
    // recorder lives.
    NoHttp noHttp;
};

class AndroidLayer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        G::isAndroid = true;
        bridge = std::make_shared<AlertRecorder>();
        Utils::setBackend(bridge);
    }
    // The flags and the backend are global and outlive the test, so each is put back here, or
    // later tests would run as Android. The background flag is included because a test that stops
    // halfway may leave it set.
    void TearDown() override {
        Utils::setBackend(nullptr);
        G::isAndroid = false;
        G::isBackground = false;
        UiTest::TearDown();
    }
    std::shared_ptr<AlertRecorder> bridge;
};

// The beginning is refused before any responder sees it. The same touch is accepted after the
// return, which also shows that the dropped one left nothing held.
TEST_F(AndroidLayer, TouchesInTheBackgroundAreDroppedWithALogLine) {
    int began = 0;
    box(100, 100, 100, 100, 1)->touchBeganHandler = [&](Layer&, float, float) {
        ++began;
        return std::optional<bool>{};
    };
    G::isBackground = true;
    EXPECT_FALSE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_TRUE(logged("discard touch events when application is in background"));
    G::isBackground = false;
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    EXPECT_EQ(began, 1);
}

// A touch that began before the trip away still gets its end: otherwise the layer would wait for
// it for ever and refuse every touch after the return.
TEST_F(AndroidLayer, TheEndOfATouchInProgressStillCountsInTheBackground) {
    // Only beginnings are dropped in the background. The result of the move is left unchecked,
    // since what frees the layer is the end.
    int ended = 0;
    box(100, 100, 100, 100, 1)->touchEndedHandler = [&](Layer&, float, float) { ++ended; };
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
    G::isBackground = true;
    root->onTouch(eng::TouchPhase::Moved, 160, 160);
    root->onTouch(eng::TouchPhase::Ended, 160, 160);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(root->touchHasBegan);
    G::isBackground = false;
    EXPECT_TRUE(root->onTouch(eng::TouchPhase::Began, 150, 150));
}

// The menu key is sent while handling is on and must raise no alert, so the single one belongs to
// the back key. The last back key comes after switching off and must leave the count at 1.
TEST_F(AndroidLayer, TheBackKeyAsksBeforeQuittingWhileKeypadHandlingIsOn) {
    root->enableKeypadHandling(true);
    eng::Director::getInstance().handleKey(eng::Key::Back);
    eng::Director::getInstance().handleKey(eng::Key::Menu);
    ASSERT_EQ(bridge->alerts.size(), 1u);
    EXPECT_EQ(bridge->alerts[0],
              (std::vector<std::string>{
                  "", "Are you sure you want to quit the game? Your current progress will be lost.",
                  "Yes", "Cancel"}));
    root->enableKeypadHandling(false);
    eng::Director::getInstance().handleKey(eng::Key::Back);
    EXPECT_EQ(bridge->alerts.size(), 1u);
}

// The recorder is still installed, so an alert would be noticed; the only difference from the test
// above is the flag, cleared before handling is switched on.
TEST_F(AndroidLayer, KeypadHandlingDoesNothingInOtherFlavours) {
    G::isAndroid = false;
    root->enableKeypadHandling(true);
    eng::Director::getInstance().handleKey(eng::Key::Back);
    EXPECT_TRUE(bridge->alerts.empty());
}

} // namespace
