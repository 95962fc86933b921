#pragma once
// A card drawn over the running scene that takes every touch while it is up: the desktop's
// alerts and message boxes and the simulated adverts. It borrows the scene's touch delegate
// and gives it back when it closes.
#include "engine/drawables.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/touch_takeover.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ModalCard : public eng::Node, public eng::TouchDelegate {
public:
    // A dimmed full-screen backdrop with a rounded panel of `panelSize` at the centre (a zero
    // size: the panel covers the screen).
    static std::shared_ptr<ModalCard> create(eng::Size panelSize, eng::Color4B panelColor);
    // Text on the panel, its centre at `center` in panel coordinates.
    void addText(const std::string& text, float fontSize, eng::Vec2 center, float width);
    // A picture button centred at `center` with its word underneath, for the grown-ups;
    // pressing it runs `onPress` and closes the card.
    void addPictureButton(const std::string& picture, const std::string& caption, eng::Vec2 center,
                          std::function<void()> onPress);
    // A picture read from `file` (not cached: the file may change), fitted into `box` keeping
    // its shape, with a frame; false when it cannot be read.
    bool addPhoto(const std::string& file, eng::Rect box);
    // Runs when the card is tapped outside its buttons (then the card closes), if set.
    std::function<void()> onTapOutside;
    // Shows the card on the running scene; false when there is none.
    bool present();
    // Takes the card away without running anything.
    void close();
    eng::Node& panel() { return *panel_; }

    bool onTouchBegan(eng::Touch& t) override;
    void onTouchMoved(eng::Touch&) override {}
    void onTouchEnded(eng::Touch& t) override;
    void onTouchCancelled(eng::Touch&) override { touchBegan_ = false; }

private:
    struct Button {
        eng::Rect rect; // panel coordinates
        std::function<void()> onPress;
    };
    std::shared_ptr<eng::LayerColor> panel_;
    std::vector<Button> buttons_;
    eng::TouchTakeover touches_;
    // Only a touch that began on the card may press its buttons (not one that was already
    // down when the card came up).
    bool touchBegan_ = false;
};

} // namespace platform
