#pragma once
// The headless game with an empty scene whose root layer dispatches touches, for building the
// spa's content pieces on their own.
#include "engine/director.h"
#include "engine/scene.h"
#include "game/ui/layer.h"
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace contenttest {

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // iOS, so the banner calls reach the recording advert service.
        harness = std::make_unique<bwtest::GameHarness>(
            bwtest::HarnessOptions{.flavour = G::Flavour::IOS});
        auto scene = eng::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        root->enableTouchDispatching(true);
        eng::Director::getInstance().replaceScene(scene);
        harness->step(0.1f);
    }
    void TearDown() override {
        root.reset();
        harness.reset();
    }

    eng::Vec2 worldOf(const eng::Node& node) const {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }
    void tap(eng::Vec2 p) { harness->tap(p); }
    void step(float s) { harness->step(s); }

    std::unique_ptr<bwtest::GameHarness> harness;
    LayerPtr root;
};

} // namespace contenttest
