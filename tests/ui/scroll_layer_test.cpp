// Scroll shelves: page turns, snap back, the border rule, taps on release, pulling a tool out,
// and the bounce of free lists.
#include "game/ui/scroll_layer.h"
#include "game/ui/tool_layer.h"
#include "tests/ui/ui_fixture.h"

namespace {

// A horizontal shelf of three pages, its 400 x 100 view spanning x 300..700 and y 50..150 on
// the screen. On page 1 a draggable tool covers x 370..430 and a fixed button x 520..580, both
// y 70..130.
class ShelfTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Size and page count go in before setupScroll, which makes the container as wide as all
        // pages together: 3 x 400 = 1200.
        shelf = ScrollLayer::create();
        shelf->setContentSize({400, 100});
        shelf->pages = 3;
        shelf->setupScroll();
        shelf->setPosition(500, 100);
        shelf->setTouchPriority(1);
        root->addChild(shelf);
        root->addToTouchResponders(shelf);
        shelf->onPagingDone = [this](ScrollLayer&, int newPage, int oldPage) {
            pagings.emplace_back(newPage, oldPage);
        };

        // Item positions are in the container, whose corner is at (300, 50) on screen while page 1
        // shows. The tool's centre is therefore at (400, 100) on screen and the button's at (550,
        // 100).
        tool = ToolLayer::create(picture(60, 60));
        tool->setPosition(100, 50);
        fixed = ButtonLayer::create(picture(60, 60));
        fixed->setPosition(250, 50);
        fixed->enableOnTouchAnimation = false;
        fixed->touchBeganHandler = [this](Layer&, float, float) {
            ++fixedBegan;
            return std::optional<bool>{};
        };
        fixed->tapHandler = [this](Layer&) { ++fixedTaps; };
        // Each item joins both the container's children and its touch responders. Priority 1 is
        // also the value the tool must return to after being held at the maximum.
        for (const LayerPtr& item : {LayerPtr(tool), LayerPtr(fixed)}) {
            item->setTouchPriority(1);
            shelf->container->addChild(item);
            shelf->container->addToTouchResponders(item);
        }
    }

    float offsetX() const { return shelf->getContentOffset().x; }

    std::shared_ptr<ScrollLayer> shelf;
    std::shared_ptr<ToolLayer> tool;
    std::shared_ptr<ButtonLayer> fixed;
    std::vector<std::pair<int, int>> pagings;
    int fixedBegan = 0, fixedTaps = 0;
};

TEST_F(ShelfTest, ThePagesMakeTheContainerWide) {
    EXPECT_EQ(shelf->container->getContentSize(), (eng::Size{1200, 100}));
}

// An eighth of the 400 wide view is 50 units. This swipe covers 40, so the content glides back to
// 0 with neither a sound nor a paging call.
TEST_F(ShelfTest, ASwipeShorterThanAnEighthSnapsBackSilently) {
    began(500, 100);
    moved(470, 100);
    moved(460, 100);
    EXPECT_EQ(offsetX(), -40);
    EXPECT_TRUE(shelf->isScrollMoving);
    ended(460, 100);
    step(0.25f);
    EXPECT_EQ(offsetX(), 0);
    EXPECT_EQ(shelf->currentPage, 1);
    EXPECT_TRUE(audio->events.empty());
    EXPECT_TRUE(pagings.empty());
}

// Exactly 50 units is enough: the limit itself turns the page. Page n rests at offset -(n - 1) x
// 400, and the recorded pair holds the new page first, then the old one.
TEST_F(ShelfTest, ASwipeOfAnEighthTurnsOnePageWithTheSwipeSound) {
    began(500, 100);
    moved(450, 100);
    ended(450, 100);
    EXPECT_EQ(audio->countEffect("sfx/common/swipe left.mp3"), 1u);
    step(0.25f);
    EXPECT_EQ(shelf->currentPage, 2);
    EXPECT_EQ(offsetX(), -400);
    EXPECT_EQ(pagings, (std::vector<std::pair<int, int>>{{2, 1}}));

    began(400, 100);
    moved(460, 100);
    ended(460, 100);
    EXPECT_EQ(audio->countEffect("sfx/common/swipe right.mp3"), 1u);
    step(0.25f);
    EXPECT_EQ(shelf->currentPage, 1);
    EXPECT_EQ(offsetX(), 0);
}

