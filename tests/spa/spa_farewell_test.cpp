// Leaving the spa as a child does: home twice, home and forward together. One farewell runs,
// and its bubbles stop with it.
#include "game/menus/menu_layer.h"
#include "game/ui/popup.h"
#include "tests/spa/spa_child.h"

#include <algorithm>

namespace {

using namespace spatest;

// The bubble loop serves as the trace of a farewell: the number of times it started tells how many
// farewells ran, and the handles still looping tell whether one outlived the scene. Both tests ask
// to leave twice within about a second, then step well past the end before counting.
const char* const bubbleLoop = "sfx/sound effect/bubble.mp3";

// Loops of the bubble sound still playing.
size_t bubblesPlaying(const SpaVisit& v) {
    const eng::RecordingAudio& audio = v.harness.audio();
    size_t playing = 0;
    // The event log keeps sounds that have since stopped, so each start is matched by its handle
    // against those still looping.
    for (const auto& e : audio.events)
        if (e.op == "playEffect" && e.file == bubbleLoop && e.loop)
            playing +=
                std::count(audio.loopingHandles.begin(), audio.loopingHandles.end(), e.handle);
    return playing;
}

TEST(SpaFarewell, HomeConfirmedTwiceLeavesOnceAndNoBubblesOutliveTheSpa) {
    SpaVisit v;
    v.passIntro();
    v.spa->menu->onHome();
    v.harness.step(0.6f);
    // Comes 0.6 s after the first request, while the spa is still there to receive it.
    v.spa->menu->onHome();
    v.harness.step(0.6f);
    EXPECT_EQ(v.effects(bubbleLoop), 1u) << "a second farewell started";
    v.harness.step(6);
    EXPECT_FALSE(v.spa->isRunning()) << "still in the spa";
    EXPECT_EQ(bubblesPlaying(v), 0u);
}

TEST(SpaFarewell, HomeAndForwardTogetherRunOneFarewell) {
    SpaVisit v;
    v.passIntro();
    v.spa->menu->onHome();
    v.harness.step(0.5f);
    v.spa->onForward();
    v.harness.step(0.5f);
    // Answers each popup that is open by tapping the node at tags 1 and 2 below it; popups without
    // that path are passed over.
    for (const auto& child : v.spa->getChildren())
        if (child->getLocalZOrder() == G::POPUP_ZORDER)
            if (eng::Node* yes =
                    child->getChildByTag(1) ? child->getChildByTag(1)->getChildByTag(2) : nullptr)
                v.tap(yes->getParent()->convertToWorldSpace(yes->getPosition()));
    v.harness.step(8);
    EXPECT_EQ(v.effects(bubbleLoop), 1u);
    EXPECT_EQ(bubblesPlaying(v), 0u);
}

} // namespace
