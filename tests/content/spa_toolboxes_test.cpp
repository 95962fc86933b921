// The spa's two toolboxes: their closed state, the opening and closing that finish when row 6
// arrives, and the hand-over from one box to the other.
#include "game/content/spa_toolboxes.h"

#include "engine/sprite.h"

#include "game/ui/tool_layer.h"
#include "tests/content/content_fixture.h"

namespace {

// Both boxes share one root and name each other as the next one. Box 1 starts as the current box
// and box 2 starts hidden, the state from which every hand-over here begins.
class SpaToolboxes : public contenttest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        box1 = config_bench::createSpaBench(root.get(), 10001);
        box2 = config_bench::createSpaBench2(root.get(), 10000);
        box1->nextBeach = box2;
        box2->nextBeach = box1;
        box1->isCurrrentBench = true;
        box2->setVisible(false);
        // Only box 2 gets this permission here. Box 1 goes without, so a test that wants a full
        // hand-over from box 1 has to set it there first.
        box2->canOpenAnotherToolBox = true;
    }
    // The same sound marks the start of an opening and its finish, so the count tells how far an
    // opening has come.
    size_t clacks() const {
        return harness->audio().countEffect("sfx/tool/toolboxopenandclose.mp3");
    }
    std::shared_ptr<SpaToolBox> box1, box2;
};

// Slot 1 is the box's icon and the slots after it are the tools. They wait 20 units below the
// icon, invisible, until the box is opened.
TEST_F(SpaToolboxes, ABoxJustBuiltShowsOnlyItsIconWithTheToolsHiddenBelowIt) {
    ToolLayer& icon = *box1->getTool(1, 1);
    EXPECT_TRUE(icon.isVisible());
    EXPECT_EQ(box1->getChildByTag(0)->isVisible(), true) << "the toolbar picture";
    for (int slot = 2; slot <= 8; ++slot) {
        auto tool = box1->getTool(1, slot);
        ASSERT_TRUE(tool) << slot;
        EXPECT_FALSE(tool->isVisible()) << slot;
        EXPECT_FLOAT_EQ(tool->getPositionY(), icon.getPositionY() - 20) << slot;
    }
    EXPECT_EQ(box2->getTool(1, 8), nullptr) << "toolbox 2 has seven rows";
}

TEST_F(SpaToolboxes, OpeningDropsTheToolsAndFinishesWhenRowSixArrives) {
    config_bench::itemsDropAnimate(*box1);
    EXPECT_EQ(clacks(), 1u);
    // The finish must fall between 0.45 and 0.55 seconds: the count is still 1 at the first check
    // and 2 after the next tenth of a second.
    step(0.45f);
    EXPECT_EQ(clacks(), 1u);
    step(0.1f);
    EXPECT_EQ(clacks(), 2u) << "the open finish";
    for (int slot = 2; slot <= 7; ++slot) {
        auto tool = box1->getTool(1, slot);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_GT(tool->getPositionY(), 0);
    }
}

// Box 1 has no permission to open another box. The current flag moves at once and box 2's icon
// shrinks to nothing, but even two seconds later box 1 is the one on screen, closed.
TEST_F(SpaToolboxes, ClosingWithoutLeaveOnlyClosesYetMovesTheCurrentBox) {
    config_bench::itemsDropAnimate(*box1);
    step(1);
    config_bench::swithToolBox(*box1, *box2);
    EXPECT_FALSE(box1->isCurrrentBench);
    EXPECT_TRUE(box2->isCurrrentBench);
    EXPECT_FLOAT_EQ(box2->getTool(1, 1)->getScale(), 0);
    step(2);
    EXPECT_FALSE(box2->isVisible());
    EXPECT_TRUE(box1->isVisible());
    EXPECT_FALSE(box1->getTool(1, 3)->isVisible());
}