TEST_F(ShelfTest, OnTheLastPageASwipeLeftSoundsAndStays) {
    // The page and the offset are set by hand and have to agree: page 3 rests at -800. The swipe
    // of 80 is long enough to turn a page, so its sound plays, but with no fourth page the content
    // returns and no paging is reported.
    shelf->currentPage = 3;
    shelf->setContentOffset({-800, 0});
    began(500, 100);
    moved(420, 100);
    ended(420, 100);
    step(0.25f);
    EXPECT_EQ(audio->countEffect("sfx/common/swipe left.mp3"), 1u);
    EXPECT_EQ(shelf->currentPage, 3);
    EXPECT_EQ(offsetX(), -800);
    EXPECT_TRUE(pagings.empty());
}

TEST_F(ShelfTest, AStillTouchTapsTheItemWhenTheFingerLifts) {
    // Touching down greys the button but does not reach its handlers, as the touch may still
    // become a swipe. Both handlers run when the finger lifts.
    began(550, 100);
    EXPECT_EQ(fixedBegan, 0);
    EXPECT_EQ(fixed->getColor(), eng::Color3B::GRAY);
    moved(560, 100);
    moved(552, 100); // 18 units along in all
    EXPECT_EQ(fixedBegan, 0);
    ended(552, 100);
    EXPECT_EQ(fixedBegan, 1);
    EXPECT_EQ(fixedTaps, 1);
    EXPECT_EQ(fixed->getColor(), eng::Color3B::WHITE);
}

// The finger lifts where it came down, but went 25 units out and 25 back. The distance between
// start and end alone does not make a tap; the way covered in between counts too.
TEST_F(ShelfTest, ATouchThatMovedTooFarAlongIsNoTap) {
    began(550, 100);
    moved(575, 100);
    ended(550, 100);
    EXPECT_EQ(fixedBegan, 0);
    EXPECT_EQ(fixedTaps, 0);
}

// The pull runs across the shelf's direction, so the tool takes the touch over from the shelf: it
// gets the highest priority and the shelf stops scrolling. Later sideways movement then moves the
// tool and leaves the content at 0.
TEST_F(ShelfTest, PullingADraggableToolAcrossTheShelfPicksItUp) {
    began(400, 100);
    moved(400, 140);
    EXPECT_TRUE(shelf->hasContainerItemTouched());
    EXPECT_EQ(tool->getTouchPriority(), MAX_TOUCH_PRIORITY);
    EXPECT_EQ(tool->getPosition(), (eng::Vec2{100, 90}));
    EXPECT_FALSE(shelf->isScrollTouched);
    moved(420, 300);
    // The finger is now (20, 200) from where it came down, and so is the tool from (100, 50).
    EXPECT_EQ(tool->getPosition(), (eng::Vec2{120, 250}));
    EXPECT_EQ(offsetX(), 0);
    ended(420, 300);
    // The priority is back as soon as the finger lifts, while the tool still has to glide home.
    EXPECT_EQ(tool->getTouchPriority(), 1);
    step(0.25f);
    EXPECT_EQ(tool->getPosition(), (eng::Vec2{100, 50}));
    EXPECT_EQ(offsetX(), 0);
}

TEST_F(ShelfTest, PullingAFixedItemPicksNothingUpAndScrolls) {
    began(550, 100);
    moved(550, 140);
    EXPECT_FALSE(shelf->hasContainerItemTouched());
    moved(520, 145);
    // Just the 30 units along the shelf move the content; the 45 upwards have no effect.
    EXPECT_EQ(offsetX(), -30);
    EXPECT_EQ(fixed->getPosition(), (eng::Vec2{250, 50}));
    ended(520, 145);
    EXPECT_EQ(fixedBegan, 0);
}

