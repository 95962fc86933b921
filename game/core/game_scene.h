#pragma once
// The scene every game screen is made of: an engine scene that can carry the advert hook,
// through which start-up hands it "interstitialDidShow" and "interstitialDidDismiss".
#include "engine/scene.h"

#include <functional>
#include <string>

class GameScene : public eng::Scene {
public:
    static std::shared_ptr<GameScene> create() { return std::make_shared<GameScene>(); }
    std::function<void(const std::string& event)> AD_EVENT_HANDER;
};
