/*
 * Turns touches into sounds, state pictures, a press pulse and calls of the click handler.
 * onTouchBegan plays the sound and starts the pulse, onTouchEnded restores the look and may close
 * the button to touches for a while, and the option flags decide which of the two leads to the
 * click. The pictures live in stateSprites, where setStateSprite installs or replaces one and
 * setState chooses the one on show.
 */
#include "game/ui/button_layer.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/utils.h"
#include "game/core/voice_director.h"

namespace {
constexpr const char* kMinClickIntervalKey = "minClickInterval";
} // namespace

std::shared_ptr<ButtonLayer> ButtonLayer::create(const SpriteSource& normal,
                                                 const SpriteSource& selected,
                                                 const SpriteSource& disabled) {
    auto button = std::make_shared<ButtonLayer>();
    button->setStateSprite(normal, "normal");
    button->setStateSprite(selected, "selected");
    button->setStateSprite(disabled, "disabled");
    return button;
}

ButtonLayer::ButtonLayer() : defaultTouchSound(G::buttonDefaultTouchSound) {
    minTouchSize = G::minimumTouchUnits();
}

void ButtonLayer::setDefaultTouchSound(std::string sound) {
    G::buttonDefaultTouchSound = std::move(sound);
}

const std::string& ButtonLayer::getDefaultTouchSound() {
    return G::buttonDefaultTouchSound;
}

void ButtonLayer::setStateSprite(const SpriteSource& source, const std::string& state) {
    const eng::SpritePtr sprite = source.make();
    if (!sprite)
        return;
    const auto known = stateSprites.find(state);
    const eng::SpritePtr old = known != stateSprites.end() ? known->second : nullptr;
    const eng::Size own = sprite->getContentSize();
    // A new normal picture stays where the old one was. In the other cases the centre goes to half
    // the picture's own size, so one of 80 x 40 sits at (40, 20).
    sprite->setPosition(state == "normal" && old ? old->getPosition()
                                                 : eng::Vec2{own.width / 2, own.height / 2});
    const int z = old ? old->getLocalZOrder() : 0;
    // A replacement takes over the visibility of the picture it replaces, so the state on show can
    // change its picture without another setState. A first picture starts hidden unless it is the
    // normal one.
    sprite->setVisible(old ? old->isVisible() : state == "normal");
    if (state == "normal") {
        setSprite(sprite);
        sprite->setLocalZOrder(z);
    } else {
        // Pictures of other states are plain children, so the old one must be taken out here or it
        // would stay in the layer beside the new one.
        if (old)
            removeChild(old.get());
        addChild(sprite, z);
    }
    stateSprites[state] = sprite;
}

eng::Sprite* ButtonLayer::getStateSprite(const std::string& state) const {
    const auto known = stateSprites.find(state);
    return known != stateSprites.end() ? known->second.get() : nullptr;
}

void ButtonLayer::setState(const std::string& state) {
    eng::Sprite* shown = getStateSprite(state);
    if (!shown)
        return;
    for (const auto& [name, sprite] : stateSprites)
        sprite->setVisible(name == state);
    // The layer takes the size of the picture on show, so its size can differ between states. A
    // picture of 100 x 50 is centred at (50, 25).
    const eng::Size size = shown->getContentSize();
    setContentSize(size);
    shown->setPosition(size.width / 2, size.height / 2);
}

void ButtonLayer::setLayoutSprite(const eng::SpritePtr& sprite) {
    setStateSprite(sprite, "normal");
    // Another state may be on show, in which case the new normal picture is still hidden; this
    // shows it and fits the layer to it.
    setState("normal");
}

void ButtonLayer::click() {
    if (!clickHandler)
        return;
    // The handler may replace itself or take the button off the screen.
    const auto keepAlive = weak_from_this().lock();
    const auto handler = clickHandler;
    handler(*this);
}

void ButtonLayer::onTouchAnimation() {
    // A press during a running pulse clicks at once and starts no second pulse. A second one would
    // read the swollen scale as the resting one: caught at 1.1, the button would settle at 1.1
    // instead of 1.
    if (_touchAnimating) {
        if (!doClickHandlerOnTouchEnded)
            click();
        return;
    }
    _touchAnimating = true;
    const float sx = getScaleX();
    const float sy = getScaleY();
    std::weak_ptr<eng::Node> weak = weak_from_this();
    runAction(eng::Sequence({eng::ScaleTo(0.1f, sx * 1.2f, sy * 1.2f), eng::ScaleTo(0.1f, sx, sy),
                             eng::CallFunc([this, weak] {
                                 // Holding the button here keeps it alive until the flag below is
                                 // cleared, even if the handler drops the last other reference to
                                 // it.
                                 const auto keepAlive = weak.lock();
                                 if (!keepAlive)
                                     return;
                                 if (!doClickHandlerOnTouchEnded)
                                     click();
                                 _touchAnimating = false;
                             })}));
}

bool ButtonLayer::onTouchBegan(float x, float y) {
    const std::string& sound = !touchSound.empty() ? touchSound : defaultTouchSound;
    G::playSound(sound);
    if (enableAutoState)
        setState("selected");
    // The click has three possible moments: the end of the pulse, here at once when there is no
    // pulse, or the end of the touch. In the last case the pulse still plays but brings no click.
    if (enableOnTouchAnimation)
        onTouchAnimation();
    else if (!doClickHandlerOnTouchEnded)
        click();
    if (dimOnPress)
        Utils::sharedUtils()->setColorDim(this, true);
    return SpriteLayer::onTouchBegan(x, y);
}

void ButtonLayer::onTouchEnded(float x, float y) {
    if (enableAutoState)
        setState("normal");
    if (minClickInterval > 0) {
        // Touches are shut off before the click below runs, so the handler already finds the
        // button closed. With an interval of 1, it opens again a second after the release at the
        // earliest.
        isTouchEnabled = false;
        // A glide home that is still running gives the flag back when it ends.
        scheduleOnce([this] { setTouchEnabledAfterSafeAction(true); }, minClickInterval,
                     kMinClickIntervalKey);
    }
    if (dimOnPress)
        Utils::sharedUtils()->setColorDim(this, false);
    if (doClickHandlerOnTouchEnded)
        click();
    SpriteLayer::onTouchEnded(x, y);
}
