#include "game/menus/config_menu.h"

#include "game/core/device_profile.h"
#include "game/ui/button_layer.h"

namespace {

const char* const clickSound = "sfx/common/menu-item-click.mp3";

void setClickInterval(MenuLayer& menu, int type, float seconds) {
    if (auto* button = dynamic_cast<ButtonLayer*>(menu.getChildByTag(type)))
        button->minClickInterval = seconds;
}

std::shared_ptr<MenuLayer> build(const config_menu::Attributes& attributes) {
    auto menu = MenuLayer::create();
    menu->topRightOffset = {4, 11};
    menu->moreGameRightOffset = {G::iOSValue2(3.0f, 0.0f), 11};
    menu->defaultClickSound = clickSound;
    menu->addMetaButton(MenuLayer::typeMenu, "menu/1.png", "menu/close.png",
                        "sfx/common/menu toggle.mp3", false);
    menu->addMetaButton(MenuLayer::typeCheckList, "spa/toolbox/list/list2.png", "", clickSound,
                        false);
    menu->addMetaButton(MenuLayer::typeForward, "menu/11.png", "", clickSound, false);

    menu->addHButton(MenuLayer::typeHome, "menu/3.png", "", "", false, false);
    menu->addHButton(MenuLayer::typeSound, "menu/5a.png", "menu/5b.png", "", true, false);
    menu->addVButton(MenuLayer::typeReset, "menu/6.png", "", "", true, false);
    menu->addVButton(MenuLayer::typeMorePage, "", "", "", false, true);

    if (attributes)
        attributes(*menu);

    setClickInterval(*menu, MenuLayer::typeMorePage, 1);
    for (int type : {MenuLayer::typeForward, MenuLayer::typeBackward, MenuLayer::typeCheckList})
        setClickInterval(*menu, type, 3);
    return menu;
}

} // namespace

namespace config_menu {

std::shared_ptr<MenuLayer> createSpaMenu(const Attributes& attributes) {
    auto menu = build(attributes);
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
        menu.needHideBannerAdOnPopup = false;
        if (attributes)
            attributes(menu);
    });
}

} // namespace config_menu
