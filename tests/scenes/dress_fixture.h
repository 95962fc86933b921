#pragma once
// The dress-up running in the whole game, headless: its car model, panel and popups found by
// tag, items and tabs tapped as a finger would.
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/core/device_profile.h"
#include "game/core/play_state.h"
#include "game/scenes/dress_model.h"
#include "game/scenes/scene_dress.h"
#include "game/ui/dress_bench.h"
#include "game/ui/popup.h"
#include "tests/scenes/flow_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace bwtest {

class DressFixture : public ::testing::Test {
protected:
    // The scene for the car, entered; the clock stands at the moment of entry.
    void open(int car = 1) {
        G::characterId = car;
        show(game, scene_dress::create());
    }
    // Past the first moments in which the scene takes no touch.
    void openReady(int car = 1) {
        open(car);
        game.step(scene_dress::touchesOffSeconds + 0.1f);
    }

    Layer* root() const { return rootLayer(game); }
    eng::Node* model() const {
        return game.find({-1, scene_dress::tagStage, scene_dress::tagModel});
    }
    eng::Node* part(int tag) const { return model()->getChildByTag(tag); }
    DressBench* panel() const {
        return dynamic_cast<DressBench*>(game.find({-1, scene_dress::tagPanel}));
    }
    eng::Node* item(int i) const {
        return panel()->itemList()->container->getChildByTag(panel()->itemTagBase + i);
    }
    eng::Node* tab(int k) const {
        return panel()->tabList()->container->getChildByTag(panel()->itemTagBase + k);
    }
    eng::Node* panelChild(int tag) const { return panel()->getChildByTag(tag); }

    // Taps item i, then waits for its press pulse, its flight and the panel's pause.
    void chooseItem(int i) {
        game.tap(centreOf(*item(i)));
        game.step(0.8f);
    }
    // Taps tab k and waits until its items are listed.
    void openTab(int k) {
        game.tap(centreOf(*tab(k)));
        game.step(0.5f);
    }

    // The asset a sprite layer (or a button) shows, as the game names it.
    static std::string pictureOf(const eng::Node* node) {
        const auto* layer = dynamic_cast<const SpriteLayer*>(node);
        const eng::Sprite* sprite = layer ? layer->getSprite() : nullptr;
        if (!sprite || !sprite->getTexture())
            return "";
        const std::string& file = sprite->getTexture()->name();
        const std::string folder = "/assets/iPhone/";
        const size_t at = file.find(folder);
        return at == std::string::npos ? file : file.substr(at + folder.size());
    }
    std::string partPicture(int tag) const { return pictureOf(part(tag)); }

    // The popup the presenter put up over the scene, or nullptr.
    eng::Node* popup() const {
        for (const auto& child : root()->getChildren())
            if (child->getLocalZOrder() == G::POPUP_ZORDER)
                return child.get();
        return nullptr;
    }

    GameHarness game{{.flavour = G::Flavour::IOS}};
};

} // namespace bwtest
