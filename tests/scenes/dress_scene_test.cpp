// The dress-up: what the car wears at the start, the first moments without touches, the
// praise, the parts each category changes on every car, and the way back to the cars.
#include "engine/image.h"
#include "engine/particles.h"
#include "game/content/dress_bench_content.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_loading.h"
#include "tests/scenes/dress_fixture.h"
#include "tests/support/screen_geometry.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace dress_model;

// Plays the dress-up scene as a player would and reads the result back from the screen and the
// recorded sound. Most tests open the scene, choose a tab and an item, then check whether the part
// for that item is visible and which picture it carries. Timed behaviour is checked by stepping to
// just before and just after the moment, so the order and the sum of the steps in a test matter.
class DressScene : public bwtest::DressFixture {
protected:
    // Adds up the plays of all eight praise voices, so a test need not know which one was picked.
    // The result is a running total, not the praise for the latest choice. The intro voice is not
    // in the list and does not count.
    size_t praises() const {
        static const std::array<std::string, 8> voices = {"2 - Cool.mp3",
                                                          "3 - Excellent.mp3",
                                                          "4 - Cute Decorations.mp3",
                                                          "5 - Fantastic.mp3",
                                                          "6 - Nice.mp3",
                                                          "7 - Amazing.mp3",
                                                          "8 - Great.mp3",
                                                          "9 - Didn't it look cute.mp3"};
        size_t n = 0;
        for (const std::string& v : voices)
            n += game.audio().countEffect("sfx/dressup/" + v);
        return n;
    }
    // Ends in a slash so that a relative path can follow directly: car(2) + "car.png" gives
    // "model/car2/car.png". The panel's icons lie under another root, "dress/icons/", and are
    // spelled out where they are checked.
    static std::string car(int n) { return "model/car" + std::to_string(n) + "/"; }
};

TEST_F(DressScene, TheSceneSelectionsDressUpPictureLeadsHereWithTheChosenCar) {
    // Set before the selection is created and tapped, so that the body picture at the end can show
    // that car 3 was carried along.
    G::characterId = 3;
    bwtest::show(game, scene_characters2::create());
    game.tap(bwtest::centreOf(
        *game.find({-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture + 4})));
    // stepUntil returns -1 when the 15 seconds run out, so a result of 0 or more means that the
    // panel appeared in time.
    EXPECT_GE(bwtest::stepUntil(
                  game, [this] { return panel() != nullptr; }, 15),
              0);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(partPicture(tagBody), car(3) + "car.png");
}

TEST_F(DressScene, StartsInDesignOneWheelsAloneWithTheWheelsTabLit) {
    open(2);
    for (const int tag : {tagFrontWheel, tagRearWheel, tagThirdWheel, tagBody, tagSmileMouth,
                          tagSmileEyes, tagPupils, tagWhites, tagShadow})
        EXPECT_TRUE(part(tag)->isVisible()) << tag;
    for (const int tag : {tagSticker, tagHat, tagGlasses, tagNeck, tagLaughMouth, tagLaughEyes,
                          tagBlink, tagClosedEye, 140, 141, 142, 143})
        EXPECT_FALSE(part(tag)->isVisible()) << tag;
    EXPECT_EQ(partPicture(tagFrontWheel), car(2) + "dressup/wheels/1/1.png");
    EXPECT_EQ(partPicture(tagRearWheel), car(2) + "dressup/wheels/2/1.png");
    // Exactly one tab is lit: the first, at index 0.
    for (size_t k = 0; k < panel()->seletedBgLayers.size(); ++k)
        EXPECT_EQ(panel()->seletedBgLayers[k]->isVisible(), k == 0) << k;
    EXPECT_EQ(panel()->itemList()->container->getTouchResponders().size(), 4u);
    EXPECT_EQ(pictureOf(item(4)), "dress/icons/car2/wheels/1/4.png");
    // The 4-inch phone's place and size, shrunk about the wheels so that a hat, once worn,
    // shows whole below the banner's band.
    const eng::Vec2 home = G::canvasCenter + eng::Vec2{100, -100};
    // The reach of the model's children is in the model's own coordinates, so each edge has to be
    // scaled about the middle before it can be compared with a place on the screen.
    const eng::Rect reach = G::childrenReach(*model());
    const eng::Vec2 middle = model()->getContentSize().asVec2() / 2;
    const float scale = model()->getScale();
    EXPECT_LT(scale, 0.8f);
    EXPECT_NEAR(model()->getPositionX(), home.x, 1e-3);
    // The lowest edge must stay where it would be at scale 0.8 with the model at home. If that
    // edge is 150 below the middle, it belongs at home.y - 120; at scale 0.6 it is only 90 below,
    // so the model has to stand 30 lower.
    EXPECT_NEAR(model()->getPositionY() + (reach.getMinY() - middle.y) * scale,
                home.y + (reach.getMinY() - middle.y) * 0.8f, 0.01);
    // The highest edge must touch the top of the banner-free area. Together with the lowest edge
    // this settles both the scale and the height of the model.
    EXPECT_NEAR(model()->getPositionY() + (reach.getMaxY() - middle.y) * scale, G::bannerFreeTop(),
                0.01);
    // The hat is still hidden here; its box is measured all the same, because it must fit as soon
    // as it is worn.
    const eng::Rect hat = bwtest::screenBox(*part(tagHat));
    EXPECT_LE(hat.getMaxY(), G::bannerFreeTop() + 0.01f);
}

