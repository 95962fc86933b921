/*
 * Ties a looping sound's handle to a child node, so that the loop ends when that node leaves the
 * running scene or is destroyed, whichever comes first.
 */
#include "game/core/effect_loop.h"

#include "engine/director.h"

namespace G {

namespace {

class EffectLoop : public eng::Node {
public:
    explicit EffectLoop(int handle) : handle_(handle) {}
    ~EffectLoop() override { stop(); }
    void onExit() override {
        stop();
        eng::Node::onExit();
    }

private:
    void stop() {
        if (handle_ > 0) // faded, so that leaving the screen does not click
            eng::Director::getInstance().getAudio().fadeOutEffect(handle_, 0.04f);
        // Cleared so that the destructor, coming after onExit, does not fade the same handle
        // again.
        handle_ = 0;
    }
    int handle_;
};

} // namespace

std::shared_ptr<eng::Node> playEffectLoop(eng::Node& owner, const std::string& file) {
    const int handle = eng::Director::getInstance().getAudio().playEffect(file, true);
    auto loop = std::make_shared<EffectLoop>(handle);
    owner.addChild(loop);
    return loop;
}

} // namespace G
