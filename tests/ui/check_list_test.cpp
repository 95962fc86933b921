/*
 * Runs the spa's check list through its timings: praise after a task, marks ticked as the card
 * slides in, the hand-over between toolboxes and the end of the whole list. The tests report tasks
 * by number, move game time on in steps that stop just before and just after an expected moment,
 * and read the counters that the list's callbacks raise. The toolboxes are bare stand-alone
 * objects, and the switch callback merely notes which pair it was given. Sounds are checked
 * through the fixture's record of audio events.
 */
#include "game/ui/check_list.h"

#include "game/spa/spa_check_list_data.h"

#include "tests/support/log_capture.h"
#include "tests/ui/widget_fixture.h"

#include <vector>

namespace {

class CheckListTest : public bwtest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        picture("spa/toolbox/list/list1.png", 500, 600);
        picture("spa/toolbox/list/1-bk.png", 40, 40);
        picture("menu/close-small.png", 60, 60);
        // The spa's own card: its cells and praise voices come from the spa's task table.
        list = CheckList::create(spa_check_list::checkListData());
        scene->addChild(list, 20000, 100001);
        list->setPosition(2000, 320);
        first->canOpenAnotherToolBox = true; // most tests leave the hand-over out
        list->layerBeach = first;
        list->layerBeach2 = second;
        // Records the pair without moving any box, so the tests can check the order as well as the
        // number of hand-overs.
        list->swithToolBox = [this](SpaBench& from, SpaBench& to) {
            switches.push_back({&from, &to});
        };
        list->showBefore = [this] { ++shows; };
        list->hideEnd = [this] { ++hideEnds; };
        list->slidOut = [this] { ++slidOuts; };
        list->doneAll = [this] { ++doneAlls; };
    }

    // Marks are found by tag, counted from 1 like the tasks: task 3 has tag 1003.
    bool markShown(int i) { return list->getChildByTag(1000 + i)->isVisible(); }
    // Resting place when shown: centred on the canvas.
    bool restsCentred() {
        return std::abs(list->getPositionX() - 568) < 0.5f &&
               std::abs(list->getPositionY() - 320) < 0.5f;
    }
    // The card is 500 wide and placed by its middle, so past 1136 + 250 its left edge is beyond
    // the right edge of the canvas.
    bool offScreen() { return list->getPositionX() > 1136 + 250; }

    CheckListPtr list;
    SpaBenchPtr first = SpaBench::create(), second = SpaBench::create();
    std::vector<std::pair<SpaBench*, SpaBench*>> switches;
    int shows = 0, hideEnds = 0, slidOuts = 0, doneAlls = 0;
};

TEST_F(CheckListTest, NumbersOutsideTheTasksChangeNothing) {
    bwtest::LogCapture log;
    list->done(0);
    // Tasks run from 1 to 12, so 0 and 13 are the nearest numbers outside on either side.
    list->done(13);
    advance(2);
    EXPECT_EQ(list->checkDoneCounter, 0);
    EXPECT_EQ(calls("stopAllEffects"), 0u);
    EXPECT_EQ(log.count("check list: there is no task"), 2u);
    EXPECT_EQ(list->checkCount, 12);
}

TEST_F(CheckListTest, ATaskReportedTwiceCountsOnceAndIsPraisedOnce) {
    list->done(3);
    list->done(3);
    EXPECT_EQ(list->checkDoneCounter, 1);
    EXPECT_TRUE(list->isDone(3));
    // The praise is due about 1.2 s after the report: silent at 1.15 s, heard at 1.25 s. The later
    // wait shows that the second report queued no other.
    advance(1.15);
    EXPECT_EQ(played("sfx/spa/4 - Cool.mp3"), 0u);
    advance(0.1);
    EXPECT_EQ(played("sfx/spa/4 - Cool.mp3"), 1u);
    advance(3);
    EXPECT_EQ(played("sfx/spa/4 - Cool.mp3"), 1u);
}

TEST_F(CheckListTest, EachTaskHasItsPraiseAndNothingElseStops) {
    const char* const voices[] = {"2 - Excellent.mp3",
                                  "3 - Fantastic.mp3",
                                  "4 - Cool.mp3",
                                  nullptr,
                                  nullptr,
                                  "8 - Amazing.mp3",
                                  "10 - Wow~.mp3",
                                  "14 - Great.mp3",
                                  "13 - Yeah~.mp3",
                                  "14 - Shiny wheels.mp3",
                                  "15  - cool waxing.mp3",
                                  "16 - humm,smells different.mp3"};
    for (int task = 1; task <= 12; ++task) {
        // Emptied for each task, so the list of voices below holds what this task alone set off,
        // and an extra voice fails as surely as a wrong one.
        audio->events.clear();
        list->done(task);
        advance(1.25);
        std::vector<std::string> spoken;
        for (const auto& e : audio->events) {
            EXPECT_NE(e.op, "stopAllEffects") << task;
            EXPECT_NE(e.op, "stopEffect") << task;
            if (e.op == "playVoice")
                spoken.push_back(e.file);
        }
        if (voices[task - 1])
            EXPECT_EQ(spoken, std::vector<std::string>{std::string("sfx/spa/") + voices[task - 1]})
                << task;
        else
            EXPECT_TRUE(spoken.empty()) << task << " has no voice";
        advance(11); // let a show or a hide of the card pass, and the ten seconds of a line
    }
}

