// The tool behaviour kit: sounds tied to an area or to holding a tool, the scrubbing stroke
// with its progress reports, the pupil that follows the finger and the hop of another tool.
#include "game/content/config_tools.h"

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Every byte is set to 255, alpha included, so the sprite is fully opaque white. Scratch tests can
// then put any transparency they measure down to the strokes alone.
eng::SpritePtr solidSprite(int w, int h) {
    eng::Image image(w, h);
    std::fill(image.rgba.begin(), image.rgba.end(), uint8_t(255));
    return eng::Sprite::createWithTexture(eng::Texture::create(std::move(image)));
}

// Touches go in through the director, as they would in the game, and results are read from the
// recorded audio events or from the nodes. The tool starts at (500, 200), which is also where most
// strokes press.
class ToolKitTest : public bwtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto recording = std::make_unique<eng::RecordingAudio>();
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards. It does not own the recorder, which is handed over to the director.
        audio = recording.get();
        director().setAudio(std::move(recording));
        scene = eng::Scene::create();
        root = Layer::create();
        root->setContentSize({1136, 640});
        scene->addChild(root);
        root->enableTouchDispatching(true);
        tool = makeTool({500, 200});
        director().runWithScene(scene);
        advance(0.1);
    }

    // The tool point is the middle of the 100 by 100 box and coincides with the node's position,
    // so a test can read the tip's place straight from the touch coordinates.
    std::shared_ptr<ToolLayer> makeTool(Vec2 at) {
        auto t = ToolLayer::create();
        t->setContentSize({100, 100});
        t->toolPointLocal = {50, 50};
        t->setPosition(at);
        root->addChild(t);
        // Being a child of the root and being a touch responder are registered separately, so a
        // test that replaces a tool has to undo both.
        root->addToTouchResponders(t);
        return t;
    }

    void press(Vec2 p) { director().handleTouch(eng::TouchPhase::Began, p); }
    void move(Vec2 p) { director().handleTouch(eng::TouchPhase::Moved, p); }
    void release(Vec2 p) { director().handleTouch(eng::TouchPhase::Ended, p); }

    // The loop flag is part of the match, so a file played as a one-off is not counted as its
    // looped version.
    size_t plays(const std::string& file, bool loop) const {
        return size_t(std::count_if(audio->events.begin(), audio->events.end(), [&](auto& e) {
            return e.op == "playEffect" && e.file == file && e.loop == loop;
        }));
    }
    // Both kinds of fade are kept in the order they were recorded, which lets a test check the
    // whole course of the level and not just a total.
    std::vector<eng::RecordingAudio::Event> fades() const {
        std::vector<eng::RecordingAudio::Event> f;
        std::copy_if(audio->events.begin(), audio->events.end(), std::back_inserter(f),
                     [](auto& e) { return e.op == "fadeEffect" || e.op == "fadeOutEffect"; });
        return f;
    }
    size_t stops() const {
        return size_t(std::count_if(audio->events.begin(), audio->events.end(),
                                    [](auto& e) { return e.op == "stopEffect"; }));
    }

    eng::RecordingAudio* audio = nullptr;
    eng::ScenePtr scene;
    LayerPtr root;
    std::shared_ptr<ToolLayer> tool;
    // The right half of the screen; the tool starts inside it.
    const config_tools::Area area{400, 0, 736, 640};
};

// One stroke leaves the area, whose left edge is at x 400, and comes back. The same voice has to
// go on throughout, turned down outside and up again inside, so that the sample neither restarts
// nor breaks off.
TEST_F(ToolKitTest, LoopSoundRunsFromTheFirstContactToTheReleaseAndItsLevelFollowsTheContact) {
    config_tools::playLoopSoundInsideArea(*tool, area, std::nullopt, "soap.mp3");
    press({500, 200});
    EXPECT_EQ(plays("soap.mp3", true), 0u) << "a tool held still stays silent";
    move({505, 200});
    move({510, 200});
    ASSERT_EQ(plays("soap.mp3", true), 1u);
    // The start of the loop must be the latest event here, since its handle is what the three
    // fades are compared with further down.
    const int handle = audio->events.back().handle;
    // The moved actions test the tip where the tool stood before the move.
    move({100, 200});
    EXPECT_TRUE(fades().empty());
    // This move is tested at x 100, outside the area, and brings the fade to 0. The move to 500 is
    // tested at 90 and changes nothing; the one to 505 is tested at 500 and brings the level back
    // to 1.
    move({90, 200});
    move({500, 200});
    move({505, 200});
    release({505, 200});
    EXPECT_EQ(plays("soap.mp3", true), 1u) << "never started again from its first sample";
    EXPECT_EQ(stops(), 0u) << "never cut";
    const std::vector<eng::RecordingAudio::Event> f = fades();
    ASSERT_EQ(f.size(), 3u);
    const char* ops[] = {"fadeEffect", "fadeEffect", "fadeOutEffect"};
    const float levels[] = {0, 1, 0};
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].op, ops[i]);
        EXPECT_EQ(f[i].handle, handle);
        EXPECT_EQ(f[i].level, levels[i]);
        // A sudden jump in the level of a playing sample can be heard as a click, so each change
        // has to be a ramp, yet one of at most 50 ms.
        EXPECT_GE(f[i].seconds, 0.02f);
        EXPECT_LE(f[i].seconds, 0.05f);
    }
}

