// The visit as a whole: the automatic hand-over to toolbox 2 after six tasks, the reset, and
// the forward button through the remind popup.
#include "engine/director.h"
#include "game/content/spa_model_table.h"
#include "game/scenes/scene_characters.h"
#include "game/ui/check_list.h"
#include "game/ui/popup.h"
#include "game/ui/scratch_layer.h"
#include "tests/spa/spa_child.h"

#include <cstdio>
#include <map>

namespace {

using namespace spatest;

// Calls markDone straight on the spa instead of playing the tools, and leaves the clock alone, so
// the caller has to step before a hand-over can show.
void markFirstSix(SpaVisit& v) {
    for (int entry = 1; entry <= 6; ++entry)
        v.spa->markDone(entry);
}

TEST(SpaTasks, SixMarksHandOverToToolboxTwoOnlyOnce) {
    SpaVisit v;
    v.passIntro();
    markFirstSix(v);
    v.harness.step(6);
    EXPECT_TRUE(v.spa->toolbox2->isCurrrentBench);
    EXPECT_TRUE(v.spa->toolbox2->isVisible());
    v.spa->onReset();
    v.harness.step(3);
    // Stops the test here if the reset has not brought toolbox 1 back, since the last expectation
    // means something only when the second six marks start from there.
    ASSERT_TRUE(v.spa->toolbox1->isCurrrentBench);
    markFirstSix(v);
    v.harness.step(6);
    EXPECT_TRUE(v.spa->toolbox1->isCurrrentBench) << "the first hand-over left its flag set";
}

TEST(SpaTasks, TheCardHidesTheBannerWhileItIsIn) {
    SpaVisit v({.flavour = G::Flavour::IOS});
    v.passIntro();
    // Both counts are taken after the intro, so banner calls made before this point do not matter.
    const size_t hidden = v.harness.adverts().count("hideBanner");
    const size_t shown = v.harness.adverts().count("showBanner");
    v.spa->checkList->show();
    EXPECT_EQ(v.harness.adverts().count("hideBanner"), hidden + 1);
    v.harness.step(3.5f);
    v.spa->checkList->hide();
    // The two steps bracket the card's way out: 2.9 s after hide() the banner must still be away,
    // and at 3.1 s it must have been asked for once.
    v.harness.step(2.9f);
    EXPECT_EQ(v.harness.adverts().count("showBanner"), shown);
    v.harness.step(0.2f);
    EXPECT_EQ(v.harness.adverts().count("showBanner"), shown + 1) << "once the card is out";
}

TEST(SpaTasks, NoAutomaticHandOverOnceToolboxTwoWasOpened) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    v.tap(v.centreOf(*v.spa->toolbox2->getTool(1, 1)));
    v.harness.step(2.5f);
    // The child has been to toolbox 2 and back by hand, so the marks below start from the same box
    // as in an ordinary visit.
    ASSERT_TRUE(v.spa->toolbox1->isCurrrentBench);
    markFirstSix(v);
    v.harness.step(6);
    EXPECT_TRUE(v.spa->toolbox1->isCurrrentBench);
    EXPECT_FALSE(v.spa->darkLayer->isVisible()) << "the list did not show itself";
}

TEST(SpaTasks, AResetWhileToolboxTwoIsShownBringsToolboxOneBackAndTheDirtyCar) {
    SpaVisit v;
    v.passIntro();
    v.switchToToolboxTwo();
    waxCar(v);
    // Shows that the waxing really ticked its entry; without this the cleared entry below would
    // prove nothing about the reset.
    ASSERT_TRUE(v.spa->checkList->isDone(11));
    v.spa->onReset();
    v.harness.step(2.5f);
    EXPECT_TRUE(v.spa->toolbox1->isCurrrentBench);
    EXPECT_TRUE(v.spa->toolbox1->isVisible());
    EXPECT_FALSE(v.spa->toolbox2->isVisible());
    EXPECT_FALSE(v.spa->checkList->isDone(11));
    // The value is a fraction: 1.0 means the whole wax layer is transparent again.
    EXPECT_FLOAT_EQ(v.spa->scratch(spaTags::ScratchWax)->getPercentageTransparent(), 1.0f);
    EXPECT_TRUE(v.spa->part(spaTags::Dust)->isVisible());
    for (bool flag : v.spa->state._toolUsedDone)
        EXPECT_FALSE(flag);
}