TEST_F(CheckListTest, OpeningTheListTicksTheDoneTasksOneAfterAnother) {
    for (int task : {2, 5, 9})
        list->done(task);
    // Lets the praise begin before the events are cleared.
    advance(1.3);
    audio->events.clear();
    list->show();
    EXPECT_EQ(shows, 1);
    // Marks come at 2.8 s plus 0.1 s for each done task in turn, so 2, 5 and 9 appear at 2.9, 3.0
    // and 3.1 s. The delay follows a task's place among the done ones, not its number.
    advance(2.85);
    EXPECT_FALSE(markShown(2) || markShown(5) || markShown(9));
    advance(0.1); // 2.95 s
    EXPECT_TRUE(markShown(2));
    EXPECT_FALSE(markShown(5));
    EXPECT_EQ(played("sfx/common/check_sound.mp3"), 1u);
    advance(0.1); // 3.05 s
    EXPECT_TRUE(markShown(5));
    EXPECT_TRUE(restsCentred());
    advance(0.1); // 3.15 s
    EXPECT_TRUE(markShown(9));
    EXPECT_EQ(played("sfx/common/check_sound.mp3"), 1u) << "one click for three marks";
    EXPECT_FALSE(markShown(1));

    list->hide();
    // hideEnd is due 2 s after the hide is asked for, before the card has finished leaving;
    // slidOut follows later. doneAll must stay quiet, as just three tasks are done.
    advance(1.95);
    EXPECT_EQ(hideEnds, 0);
    advance(0.1);
    EXPECT_EQ(hideEnds, 1);
    EXPECT_EQ(slidOuts, 0);
    advance(1);
    EXPECT_TRUE(offScreen());
    EXPECT_EQ(slidOuts, 1);
    EXPECT_EQ(doneAlls, 0);
}

TEST_F(CheckListTest, TheSixthTaskShowsTheListAndHandsOverToTheSecondToolbox) {
    // This flag is what lets the sixth task open the card and hand over. The hand-over, due about
    // 2.5 s later, sets it to true, which keeps it from happening again.
    first->canOpenAnotherToolBox = false;
    for (int task = 1; task <= 6; ++task)
        list->done(task);
    EXPECT_EQ(shows, 1);
    advance(2.45);
    EXPECT_TRUE(switches.empty());
    advance(0.1);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], std::make_pair(first.get(), second.get()));
    EXPECT_TRUE(first->canOpenAnotherToolBox);
    advance(5.5);
    EXPECT_TRUE(offScreen());
    EXPECT_EQ(hideEnds, 1);

    // A sixth task after a reset does not hand over again: the flag stays.
    list->resetAll();
    for (int task = 7; task <= 12; ++task)
        list->done(task);
    advance(6);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(CheckListTest, TheSixthTaskShowsNothingOnceTheFirstToolboxMayHandOver) {
    // The flag is still true from SetUp, so the sixth task passes like any other.
    for (int task = 1; task <= 6; ++task)
        list->done(task);
    advance(6);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(markShown(1)) << "marks show only when the list slides in";
}

TEST_F(CheckListTest, TheLastTaskShowsEveryMarkThenDoneAllRunsAfterTheSlideOut) {
    for (int task = 1; task <= 11; ++task)
        list->done(task);
    advance(2);
    list->done(12);
    // The last task opens the card although the flag is true, unlike the sixth.
    EXPECT_EQ(shows, 1);
    advance(4.05); // 2.8 s + 12 x 0.1 s
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(markShown(i)) << i;
    // The clicks fall on marks 1, 4, 7 and 10.
    EXPECT_EQ(played("sfx/common/check_sound.mp3"), 4u) << "a click every third mark";
    advance(2.4); // 6.45 s: sliding out since 3.5 s
    EXPECT_EQ(doneAlls, 0);
    // doneAll is due about 6.5 s after the last task, and by then the card must be out of sight.
    advance(0.1);
    EXPECT_EQ(doneAlls, 1);
    EXPECT_TRUE(offScreen());
}

TEST_F(CheckListTest, ResetAllClearsTheCounterAndResetClearsOneTask) {
    list->done(1);
    list->done(2);
    list->reset(1);
    EXPECT_FALSE(list->isDone(1));
    // Resetting one task clears its done state but leaves the counter alone; resetAll clears both.
    EXPECT_EQ(list->checkDoneCounter, 2);
    list->reset(0);
    list->reset(13);
    list->resetAll();
    EXPECT_EQ(list->checkDoneCounter, 0);
    EXPECT_FALSE(list->isDone(2));
}

TEST_F(CheckListTest, TheCloseButtonHidesTheListAndIgnoresASecondPressWithinOneSecond) {
    list->show();
    advance(3.5);
    auto* close = static_cast<ButtonLayer*>(list->getChildByTag(CheckList::CLOSE_BUTTON_TAG));
    // Worked out after the slide-in, since the button moves with the card. (30, 30) is the middle
    // of its 60 x 60 picture.
    const eng::Vec2 at = close->convertToWorldSpace({30, 30});
    const auto press = [&] {
        const bool taken = list->onTouch(eng::TouchPhase::Began, at.x, at.y);
        list->onTouch(eng::TouchPhase::Ended, at.x, at.y);
        // The sound is counted over the whole test, so this tells something for the first press
        // only. The second press is made by hand and compared with a count of 1.
        return taken && played("sfx/common/share close.mp3") > 0;
    };
    EXPECT_TRUE(press());
    advance(0.3); // the click comes after the press pulse
    EXPECT_EQ(hideEnds, 0);
    advance(0.5);
    EXPECT_EQ(played("sfx/common/share close.mp3"), 1u);
    list->onTouch(eng::TouchPhase::Began, at.x, at.y);
    list->onTouch(eng::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(played("sfx/common/share close.mp3"), 1u) << "within 1 s of the release";
    // A single hideEnd shows that the ignored press did not start a second hide.
    advance(3);
    EXPECT_TRUE(offScreen());
    EXPECT_EQ(hideEnds, 1);
}

} // namespace