TEST_F(DressScene, EntryPlaysTheMusicTheIntroAfterHalfASecondAndShowsTheBanner) {
    open();
    EXPECT_EQ(game.audio().music, "sfx/bgs/Dress Page Music.mp3");
    EXPECT_TRUE(game.audio().musicPlaying);
    EXPECT_TRUE(game.adverts().bannerShowing);
    const std::string intro = "sfx/dressup/1 - let's pick up an outfit.mp3";
    // The two steps end at 0.45 s and 0.55 s, on either side of the half second.
    game.step(0.45f);
    EXPECT_EQ(game.audio().countEffect(intro), 0u);
    game.step(0.1f);
    EXPECT_EQ(game.audio().countEffect(intro), 1u);
}

TEST_F(DressScene, TouchesInTheFirstMomentsDoNothing) {
    open();
    // Both taps fall 0.1 s before touches are switched on. The full second that follows would
    // bring out a reaction that was merely delayed.
    game.step(scene_dress::touchesOffSeconds - 0.1f);
    game.tap(bwtest::centreOf(*item(3)));
    game.tap(bwtest::centreOf(*tab(3)));
    game.step(1);
    EXPECT_EQ(partPicture(tagFrontWheel), car(1) + "dressup/wheels/1/1.png");
    EXPECT_TRUE(panel()->seletedBgLayers[0]->isVisible());
    EXPECT_EQ(praises(), 0u);

    // The same item works now, which shows that the earlier tap was ignored because of its time
    // and not because it missed.
    chooseItem(3);
    EXPECT_EQ(partPicture(tagFrontWheel), car(1) + "dressup/wheels/1/3.png");
}

