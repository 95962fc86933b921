#include "game/ui/popup.h"

#include "game/core/device_profile.h"
#include "game/core/services.h"

namespace G {

LayerPtr showPopup(const PopupCreator& create, Layer& parent, std::optional<bool> hideBanner) {
    const bool hide = hideBanner.value_or(adverts().isBannerShowing());
    auto popupRef = std::make_shared<std::weak_ptr<Layer>>();
    auto closing = std::make_shared<bool>(false);
    std::weak_ptr<Layer> parentRef = std::static_pointer_cast<Layer>(parent.self());
    auto close = [popupRef, parentRef, closing, hide] {
        auto popup = popupRef->lock();
        // A second close (a double tap on a close button) must not remove or show twice.
        if (!popup || *closing)
            return;
        *closing = true;
        popup->scheduleOnce(
            [popupRef, parentRef, hide] {
                auto popup = popupRef->lock();
                if (!popup)
                    return;
                if (auto parent = parentRef.lock())
                    parent->removeFromTouchResponders(popup.get());
                popup->removeFromParent(true);
                if (hide)
                    adverts().showBanner();
            },
            0.1f, "closePopup");
    };
    LayerPtr popup = create(close);
    if (!popup)
        return nullptr;
    *popupRef = popup;
    // The safe area's centre: where the canvas starts above the screen's bottom edge, a popup
    // at the canvas's own middle would sit low and leave the top band bright; a home
    // indicator's inset keeps its buttons up.
    const eng::Rect safe = safeRect();
    popup->setPosition(parent.convertToNodeSpace({safe.getMidX(), safe.getMidY()}));
    popup->setTouchPriority(POPUP_PRIORITY);
    parent.addChild(popup, POPUP_ZORDER);
    parent.addToTouchResponders(popup);
    if (hide)
        adverts().hideBanner();
    popup->runAction(eng::Sequence({eng::ScaleTo(0.1f, 1.1f), eng::ScaleTo(0.1f, 1.0f)}));
    return popup;
}

LayerPtr showPopup(const PopupCreator& create, Layer* parent, std::optional<bool> hideBanner) {
    return parent ? showPopup(create, *parent, hideBanner) : nullptr;
}

} // namespace G
