// The preload sets: what each names, that the game ships it on every device class, and that
// an empty set handed to the loader loads nothing.
#include "game/core/app_state.h"
#include "game/core/config_preload.h"
#include "game/core/utils.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct NamedSet {
    const char* name;
    std::function<config_preload::PreloadSet()> make;
    int images, sounds, musics; // kSome: the list is the spa's content, only never empty
};

constexpr int kSome = -1;

// The counts are what each screen's loading relies on; the empty sets (the way back to the
// car selection, and the two no screen loads yet) must stay empty, not absent-by-accident.
const NamedSet kSets[] = {
    {"global", config_preload::global, 0, 10, 0},
    {"home", config_preload::home, 1, 0, 1},
    {"characters", config_preload::characters, 0, 0, 0},
    {"spa", config_preload::spa, kSome, kSome, 1},
    {"dress", config_preload::dress, 8, 9, 1},
    {"makeup", config_preload::makeup, 0, 0, 0},
    {"show", config_preload::show, 0, 0, 0},
};

std::size_t countOf(const G::AssetList& list) {
    return list ? list->size() : 0;
}

void expectCount(const G::AssetList& list, int expected) {
    if (expected == kSome)
        EXPECT_GT(countOf(list), 0u);
    else
        EXPECT_EQ(countOf(list), std::size_t(expected));
}

TEST(PreloadSets, NameTheirFilesAndOnlyShippedOnesOnEveryDeviceClass) {
    for (const eng::Size frame :
         {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536}}) {
        bwtest::GameHarness game({.flavour = G::Flavour::IOS, .frame = frame});
        for (const NamedSet& set : kSets) {
            SCOPED_TRACE(std::string(set.name) + " at " + std::to_string(int(frame.width)));
            const config_preload::PreloadSet lists = set.make();
            expectCount(lists.images, set.images);
            expectCount(lists.sounds, set.sounds);
            expectCount(lists.musics, set.musics);
            for (const G::AssetList* list : {&lists.images, &lists.sounds, &lists.musics})
                for (const std::string& file : list->value_or(std::vector<std::string>{}))
                    EXPECT_TRUE(Utils::isFileExist(file)) << file;
        }
    }
}

// Each car has a story board of a whole screen; only the chosen car's is decoded for the spa.
TEST(PreloadSets, TheSpaLoadsOnlyTheChosenCarsStoryVoiceAndNoStoryBoard) {
    bwtest::GameHarness game({.flavour = G::Flavour::IOS, .frame = {2048, 1536}});
    for (int car = 1; car <= 4; ++car) {
        G::characterId = car;
        const config_preload::PreloadSet spa = config_preload::spa();
        const std::vector<std::string> images = spa.images.value();
        const std::vector<std::string> sounds = spa.sounds.value();
        for (int other = 1; other <= 4; ++other) {
            const std::string story = "spa/storyboard/" + std::to_string(other) + ".png";
            EXPECT_EQ(std::count(images.begin(), images.end(), story), 0)
                << "car " << car << ", " << story << ": the spa decodes it itself";
            const std::string voice = "sfx/spa/stories/" + std::to_string(other) + ".mp3";
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), voice), other == car ? 1 : 0)
                << "car " << car << ", " << voice;
        }
    }
    G::characterId = 1;
}

TEST(PreloadSets, AnEmptySetLoadsNothingAndSaysSo) {
    bwtest::GameHarness game({.startUp = false});
    for (const auto& make :
         {config_preload::characters, config_preload::makeup, config_preload::show}) {
        const config_preload::PreloadSet lists = make();
        G::loadResources(lists.images, lists.sounds, lists.musics);
    }
    EXPECT_EQ(game.logCount("loaded 0 images, 0 sounds and 0 musics in "), 3u);
    EXPECT_TRUE(game.audio().events.empty());
}

} // namespace
