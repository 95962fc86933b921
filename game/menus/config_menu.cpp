/*
 * Builds the in-game menus from one shared recipe. build() creates a MenuLayer, gives it the
 * common buttons, lets the caller's attributes adjust the result and sets the click intervals
 * last. The public functions differ only in what they put around that recipe: the spa changes the
 * finished menu, the show menu wraps the attributes, and dress and makeup use it as it is.
 * pictures() names the same art, so a picture added in build() has to be added there too.
 */
#include "game/menus/config_menu.h"

#include "game/core/device_profile.h"
#include "game/menus/more_games_ui.h"
#include "game/ui/button_layer.h"

namespace {

const char* const clickSound = "sfx/common/menu-item-click.mp3";
const char* const togglePicture = "menu/1.png";
const char* const closePicture = "menu/close.png";
const char* const checkListPicture = "spa/toolbox/list/list2.png";
const char* const forwardPicture = "menu/11.png";
const char* const homePicture = "menu/3.png";
const char* const soundPicture = "menu/5a.png";
const char* const mutedPicture = "menu/5b.png";
const char* const resetPicture = "menu/6.png";

// A tag without a child, or with one that is not a ButtonLayer, is skipped, so an interval may be
// asked for a button the menu lacks, such as typeBackward, which build() does not add itself.
void setClickInterval(MenuLayer& menu, int type, float seconds) {
    if (auto* button = dynamic_cast<ButtonLayer*>(menu.getChildByTag(type)))
        button->minClickInterval = seconds;
}

std::shared_ptr<MenuLayer> build(const config_menu::Attributes& attributes) {
    auto menu = MenuLayer::create();
    menu->topRightOffset = {4, 11};
    menu->moreGameRightOffset = {G::iOSValue2(3.0f, 0.0f), 11};
    menu->defaultClickSound = clickSound;
    menu->addMetaButton(MenuLayer::typeMenu, togglePicture, closePicture,
                        "sfx/common/menu toggle.mp3", false);
    menu->addMetaButton(MenuLayer::typeCheckList, checkListPicture, "", clickSound, false);
    menu->addMetaButton(MenuLayer::typeForward, forwardPicture, "", clickSound, false);

    menu->addHButton(MenuLayer::typeHome, homePicture, "", "", false, false);
    menu->addHButton(MenuLayer::typeSound, soundPicture, mutedPicture, "", true, false);
    menu->addVButton(MenuLayer::typeReset, resetPicture, "", "", true, false);
    menu->addVButton(MenuLayer::typeMorePage, "", "", "", false, true);

    // Runs once the buttons exist, so the callback can find them by tag, and before the intervals
    // below, which overwrite any it set for those types.
    if (attributes)
        attributes(*menu);

    setClickInterval(*menu, MenuLayer::typeMorePage, 1);
    for (int type : {MenuLayer::typeForward, MenuLayer::typeBackward, MenuLayer::typeCheckList})
        setClickInterval(*menu, type, 3);
    return menu;
}

} // namespace

namespace config_menu {

std::vector<std::string> pictures() {
    return {togglePicture,  closePicture, checkListPicture,
            forwardPicture, homePicture,  soundPicture,
            mutedPicture,   resetPicture, MoreGamesUI::buttonPicture()};
}

std::shared_ptr<MenuLayer> createSpaMenu(const Attributes& attributes) {
    auto menu = build(attributes);
    // Done after build() so that it picks up the onHome the attributes installed; an onBackward
    // they set is replaced.
    menu->onBackward = menu->onHome;
    return menu;
}

std::shared_ptr<MenuLayer> createDressMenu(const Attributes& attributes) {
    return build(attributes);
}

std::shared_ptr<MenuLayer> createMakeupMenu(const Attributes& attributes) {
    return build(attributes);
}

std::shared_ptr<MenuLayer> createShowMenu(const Attributes& attributes) {
    return build([attributes](MenuLayer& menu) {
        // Set ahead of the caller's attributes, which can therefore still change it.
        menu.needHideBannerAdOnPopup = false;
        if (attributes)
            attributes(menu);
    });
}

} // namespace config_menu
