/*
 * Drives the dress-up bench by tapping its item buttons, then checks what the car model wears,
 * what the choice callback was told and which buttons the list holds. The fixture builds by hand
 * what the bench works on: pictures, two lists, six highlights, a model with tagged parts and a
 * root layer that carries the flights. A test loads a category with reloadItems first, since that
 * fills the list tapItem searches, and then advances the clock past the flight before it looks at
 * a part. Filling the number into a picture pattern is checked apart, without the fixture.
 */
#include "game/ui/dress_bench.h"

#include "game/core/play_state.h"
#include "game/ui/sprite_layer.h"
#include "tests/ui/widget_fixture.h"

#include <vector>

namespace {

// The panel as the dress-up builds it, a car model with the parts the categories change, and
// the scene's root layer carrying the flights.
class DressBenchTest : public bwtest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        G::characterId = 1;
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            for (const char* icon :
                 {"icons/wheels/", "icons/sticker/", "icons/hat/", "icons/deco/"})
                picture(icon + n + ".png", 100, 100);
            for (const char* worn :
                 {"model/car1/dressup/wheels/1/", "model/car1/dressup/wheels/2/",
                  "model/car1/dressup/chartlet/", "model/car1/dressup/hat/", "deco/"})
                picture(worn + n + ".png", 50, 40);
        }
        root = Layer::create();
        scene->addChild(root);
        bench = DressBench::create();
        root->addChild(bench, 0);
        bench->setTouchPriority(3);
        root->addToTouchResponders(bench);
        addList(DressBench::ITEM_LIST_TAG, {240, 268}, {11, 284});
        addList(DressBench::TAB_LIST_TAG, {220, 285}, {22, 0});
        // Category k has its highlight at index k - 1. They start hidden, so one that is visible
        // later was switched on by the bench.
        for (int k = 1; k <= 6; ++k) {
            auto highlight = eng::Sprite::create();
            highlight->setVisible(false);
            bench->tabList()->container->addChild(highlight, 15);
            bench->seletedBgLayers.push_back(highlight);
        }
        model = SpriteLayer::create(400, 300);
        model->setPosition(700, 300);
        model->setScale(0.8f);
        root->addChild(model);
        // Only the wheels, 130 and 131, are on at the start. The other parts are hidden, so the
        // first tap in a toggling category puts something on instead of taking it off.
        for (int tag : {130, 131, 101, 102, 140, 141, 142, 143}) {
            auto part = SpriteLayer::create("deco/1.png");
            part->setVisible(tag == 130 || tag == 131);
            model->addChild(part, 1, tag);
        }
        bench->_layer = root;
        bench->itemSeletedCallBack = [this](int category, int item) {
            chosen.push_back({category, item});
        };
    }

    // corner is the lower left corner, while the position set is the middle of the list. The item
    // list at {11, 284} with size {240, 268} is therefore placed at (131, 418).
    void addList(int tag, eng::Size size, eng::Vec2 corner) {
        auto list = ScrollLayer::create();
        list->setContentSize(size);
        list->paginated = false;
        list->direction = SCROLL_DIRECTION_VERTICAL;
        list->setupScroll();
        list->setPosition(corner.x + size.width / 2, corner.y + size.height / 2);
        bench->addChild(list, 10, tag);
        bench->addToTouchResponders(list);
    }

    // Both folders get the %s.png ending here, and the bench puts the item number in place of %s.
    // The row points at the fixture's model, so SetUp must have run before.
    DressCategoryRow row(const std::string& icons, const std::string& worn, int tag, bool toggle) {
        return {.iconPattern = icons + "%s.png",
                .wornPattern = worn + "%s.png",
                .partTag = tag,
                .model = model,
                .toggle = toggle};
    }
    // Names the front wheel alone, by its folder and tag 130. The wheel test shows that part 131
    // is dressed along with it, from the folder wheels/2/.
    DressCategoryRow wheels() {
        return row("icons/wheels/", "model/car1/dressup/wheels/1/", 130, false);
    }
    DressCategoryRow stickers() {
        return row("icons/sticker/", "model/car1/dressup/chartlet/", 101, true);
    }
    DressCategoryRow hats() { return row("icons/hat/", "model/car1/dressup/hat/", 102, true); }
    // Tag 140 is the first of four parts here, one for each item: item 3 shows on part 142.
    DressCategoryRow decorations() { return row("icons/deco/", "deco/", 140, true); }

    // A still tap on item i of the list; the click follows the press pulse.
    void tapItem(int i) {
        // Buttons are tagged 1000 plus the item number, counted from 1. A missing button ends only
        // this helper, and the calling test runs on.
        eng::Node* button = bench->itemList()->container->getChildByTag(1000 + i);
        ASSERT_NE(button, nullptr);
        const eng::Size s = button->getContentSize();
        const eng::Vec2 at = button->convertToWorldSpace({s.width / 2, s.height / 2});
        root->onTouch(eng::TouchPhase::Began, at.x, at.y);
        root->onTouch(eng::TouchPhase::Ended, at.x, at.y);
        advance(0.25);
    }

    eng::Node* part(int tag) { return model->getChildByTag(tag); }
    // Gives an empty string for a part without sprite or texture. The tag must be one that SetUp
    // added, as the part itself is not checked for null.
    std::string pictureOf(int tag) {
        auto* p = static_cast<SpriteLayer*>(part(tag));
        return p->getSprite() && p->getSprite()->getTexture() ? p->getSprite()->getTexture()->name()
                                                              : "";
    }

    LayerPtr root;
    DressBenchPtr bench;
    std::shared_ptr<SpriteLayer> model;
    std::vector<std::pair<int, int>> chosen;
};

