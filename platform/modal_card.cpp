#include "platform/modal_card.h"

#include "engine/director.h"

namespace platform {

namespace {
constexpr int kCardZ = 2000000000;
}

std::shared_ptr<ModalCard> ModalCard::create(eng::Size panelSize, eng::Color4B panelColor) {
    auto card = std::make_shared<ModalCard>();
    auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    card->setPosition(origin);
    card->setContentSize(visible);
    card->addChild(eng::LayerColor::create({0, 0, 0, 150}, visible.width, visible.height));
    if (panelSize.width <= 0 || panelSize.height <= 0)
        panelSize = visible;
    card->panel_ = eng::LayerColor::create(panelColor, panelSize.width, panelSize.height);
    card->panel_->setPosition((visible.width - panelSize.width) / 2,
                              (visible.height - panelSize.height) / 2);
    card->addChild(card->panel_);
    return card;
}

void ModalCard::addText(const std::string& text, float fontSize, eng::Vec2 center, float width) {
    auto label = eng::Label::create(text, "Helvetica", fontSize, {width, 0});
    label->setColor({30, 40, 90});
    label->setPosition(center);
    panel_->addChild(label);
}

void ModalCard::addButton(const std::string& title, eng::Rect rect, std::function<void()> onPress) {
    auto plate = eng::LayerColor::create({60, 120, 220, 255}, rect.size.width, rect.size.height);
    plate->setPosition(rect.origin);
    auto label = eng::Label::create(title, "Helvetica", 26);
    label->setPosition(rect.size.width / 2, rect.size.height / 2);
    plate->addChild(label);
    panel_->addChild(plate);
    buttons_.push_back({rect, std::move(onPress)});
}

bool ModalCard::present() {
    auto* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return false;
    scene_ = scene;
    sceneRef_ = scene->weak();
    previousDelegate_ = scene->getTouchDelegate();
    scene->setTouchDelegate(this);
    scene->addChild(self(), kCardZ);
    return true;
}

void ModalCard::close() {
    auto keep = self();
    if (!sceneRef_.expired() && scene_->getTouchDelegate() == this)
        scene_->setTouchDelegate(previousDelegate_);
    scene_ = nullptr;
    sceneRef_.reset();
    removeFromParent(true);
}

bool ModalCard::onTouchBegan(eng::Touch&) {
    touchBegan_ = true;
    return true;
}

void ModalCard::onTouchEnded(eng::Touch& t) {
    if (!touchBegan_)
        return;
    touchBegan_ = false;
    auto keep = self(); // closing may drop the last owner while this runs
    const eng::Vec2 local = panel_->convertToNodeSpace(t.getLocation());
    std::function<void()> action = onTapOutside;
    bool hit = false;
    for (const auto& b : buttons_)
        if (b.rect.containsPoint(local)) {
            action = b.onPress;
            hit = true;
        }
    if (!hit && !onTapOutside)
        return;
    // Close first: the action may show the next card.
    close();
    if (action)
        action();
}

} // namespace platform
