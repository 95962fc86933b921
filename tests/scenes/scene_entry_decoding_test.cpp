// Scenes open without decoding their pictures on their first frames. The spa and the
// dress-up open without decoding the car's pictures or the setting's background, the largest
// of their pictures: the loading screen has decoded them on its worker before the hand-over.
#include "engine/director.h"
#include "game/core/play_state.h"
#include "game/menus/menu_layer.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_scene.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two parameterised tests enter scenes by tapping and watch the texture cache's decodedHere list.
// The first goes from the scene selection through the loading screen and fails on files from five
// folders; the second makes one move between screens and fails on any file. Both keep the list's
// earlier length as a mark and read what was appended behind it, so entries must not be removed
// from the list in between. Each suite takes its cases from its own table of values.
struct Visit {
    // Becomes the end of the test's name, so it needs letters, digits and underscores, and must be
    // unique within the suite.
    const char* what;
    eng::Size frame;
    // The scene counts from 1 and is turned into a tag offset: scene 1 taps tagFirstPicture + 0,
    // scene 5 taps tagFirstPicture + 4.
    int car, scene; // scene 5 is the dress-up
};

class SceneEntryDecoding : public ::testing::TestWithParam<Visit> {};

// Starts at the scene selection, taps a picture, then waits for the loading bar to appear and to
// go again; the bar's presence is the sign of both moments.
TEST_P(SceneEntryDecoding, TheCarAndTheBackgroundAreDecodedBeforeTheHandOver) {
    const Visit& v = GetParam();
    bwtest::GameHarness game{{.flavour = G::Flavour::Desktop, .frame = v.frame}};
    m_retried = true;
    // Set by hand, as this visit begins after the screen on which a car would be tapped.
    G::characterId = v.car;
    bwtest::show(game, scene_characters2::create());
    auto* picture = game.find(
        {-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture + v.scene - 1});
    ASSERT_NE(picture, nullptr);
    game.tap(bwtest::centreOf(*picture));
    const auto loading = [&] { return game.find({-1, scene_loading::tagBarFrame}) != nullptr; };
    // A negative result means the bar did not come within the limit; without this check the wait
    // for its disappearance would succeed at once.
    ASSERT_GE(bwtest::stepUntil(game, loading, 4), 0);
    // The mark is taken while the loading bar is up. Pictures listed earlier don't count, but one
    // listed during the rest of the loading does.
    const size_t before = eng::Director::getInstance().getTextureCache().decodedHere().size();
    ASSERT_GE(bwtest::stepUntil(
                  game, [&] { return !loading(); }, 6),
              0);
    // Runs on for one second so that the new scene's first frames are in the list too.
    game.step(1);
    const std::vector<std::string>& decoded =
        eng::Director::getInstance().getTextureCache().decodedHere();
    // Copies the tail behind the mark: with 12 entries before and 15 now, entries 12, 13 and 14
    // are examined.
    std::vector<std::string> late(decoded.begin() + long(before), decoded.end());
    // The car, the background, the menu, the dress-up's panel and the particles' pictures.
    for (const std::string& file : late)
        for (const char* folder : {"/model/", "/backgrounds/", "/menu/", "/dress/", "/particles/"})
            if (file.find(folder) != std::string::npos)
                ADD_FAILURE() << "decoded on entry: " << file;
}