TEST_F(DressBenchTest, ReloadingShowsTheCategoryHighlightAloneAndReplacesEveryButton) {
    bench->reloadItems(stickers(), 2);
    // Held weakly, so that the test does not keep the old button alive itself and expired() tells
    // whether the bench let go of it.
    std::weak_ptr<eng::Node> oldButton = bench->itemList()->container->childByTag(1001);
    bench->reloadItems(hats(), 3);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(bench->seletedBgLayers[size_t(k - 1)]->isVisible(), k == 3) << k;
    EXPECT_TRUE(oldButton.expired());
    const auto items = bench->itemList()->container->getTouchResponders();
    ASSERT_EQ(items.size(), 4u);
    // Two columns and two rows, each slot centred in a quarter of the 240 by 268 list: x is 60 or
    // 180, y is 201 for the upper row and 67 for the lower.
    const eng::Vec2 slots[] = {{60, 201}, {180, 201}, {60, 67}, {180, 67}};
    for (int i = 1; i <= 4; ++i) {
        eng::Node* b = bench->itemList()->container->getChildByTag(1000 + i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getPosition(), slots[i - 1]);
        EXPECT_FLOAT_EQ(b->getScale(), 0.8f) << "phones show the items smaller";
    }
}

TEST_F(DressBenchTest, WithToggleTheShownItemComesOffAndAnotherGoesOn) {
    bench->reloadItems(stickers(), 2);
    tapItem(1);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{2, 1}})) << "told as the flight starts";
    EXPECT_FALSE(part(101)->isVisible());
    advance(0.55);
    EXPECT_TRUE(part(101)->isVisible());
    EXPECT_EQ(pictureOf(101), "model/car1/dressup/chartlet/1.png");

    tapItem(1);
    EXPECT_FALSE(part(101)->isVisible());
    EXPECT_EQ(chosen.size(), 1u) << "taking off is no choice";
    // The pause outlasts the few tenths after a click in which the bench ignores taps; without it
    // the tap on item 2 would risk being dropped.
    advance(0.3);
    tapItem(2);
    advance(0.55);
    EXPECT_TRUE(part(101)->isVisible());
    EXPECT_EQ(pictureOf(101), "model/car1/dressup/chartlet/2.png");
}