// A scratch-out layer holds only its canvas: its picture, read again at each reset, is not kept
// beside it.
TEST(SpaTasks, AResetLaysEveryScrubbedLayerInWholeAgainWithoutKeepingItsPicture) {
    SpaVisit v;
    v.passIntro();
    const eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
    std::vector<std::pair<spa_model::ScratchDataRow, float>> scrubbed;
    for (const spa_model::ScratchDataRow& row : spa_model::aCarScratchData(v.spa->car)) {
        if (!row.scratchOut)
            continue;
        ScratchLayer* layer = v.spa->scratch(row.tag);
        ASSERT_NE(layer, nullptr) << row.image;
        EXPECT_EQ(cache.getTextureForKey(row.image), nullptr) << row.image << " is kept";
        scrubbed.emplace_back(row, layer->getPercentageTransparent());
        ASSERT_LT(scrubbed.back().second, 1.0f) << row.image << " shows nothing";
        layer->renderTexture->clear(); // scrubbed away
    }
    ASSERT_FALSE(scrubbed.empty());
    v.spa->onReset();
    v.harness.step(2.5f);
    for (const auto& [row, share] : scrubbed) {
        EXPECT_FLOAT_EQ(v.spa->scratch(row.tag)->getPercentageTransparent(), share) << row.image;
        EXPECT_EQ(cache.getTextureForKey(row.image), nullptr) << row.image << " is kept";
    }
}

// How the car looks, part by part: whether each part shows and, shown, with which picture and
// at what size; and the pixels of each dirt and coat canvas. The blinking eyes come and go by
// themselves.
struct PartLook {
    bool shown = false;
    std::string picture;
    eng::Size size;
    eng::PixelBytes canvas;
    bool operator==(const PartLook&) const = default;
};

std::map<int, PartLook> lookOf(const SpaScene& spa) {
    std::map<int, PartLook> look;
    for (const spa_model::Part& p : spa_model::modelParts(spa.car)) {
        auto* sprite = dynamic_cast<eng::Sprite*>(spa.part(p.tag));
        if (!sprite || p.tag == spaTags::blinkEye || p.tag == spaTags::ClosedEye)
            continue;
        const eng::TexturePtr picture = sprite->getTexture();
        look[p.tag] =
            sprite->isVisible()
                ? PartLook{true, picture ? picture->name() : "", sprite->getContentSize(), {}}
                : PartLook{};
    }
    for (const spa_model::ScratchDataRow& row : spa_model::aCarScratchData(spa.car))
        if (ScratchLayer* layer = spa.scratch(row.tag))
            look[row.tag] = {layer->isVisible(), row.image, layer->getContentSize(),
                             layer->renderTexture->pixels().rgba};
    return look;
}

