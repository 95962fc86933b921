/*
 * Shows a card over the running scene saying that a picture was not saved, and removes it when its
 * button is pressed. Card::show() lays out the parts and then takes over the touches, which is
 * also what puts the card up. From then on the touch handlers decide when close() gives the
 * touches back and takes the card down.
 */
#include "game/menus/picture_not_kept.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"

namespace picture_not_kept {

namespace {
constexpr int cardZ = 1900000000; // above every screen, below the bridge's own cards
} // namespace

std::shared_ptr<Card> Card::show() {
    auto card = std::make_shared<Card>();
    auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    card->setPosition(director.getVisibleOrigin());
    card->setContentSize(visible);
    card->addChild(eng::LayerColor::create({0, 0, 0, 160}, visible.width, visible.height));
    const eng::Vec2 centre{visible.width / 2, visible.height / 2};
    auto panel = eng::Sprite::create("dialog/card.png");
    panel->setPosition(centre);
    card->addChild(panel);
    // Offsets follow the panel's width: at 400 wide a quarter is 100, so the photo sits 70 left of
    // the centre and the button 115 right.
    const float quarter = panel->getContentSize().width / 4;
    auto picture = eng::Sprite::create("dialog/picture-not-kept.png");
    picture->setPosition(centre + eng::Vec2{-quarter * 0.7f, 0});
    card->addChild(picture, 1);
    card->close_ = eng::Sprite::create("dialog/yes.png");
    card->close_->setPosition(centre + eng::Vec2{quarter * 1.15f, 0});
    card->addChild(card->close_, 1);
    // Words only for the grown-ups; the picture says it to everyone else.
    auto words =
        eng::Label::create("The picture could not be saved", "Helvetica", G::readableFontSize(20));
    words->setColor({30, 40, 90});
    words->setPosition(centre + eng::Vec2{0, -panel->getContentSize().height / 2 + 30});
    card->addChild(words, 1);
    // Comes last, so touches arrive when close_ already exists, which closeBox() dereferences.
    if (!card->touches_.take(card, card.get(), cardZ, tagCard)) {
        gameWarn("picture not kept: no screen to say so on");
        return nullptr;
    }
    return card;
}

eng::Rect Card::closeBox() const {
    const eng::Size size = close_->getContentSize();
    const eng::Vec2 corner = close_->convertToWorldSpace({0, 0});
    const eng::Vec2 far = close_->convertToWorldSpace({size.width, size.height});
    return {corner, eng::Size{far.x - corner.x, far.y - corner.y}};
}

bool Card::onTouchBegan(eng::Touch& t) {
    touchOnClose_ = closeBox().containsPoint(t.location);
    // True wherever the finger lands, though a press off the button does nothing more.
    return true;
}

void Card::onTouchEnded(eng::Touch& t) {
    const bool closing = touchOnClose_ && closeBox().containsPoint(t.location);
    // Cleared before close(), which may free the card; no member is touched after it.
    touchOnClose_ = false;
    if (closing)
        close();
}

void Card::close() {
    // Keeps the card alive until this method returns, while the steps below let go of it.
    auto keep = self();
    eng::Director::getInstance().getAudio().playEffect("sfx/common/share close.mp3");
    touches_.giveBack(this);
    removeFromParent(true);
}

} // namespace picture_not_kept
