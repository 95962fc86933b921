// A whole spa visit: a scripted child finishes all twelve tasks through touches and the check
// list ends with twelve marks.
#include "tests/spa/spa_child.h"

namespace {

using namespace spatest;

struct Case {
    int car;
    eng::Size frame;
    G::Flavour flavour;
};

class SpaPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(SpaPlaythrough, AChildFinishesAllTwelveTasks) {
    const Case c = GetParam();
    SpaVisit v({.car = c.car, .spa = c.car, .frame = c.frame, .flavour = c.flavour});
    v.passIntro();
    CheckList& list = *v.spa->checkList;
    // Plays one task and checks its mark straight away. EXPECT lets the visit go on after a miss,
    // so one run can name more than one failed task.
    const auto step = [&](int entry, void (*play)(SpaVisit&)) {
        play(v);
        EXPECT_TRUE(list.isDone(entry)) << "task " << entry;
    };
    // The order matters: the shower finishes only once the foam is on, and tasks 1 to 6 use the
    // first box while 7 to 12 need the second.
    step(1, brushLeaves);
    step(2, foamCar);
    step(3, showerCar);
    step(4, scrubMud);
    step(5, dropEyes);
    step(6, brushTeethAndRinse);
    waitForToolboxTwo(v);
    EXPECT_TRUE(v.spa->toolbox2->isCurrrentBench);
    step(7, fixPaint);
    step(8, pumpTyres);
    step(9, pickTins);
    step(10, scrubWheels);
    step(11, waxCar);
    step(12, perfumeCar);
    EXPECT_EQ(list.checkDoneCounter, 12);
}

// Four cars in three frame sizes make 12 desktop cases; one iOS and one Android case bring them to
// 14.
std::vector<Case> everyCarClassAndFlavour() {
    std::vector<Case> cases;
    for (int car = 1; car <= 4; ++car)
        for (eng::Size frame : {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536}})
            cases.push_back({car, frame, G::Flavour::Desktop});
    cases.push_back({2, {2048, 1536}, G::Flavour::IOS});
    cases.push_back({3, {1280, 800}, G::Flavour::Android});
    return cases;
}

// GoogleTest wants unique names made of letters, digits and underscores. The sizes are cast to int
// because to_string would give a floating-point number a decimal point; car 2 at 2048 by 1536 ends
// in "_car2_2048x1536".
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(G::flavourName(c.flavour)) + "_car" + std::to_string(c.car) + "_" +
           std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height));
}

INSTANTIATE_TEST_SUITE_P(EveryCar, SpaPlaythrough, ::testing::ValuesIn(everyCarClassAndFlavour()),
                         caseName);

} // namespace
