// The spa and the dress-up open without decoding the car's pictures or the setting's
// background, the largest of their pictures: the loading screen has decoded them on its worker
// before the hand-over.
#include "engine/director.h"
#include "game/core/play_state.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_loading.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Visit {
    const char* what;
    eng::Size frame;
    int car, scene; // scene 5 is the dress-up
};

class SceneEntryDecoding : public ::testing::TestWithParam<Visit> {};

TEST_P(SceneEntryDecoding, TheCarAndTheBackgroundAreDecodedBeforeTheHandOver) {
    const Visit& v = GetParam();
    bwtest::GameHarness game{{.flavour = G::Flavour::Desktop, .frame = v.frame}};
    m_retried = true;
    G::characterId = v.car;
    bwtest::show(game, scene_characters2::create());
    auto* picture = game.find(
        {-1, scene_characters2::tagItemLayer, scene_characters2::tagFirstPicture + v.scene - 1});
    ASSERT_NE(picture, nullptr);
    game.tap(bwtest::centreOf(*picture));
    const auto loading = [&] { return game.find({-1, scene_loading::tagBarFrame}) != nullptr; };
    ASSERT_GE(bwtest::stepUntil(game, loading, 4), 0);
    const size_t before = eng::Director::getInstance().getTextureCache().decodedHere().size();
    ASSERT_GE(bwtest::stepUntil(
                  game, [&] { return !loading(); }, 6),
              0);
    game.step(1);
    const std::vector<std::string>& decoded =
        eng::Director::getInstance().getTextureCache().decodedHere();
    std::vector<std::string> late(decoded.begin() + long(before), decoded.end());
    for (const std::string& file : late)
        if (file.find("/model/") != std::string::npos ||
            file.find("/backgrounds/") != std::string::npos)
            ADD_FAILURE() << "decoded on entry: " << file;
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, SceneEntryDecoding,
                         ::testing::Values(Visit{"spa_phone", {960, 640}, 1, 1},
                                           Visit{"spa_phone5", {1136, 640}, 2, 3},
                                           Visit{"spa_tablet", {2048, 1536}, 3, 4},
                                           Visit{"spa_tablet_van", {2048, 1536}, 4, 2},
                                           Visit{"dress_phone", {1136, 640}, 1, 5},
                                           Visit{"dress_tablet", {2048, 1536}, 3, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
