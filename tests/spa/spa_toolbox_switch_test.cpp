// Switching toolboxes as a child does it: in the middle of a switch, with a tool in the hand,
// grabbing tools as they drop in.
#include "game/menus/menu_layer.h"
#include "tests/spa/spa_child.h"
#include "tests/support/spa_toolbox_check.h"

namespace {

using namespace spatest;

eng::Vec2 iconOf(const SpaVisit& v, int box) {
    const SpaToolBox& b = box == 1 ? *v.spa->toolbox1 : *v.spa->toolbox2;
    return v.centreOf(*b.getTool(1, 1));
}

eng::Vec2 menuButton(const SpaVisit& v, int type, bool expanded) {
    MenuLayer& menu = *v.spa->menu;
    const eng::Vec2 local = expanded ? menu.buttonPlaces.at(type).expandPosition
                                     : menu.getChildByTag(type)->getPosition();
    return menu.convertToWorldSpace(local);
}

TEST(SpaToolboxSwitch, AResetInTheMiddleOfASwitchEndsWithToolboxOneShownAndWorking) {
    SpaVisit v;
    v.passIntro();
    v.tap(menuButton(v, MenuLayer::typeMenu, false));
    v.harness.step(1);
    v.tap(iconOf(v, 1));
    v.harness.step(0.3f);
    v.tap(menuButton(v, MenuLayer::typeReset, true));
    v.harness.step(6);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    EXPECT_TRUE(v.spa->toolbox1->isVisible());
    // Not dead: the box still switches.
    v.tap(iconOf(v, 1));
    v.harness.step(3);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    EXPECT_TRUE(v.spa->toolbox2->isVisible());
}

TEST(SpaToolboxSwitch, TheSixthTaskMidStrokeLeavesTheToolInTheHandUntilItIsLetGo) {
    SpaVisit v;
    v.passIntro();
    for (int entry = 1; entry <= 5; ++entry)
        v.spa->markDone(entry);
    ToolLayer& foam = v.tool(1, 3);
    const eng::Vec2 finger = v.centreOfPart(spaTags::ScratchDirt);
    v.press(v.centreOf(foam));
    v.move(finger);
    v.spa->markDone(6);
    for (int i = 0; i < 50; ++i) { // the list's hand-over comes 2.5 s in
        v.harness.step(0.1f);
        v.move(finger + eng::Vec2{float(i % 5), 0});
    }
    EXPECT_TRUE(foam.isVisible());
    EXPECT_LT(v.centreOf(foam).distance(finger), 20.0f) << "pulled out of the finger";
    v.release(finger);
    v.harness.step(3);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    EXPECT_TRUE(v.spa->toolbox2->isVisible());
}

TEST(SpaToolboxSwitch, AToolGrabbedAsItDropsInFollowsTheFingerAndKeepsItsHome) {
    SpaVisit v;
    v.passIntro();
    v.tap(iconOf(v, 1));
    // Toolbox 1 rises (0.5 s), the icons change places (1 s), then toolbox 2's tools drop.
    v.harness.step(1.6f);
    const eng::Vec2 caught = v.centreOf(v.tool(2, 2));
    v.press(caught);
    ToolLayer* held = nullptr;
    for (int slot = 2; slot <= 7; ++slot)
        if (v.tool(2, slot).getTouchPriority() == MAX_TOUCH_PRIORITY)
            held = &v.tool(2, slot);
    ASSERT_NE(held, nullptr) << "no tool taken on its way in";
    const eng::Vec2 grip = v.centreOf(*held) - caught;
    const eng::Vec2 finger = caught + eng::Vec2{300, 150};
    for (int i = 1; i <= 10; ++i) {
        v.move(caught + (finger - caught) * (float(i) / 10));
        v.harness.step(0.05f);
    }
    EXPECT_LT(v.centreOf(*held).distance(finger + grip), 5.0f) << "the drop-in fought the finger";
    v.release(finger);
    v.harness.step(1);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    v.press(v.centreOf(*held)); // a later pick-up keeps the same home
    v.release(v.centreOf(*held));
    v.harness.step(1);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
}

// The rinse ticks the sixth task by itself while a finger holds the menu's reset button; the
// reset comes with the lift, after the card has come up for the hand-over.
TEST(SpaToolboxSwitch, AResetJustAfterTheSixthTaskCancelsTheHandOverItPromised) {
    SpaVisit v;
    v.passIntro();
    for (int entry = 1; entry <= 5; ++entry)
        v.spa->markDone(entry);
    ASSERT_NO_FATAL_FAILURE(brushTeethAndStartRinse(v));
    // The menu opens only now: its column of buttons stands over the tray the cup came from.
    v.harness.step(0.5f);
    v.tap(menuButton(v, MenuLayer::typeMenu, false));
    v.harness.step(5);
    ASSERT_FALSE(v.spa->checkList->isDone(6));
    const eng::Vec2 reset = menuButton(v, MenuLayer::typeReset, true);
    v.press(reset);
    v.harness.step(1);
    ASSERT_TRUE(v.spa->checkList->isDone(6)) << "the rinse did not tick while the reset was held";
    v.release(reset);
    v.harness.step(3);
    for (int entry = 1; entry <= 12; ++entry)
        EXPECT_FALSE(
            v.spa->checkList->getChildByTag(v.spa->checkList->itemTagBase + entry)->isVisible())
            << "the card ticks task " << entry << " after the reset";
    v.harness.step(3);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    EXPECT_TRUE(v.spa->toolbox1->isVisible()) << "the reset visit got toolbox 2";
    EXPECT_FALSE(v.spa->darkLayer->isVisible()) << "the card stayed over the screen";
    // Six new tasks still bring toolbox 2 in by themselves.
    for (int entry = 1; entry <= 6; ++entry)
        v.spa->markDone(entry);
    v.harness.step(5);
    EXPECT_EQ(bwtest::settledToolboxFault(*v.spa), "");
    EXPECT_TRUE(v.spa->toolbox2->isVisible());
}

} // namespace