TEST_F(SpaToolboxes, TheHandOverSwapsTheBoxesAndNeitherIconTakesTouchesMeanwhile) {
    config_bench::itemsDropAnimate(*box1);
    step(1);
    // This permission is what turns the closing into a full hand-over; without it the switch ends
    // once box 1 is closed.
    box1->canOpenAnotherToolBox = true;
    config_bench::swithToolBox(*box1, *box2);
    step(0.55f); // closed: the hand-over starts
    ToolLayer& icon1 = *box1->getTool(1, 1);
    ToolLayer& icon2 = *box2->getTool(1, 1);
    EXPECT_FALSE(icon1.isTouchEnabled);
    EXPECT_FALSE(icon2.isTouchEnabled);
    EXPECT_TRUE(box2->isVisible());
    // Now 1.15 seconds into the switch, box 1 has gone and the two boxes have exchanged their
    // drawing order, so the new box lies on top.
    step(0.6f);
    EXPECT_FALSE(box1->isVisible());
    EXPECT_EQ(box2->getLocalZOrder(), config_bench::TOOLBOX_SHOWN_Z);
    EXPECT_EQ(box1->getLocalZOrder(), config_bench::TOOLBOX_HIDDEN_Z);
    // At 1.6 seconds the new icon takes touches again, while that of the hidden box stays off. The
    // tools are checked only after a further 0.6 seconds.
    step(0.45f);
    EXPECT_TRUE(icon2.isTouchEnabled) << "before its tools drop";
    EXPECT_FALSE(icon1.isTouchEnabled);
    step(0.6f);
    EXPECT_TRUE(box2->getTool(1, 4)->isVisible());
    EXPECT_TRUE(box1->canOpenAnotherToolBox) << "toolbox 2's opening sets it";
}

TEST_F(SpaToolboxes, ATipPopsUpWhileItsToolIsHeld) {
    config_bench::itemsDropAnimate(*box1);
    step(1);
    // The tips stand above everything in the toolboxes' parent, in row order.
    std::vector<std::shared_ptr<eng::Node>> tips;
    // Tips have no accessor used here, so they are picked out as sprites standing higher than both
    // boxes. A new sprite placed that high in the root would be counted as a tip too.
    for (const auto& child : root->getChildren())
        if (child->getLocalZOrder() > std::max(box1->getLocalZOrder(), box2->getLocalZOrder()) &&
            std::dynamic_pointer_cast<eng::Sprite>(child))
            tips.push_back(child);
    ASSERT_EQ(tips.size(), 12u) << "six tips in each toolbox";
    auto tip = tips.front();
    ToolLayer& leafTool = *box1->getTool(1, 2);
    const eng::Vec2 at = worldOf(leafTool);
    // The press and the release are sent separately, since the tip has to be looked at while the
    // tool is held.
    harness->touch(eng::TouchPhase::Began, at);
    step(0.6f);
    EXPECT_TRUE(tip->isVisible());
    // Its picture is drawn at the size it is shown, so it shows at its own size.
    const eng::Size shown = tip->getContentSize() * tip->getScale();
    EXPECT_FLOAT_EQ(shown.width, 160);
    EXPECT_FLOAT_EQ(shown.height, 110);
    harness->touch(eng::TouchPhase::Ended, at);
    step(0.6f);
    EXPECT_FLOAT_EQ(tip->getScale(), 0);
    EXPECT_EQ(harness->audio().countEffect("sfx/spa/8 - Eww.mp3"), 1u) << "row 2's voice";
}

TEST_F(SpaToolboxes, RecoveringToolboxTwoLeavesRowSixAlone) {
    // Every slot is switched off first, so a slot that is on afterwards can only have been
    // switched on by the recovery.
    for (int slot = 1; slot <= 7; ++slot)
        box2->getTool(1, slot)->isTouchEnabled = false;
    box2->recoveAllTools();
    for (int slot = 1; slot <= 7; ++slot)
        EXPECT_EQ(box2->getTool(1, slot)->isTouchEnabled, slot != 6) << slot;
}

} // namespace