TEST_F(DressScene, FirstChoiceAndEveryFourthAfterItArePraised) {
    openReady();
    std::vector<size_t> heard;
    for (int choice = 1; choice <= 9; ++choice) {
        // Goes through items 2, 3, 4, 1, 2 and so on, so no choice repeats the item already worn.
        chooseItem(1 + choice % 4);
        heard.push_back(praises());
    }
    // Running totals: the praise comes at choices 1, 5 and 9, and the total stands still in
    // between.
    EXPECT_EQ(heard, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
}

TEST_F(DressScene, EachChoiceLeavesTheCarSmilingOrLaughingWithSmilingEyes) {
    openReady();
    // Collects the faces seen; it reaches size 2 only if both the laugh and the smile have come
    // up.
    std::set<bool> laughs;
    for (int choice = 0; choice < 8; ++choice) {
        chooseItem(2);
        const bool laughing = part(tagLaughMouth)->isVisible();
        // Exactly one of the two mouths shows, whichever face was picked.
        EXPECT_NE(laughing, part(tagSmileMouth)->isVisible());
        EXPECT_TRUE(part(tagSmileEyes)->isVisible());
        EXPECT_FALSE(part(tagLaughEyes)->isVisible());
        laughs.insert(laughing);
    }
    EXPECT_EQ(laughs.size(), 2u) << "both faces come up in eight choices";
}

TEST_F(DressScene, EveryCategoryDressesEveryCarInItsOwnPictures) {
    // One row for each tab. The icon is a whole path, with "%d" only where the cars have icons of
    // their own, while the worn picture is relative to the car's folder and so differs for every
    // car.
    struct Category {
        int tab;
        const char* icon; // "%d": the car
        const char* worn;
        // Five of the categories change the picture of a part they always use. Each decoration
        // beside the car is a part of its own, so item 2 is the first decoration's tag plus 1.
        int tag; // the part that item 2 shows on
    };
    const std::array<Category, 6> categories = {{
        {1, "dress/icons/car%d/wheels/1/2.png", "dressup/wheels/1/2.png", tagFrontWheel},
        {2, "dress/icons/car%d/chartlet/2.png", "dressup/chartlet/2.png", tagSticker},
        {3, "dress/icons/hat/2.png", "dressup/hat/2.png", tagHat},
        {4, "dress/icons/car%d/glasses/2.png", "dressup/glasses/2.png", tagGlasses},
        {5, "dress/icons/neck decoration/2.png", "dressup/neck decoration/2.png", tagNeck},
        {6, "dress/icons/beside the car decoration/2.png",
         "dressup/beside the car decoration/2.png", tagFirstDecoration + 1},
    }};
    for (int n = 1; n <= 4; ++n) {
        // Each car starts in a newly opened scene, and the six categories are then put on one
        // after another in that scene.
        openReady(n);
        for (const Category& c : categories) {
            SCOPED_TRACE("car " + std::to_string(n) + ", tab " + std::to_string(c.tab));
            openTab(c.tab);
            std::string icon = c.icon;
            // For car 3, "dress/icons/car%d/chartlet/2.png" becomes
            // "dress/icons/car3/chartlet/2.png". Paths without the mark, such as the hat's, stay
            // as they are.
            if (const size_t at = icon.find("%d"); at != std::string::npos)
                icon.replace(at, 2, std::to_string(n));
            EXPECT_EQ(pictureOf(item(2)), icon);
            chooseItem(2);
            EXPECT_TRUE(part(c.tag)->isVisible());
            EXPECT_EQ(partPicture(c.tag), car(n) + c.worn);
        }
        // Checked after all six categories, so it also shows that the later choices leave the rear
        // wheel from the first tab in place.
        EXPECT_EQ(partPicture(tagRearWheel), car(n) + "dressup/wheels/2/2.png");
    }
}

TEST_F(DressScene, TappingTheWornItemTakesItOffAndTappingAgainPutsItOn) {
    // The wheels are not in this list: a second tap on them keeps them on.
    const std::array<std::pair<int, int>, 4> toggled = {
        {{2, tagSticker}, {3, tagHat}, {4, tagGlasses}, {5, tagNeck}}};
    openReady();
    for (const auto& [tabNumber, tag] : toggled) {
        SCOPED_TRACE(tabNumber);
        openTab(tabNumber);
        chooseItem(3);
        EXPECT_TRUE(part(tag)->isVisible());
        chooseItem(3);
        EXPECT_FALSE(part(tag)->isVisible());
        chooseItem(3);
        EXPECT_TRUE(part(tag)->isVisible());
        // Choosing another item while one is worn swaps the picture at once, without a tap to take
        // the first one off.
        chooseItem(4);
        EXPECT_TRUE(part(tag)->isVisible());
        EXPECT_TRUE(partPicture(tag).ends_with("/4.png"));
    }
}

TEST_F(DressScene, OneDecorationStandsBesideTheCarAtATime) {
    openReady();
    openTab(6);
    // The order goes down and then up, so the previous decoration has to disappear whether it
    // comes before or after the new one. For 3, only the part at the first tag plus 2 may show.
    for (const int chosen : {3, 1, 4}) {
        chooseItem(chosen);
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ(part(tagFirstDecoration + d - 1)->isVisible(), d == chosen)
                << "chosen " << chosen << ", decoration " << d;
    }
}

TEST_F(DressScene, WheelsChangeFrontAndRearAndASecondTapKeepsThem) {
    openReady(4);
    // The second pass taps the item already worn; the same checks must hold again.
    for (int i = 0; i < 2; ++i) {
        chooseItem(3);
        EXPECT_TRUE(part(tagFrontWheel)->isVisible());
        EXPECT_EQ(partPicture(tagFrontWheel), car(4) + "dressup/wheels/1/3.png");
        EXPECT_EQ(partPicture(tagRearWheel), car(4) + "dressup/wheels/2/3.png");
        EXPECT_EQ(partPicture(tagThirdWheel), car(4) + "dressup/wheels/3.png");
    }
}

TEST_F(DressScene, ATapRightAfterAChoiceIsIgnored) {
    openReady();
    openTab(3);
    game.tap(bwtest::centreOf(*item(1)));
    game.step(0.25f); // the choice comes at the end of the press pulse, at 0.2 s
    // This tap comes 0.05 s after the first choice has been made, and must not replace it.
    game.tap(bwtest::centreOf(*item(2)));
    game.step(1);
    EXPECT_EQ(partPicture(tagHat), car(1) + "dressup/hat/1.png");
    EXPECT_EQ(praises(), 1u);
    // The same item is accepted after the wait, so a choice blocks the next one only for a while.
    chooseItem(2);
    EXPECT_EQ(partPicture(tagHat), car(1) + "dressup/hat/2.png");
}

TEST_F(DressScene, TheChosenItemFliesOntoTheCarWithSparkles) {
    openReady();
    openTab(3);
    auto* sparkles = dynamic_cast<eng::ParticleSystem*>(game.find({-1, scene_dress::tagSparkles}));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isActive());
    // The flying copy is a child of the root layer for as long as it flies, so the number of
    // children shows when it comes and goes.
    const size_t before = root()->getChildrenCount();
    game.tap(bwtest::centreOf(*item(2)));
    game.step(0.25f);
    EXPECT_EQ(root()->getChildrenCount(), before + 1) << "the flying copy";
    // The hat itself stays hidden until the copy has landed, 0.75 s after the tap at the latest.
    EXPECT_FALSE(part(tagHat)->isVisible());
    game.step(0.5f);
    EXPECT_EQ(root()->getChildrenCount(), before);
    EXPECT_TRUE(part(tagHat)->isVisible());
    EXPECT_TRUE(sparkles->isActive());
    game.step(0.55f);
    EXPECT_FALSE(sparkles->isActive());
}