// Each stroke enters the area twice, so two strokes make four entries. Once per stroke gives two
// plays and once per tool gives one.
TEST_F(ToolKitTest, OneOffSoundPlaysOncePerStrokeOrOncePerTool) {
    struct Case {
        bool oncePerTool;
        size_t afterTwoStrokes;
    };
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        // Each case needs a new tool, as the sound tied to the old one would still answer touches
        // at the same spot and add to the count.
        root->removeFromTouchResponders(tool.get());
        tool->removeFromParent();
        tool = makeTool({500, 200});
        // The recorder keeps its events from one case to the next, so the plays are counted from
        // here.
        const size_t before = plays("ouch.mp3", false);
        config_tools::playOneOffSoundInsideArea(*tool, area, std::nullopt, "ouch.mp3",
                                                c.oncePerTool);
        for (int stroke = 0; stroke < 2; ++stroke) {
            press({500, 200});
            for (Vec2 p :
                 {Vec2{505, 200}, Vec2{100, 200}, Vec2{90, 200}, Vec2{500, 200}, Vec2{505, 200}})
                move(p);
            release({505, 200});
            advance(0.5);
        }
        EXPECT_EQ(plays("ouch.mp3", false) - before, c.afterTwoStrokes) << c.oncePerTool;
    }
}

TEST_F(ToolKitTest, ConditionalLoopPlaysOnlyWhileTheToolMaySound) {
    config_tools::playLoopSoundInsideAreaWithCondition(*tool, area, std::nullopt, "soap.mp3");
    // The flag is changed after the sound has been attached, which shows that it is read during
    // the stroke and not fixed at the time of the call.
    config_tools::fieldsOf(*tool).needPlayLoopSound = false;
    press({500, 200});
    move({505, 200});
    move({510, 200});
    EXPECT_EQ(plays("soap.mp3", true), 0u) << "silenced";
    release({510, 200});
    advance(0.5);
    config_tools::fieldsOf(*tool).needPlayLoopSound = true;
    press({500, 200});
    move({505, 200});
    move({510, 200});
    EXPECT_EQ(plays("soap.mp3", true), 1u);
    release({510, 200});
}

// The entry at x 500 happens while the flag is off and still spends this stroke's one play.
// Neither turning the flag on in mid-stroke nor leaving and entering again brings it back; only a
// new stroke does.
TEST_F(ToolKitTest, ConditionalOneOffIsUsedUpByAnEntryWhileSilenced) {
    config_tools::playOneOffSoundInsideAreaWithConfdition(*tool, area, std::nullopt, "ouch.mp3",
                                                          false);
    config_tools::fieldsOf(*tool).needPlayLoopSound = false;
    press({500, 200});
    move({505, 200});
    config_tools::fieldsOf(*tool).needPlayLoopSound = true;
    move({100, 200});
    move({90, 200});
    move({500, 200});
    move({505, 200});
    release({505, 200});
    EXPECT_EQ(plays("ouch.mp3", false), 0u);
    advance(0.5);
    press({505, 200});
    move({506, 200});
    release({506, 200});
    EXPECT_EQ(plays("ouch.mp3", false), 1u) << "the next stroke may play it";
}

TEST_F(ToolKitTest, PickupSoundLoopsWhileHeld) {
    config_tools::playSoundOnPickup(*tool, "power.mp3", true);
    // The press alone must start the loop, unlike the area sounds, which wait for a move.
    press({500, 200});
    EXPECT_EQ(plays("power.mp3", true), 1u);
    release({500, 200});
    ASSERT_EQ(fades().size(), 1u);
    EXPECT_EQ(fades()[0].op, "fadeOutEffect") << "the release fades it away";
}

TEST_F(ToolKitTest, ScrubbingReportsEveryFiftiethMoveAcrossStrokesAndAtEveryRelease) {
    auto dirt = ScratchLayer::create();
    dirt->scratchSprite = solidSprite(200, 200);
    dirt->setupScratch();
    dirt->reset();
    dirt->setPosition(500, 200);
    root->addChild(dirt, -1);
    // The callback hands out this same sprite each time, so the test can read from it the opacity
    // that the stroke has set.
    auto brush = solidSprite(20, 20);
    std::vector<float> reports;
    config_tools::performScratch(
        *tool, *dirt, true, [brush] { return brush; }, [&](float p) { reports.push_back(p); },
        std::nullopt, false, 50);

    press({500, 200});
    // 90 % of 255 is 229.5, which is rounded up to 230.
    EXPECT_EQ(brush->getOpacity(), 230) << "erasing dabs at 90 % by default";
    for (int i = 1; i <= 30; ++i)
        move({500 + float(i % 5), 200});
    release({500, 200});
    // Thirty moves are short of the fifty that trigger a report, so the one entry comes from
    // lifting the finger.
    ASSERT_EQ(reports.size(), 1u) << "only the release so far";
    advance(0.5);
    press({500, 200});
    // These 19 moves bring the total to 30 + 19 = 49, one short of a report. A counter that
    // started again with each press would stand at 19 and miss the report expected after the next
    // move.
    for (int i = 1; i <= 19; ++i)
        move({500 + float(i % 5), 200});
    EXPECT_EQ(reports.size(), 1u);
    move({501, 200});
    EXPECT_EQ(reports.size(), 2u) << "the 50th move of the tool, counted over both strokes";
    release({501, 200});
    ASSERT_EQ(reports.size(), 3u);
    // The brush is 20 units wide and moves over only 4 units of a 200 unit sheet, so something is
    // cleared but far from all. Further erasing can't lower the share, hence the last report is at
    // least the first.
    EXPECT_GT(reports.back(), 0.0f);
    EXPECT_LT(reports.back(), 1.0f);
    EXPECT_GE(reports.back(), reports.front());
}

