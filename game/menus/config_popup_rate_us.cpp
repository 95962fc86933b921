/*
 * Builds the invitation to review the game and the store address behind it. createRateUs() puts a
 * panel and two buttons on the dark layer; both buttons close the popup, and the rate button then
 * asks the parent gate before the address is opened. reviewAddress() makes that address from the
 * fixed page and the percent-encoded store id.
 */
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "game/menus/parent_gate.h"
#include "game/ui/button_layer.h"

#include <cstdio>

namespace {

const char* const closeSound = "sfx/common/share close.mp3";
const char* const rateSound = "sfx/common/bottom icon click.mp3";
const char* const reviewPage = "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
                               "viewContentsUserReviews?type=Purple+Software&id=";

// Everything but the unreserved characters is escaped, so the id cannot add to the query or
// change where the address leads.
std::string percentEncode(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: where char is signed, 0xE9 would widen to a negative int and,
    // cut to the buffer, come out as %FF instead of %E9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero: "a&b" becomes
            // "a%26b".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

} // namespace

namespace config_popup {

std::string reviewAddress(const std::string& appStoreId) {
    return reviewPage + percentEncode(appStoreId);
}

LayerPtr createRateUs(Close close) {
    auto popup = createFullScreenDarkLayer();
    const eng::Vec2 middle = popup->getContentSize().asVec2() / 2;

    auto panel = SpriteLayer::create(
        G::iOSValue("menu/rateus/i4.png", "menu/rateus/i5.png", "menu/rateus/i4.png"));
    panel->setPosition(middle);
    popup->addChild(panel, 1);
    const eng::Size panelSize = panel->getContentSize();

    auto closeButton = ButtonLayer::create("menu/rateus/3.png");
    closeButton->touchSound = closeSound;
    // The buttons are children of the popup, not of the panel, so they are placed from the shared
    // middle. For a panel of 600 by 400 this centre lies 280 right of it and 180 above.
    closeButton->setPosition(middle +
                             eng::Vec2{panelSize.width / 2 - 20, panelSize.height / 2 - 20});
    closeButton->clickHandler = [close](ButtonLayer&) { close(); };
    popup->addChild(closeButton, 2);
    closeButton->setTouchPriority(1);
    popup->addToTouchResponders(closeButton);

    auto rateButton = ButtonLayer::create("menu/rateus/1.png");
    rateButton->touchSound = rateSound;
    rateButton->setPosition(middle + eng::Vec2{0, -panelSize.height / 2 + 70});
    rateButton->clickHandler = [close](ButtonLayer&) {
        close();
        // Built as a string and copied into the gate's callback, which then needs nothing from the
        // popup just closed.
        const std::string address = reviewAddress(G::AppStoreID);
        parent_gate::guard([address] { Utils::sharedUtils()->openURL(address); });
    };
    popup->addChild(rateButton, 3);
    rateButton->setTouchPriority(1);
    popup->addToTouchResponders(rateButton);
    return popup;
}

} // namespace config_popup