TEST_F(DressScene, ForwardLeadsToTheCarsOneSecondAfterTheClickWithoutAnAdvert) {
    openReady();
    eng::Node* forward = panelChild(102);
    ASSERT_NE(forward, nullptr);
    game.tap(bwtest::centreOf(*forward));
    game.step(0.2f); // the press pulse; the click comes at its end
    game.step(0.5f);
    game.tap(bwtest::centreOf(*forward)); // too soon: ignored, the wait is not restarted
    // Now 1.15 s after the first tap and 0.95 s after its click. The next step passes the full
    // second; had the second tap restarted the wait, the loading screen would still be missing
    // then.
    game.step(0.45f);
    EXPECT_EQ(game.find({-1, scene_loading::tagBarFrame}), nullptr);
    game.step(0.1f);
    EXPECT_NE(game.find({-1, scene_loading::tagBarFrame}), nullptr);
    const double waited = bwtest::stepUntil(
        game,
        [this] {
            return game.find({-1, scene_characters::tagCarLayer}) != nullptr;
        },
        6);
    EXPECT_GE(waited, 0);
    // Counted only once the cars are on screen, so the whole way there is covered, loading
    // included.
    EXPECT_EQ(game.adverts().count("showInterstitial"), 0u);
    EXPECT_EQ(game.adverts().count("showCrossPromotionInterstitial"), 0u);
}