// Together the cases cover cars 1 to 4 and scenes 1 to 5, but not each pairing.
INSTANTIATE_TEST_SUITE_P(EveryDevice, SceneEntryDecoding,
                         ::testing::Values(Visit{"spa_phone", {960, 640}, 1, 1},
                                           Visit{"spa_phone5", {1136, 640}, 2, 3},
                                           Visit{"spa_tablet", {2048, 1536}, 3, 4},
                                           Visit{"spa_tablet_van", {2048, 1536}, 4, 2},
                                           Visit{"dress_phone", {1136, 640}, 1, 5},
                                           Visit{"dress_tablet", {2048, 1536}, 3, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

// The title, the car selection, the scene selection and the loading screen come a moment
// after the tap that chose them (through a fade, or the loading screen): their pictures are
// decoded on the workers meanwhile, so their first frames decode none themselves.
struct Way {
    const char* what;
    eng::Size frame;
    // A function rather than a finished scene, because the table is built before a test has its
    // game; the scene is created once the harness exists.
    eng::ScenePtr (*from)();
    // Two or three tags long; findPath has no case for other lengths.
    std::vector<int> tapped;  // tag path of what the child taps
    // This node must be missing on the starting screen, or the wait would end after its first
    // frame.
    std::vector<int> arrived; // tag path of a node only the next screen has
};

// The calls spell out their tags one by one while the path's length is known at run time, so each
// length has its own case. Another length gives null, which the test reports as a missing node or
// as a screen that never arrived.
eng::Node* findPath(const bwtest::GameHarness& game, const std::vector<int>& path) {
    switch (path.size()) {
    case 2:
        return game.find({path[0], path[1]});
    case 3:
        return game.find({path[0], path[1], path[2]});
    default:
        return nullptr;
    }
}

// Steps frame by frame until `arrived` holds (nullopt: not within `limit` seconds) and gives
// how many pictures the game thread had decoded when the frame before the one that showed the
// new screen began: the loading screen makes the next scene on the frame before it shows it.
std::optional<size_t> decodedBeforeArrival(bwtest::GameHarness& game,
                                           const std::function<bool()>& arrived, float limit) {
    const std::vector<std::string>& decoded =
        eng::Director::getInstance().getTextureCache().decodedHere();
    size_t twoFramesAgo = decoded.size(), oneFrameAgo = decoded.size();
    for (int frame = 0; frame < int(limit * 60); ++frame) {
        twoFramesAgo = std::exchange(oneFrameAgo, decoded.size());
        game.step(1.0f / 60);
        if (arrived())
            return twoFramesAgo;
    }
    return std::nullopt;
}

// What the game thread decoded from `before` on.
void expectNoneDecodedSince(size_t before) {
    const std::vector<std::string>& decoded =
        eng::Director::getInstance().getTextureCache().decodedHere();
    for (size_t i = before; i < decoded.size(); ++i)
        ADD_FAILURE() << "decoded on entry: " << decoded[i];
}

class PreparedScreenEntry : public ::testing::TestWithParam<Way> {};

TEST_P(PreparedScreenEntry, TheNextScreenDecodesNoPictureOnItsFirstFrames) {
    const Way& w = GetParam();
    bwtest::GameHarness game{{.flavour = G::Flavour::Desktop, .frame = w.frame}};
    m_retried = true;
    G::characterId = 2;
    bwtest::show(game, w.from());
    game.step(1); // its cars and pictures have started to bob
    // As after any loading screen, only the pictures of the screen shown are cached.
    eng::Director::getInstance().getTextureCache().removeUnusedTextures();
    eng::Node* tapped = findPath(game, w.tapped);
    ASSERT_NE(tapped, nullptr);
    game.tap(bwtest::centreOf(*tapped));
    const std::optional<size_t> before = decodedBeforeArrival(
        game, [&] { return findPath(game, w.arrived) != nullptr; }, 6);
    ASSERT_TRUE(before);
    game.step(0.5f);
    expectNoneDecodedSince(*before);
}

constexpr eng::Size phone{960, 640}, phone5{1136, 640}, tablet{2048, 1536};
using namespace scene_characters;
namespace cars2 = scene_characters2;

// The first two ways tap the same play button and differ in the node awaited: one stops at the
// loading bar, the other runs on until the car layer is there.
INSTANTIATE_TEST_SUITE_P(EveryWay, PreparedScreenEntry,
                         ::testing::Values(Way{"home_to_loading",
                                               tablet,
                                               scene_home::create,
                                               {-1, scene_home::tagPlayButton},
                                               {-1, scene_loading::tagBarFrame}},
                                           Way{"home_to_car_selection",
                                               tablet,
                                               scene_home::create,
                                               {-1, scene_home::tagPlayButton},
                                               {-1, tagCarLayer}},
                                           Way{"car_selection_to_scene_selection",
                                               tablet,
                                               scene_characters::create,
                                               {-1, tagCarLayer, tagFirstCar + 1},
                                               {-1, cars2::tagItemLayer}},
                                           Way{"car_selection_back_home",
                                               tablet,
                                               scene_characters::create,
                                               {-1, tagBackButton},
                                               {-1, scene_home::tagPlayButton}},
                                           Way{"scene_selection_back",
                                               tablet,
                                               scene_characters2::create,
                                               {-1, cars2::tagBackButton},
                                               {-1, tagCarLayer}},
                                           Way{"scene_selection_to_loading",
                                               tablet,
                                               scene_characters2::create,
                                               {-1, cars2::tagItemLayer,
                                                cars2::tagFirstPicture + 1},
                                               {-1, scene_loading::tagBarFrame}},
                                           Way{"phone_car_selection_to_scene_selection",
                                               phone,
                                               scene_characters::create,
                                               {-1, tagCarLayer, tagFirstCar + 2},
                                               {-1, cars2::tagItemLayer}},
                                           Way{"phone5_scene_selection_back",
                                               phone5,
                                               scene_characters2::create,
                                               {-1, cars2::tagBackButton},
                                               {-1, tagCarLayer}}),
                         [](const auto& info) { return std::string(info.param.what); });

// The spa's menu leads home through the loading screen with a scene factory of its own: the
// title it makes decodes no picture on its first frames either.
TEST(MenuHomeEntry, TheTitleDecodesNoPictureOnItsFirstFrames) {
    bwtest::GameHarness game{{.flavour = G::Flavour::Desktop, .frame = tablet}};
    G::characterId = 2;
    G::sceneId = 3;
    bwtest::show(game, scene_spa::create(2, 3));
    game.step(1);
    eng::Director::getInstance().getTextureCache().removeUnusedTextures();
    auto* spa = dynamic_cast<SpaScene*>(bwtest::rootLayer(game));
    ASSERT_NE(spa, nullptr);
    spa->menu->onHome(); // the question is answered yes
    const std::optional<size_t> before = decodedBeforeArrival(
        game,
        [&] {
            return game.find({-1, scene_home::tagPlayButton}) != nullptr;
        },
        8);
    ASSERT_TRUE(before);
    game.step(0.5f);
    expectNoneDecodedSince(*before);
}

} // namespace
