#pragma once
// One whole visit in the headless game: the scripted player drives it frame by frame while
// the run notes what a person would check afterwards: the scenes left behind are freed, the
// key moments look like pictures, and nothing is logged that should not be.
#include "engine/director.h"
#include "engine/node.h"
#include "game/autoplay/player.h"
#include "tests/support/game_harness.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2etest {

struct LeftScene {
    std::string screen;
    std::weak_ptr<eng::Node> scene;
    double leftAt;
};

class VisitRun {
public:
    VisitRun(bwtest::HarnessOptions options, autoplay::Plan plan)
        : game(options), player(std::move(plan)) {}

    // Steps frame by frame until the visit ends or `limit` seconds of game time have passed.
    // Only the key moments are drawn.
    void play(double limit, float frame = 1.0f / 30) {
        player.onMoment = [this](const std::string& moment) {
            frames[moment] = game.render();
            if (onMoment)
                onMoment(moment);
        };
        const double end = eng::Director::getInstance().now() + limit;
        while (!player.finished() && eng::Director::getInstance().now() < end) {
            game.step(frame, frame);
            player.tick();
            noteScene();
        }
    }

    // Scenes left at least a second ago that are still alive.
    std::vector<std::string> scenesStillAlive() const {
        std::vector<std::string> alive;
        const double now = eng::Director::getInstance().now();
        for (const auto& left : leftScenes)
            if (now - left.leftAt > 1 && !left.scene.expired())
                alive.push_back(left.screen);
        return alive;
    }

    bwtest::GameHarness game;
    autoplay::Player player;
    std::map<std::string, eng::Image> frames;
    std::function<void(const std::string&)> onMoment;
    std::vector<LeftScene> leftScenes;

private:
    void noteScene() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (scene == current_)
            return;
        if (auto old = currentRef_.lock())
            leftScenes.push_back({currentName_, old, eng::Director::getInstance().now()});
        current_ = scene;
        currentRef_ = scene ? scene->weak() : std::weak_ptr<eng::Node>{};
        currentName_ = autoplay::screenName(autoplay::currentScreen());
    }
    eng::Scene* current_ = nullptr;
    std::weak_ptr<eng::Node> currentRef_;
    std::string currentName_;
};

} // namespace e2etest