TEST_F(DressScene, TheCarBlinksEveryFewSeconds) {
    open();
    // Times run from the opening of the scene. The blink picture shows at 3.55 s, the closed eye
    // has taken its place at 3.65 s, and it is gone again by 3.8 s.
    game.step(3.45f);
    EXPECT_FALSE(part(tagBlink)->isVisible());
    game.step(0.1f);
    EXPECT_TRUE(part(tagBlink)->isVisible());
    EXPECT_FALSE(part(tagClosedEye)->isVisible());
    game.step(0.1f);
    EXPECT_FALSE(part(tagBlink)->isVisible());
    EXPECT_TRUE(part(tagClosedEye)->isVisible());
    game.step(0.15f);
    EXPECT_FALSE(part(tagClosedEye)->isVisible());
}

} // namespace

namespace {

// The panel's picture behind every item and tab is plain and opaque: no line runs through an
// item, and the stage's curtain behind the panel does not show through it.
TEST_F(DressScene, ThePanelIsPlainAndOpaqueBehindItsItemsAndTabs) {
    openReady();
    auto* background =
        dynamic_cast<SpriteLayer*>(panel()->getChildByTag(config_bench::DRESS_BACKGROUND_TAG));
    // Both pointers are used below, so the test has to stop here if either is missing.
    ASSERT_TRUE(background && background->getSprite());
    const eng::Sprite& sprite = *background->getSprite();
    const auto art = eng::Image::load(BW_ASSET_ROOT "/assets/iPhone/" + pictureOf(background));
    ASSERT_TRUE(art);
    const eng::Size size = sprite.getContentSize();
    // The picture's pixels under a box drawn on the screen, inside the panel's outline.
    const int edge = 12;
    // Turns a screen box into a range of pixels in the panel's picture and counts two things
    // there: pixels that differ sharply from the one three rows higher, and pixels that are not
    // fully opaque. Positions pass through fractions of the sprite's size, so the picture may have
    // another resolution than the sprite.
    auto facts = [&](const eng::Rect& box, const std::string& what) {
        const eng::Vec2 low = sprite.convertToNodeSpace({box.getMinX(), box.getMinY()});
        const eng::Vec2 high = sprite.convertToNodeSpace({box.getMaxX(), box.getMaxY()});
        const int x0 = std::max(edge, int(low.x / size.width * float(art->width)));
        const int x1 =
            std::min(art->width - 1 - edge, int(high.x / size.width * float(art->width)));
        // Node heights grow upwards and picture rows downwards, so the top of the box gives the
        // first row. With a sprite 100 high, a picture of 200 rows and a box from 20 to 70, the
        // rows run from 60 to 160.
        const int y0 = std::max(edge, int((1 - high.y / size.height) * float(art->height)));
        const int y1 =
            std::min(art->height - 1 - edge, int((1 - low.y / size.height) * float(art->height)));
        // The fill shades gently from top to bottom: a line is a step between near rows.
        int lined = 0, seeThrough = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const uint8_t* p = art->pixel(x, y);
                const uint8_t* above = art->pixel(x, std::max(0, y - 3));
                // The sum is compared before it is added, so each pixel counts as 0 or 1. Channel
                // differences of 8, 8 and 8 make 24 and still pass as shading; 9, 8 and 8 count as
                // a line.
                lined += std::abs(int(p[0]) - int(above[0])) + std::abs(int(p[1]) - int(above[1])) +
                             std::abs(int(p[2]) - int(above[2])) >
                         24;
                seeThrough += p[3] < 255;
            }
        EXPECT_EQ(lined, 0) << "a line runs behind " << what;
        EXPECT_EQ(seeThrough, 0) << "the stage shows through the panel behind " << what;
    };
    for (int i = 1; i <= 4; ++i)
        facts(bwtest::screenBox(*item(i)), "item " + std::to_string(i));
    for (int k = 1; k <= 6; ++k)
        facts(bwtest::screenBox(*tab(k)), "tab " + std::to_string(k));
}

} // namespace
