// The whole game played by the scripted child, in every flavour and device class, each car
// through the spa and the dress-up: what a person would see is checked at the end.
#include "engine/image.h"
#include "engine/scheduler.h"
#include "game/core/utils.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "tests/e2e/visit_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace autoplay {
void PrintTo(Screen s, std::ostream* out) {
    *out << screenName(s);
}
} // namespace autoplay

namespace {

using autoplay::Screen;

struct Case {
    G::Flavour flavour;
    const char* device;
    eng::Size frame;
    int spaCar, setting, dressCar;
};

std::string describe(const Case& c) {
    return std::string(G::flavourName(c.flavour)) + "_" + c.device + "_car" +
           std::to_string(c.spaCar) + "_spa" + std::to_string(c.setting) + "_dress" +
           std::to_string(c.dressCar);
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return describe(info.param);
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << describe(c);
}

// Each flavour on each device class; across a flavour's rows every car goes to the spa and is
// dressed up, and every spa setting is played.
std::vector<Case> matrix() {
    struct Device {
        const char* name;
        eng::Size frame;
    };
    const Device devices[] = {
        {"iphone4", {960, 640}}, {"iphone5", {1136, 640}}, {"ipad", {2048, 1536}}};
    std::vector<Case> cases;
    int row = 0;
    for (G::Flavour flavour : {G::Flavour::Desktop, G::Flavour::IOS, G::Flavour::Android}) {
        for (const Device& d : devices) {
            for (int car = 1; car <= 4; ++car)
                cases.push_back(
                    {flavour, d.name, d.frame, car, (car - 1 + row) % 4 + 1, car % 4 + 1});
            ++row;
        }
    }
    return cases;
}

int marksShown() {
    SpaScene* spa = autoplay::spaRoot();
    if (!spa)
        return -1;
    int shown = 0;
    for (int i = 1; i <= 12; ++i)
        if (eng::Node* mark = spa->checkList->getChildByTag(spa->checkList->itemTagBase + i))
            shown += mark->isVisible() ? 1 : 0;
    return shown;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Not one colour all over: something was drawn.
bool hasPicture(const eng::Image& image) {
    if (image.empty())
        return false;
    for (size_t i = 4; i < image.rgba.size(); i += 4 * 97)
        if (!std::equal(image.rgba.begin(), image.rgba.begin() + 3, image.rgba.begin() + long(i)))
            return true;
    return false;
}

class AutoplayVisit : public ::testing::TestWithParam<Case> {};

TEST_P(AutoplayVisit, TheChildPlaysTheWholeGame) {
    const Case c = GetParam();
    e2etest::VisitRun run({.flavour = c.flavour, .frame = c.frame},
                          {.spaCar = c.spaCar,
                           .spaSetting = c.setting,
                           .dressCar = c.dressCar,
                           .outfit = {{1, 2}, {3, 3}, {6, 1}, {4, 4}}});
    ASSERT_TRUE(run.game.startedOk());
    const long nodesAtStart = eng::Node::liveCount();
    const size_t timersAtStart = eng::Director::getInstance().getScheduler().timerCount();
    int marksAtTheEnd = -1;
    run.onMoment = [&](const std::string& moment) {
        if (moment == "twelve marks")
            marksAtTheEnd = marksShown();
    };
    run.play(400);

    EXPECT_EQ(run.player.failure(), "");
    if (SpaScene* spa = autoplay::spaRoot()) {
        std::string undone;
        for (int i = 1; i <= 12; ++i)
            if (!spa->checkList->isDone(i))
                undone += " " + std::to_string(i);
        ADD_FAILURE() << "the visit stopped in the spa; tasks not done:" << undone;
    }
    ASSERT_TRUE(run.player.finished());
    const std::vector<Screen> expected = {
        Screen::Home,  Screen::Loading, Screen::Cars, Screen::Scenes, Screen::Loading,
        Screen::Spa,   Screen::Loading, Screen::Cars, Screen::Scenes, Screen::Loading,
        Screen::Dress, Screen::Loading, Screen::Cars, Screen::Home};
    EXPECT_EQ(run.player.screensSeen(), expected);
    EXPECT_EQ(marksAtTheEnd, 12);
    for (const char* moment : {"title", "cars", "dirty car", "half clean", "twelve marks",
                               "dressed car", "saved picture", "home"})
        EXPECT_TRUE(hasPicture(run.frames[moment])) << moment;

    // The setting played is remembered for the car, on disk.
    const std::string key = std::to_string(c.spaCar) + "-" + std::to_string(c.setting);
    EXPECT_NE(fileText(run.game.dataDir() + "/UserDefault.xml").find(key), std::string::npos)
        << key;
    const auto picture = eng::Image::load(run.game.dataDir() + "/screenshot.jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(run.game.bridge().albumSaves.size(), 1u);

    for (const std::string& line : run.game.logLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("no sprite frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
    // The recording audio plays nothing, so a sound missing from the assets is looked for here.
    std::set<std::string> missingSounds;
    for (const auto& event : run.game.audio().events)
        if (!event.file.empty() && !Utils::isFileExist(event.file))
            missingSounds.insert(event.file);
    EXPECT_EQ(missingSounds, std::set<std::string>{});
    EXPECT_GT(run.game.audio().events.size(), 20u);
    EXPECT_FALSE(Utils::isFileExist("sfx/no such sound.mp3"));
    run.game.step(1.5f);
    EXPECT_EQ(run.scenesStillAlive(), std::vector<std::string>{});
    // Back on the title screen, the game holds what it held there at the start.
    EXPECT_EQ(eng::Node::liveCount(), nodesAtStart);
    EXPECT_LE(eng::Director::getInstance().getScheduler().timerCount(), timersAtStart);
}

INSTANTIATE_TEST_SUITE_P(EveryFlavourDeviceAndCar, AutoplayVisit, ::testing::ValuesIn(matrix()),
                         caseName);

} // namespace