TEST_F(ShelfTest, APullBetweenItemsPicksUpTheItemItCrosses) {
    began(345, 60);
    moved(385, 110);
    ASSERT_TRUE(shelf->hasContainerItemTouched());
    EXPECT_EQ(tool->getTouchPriority(), MAX_TOUCH_PRIORITY);
    // Grabbed where the path first met it, at two thirds of the way.
    const eng::Vec2 grabbed{345 + 40 * 2.0f / 3, 60 + 50 * 2.0f / 3};
    // The tool moves by what remains of the pull after the grab, a third of (40, 50), which is
    // about (13.3, 16.7). Had it been gripped at the start of the touch, it would have jumped the
    // full distance.
    const eng::Vec2 shift = eng::Vec2{385, 110} - grabbed;
    EXPECT_NEAR(tool->getPositionX(), 100 + shift.x, 0.01f);
    EXPECT_NEAR(tool->getPositionY(), 50 + shift.y, 0.01f);
    ended(385, 110);
}

// Three quarters of the view is 300 units. The move to 850 would give an offset of 350 and is
// refused whole, leaving 200 rather than stopping at 300. The offset is measured from where the
// touch began, so coming back to 790 gives 290.
TEST_F(ShelfTest, DraggingBeyondThreeQuartersOfTheViewPastTheFirstPageHoldsTheContent) {
    began(500, 100);
    moved(700, 100);
    EXPECT_EQ(offsetX(), 200);
    moved(850, 100);
    EXPECT_EQ(offsetX(), 200);
    moved(790, 100);
    EXPECT_EQ(offsetX(), 290);
    ended(790, 100);
    step(0.25f);
    EXPECT_EQ(offsetX(), 0);
    EXPECT_EQ(shelf->currentPage, 1);
}

// A free vertical list: a 200 x 200 view spanning y 300..500, a 500 high container showing
// its top.
class ListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = ScrollLayer::create();
        list->setContentSize({200, 200});
        list->paginated = false;
        list->direction = SCROLL_DIRECTION_VERTICAL;
        list->setupScroll();
        list->container->setContentSize({200, 500});
        // Offsets run from 200 - 500 = -300, where the top shows, to 0, where the bottom does. The
        // container's height has to be set first for this offset to mean the top.
        list->setContentOffset({0, -300});
        list->setPosition(500, 400);
        root->addChild(list);
        root->addToTouchResponders(list);
    }
    float offsetY() const { return list->getContentOffset().y; }
    std::shared_ptr<ScrollLayer> list;
};

TEST_F(ListTest, DraggedPastItsEndsItBouncesBackIn02Seconds) {
    // From -300 the drag of 350 leads to 50, past the end at 0. Halfway through the bounce the
    // offset is still above 0.
    began(500, 320);
    moved(500, 670);
    EXPECT_EQ(offsetY(), 50);
    ended(500, 670);
    step(0.1f);
    EXPECT_GT(offsetY(), 0);
    step(0.15f);
    EXPECT_EQ(offsetY(), 0);

    // From 0 a drag of -60 stays within the ends and is kept. It is longer than an eighth of the
    // view, but a free list turns no pages and plays no sound.
    began(500, 480);
    moved(500, 420);
    ended(500, 420);
    step(0.25f);
    EXPECT_EQ(offsetY(), -60);
    EXPECT_TRUE(audio->events.empty());

    // From -60 a drag of -380 reaches -440, past the other end, and bounces back to -300.
    began(500, 480);
    moved(500, 100);
    ended(500, 100);
    step(0.25f);
    EXPECT_EQ(offsetY(), -300);
}

TEST_F(ListTest, DraggedWithinItsEndsItStaysWhereItWasLeft) {
    began(500, 320);
    moved(500, 420);
    ended(500, 420);
    step(0.25f);
    EXPECT_EQ(offsetY(), -200);
}

} // namespace
