// The car selection: which touch chooses a car, what a choice locks, the back button, and the
// flowers read from the stored progress.
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/play_state.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"
#include "game/ui/star_drop.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace {

using bwtest::GameHarness;

// Each test gets a fresh fixture and with it a new game. The helpers search the running scene at
// every call, so they stay right after a scene change, while a node pointer kept from an earlier
// scene would not.
class CarSelection : public ::testing::Test {
protected:
    void open() { bwtest::show(game, scene_characters::create()); }
    // Cars count from 1 and their tags from tagFirstCar, so car 3 is tagFirstCar + 2.
    eng::Node* car(int n) const {
        return game.find(
            {-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + n - 1});
    }
    eng::Node* title() const {
        return game.find({-1, scene_characters::tagCarLayer, scene_characters::tagTitle});
    }
    // Needs the car selection on screen: the result of car(n) is dereferenced without a check.
    eng::Vec2 carAt(int n) const { return bwtest::centreOf(*car(n)); }
    // Which scene is up is told by a node that belongs to it, here and in homeShown.
    bool sceneSelectionShown() const {
        return game.find({-1, scene_characters2::tagItemLayer}) != nullptr;
    }
    bool homeShown() const { return game.find({-1, scene_home::tagPlayButton}) != nullptr; }

    GameHarness game{{.flavour = G::Flavour::IOS}};
};

TEST_F(CarSelection, CarOneIsChosenOnReleaseWhereverTheOthersOnPress) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // The choice is a global that outlives the scene, so it is cleared before each round;
        // otherwise the previous car's number would still stand at the first check.
        G::characterId = 0;
        open();
        ASSERT_NE(car(n), nullptr);
        game.touch(eng::TouchPhase::Began, carAt(n));
        // After the press alone car 1 still leaves 0 here, while car 3 has already stored 3. The
        // title goes at the same moment as the choice is made.
        EXPECT_EQ(G::characterId, n == 1 ? 0 : n);
        EXPECT_EQ(title()->isVisible(), n == 1);
        // Sliding off before lifting changes nothing.
        game.touch(eng::TouchPhase::Moved, {5, 5});
        game.touch(eng::TouchPhase::Ended, {5, 5});
        // For car 1 this is where the choice happens, although the finger lifts at (5, 5), far
        // from the car.
        EXPECT_EQ(G::characterId, n);
        EXPECT_FALSE(title()->isVisible());
    }
}

TEST_F(CarSelection, ChoiceSpeaksTheCarsNameAndLeadsOnAfterThreeSeconds) {
    open();
    game.tap(carAt(3));
    game.step(0.1f); // the voice speaks on the next frame
    // The number in the file name is not the car's number: car 3 speaks file 5, car 2 file 3.
    EXPECT_EQ(game.audio().countEffect("sfx/characters/5 - Zippy.mp3"), 1u);
    // Brackets the three seconds: 0.1 + 2.8 = 2.9 is still too early, and another 0.4 makes 3.3.
    game.step(2.8f);
    EXPECT_FALSE(sceneSelectionShown());
    game.step(0.4f);
    EXPECT_TRUE(sceneSelectionShown());
}

TEST_F(CarSelection, ACarChosenDuringTheQuestionSaysItsNameWhenTheQuestionIsOver) {
    // Set before the scene opens, because the question is the first voice it plays.
    game.audio().defaultSeconds = 2.5; // the question's length
    open();
    game.step(0.5f);
    game.tap(carAt(2));
    game.step(3.5f);
    std::vector<std::pair<std::string, double>> spoken;
    for (const auto& e : game.audio().events)
        if (e.op == "playVoice")
            spoken.push_back({e.file, e.at});
    // Stops the test here if a voice is missing, as the lines below index both entries.
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].first, "sfx/characters/1 - Select Your Car.mp3");
    // The car is tapped about 0.5 seconds in, so a name spoken at once would start some two
    // seconds too soon.
    EXPECT_GE(spoken[1].second, spoken[0].second + 2.5) << "not over the question";
}

TEST(CarSelectionDevices, ChosenCarTravelsToTheMiddleOfTheScreen) {
    for (eng::Size frame : {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536}}) {
        SCOPED_TRACE(frame.width);
        // Every screen size needs a game of its own, which is why this test does not use the
        // fixture with its fixed frame. It is destroyed at the end of the round, before the next
        // one is built.
        GameHarness device{{.flavour = G::Flavour::IOS, .frame = frame}};
        bwtest::show(device, scene_characters::create());
        eng::Node* chosen =
            device.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + 1});
        device.tap(bwtest::centreOf(*chosen));
        // Long enough for the journey but short of the three seconds after which the scene
        // changes, so the chosen pointer is still good.
        device.step(1.5f);
        // The car hops on its way (a jump of 40 at most, 30 to the side).
        const eng::Vec2 centre = chosen->getParent()->convertToWorldSpace(chosen->getPosition());
        // The tolerances leave room for a car caught in mid-hop: 45 against 30 sideways, 60
        // against 40 upwards.
        EXPECT_NEAR(centre.x, G::visibleCenter.x, 45);
        EXPECT_NEAR(centre.y, G::visibleCenter.y, 60);
        EXPECT_FLOAT_EQ(chosen->getScaleX(), 1.5f);
    }
}

