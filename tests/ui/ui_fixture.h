#pragma once
// A running scene whose root layer takes the touches, on the virtual clock, with recorded
// sounds and log lines.
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/ui/layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UiTest : public ::testing::Test {
public:
    // An opaque picture of that size.
    static eng::SpritePtr picture(int width, int height) {
        eng::Image image(width, height);
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        return eng::Sprite::createWithTexture(eng::Texture::create(std::move(image)));
    }

protected:
    void SetUp() override {
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setFrameSize({960, 640});
        director.setDesignResolutionSize({960, 640});
        auto recording = std::make_unique<eng::RecordingAudio>();
        audio = recording.get();
        director.setAudio(std::move(recording));
        previousSink = eng::setLogSink([this](const std::string& line) { log.push_back(line); });
        scene = eng::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        root->enableTouchDispatching(true);
        director.runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::setLogSink(previousSink);
        Layer::setGlobalTouchIntercepted(false);
    }

    // Touches in design units, through the engine as a finger would give them.
    static void began(float x, float y) {
        eng::Director::getInstance().handleTouch(eng::TouchPhase::Began, {x, y});
    }
    static void moved(float x, float y) {
        eng::Director::getInstance().handleTouch(eng::TouchPhase::Moved, {x, y});
    }
    static void ended(float x, float y) {
        eng::Director::getInstance().handleTouch(eng::TouchPhase::Ended, {x, y});
    }
    static void cancelled(float x, float y) {
        eng::Director::getInstance().handleTouch(eng::TouchPhase::Cancelled, {x, y});
    }
    static void tap(float x, float y) {
        began(x, y);
        ended(x, y);
    }

    // Advances the virtual clock in frames of 1/60 s.
    static void step(float seconds) {
        for (float t = 0; t + 1e-4f < seconds; t += 1.0f / 60)
            eng::Director::getInstance().step(1.0f / 60);
    }

    // A plain layer of that size with its lower-left corner at (x, y) of the root.
    LayerPtr box(float x, float y, float width, float height, int priority = 0) {
        auto layer = Layer::create();
        layer->setContentSize({width, height});
        layer->setPosition(x, y);
        layer->setTouchPriority(priority);
        root->addChild(layer);
        root->addToTouchResponders(layer);
        return layer;
    }

    bool logged(const std::string& part) const {
        for (const auto& line : log)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    eng::RecordingAudio* audio = nullptr;
    eng::ScenePtr scene;
    LayerPtr root;
    std::vector<std::string> log;
    eng::LogSink previousSink;
};
