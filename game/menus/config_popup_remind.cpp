/*
 * Builds the yes-or-no question on the dark layer, its two buttons sharing one reply function that
 * hands the button's word to the caller and then closes the popup.
 */
#include "game/core/device_profile.h"
#include "game/menus/config_popup.h"
#include "game/ui/button_layer.h"

namespace {

const char* const buttonSound = "sfx/common/share close.mp3";

} // namespace

namespace config_popup {

LayerPtr createRemind(Close close, std::function<void(const std::string&)> answer) {
    auto popup = createFullScreenDarkLayer();
    auto panel = SpriteLayer::create("menu/remind/bg.png");
    panel->setPosition(popup->getContentSize().asVec2() / 2);
    panel->setScale(G::iOSValue2(0.8f, 1.0f));
    popup->addChild(panel, 1, tagRemindPanel);
    panel->setTouchPriority(1);
    popup->addToTouchResponders(panel);

    // The popup stays up for a moment after the first answer; a second tap must not answer
    // again.
    auto answered = std::make_shared<bool>(false);
    auto reply = [close, answer, answered](const std::string& word) {
        if (*answered)
            return;
        *answered = true;
        // The flag is already set here, so a reply made from inside answer() is ignored too. An
        // empty answer is skipped and the popup still closes.
        if (answer)
            answer(word);
        close();
    };
    // Makes the setup for one button; the word is captured by value, so it outlives this call.
    auto attributes = [reply](const std::string& word) {
        return attributesFor<ButtonLayer>([reply, word](ButtonLayer& button) {
            button.touchSound = buttonSound;
            button.clickHandler = [reply, word](ButtonLayer&) { reply(word); };
        });
    };
    panel->layout({
        {.cls = "ButtonLayer",
         .image = "menu/remind/3.png",
         .x = 181,
         .y = 180,
         .z = 1,
         .tag = tagRemindNo,
         .touch = 1,
         .attributes = attributes("no")},
        {.cls = "ButtonLayer",
         .image = "menu/remind/2.png",
         .x = 437,
         .y = 180,
         .z = 1,
         .tag = tagRemindYes,
         .touch = 1,
         .attributes = attributes("yes")},
    });
    return popup;
}

} // namespace config_popup