TEST_F(CarSelection, TapsAfterAChoiceDoNothing) {
    open();
    game.tap(carAt(2));
    game.tap(carAt(4));
    eng::Node* back = game.find({-1, scene_characters::tagBackButton});
    game.tap(bwtest::centreOf(*back));
    EXPECT_EQ(G::characterId, 2);
    // Long enough for an accepted back press to show: in BackThenACarWithinASecondGoesHome home is
    // up about 1.3 seconds after it.
    game.step(1.5f);
    EXPECT_FALSE(homeShown());
    EXPECT_EQ(game.audio().countEffect("sfx/characters/3 - Pip.mp3"), 0u);
}

TEST_F(CarSelection, TappingBackAgainDoesNotPostponeLeaving) {
    open();
    // Looked up once while the button exists; the loop may outlast the scene.
    const eng::Vec2 back = bwtest::centreOf(*game.find({-1, scene_characters::tagBackButton}));
    for (int press = 0; press < 4; ++press) {
        game.tap(back);
        game.step(0.6f);
        // Stops pressing once home is up, so that no further tap lands on the home scene.
        if (homeShown())
            break;
    }
    game.step(0.3f); // the fade
    // If each press started the wait again, only about 0.9 seconds would have passed since the
    // last of the four.
    EXPECT_TRUE(homeShown()) << "the first press decides when the car selection is left";
}

TEST_F(CarSelection, BackThenACarWithinASecondGoesHome) {
    open();
    game.tap(bwtest::centreOf(*game.find({-1, scene_characters::tagBackButton})));
    game.step(0.5f);
    game.tap(carAt(3));
    // The car is still stored as the choice, but the earlier back press decides where the game
    // goes.
    EXPECT_EQ(G::characterId, 3);
    game.step(0.8f);
    EXPECT_TRUE(homeShown());
    // Goes well past the three seconds a choice takes to lead on, so a change of scene left over
    // from the car would show by now.
    game.step(3);
    EXPECT_FALSE(sceneSelectionShown());
}

// Flowers of car 2 with some keys stored, by position in the row (kinds 1, 2, 5, 3, 4).
TEST(CarSelectionMarks, FlowersShowWhatEachCarHasPlayed) {
    struct Case {
        std::vector<const char*> keys;
        std::array<bool, 5> done;
    };
    // The flags follow the position in the row, not the kind: "2-4" lights the fifth flower, since
    // kind 4 stands last. "2-0" and "2-5" both light the third, and the keys of cars 1 and 3 light
    // nothing on car 2.
    const std::vector<Case> cases = {
        {{}, {false, false, false, false, false}},
        {{"2-1", "2-4"}, {true, false, false, false, true}},
        {{"2-0"}, {false, false, true, false, false}},
        {{"2-5", "1-3", "3-3"}, {false, false, true, false, false}},
        {{"2-1", "2-2", "2-3", "2-4", "2-5"}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so the keys of one do not carry over into the next.
        GameHarness run{{.flavour = G::Flavour::IOS}};
        eng::UserDefaults& defaults = eng::Director::getInstance().getUserDefaults();
        for (const char* key : c.keys)
            defaults.setBoolForKey(key, true);
        bwtest::show(run, scene_characters::create());
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE(testing::Message() << "keys " << c.keys.size() << ", flower " << i);
            eng::Node* mark =
                run.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + 1,
                          scene_characters::tagMarksRow, 100 + i});
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->getChildByTag(StarDrop::TAG_KIND_FLOWER)->isVisible(), c.done[i - 1]);
            // Exactly one of the two pictures shows at each place, never both or neither.
            EXPECT_EQ(mark->getChildByTag(StarDrop::TAG_PLAIN_FLOWER)->isVisible(), !c.done[i - 1]);
        }
    }
}

TEST(CarSelectionMarks, UnreadableProgressShowsPlainFlowersAndKeepsTheFile) {
    GameHarness run{{.flavour = G::Flavour::IOS}};
    const std::string file = run.dataDir() + "/UserDefault.xml";
    // Spoilt before the scene is shown, so that its first look at the progress meets the bad file.
    std::ofstream(file) << "<<< not a store";
    const auto flower = [&run](int car, int i) {
        return run.find({-1, scene_characters::tagCarLayer, scene_characters::tagFirstCar + car - 1,
                         scene_characters::tagMarksRow, 100 + i});
    };
    bwtest::show(run, scene_characters::create());
    for (int car = 1; car <= 4; ++car)
        for (int i = 1; i <= 5; ++i) {
            ASSERT_NE(flower(car, i), nullptr);
            EXPECT_TRUE(flower(car, i)->getChildByTag(StarDrop::TAG_PLAIN_FLOWER)->isVisible());
        }
    // One line in the log, although twenty flowers were looked up.
    EXPECT_EQ(run.logCount("the stored progress could not be read"), 1u);

    // What this run plays still shows, and the unreadable file is kept aside.
    eng::Director::getInstance().getUserDefaults().setBoolForKey("4-2", true);
    // The scene is built again to pick up the new key. Kind 2 stands second in the row, so "4-2"
    // is flower 2 of car 4.
    bwtest::show(run, scene_characters::create());
    EXPECT_TRUE(flower(4, 2)->getChildByTag(StarDrop::TAG_KIND_FLOWER)->isVisible());
    std::ifstream bad(file + ".bad");
    // The copy must hold the old bytes unchanged; if it did not exist, the string would be empty
    // and the check would fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), "<<< not a store");
}

} // namespace
