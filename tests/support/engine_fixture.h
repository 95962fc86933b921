#pragma once
// A clean engine for every test: the director reset, a fresh temporary writable folder, a
// chosen frame and design size, and a virtual clock that only moves when the test says so.
#include "engine/director.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace bwtest {

class EngineFixture : public ::testing::Test {
protected:
    // Override to run a test on another device frame.
    virtual eng::Size frameSize() const { return {1136, 640}; }
    virtual eng::Size designSize() const { return {1136, 640}; }

    void SetUp() override {
        eng::Director& d = director();
        d.reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        tempDir_ = pattern;
        d.getFileUtils().setWritablePath(tempDir_);
        d.setFrameSize(frameSize());
        d.setDesignResolutionSize(designSize());
    }

    void TearDown() override {
        director().reset();
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }

    // What the program does after each frame besides the engine's own step.
    virtual void afterFrame() {}

    eng::Director& director() { return eng::Director::getInstance(); }
    // The writable folder, ending with '/'.
    std::string writablePath() { return director().getFileUtils().getWritablePath(); }

    // Steps the virtual clock by `seconds` in steps of `step` (the last one shorter if needed).
    void advance(double seconds, double step = 1.0 / 60) {
        const double n = std::floor(seconds / step + 1e-9);
        for (long i = 0; i < long(n); ++i) {
            director().step(float(step));
            afterFrame();
        }
        const double rest = seconds - n * step;
        if (rest > 1e-9) {
            director().step(float(rest));
            afterFrame();
        }
    }

    // Runs a fresh scene and returns it.
    eng::ScenePtr runScene() {
        auto s = eng::Scene::create();
        director().runWithScene(s);
        return s;
    }

private:
    std::string tempDir_;
};

} // namespace bwtest
