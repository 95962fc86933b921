#pragma once
// Headless drawing for engine tests, on top of the clean engine: by default a frame of
// kWidth x kHeight pixels showing as many design units, a software renderer, assets looked up in
// the writable temp folder, a fixed random seed, and the log lines of the test.
#include "engine/image.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace bwtest {

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 200, kHeight = 100;
    eng::Size frameSize() const override { return {kWidth, kHeight}; }
    eng::Size designSize() const override { return {kWidth, kHeight}; }

    void SetUp() override {
        EngineFixture::SetUp();
        renderer = eng::createHeadlessRenderer(int(frameSize().width), int(frameSize().height));
        director().setRenderer(renderer.get());
        dir = writablePath();
        director().getFileUtils().setResourceRoot(dir.string());
        eng::setRandomSeed(1);
        log.emplace();
    }

    void TearDown() override {
        log.reset();
        EngineFixture::TearDown();
        renderer.reset();
    }

    // Runs the scene and draws one frame of it.
    eng::Image renderScene(const eng::ScenePtr& scene) {
        director().runWithScene(scene);
        director().step(0);
        return renderFrame();
    }

    eng::Image renderFrame() {
        director().render(*renderer);
        return renderer->readPixels();
    }

    // Colour at a point given in world units (y up), for a frame with one pixel per unit.
    static eng::Color4B at(const eng::Image& img, int x, int yUp) {
        const uint8_t* p = img.pixel(x, img.height - 1 - yUp);
        return {p[0], p[1], p[2], p[3]};
    }

    // A picture of one colour.
    static eng::Image solid(int w, int h, eng::Color4B c) {
        eng::Image img(w, h);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = c.r;
            img.rgba[i + 1] = c.g;
            img.rgba[i + 2] = c.b;
            img.rgba[i + 3] = c.a;
        }
        return img;
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    size_t linesMentioning(const std::string& text) const { return log->count(text); }

    std::unique_ptr<eng::Renderer> renderer;
    std::filesystem::path dir;
    std::optional<LogCapture> log;
};

// Channels within `tolerance` of each other.
inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// The first pixel where two frames differ, as "x,y", or "" when they are the same.
inline std::string firstDifference(const eng::Image& a, const eng::Image& b) {
    if (a.width != b.width || a.height != b.height)
        return "size";
    if (a.rgba == b.rgba)
        return "";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!std::equal(a.pixel(x, y), a.pixel(x, y) + 4, b.pixel(x, y)))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

inline std::string str(eng::Color4B c) {
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           "," + std::to_string(c.a) + ")";
}

} // namespace bwtest