// Once the car is clean, the pictures it no longer shows are not kept: the dust, the red eyes,
// the foam and the wax coat's source (the coat lies whole on the car), the yellow teeth and the
// flat tyres. A reset reads them again and the car is dirty as it came.
TEST(SpaTasks, AFinishedCarKeepsNoPictureItHidOrReplacedAndAResetBringsItBackWhole) {
    SpaVisit v;
    v.passIntro();
    const std::map<int, PartLook> dirty = lookOf(*v.spa);
    ASSERT_NO_FATAL_FAILURE(playAllTwelve(v));
    ASSERT_EQ(v.spa->checkList->checkDoneCounter, 12);
    const int car = v.spa->car;
    std::vector<std::string> unseen;
    for (const char* pattern :
         {"model/car%d/spa/dirt.png", "model/car%d/with state.png", "model/car%d/spa/mud  foam.png",
          "model/car%d/spa/wax/2.png", "model/car%d/spa/yellow teeth.png"}) {
        char name[96];
        std::snprintf(name, sizeof name, pattern, car);
        unseen.push_back(name);
    }
    for (int tyre = 1; tyre <= 2; ++tyre) {
        const std::vector<std::string> steps = spa_model::tyreSteps(car, tyre);
        unseen.push_back(spa_model::flatTyre(car, tyre));
        unseen.insert(unseen.end(), steps.begin(), steps.end() - 1);
    }
    eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
    for (const std::string& name : unseen)
        EXPECT_FALSE(cache.getTextureForKey(name)) << name << " is kept";
    const eng::TexturePtr coat = cache.addImage(unseen[3]);
    ASSERT_NE(coat, nullptr);
    EXPECT_TRUE(v.spa->scratch(spaTags::ScratchWax)->renderTexture->pixels().rgba ==
                coat->image().rgba)
        << "the coat does not lie whole on the car";

    v.spa->onReset();
    v.harness.step(2.5f);
    const std::map<int, PartLook> reset = lookOf(*v.spa);
    for (const auto& [tag, look] : dirty)
        EXPECT_TRUE(reset.at(tag) == look)
            << "part " << tag << " (" << look.picture << ") is not as the car came";
}

// The remind popup stands over the spa; its "no" button is tagged 3 and "yes" 2.
void answerRemind(SpaVisit& v, int buttonTag) {
    v.spa->onForward();
    v.harness.step(0.5f);
    Layer* popup = nullptr;
    // The popup is found by its z-order among the spa's direct children; should several share it,
    // the last one is taken.
    for (const auto& child : v.spa->getChildren())
        if (child->getLocalZOrder() == G::POPUP_ZORDER)
            popup = dynamic_cast<Layer*>(child.get());
    // A failed ASSERT returns from this helper alone: the calling test is marked as failed but
    // carries on.
    ASSERT_NE(popup, nullptr);
    eng::Node* panel = popup->getChildByTag(1);
    ASSERT_NE(panel, nullptr);
    eng::Node* button = panel->getChildByTag(buttonTag);
    ASSERT_NE(button, nullptr);
    // The button's position is in the panel's space, so it is the panel that converts it for the
    // tap.
    v.tap(panel->convertToWorldSpace(button->getPosition()));
    v.harness.step(0.5f);
}

TEST(SpaTasks, ForwardNoStaysAndYesLeavesAfterTwoSecondsOfBubbles) {
    SpaVisit v;
    v.passIntro();
    eng::Scene* spaScene = v.harness.scene();
    answerRemind(v, 3);
    v.harness.step(3);
    EXPECT_EQ(v.harness.scene(), spaScene);
    EXPECT_FALSE(v.spa->bubbles->isActive());

    answerRemind(v, 2);
    EXPECT_TRUE(v.spa->bubbles->isActive());
    EXPECT_EQ(v.effects("sfx/sound effect/bubble.mp3"), 1u);
    // The answer came with the button's press bounce, 0.2 s after the tap.
    v.harness.step(1.0f);
    // Half a second was stepped after the tap, so about 0.3 s of the two seconds had gone already:
    // this is about 1.3 s, and the next step reaches 2.3 s.
    EXPECT_EQ(v.harness.scene(), spaScene);
    v.harness.step(1.0f);
    EXPECT_NE(v.harness.scene(), spaScene) << "the loading screen took over";
    EXPECT_EQ(v.harness.audio().countEffect("sfx/sound effect/bubble.mp3"), 1u);
    v.harness.step(4);
    bool carSelection = false;
    for (const auto& root : v.harness.scene()->getChildren())
        carSelection = carSelection || root->getChildByTag(scene_characters::tagCarLayer);
    EXPECT_TRUE(carSelection) << "through the loading screen to the car selection";
}

} // namespace
