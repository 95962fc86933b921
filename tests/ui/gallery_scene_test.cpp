/*
 * Plays through the gallery scene with touches sent to the director, as a player's finger would
 * send them, and reads the result from the scene's tagged pieces. The fixture makes the scene
 * current and looks up root and shelf, which the helpers need. press and rubWith turn a tag into a
 * whole touch, from beginning to end, advancing the clock in between so that the scene can react.
 * The last test renders a frame without a window and checks one pixel.
 */
#include "game/ui/gallery_scene.h"

#include "engine/renderer.h"
#include "game/ui/bench_layer.h"
#include "game/ui/check_list.h"
#include "game/ui/scratch_layer.h"
#include "tests/ui/widget_fixture.h"

namespace {

using namespace gallery_scene;

class GallerySceneTest : public bwtest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        gallery = create();
        director().replaceScene(gallery);
        advance(0.1);
        root = gallery->getChildByTag(TAG_ROOT);
        shelf = static_cast<BenchLayer*>(root->getChildByTag(TAG_SHELF));
    }

    // The cast is unchecked, so T must be the class the scene really made for this tag.
    template <class T> T* piece(int tag) { return static_cast<T*>(root->getChildByTag(tag)); }
    eng::Vec2 centreOf(const eng::Node& n) {
        const eng::Size s = n.getContentSize();
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void press(int buttonTag) {
        const eng::Vec2 at = centreOf(*root->getChildByTag(buttonTag));
        director().handleTouch(eng::TouchPhase::Began, at);
        advance(0.05);
        director().handleTouch(eng::TouchPhase::Ended, at);
        advance(0.3);
    }
    // Pulls the tool up off the shelf, then rubs it to and fro over the car's middle.
    void rubWith(int toolTag) {
        // Taken once, before the tool moves. The pull goes 30 steps of 8 units, 240 in all,
        // straight up, because a sideways drag on the shelf turns its page.
        eng::Vec2 p = centreOf(*shelf->getTool(toolTag));
        director().handleTouch(eng::TouchPhase::Began, p);
        advance(1.0 / 60);
        for (int i = 1; i <= 30; ++i) {
            director().handleTouch(eng::TouchPhase::Moved, p + eng::Vec2(0, 8.0f * float(i)));
            advance(1.0 / 60);
        }
        const eng::Vec2 car = centreOf(*root->getChildByTag(TAG_CAR));
        // Zigzags across the car from 180 units left of its middle to 175.5 right of it, jumping
        // between 50 above and 50 below at each step.
        for (int i = 0; i < 80; ++i) {
            director().handleTouch(eng::TouchPhase::Moved,
                                   car + eng::Vec2(-180 + 4.5f * float(i), i % 2 ? 50 : -50));
            advance(1.0 / 60);
        }
        director().handleTouch(eng::TouchPhase::Ended, car);
        advance(0.5);
    }

    eng::ScenePtr gallery;
    eng::Node* root = nullptr;
    BenchLayer* shelf = nullptr;
};

TEST_F(GallerySceneTest, AToolDraggedOffTheShelfOverTheCarClearsTheMud) {
    auto* mud = piece<ScratchLayer>(TAG_MUD);
    // A share from 0 to 1, where 1 is wholly clear. The rub must clear over a third of what was
    // left: from a start of 0.4 it would have to pass 0.6.
    const float start = mud->getPercentageTransparent();
    EXPECT_LT(start, 1);
    rubWith(TAG_SPONGE);
    EXPECT_GT(mud->getPercentageTransparent(), start + (1 - start) / 3);
    EXPECT_NE(piece<eng::Label>(TAG_PROGRESS)->getString().find("mud cleared"), std::string::npos);
    // The search includes the words before the number, so 10% or 50% is not mistaken for 0%.
    EXPECT_EQ(piece<eng::Label>(TAG_PROGRESS)->getString().find("mud cleared 0%"),
              std::string::npos);
    advance(0.3);
    EXPECT_EQ(shelf->getTool(TAG_SPONGE)->getParent(), shelf->container.get())
        << "the tool goes back to its shelf";

    // Foam works the other way round: it starts clear and rubbing lays it on, so its transparency
    // falls. Reset brings it back to 1.
    auto* foam = piece<ScratchLayer>(TAG_FOAM);
    rubWith(TAG_FOAM_BOTTLE);
    EXPECT_LT(foam->getPercentageTransparent(), 0.9f);
    press(TAG_RESET_BUTTON);
    EXPECT_FLOAT_EQ(mud->getPercentageTransparent(), start);
    EXPECT_FLOAT_EQ(foam->getPercentageTransparent(), 1);
}

TEST_F(GallerySceneTest, ASwipeTurnsTheShelfToItsSecondPage) {
    EXPECT_FALSE(shelf->getTool(TAG_BRUSH)->isVisible());
    // Starts 100 units right of the middle and ends 50 left of it, a drag of 150 in ten steps.
    const eng::Vec2 start = centreOf(*shelf) + eng::Vec2(100, 0);
    director().handleTouch(eng::TouchPhase::Began, start);
    for (int i = 1; i <= 10; ++i) {
        director().handleTouch(eng::TouchPhase::Moved, start - eng::Vec2(15.0f * float(i), 0));
        advance(1.0 / 60);
    }
    director().handleTouch(eng::TouchPhase::Ended, start - eng::Vec2(150, 0));
    advance(0.5);
    EXPECT_EQ(shelf->currentPage, 2);
    EXPECT_TRUE(shelf->getTool(TAG_BRUSH)->isVisible());
    EXPECT_FALSE(shelf->getTool(TAG_SPONGE)->isVisible());
}

TEST_F(GallerySceneTest, TheButtonsTickTasksAndOpenTheCheckList) {
    auto* list = piece<CheckList>(TAG_CHECK_LIST);
    press(TAG_TICK_BUTTON);
    press(TAG_TICK_BUTTON);
    EXPECT_EQ(list->checkDoneCounter, 2);
    press(TAG_LIST_BUTTON);
    advance(3.5);
    EXPECT_NEAR(list->getPositionX(), G::canvasSize.width / 2, 0.5f);
    // Two ticks were made, so mark 1002 shows and 1003 does not.
    EXPECT_TRUE(list->getChildByTag(1002)->isVisible());
    EXPECT_FALSE(list->getChildByTag(1003)->isVisible());
}

TEST_F(GallerySceneTest, ItDrawsHeadless) {
    auto renderer = eng::createHeadlessRenderer(1136, 640);
    director().render(*renderer);
    const eng::Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width, 1136);
    const uint8_t* corner = frame.pixel(5, 320);
    // Alpha is set to 255 on the read side, so the comparison is about colour alone.
    EXPECT_EQ((eng::Color4B{corner[0], corner[1], corner[2], 255}),
              (eng::Color4B{180, 225, 250, 255}));
}

} // namespace
