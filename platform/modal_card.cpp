/*
 * Builds a card as a node holding a dimming layer and a panel, to which text, buttons and photos
 * are added before or after it is shown. Presenting it takes over the scene's touches; a touch
 * that begins and ends on the card is matched against button rectangles in panel coordinates, then
 * the card closes and the chosen action runs. Photos are read at once but decoded in the
 * background, and join the panel through the main thread's queue.
 */
#include "platform/modal_card.h"

#include "engine/background_work.h"
#include "engine/director.h"
#include "engine/file_io.h"
#include "engine/image.h"
#include "engine/image_header.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/core/main_thread_queue.h"

#include <algorithm>

namespace platform {

namespace {
// Near the top of a 32-bit int (2147483647), to keep the card above the scene's own nodes.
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
    // One missing side is enough to fall back to the whole screen: {600, 0} does not keep its 600.
    if (panelSize.width <= 0 || panelSize.height <= 0)
        panelSize = visible;
    card->panel_ = eng::LayerColor::create(panelColor, panelSize.width, panelSize.height);
    // Relative to the card, which already sits at the visible origin: a 600 x 400 panel on 1136 x
    // 640 goes to (268, 120).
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

void ModalCard::addPictureButton(const std::string& picture, const std::string& caption,
                                 eng::Vec2 center, std::function<void()> onPress) {
    auto sprite = eng::Sprite::create(picture);
    sprite->setPosition(center);
    panel_->addChild(sprite);
    const eng::Size size = sprite->getContentSize();
    auto label = eng::Label::create(caption, "Helvetica", 20);
    label->setColor({30, 40, 90});
    label->setPosition(center.x, center.y - size.height / 2 - 14);
    panel_->addChild(label);
    // The word under the picture presses the button too.
    constexpr float captionHeight = 28;
    // A 100 x 80 picture centred at (200, 150) gets a rectangle from (150, 82), 100 wide and 108
    // high: the picture plus a 28-unit strip below, with the caption's centre at y 96 in the
    // middle of that strip.
    buttons_.push_back({{{center.x - size.width / 2, center.y - size.height / 2 - captionHeight},
                         {size.width, size.height + captionHeight}},
                        std::move(onPress)});
}

bool ModalCard::addPhoto(const std::string& file, eng::Rect box) {
    std::string why;
    auto bytes = eng::file_io::readRegularFile(file, eng::file_io::kMaxPictureBytes, &why);
    // The frame needs only the declared size, so no pixels are decoded here; true therefore means
    // the frame is up, not that the photo is.
    const auto size = bytes ? eng::declaredImageSize(*bytes) : std::nullopt;
    if (!size) {
        eng::logf("image: cannot show %s: %s", file.c_str(), bytes ? "not a picture" : why.c_str());
        return false;
    }
    // The smaller ratio keeps the whole picture inside: 2000 x 1000 in a 400 x 300 box gives
    // min(0.2, 0.3), shown as 400 x 200. Small pictures are enlarged the same way.
    const float scale =
        std::min(box.size.width / float(size->width), box.size.height / float(size->height));
    const eng::Vec2 center{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const eng::Size shown{float(size->width) * scale, float(size->height) * scale};
    auto frame = eng::LayerColor::create({30, 40, 90, 255}, shown.width + 8, shown.height + 8);
    frame->setPosition(center.x - shown.width / 2 - 4, center.y - shown.height / 2 - 4);
    panel_->addChild(frame);
    // Decoding a whole-screen photo held the frame the card came up for some 30 ms on the
    // tablet: the card shows its frame at once and the photo a frame or two later.
    std::weak_ptr<eng::Node> slot = frame;
    // Shared, so that copying the task does not copy the file's bytes.
    auto data = std::make_shared<const std::string>(std::move(*bytes));
    eng::runInBackground([data, file, slot, center, scale] {
        auto image = std::make_shared<std::optional<eng::Image>>(
            eng::Image::decode({data->begin(), data->end()}, file));
        G::mainThreadQueue().post([image, file, slot, center, scale] {
            // The weak pointer is empty if the card went away during decoding; the photo is then
            // dropped.
            auto frame = slot.lock();
            if (!frame || !*image)
                return;
            auto photo =
                eng::Sprite::createWithTexture(eng::Texture::create(std::move(**image), file));
            photo->setScale(scale);
            // From panel to frame coordinates: for a photo shown at 400 x 200 this gives (204,
            // 104), the middle of its 408 x 208 frame.
            photo->setPosition(center - frame->getPosition());
            frame->addChild(photo);
        });
    });
    return true;
}

bool ModalCard::present() {
    return touches_.take(self(), this, kCardZ);
}

void ModalCard::close() {
    // The parent may be the last owner, so this reference keeps the card alive until the function
    // returns.
    auto keep = self();
    touches_.giveBack(this);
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
    // The outside tap is the default and a button replaces it. The loop does not stop at a hit, so
    // where buttons overlap the one added last wins.
    std::function<void()> action = onTapOutside;
    bool hit = false;
    for (const auto& b : buttons_)
        if (b.rect.containsPoint(local)) {
            action = b.onPress;
            hit = true;
        }
    // Without an outside action, a tap beside the buttons leaves the card up.
    if (!hit && !onTapOutside)
        return;
    // Close first: the action may show the next card.
    close();
    if (action)
        action();
}

} // namespace platform
