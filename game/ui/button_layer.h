#pragma once
// A sprite layer with state sprites (normal, selected, disabled), a touch sound, a press pulse,
// dimming while pressed, a click handler and a minimum interval between clicks.
#include "game/ui/sprite_layer.h"

#include <functional>
#include <map>
#include <string>

class ButtonLayer : public SpriteLayer {
public:
    static std::shared_ptr<ButtonLayer> create(const SpriteSource& normal = {},
                                               const SpriteSource& selected = {},
                                               const SpriteSource& disabled = {});
    ButtonLayer();

    // The class-wide touch sound that each button takes when it is made ("" for none).
    // Builders set it for the time of a build; buttons that exist keep theirs.
    static void setDefaultTouchSound(std::string sound);
    static const std::string& getDefaultTouchSound();

    bool dimOnPress = true;
    // A press plays the pulse, and the click comes at its end.
    bool enableOnTouchAnimation = true;
    // "selected" while pressed, "normal" after.
    bool enableAutoState = false;
    // The click comes when the touch ends instead of when it begins.
    bool doClickHandlerOnTouchEnded = false;
    // After a touch ends the button cannot be hit for this many seconds.
    float minClickInterval = 0;
    std::function<void(ButtonLayer&)> clickHandler;
    // Played when pressed; the button's own sound goes before its default one ("" for none).
    std::string touchSound;
    std::string defaultTouchSound;

    // The sprite of each state that has one: "normal" (the layer's sprite), "selected",
    // "disabled", and states of the button's own such as a tool's "pickup".
    std::map<std::string, eng::SpritePtr> stateSprites;
    // The press pulse is running.
    bool _touchAnimating = false;

    void setStateSprite(const SpriteSource& sprite, const std::string& state);
    eng::Sprite* getStateSprite(const std::string& state) const;
    // Shows the state's sprite and hides the others; a state without a sprite is ignored.
    void setState(const std::string& state);
    // The press pulse: to 1.2 times the scale and back in 0.2 s, then the click.
    void onTouchAnimation();
    void setLayoutSprite(const eng::SpritePtr& sprite) override;

    bool onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    void click();
};