// The choice is not kept per category: reloading sets it back to item 1 while the model goes on
// wearing design 3. The tap on item 1 then counts as a tap on the chosen item and hides the part.
TEST_F(DressBenchTest, AfterSwitchingBackTheRowsSelectedItemTakesOffWhateverIsShown) {
    bench->reloadItems(stickers(), 2);
    tapItem(3);
    advance(0.6);
    EXPECT_EQ(bench->selectedItem(), 3);
    bench->reloadItems(hats(), 3);
    bench->reloadItems(stickers(), 2);
    EXPECT_EQ(bench->selectedItem(), 1);
    tapItem(1);
    EXPECT_FALSE(part(101)->isVisible()) << "design 3 was on, item 1 counts as chosen";
}

// Part 142 is left hidden beforehand, so the tap has to show it as well as hide the three others.
TEST_F(DressBenchTest, OneDecorationBesideTheCarAtATime) {
    for (int tag : {140, 141, 143})
        part(tag)->setVisible(true);
    bench->reloadItems(decorations(), 6);
    tapItem(3);
    advance(0.6);
    EXPECT_TRUE(part(142)->isVisible());
    for (int tag : {140, 141, 143})
        EXPECT_FALSE(part(tag)->isVisible()) << tag;
    EXPECT_EQ(pictureOf(142), "deco/3.png");
}

// The wheels' row has toggle off, so tapping the chosen item starts a new flight and reports the
// choice again, and the car is not left without wheels.
TEST_F(DressBenchTest, AWheelSetsFrontAndRearAndASecondTapPutsItOnAgain) {
    bench->reloadItems(wheels(), 1);
    tapItem(2);
    advance(0.6);
    EXPECT_EQ(pictureOf(130), "model/car1/dressup/wheels/1/2.png");
    EXPECT_EQ(pictureOf(131), "model/car1/dressup/wheels/2/2.png");
    // Counted after the first flight has landed, so the one extra child seen after the next tap is
    // the new flying copy.
    const size_t before = root->getChildrenCount();
    tapItem(2);
    EXPECT_EQ(root->getChildrenCount(), before + 1) << "the flight runs again";
    EXPECT_TRUE(part(130)->isVisible());
    EXPECT_EQ(chosen.size(), 2u);
    advance(0.6);
    EXPECT_EQ(root->getChildrenCount(), before) << "the copy is gone after landing";
}

TEST_F(DressBenchTest, TapsWithinAFewTenthsOfAClickAreIgnored) {
    bench->reloadItems(hats(), 3);
    // The list's corner {11, 284} plus the slot {60, 201} of item 1 gives (71, 485).
    root->onTouch(eng::TouchPhase::Began, 71, 485); // item 1 of the list
    root->onTouch(eng::TouchPhase::Ended, 71, 485);
    advance(0.22); // clicked
    ASSERT_EQ(chosen.size(), 1u);
    tapItem(2); // released 0.05 s after the click
    EXPECT_EQ(chosen.size(), 1u);
    // With the 0.25 s that tapItem waited, the next release comes about 0.4 s after the first
    // click and is accepted.
    advance(0.1);
    tapItem(2);
    EXPECT_EQ(chosen.size(), 2u);
}

// The first %s or %d becomes the number and a later one stays as it is. A percent sign before
// another letter is copied unchanged.
TEST(FillItemNumber, ReplacesThePlaceholderOnlyAndLeavesOtherPercentSignsAlone) {
    EXPECT_EQ(fillItemNumber("dress/icons/hat/%s.png", 3), "dress/icons/hat/3.png");
    EXPECT_EQ(fillItemNumber("a/%d/b%s.png", 2), "a/2/b%s.png");
    EXPECT_EQ(fillItemNumber("odd %n name.png", 2), "odd %n name.png");
}

} // namespace
