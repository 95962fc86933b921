#pragma once
// A running scene for widget tests on a 4-inch phone (1136 x 640), with recording audio and
// adverts, and pictures made in memory under the asset names the widgets ask for.
#include "engine/audio.h"
#include "engine/texture.h"
#include "game/core/device_profile.h"
#include "game/core/services.h"
#include "game/core/voice_director.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_adverts.h"
#include "tests/ui/scratch_test_pictures.h"

#include <memory>
#include <string>

namespace bwtest {

class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto recording = std::make_unique<eng::RecordingAudio>();
        audio = recording.get();
        director().setAudio(std::move(recording));
        adverts = std::make_shared<RecordingAdverts>();
        G::setAdverts(adverts);
        G::profileDevice(G::Flavour::IOS, frameSize());
        G::readVisibleArea();
        G::setDesignResolutionSize(designSize().width, designSize().height);
        scene = runScene();
        G::voiceDirector().reset();
    }

    // The voices take their turns every frame, as in the game.
    void afterFrame() override { G::voiceDirector().update(); }

    void TearDown() override {
        G::setAdverts(nullptr);
        EngineFixture::TearDown();
    }

    // A picture of one colour, found by `name` as if it were an asset.
    void picture(const std::string& name, int w, int h, eng::Color4B c = {255, 255, 255, 255}) {
        director().getTextureCache().addTexture(
            name, eng::Texture::create(scratch_test::solid(w, h, c), name));
    }

    size_t played(const std::string& file) const { return audio->countEffect(file); }
    size_t calls(const std::string& op) const {
        size_t n = 0;
        for (const auto& e : audio->events)
            n += e.op == op;
        return n;
    }

    eng::RecordingAudio* audio = nullptr;
    std::shared_ptr<RecordingAdverts> adverts;
    eng::ScenePtr scene;
};

} // namespace bwtest