TEST_F(ToolKitTest, PaintingStrokeDabsAtFullOpacityAndWithoutReportsMeasuresNothing) {
    auto foam = ScratchLayer::create();
    foam->scratchOut = false;
    foam->scratchSprite = solidSprite(200, 200);
    foam->setupScratch();
    foam->reset();
    foam->setPosition(500, 200);
    root->addChild(foam, -1);
    auto brush = solidSprite(20, 20);
    // With the report callback left out, moves and the release must work without one.
    config_tools::performScratch(*tool, *foam, false, [brush] { return brush; });
    press({500, 200});
    EXPECT_EQ(brush->getOpacity(), 255);
    move({510, 200});
    move({520, 200});
    release({520, 200});
    // No report was asked for, so the share is taken from the layer itself. A value below 1 means
    // that some of the foam is no longer transparent.
    EXPECT_LT(foam->getPercentageTransparent(), 1.0f) << "the foam was painted in";
}

TEST_F(ToolKitTest, PupilLooksTowardsTheFingerAndComesHomeAtRelease) {
    auto pupil = eng::Node::create();
    pupil->setPosition(300, 300);
    root->addChild(pupil);
    config_tools::moveEyes(*tool, *pupil);
    press({500, 200});
    // From (300, 300) the finger lies 200 to the right and 100 down. Cut to a length of 6 this
    // gives about (5.4, -2.7), so the distance of the finger does not matter, only its direction.
    const Vec2 d = pupil->getPosition() - Vec2{300, 300};
    EXPECT_NEAR(d.length(), 6, 1e-3);
    EXPECT_GT(d.x, 0);
    EXPECT_LT(d.y, 0);
    // The finger is now straight above the pupil's home, which gives exactly (300, 306). Had the
    // direction been taken from the pupil's shifted place, x would be off by more than the
    // tolerance.
    move({300, 500});
    EXPECT_NEAR(pupil->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(pupil->getPositionY(), 306, 1e-3);
    release({300, 500});
    EXPECT_EQ(pupil->getPosition(), (Vec2{300, 300}));
}

TEST_F(ToolKitTest, ParticlesOnAHostFollowTheToolPointAndEmitOnlyWhileHeld) {
    auto host = eng::Node::create();
    host->setPosition(100, 50);
    root->addChild(host);
    config_tools::withParticleAnimation(*tool, "particles/none.plist", std::nullopt, 3, host.get());
    ASSERT_EQ(host->getChildrenCount(), 1u);
    auto* emitter = dynamic_cast<eng::ParticleSystem*>(host->getChildren().front().get());
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(emitter->isActive());
    press({500, 200});
    // The tool still stands at (500, 200) when the emitter is placed, and the host at (100, 50) is
    // subtracted, giving (400, 150). Using the finger's new place would give (500, 250).
    move({600, 300});
    // The tip where the tool stood before the move, in the host's space.
    EXPECT_EQ(emitter->getPosition(), (Vec2{400, 150}));
    release({600, 300});
    EXPECT_FALSE(emitter->isActive());
}

TEST_F(ToolKitTest, AnotherToolHopsOnceAndIsUntouchableMeanwhile) {
    // The second tool stands far from the first, so the presses at (500, 200) can't land on it.
    auto other = makeTool({900, 500});
    config_tools::bounceAnotherTool(*tool, *other);
    press({500, 200});
    EXPECT_FALSE(other->isTouchEnabled);
    release({500, 200});
    // The hop is still under way after 0.3 seconds, so the second press finds the other tool in
    // the air. A second hop on top would show as two running actions and could leave the tool away
    // from its place.
    advance(0.3);
    press({500, 200});
    release({500, 200});
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u) << "a jumping tool is not bounced again";
    // By now 0.7 seconds have passed since the first press, enough for the hop to end, give
    // touches back and land exactly where it began.
    advance(0.4);
    EXPECT_TRUE(other->isTouchEnabled);
    EXPECT_EQ(other->getPosition(), (Vec2{900, 500}));
}

} // namespace
