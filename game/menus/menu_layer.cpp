/*
 * Builds the buttons of a corner menu, slides them between a closed and an open place, and turns
 * taps into handler calls. addButton() is the common base: it records a button's place in
 * buttonPlaces under its type, which is also its child tag, so one number finds the button, its
 * place and its handler. A tap runs runHandler() and then, if the button asks for it, closes the
 * menu. expandMenu() and closeMenu() walk the two tag lists and leave each slide to moveButton().
 * Going home and farewells share leaving_, which is set once and never cleared, so a second such
 * departure is turned away.
 */
#include "game/menus/menu_layer.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/render_target.h"
#include "game/core/device_profile.h"
#include "game/core/effect_loop.h"
#include "game/core/navigation.h"
#include "game/core/sound.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "game/menus/more_games_ui.h"
#include "game/ui/button_layer.h"
#include "game/ui/popup.h"

#include <algorithm>

namespace {

const char* const homeQuestion =
    "Are you sure you want to return to the main menu? Your current progress will be lost.";
const char* const farewellLoop = "sfx/sound effect/bubble.mp3";
// Marks the slide among a button's actions, so that moveButton() can stop a running slide without
// touching the button's other actions.
constexpr int moveActionTag = 7001;
// The timer by which a button becomes hittable again after its minimum click interval.
const char* const buttonReenableKey = "minClickInterval";

// Splits the types between two builders: addRowButton() turns these away and addMetaButton() takes
// nothing else. Both return null for a type that is not theirs.
bool isMetaType(int type) {
    return type == MenuLayer::typeMenu || type == MenuLayer::typeForward ||
           type == MenuLayer::typeBackward || type == MenuLayer::typeCheckList;
}

// `pictures` is asked only now, at the moment of leaving, so the list is the one that holds then;
// an empty function simply adds no images.
void goThroughLoading(const MenuLayer::SceneFactory& make, const AdKind& kind,
                      const std::function<std::vector<std::string>()>& pictures = {}) {
    G::Loading loading{.advert = kind};
    if (pictures)
        loading.images = pictures();
    G::goThroughLoading(loading, make);
}

} // namespace

// `attributes` runs after the constructor has installed the default handlers, so whatever it
// assigns replaces a default rather than being overwritten by it.
std::shared_ptr<MenuLayer> MenuLayer::create(const std::function<void(MenuLayer&)>& attributes) {
    auto menu = std::make_shared<MenuLayer>();
    if (attributes)
        attributes(*menu);
    return menu;
}

MenuLayer::MenuLayer() {
    touchThroughTransparent = true;
    // The menu spans the safe part of the screen; its corners are where the buttons go.
    setContentSize(G::safeRect().size);
    installDefaultHandlers();
}

// The handlers read the scene factories and the picture layer when they are tapped, not here, so
// these fields may be set at any time before the tap. A handler whose factory or layer is not set
// does nothing.
void MenuLayer::installDefaultHandlers() {
    onMenu = [this] {
        if (isExpanded)
            closeMenu(true);
        else
            expandMenu(true);
    };
    onSound = [this] {
        // The sound button may not have been added; the mute is still switched and remembered, and
        // only the change of sprite is skipped. "selected" stands for muted, as in addButton().
        auto* sound = dynamic_cast<ButtonLayer*>(getChildByTag(typeSound));
        const bool mute = !G::isSoundMute;
        G::soundMute(mute);
        G::rememberSoundMute(mute);
        if (sound)
            sound->setState(mute ? "selected" : "normal");
    };
    onForward = [this] {
        if (nextSceneCreateFunc)
            goThroughLoading(nextSceneCreateFunc, "");
    };
    onBackward = [this] {
        if (previousSceneCreateFunc)
            goThroughLoading(previousSceneCreateFunc, "");
    };
    onHome = [this] {
        if (!homeSceneCreateFunc)
            return;
        // The question can stay up longer than the menu lives. Both the timer and the answer
        // therefore hold a weak pointer, and the answer does nothing once the menu is gone.
        std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
        scheduleOnce(
            [weak] {
                Utils::sharedUtils()->startAlertView("", homeQuestion, "Yes", "Cancel",
                                                     [weak](const std::string& answer) {
                                                         auto menu = weak.lock();
                                                         if (menu && answer == "alertViewYes")
                                                             menu->goHome();
                                                     });
            },
            0.2f, "askHome");
    };
    onScreenshot = [this] {
        // Only a weak pointer to the subject is kept by the menu; locking it here keeps the node
        // alive until the picture has been drawn.
        auto subject = screenshotLayer.lock();
        if (!subject)
            return;
        auto picture = std::make_shared<eng::RenderTexture>(int(G::canvasSize.width),
                                                            int(G::canvasSize.height));
        picture->clear({0, 0, 0, 0});
        // The canvas may sit above the screen's bottom edge; the picture starts at its corner.
        eng::Affine toCanvas;
        // Moves the canvas corner to the picture's origin: with a canvas origin of (0, 40), a
        // point at height 40 on the screen lands at height 0 in the picture.
        toCanvas.tx = -G::canvasOrigin.x;
        toCanvas.ty = -G::canvasOrigin.y;
        // The subject may sit inside moved or scaled nodes. Its parent's world transform is added
        // so that it is drawn where it stands on the screen; a subject without a parent needs only
        // the canvas shift.
        eng::Node* parent = subject->getParent();
        picture->draw(*subject,
                      toCanvas * (parent ? parent->nodeToWorldTransform() : eng::Affine{}));
        showPopup([picture](std::function<void()> close) {
            return config_popup::createSaveImage(picture, std::move(close));
        });
    };
    onRateUs = [this] {
        showPopup([](std::function<void()> close) {
            return config_popup::createRateUs(std::move(close));
        });
    };
    onReset = [] {};
    onCheckList = [] {};
}

// On a screen 1000 wide with ownWidth 800 and scale 0.5, extra is 200 and grow is 200 / 0.5 - 200
// = 200. The menu becomes 1200 wide and shows as 600, so its right edge stands 200 from the
// screen's edge, just as an 800 wide menu shown as 400 does on its own screen. On a screen no
// wider than ownWidth, or with a scale of zero or less, nothing is widened.
void MenuLayer::shrinkAboutCentre(float scale, float ownWidth) {
    const eng::Size size = getContentSize();
    const float extra = std::max(0.0f, size.width - ownWidth);
    const float grow = scale > 0 ? extra / scale - extra : 0;
    setContentSize({size.width + grow, size.height});
    // Every button is placed from the right edge: it moves with it.
    for (const auto& child : getChildren())
        child->setPositionX(child->getPositionX() + grow);
    // The recorded places must move with the buttons, or the next expandMenu() or closeMenu()
    // would slide them back to where they stood before the widening.
    for (auto& [tag, place] : buttonPlaces) {
        place.closePosition.x += grow;
        place.expandPosition.x += grow;
    }
    setAnchorPoint({0.5f, 0.5f});
    // Half of the growth goes to the left, so the widened menu keeps its centre and the scaling
    // happens about it.
    setPositionX(getPositionX() - grow / 2);
    setScale(scale);
}

void MenuLayer::goHome() {
    if (leaving_)
        return;
    eng::Director& director = eng::Director::getInstance();
    // Leaves one scene on the stack: with a sceneStackDepth of 3 the loop pops twice, with 1 not
    // at all.
    for (int i = 1; i < sceneStackDepth; ++i)
        director.popScene();
    // Copies, so that the farewell's closure carries all it needs and reads no field of the menu
    // when it runs.
    const SceneFactory home = homeSceneCreateFunc;
    const auto pictures = homeScenePictures;
    if (!delayGotoHome) {
        // Set only on this branch. startFarewell() sets the flag itself and refuses when it is
        // already set, so setting it before the test would leave the player in the scene with no
        // way home.
        leaving_ = true;
        goThroughLoading(home, CROSSAD, pictures);
        return;
    }
    startFarewell(delayGotoHome(), [home, pictures] { goThroughLoading(home, CROSSAD, pictures); });
}

// When it returns false, `leave` has been dropped and will not run; the departure already under
// way goes on unchanged.
bool MenuLayer::startFarewell(float seconds, std::function<void()> leave) {
    if (leaving_)
        return false;
    leaving_ = true;
    // Every farewell leads through the loading screen.
    G::prepareLoadingScreen();
    // The loop belongs to the menu: it ends with the farewell, or with the scene at the latest.
    std::weak_ptr<eng::Node> bubbles = G::playEffectLoop(*this, farewellLoop);
    scheduleOnce(
        [bubbles, leave = std::move(leave)] {
            // The loop may have been removed already, hence the weak pointer. It is stopped before
            // leave() so that the bubbles do not sound on into the change of scene.
            if (auto loop = bubbles.lock())
                loop->removeFromParent();
            leave();
        },
        seconds, "farewell");
    return true;
}

// Looks the handler up at each tap, so one replaced by the owner after the button was added is the
// one that runs. Types without a case, such as typeMorePage, and handlers set to empty do nothing.
void MenuLayer::runHandler(int type) {
    const Handler* handler = nullptr;
    switch (type) {
    case typeForward:
        handler = &onForward;
        break;
    case typeBackward:
        handler = &onBackward;
        break;
    case typeMenu:
        handler = &onMenu;
        break;
    case typeSound:
        handler = &onSound;
        break;
    case typeReset:
        handler = &onReset;
        break;
    case typeCamera:
        handler = &onScreenshot;
        break;
    case typeRateUs:
        handler = &onRateUs;
        break;
    case typeHome:
        handler = &onHome;
        break;
    case typeCheckList:
        handler = &onCheckList;
        break;
    default:
        break;
    }
    if (handler && *handler)
        (*handler)();
}

// Null when no toggle has been added; callers must test it.
ButtonLayer* MenuLayer::toggle() const {
    return dynamic_cast<ButtonLayer*>(getChildByTag(typeMenu));
}

// The popup needs a Layer above the menu to be shown on. If the parent is of another kind, or the
// menu has none yet, `create` is not used and nothing appears.
void MenuLayer::showPopup(const std::function<LayerPtr(std::function<void()> close)>& create) {
    if (auto* parent = dynamic_cast<Layer*>(getParent()))
        G::showPopup(create, *parent, needHideBannerAdOnPopup);
}

LayerPtr MenuLayer::addButton(int type, const std::string& normal, const std::string& selected,
                              const std::string& clickSound, bool closeMenuAfterClick,
                              bool isFixed) {
    LayerPtr button;
    if (type == typeMorePage) {
        button = MoreGamesUI::createButton(G::moreGamesData, true);
    } else {
        auto b = ButtonLayer::create(normal, selected.empty() ? SpriteSource{} : selected);
        // The menu switches the sprites itself through setState(), since "selected" here means
        // muted or expanded, not pressed.
        b->enableAutoState = false;
        b->touchSound = clickSound.empty() ? defaultClickSound : clickSound;
        if (type == typeSound && !selected.empty() && G::isSoundMute)
            b->setState("selected");
        button = b;
    }

    ButtonPlace place;
    place.closeMenuAfterClick = closeMenuAfterClick;
    place.isFixed = isFixed;
    const eng::Size size = getContentSize(), own = button->getContentSize();
    const eng::Vec2 offset = type == typeMorePage ? moreGameRightOffset : topRightOffset;
    // The centre of the button, measured in from the top right corner. In a menu 768 high, with an
    // offset of 11 and a button 60 high, y is 768 - 11 - 30 - 100 = 627.
    place.closePosition = {size.width - offset.x - own.width / 2,
                           size.height - offset.y - own.height / 2 - 100};
    place.expandPosition = place.closePosition;
    button->setPosition(place.closePosition);

    // The more-games button gets no tap handler here, so neither runHandler() nor
    // closeMenuAfterClick has a part in its taps.
    if (type != typeMorePage) {
        std::weak_ptr<MenuLayer> weak = std::static_pointer_cast<MenuLayer>(self());
        button->tapHandler = [weak, type](Layer&) {
            auto menu = weak.lock();
            if (!menu)
                return;
            // Read before the handler runs, so the choice is the one that held at the tap. The
            // locked pointer keeps the menu alive through both the handler and closeMenu().
            const bool closes = menu->buttonPlaces[type].closeMenuAfterClick;
            menu->runHandler(type);
            if (closes)
                menu->closeMenu(true);
        };
    }

    addChild(button, 1, type);
    button->setTouchPriority(1);
    addToTouchResponders(button);
    // A row button cannot be hit while the menu is closed.
    button->isTouchEnabled = isFixed;
    // The toggle waits a little longer than a slide takes, 0.5 + 0.1 = 0.6 seconds by default, so
    // a new tap finds the buttons at rest. Buttons that close the menu get no interval from here.
    if (auto* b = dynamic_cast<ButtonLayer*>(button.get()); b && !closeMenuAfterClick)
        b->minClickInterval = type == typeMenu ? menuExpandSpeed + 0.1f : defaultClickInterval;
    buttonPlaces[type] = place;
    return button;
}

// Slots are given in the order of the calls, so the first button added lies nearest the toggle.
// The button is built by addButton() first and its recorded place is then corrected for the row or
// column.
LayerPtr MenuLayer::addRowButton(bool horizontal, int type, const std::string& normal,
                                 const std::string& selected, const std::string& clickSound,
                                 bool closeMenuAfterClick, bool isFixed) {
    if (isMetaType(type))
        return nullptr;
    std::vector<int>& tags = horizontal ? hButtonTags : vButtonTags;
    // Taken before the new type joins the list; afterwards tags.back() would be the new button
    // itself.
    eng::Node* previous = tags.empty() ? nullptr : getChildByTag(tags.back());
    LayerPtr button = addButton(type, normal, selected, clickSound, closeMenuAfterClick, isFixed);
    tags.push_back(type);
    const int n = int(tags.size());
    // The more-games button keeps its own size but takes the slots of the buttons before it.
    const eng::Size spacing =
        type == typeMorePage && previous ? previous->getContentSize() : button->getContentSize();
    ButtonPlace& place = buttonPlaces[type];
    const eng::Vec2 slot = horizontal ? eng::Vec2{-(spacing.width + hButtonPadding), 0}
                                      : eng::Vec2{0, -(spacing.height + vButtonPadding)};
    // Counted from the closed place: in a row of buttons 50 wide with a padding of 9, a slot is
    // 59, so the third button opens 177 to the left.
    place.expandPosition = place.closePosition + slot * float(n);
    if (isFixed) {
        // Fixed buttons count their own slots for the closed place and share n for the open one.
        // The two agree while the fixed buttons come first; a fixed button added after one sliding
        // button rests one slot out and moves to the second when the menu opens.
        int& fixed = horizontal ? hFixedButtons : vFixedButtons;
        ++fixed;
        place.closePosition += slot * float(fixed);
        button->setPosition(place.closePosition);
    } else {
        // Closed, the sliding buttons lie on one another. A falling order puts each later one
        // beneath those before it, and all of them beneath the toggle, which keeps order 1.
        button->setLocalZOrder(-n);
    }
    return button;
}

LayerPtr MenuLayer::addHButton(int type, const std::string& normal, const std::string& selected,
                               const std::string& clickSound, bool closeMenuAfterClick,
                               bool isFixed) {
    return addRowButton(true, type, normal, selected, clickSound, closeMenuAfterClick, isFixed);
}

LayerPtr MenuLayer::addVButton(int type, const std::string& normal, const std::string& selected,
                               const std::string& clickSound, bool closeMenuAfterClick,
                               bool isFixed) {
    return addRowButton(false, type, normal, selected, clickSound, closeMenuAfterClick, isFixed);
}

// Unlike the others, forward, backward and check list are placed up from the bottom edge: with an
// offset of 11 and a button 60 high, bottom is 41 and the backward button stands at 111. The
// toggle keeps the place addButton() gave it. These types never enter the tag lists, so opening
// and closing do not move them.
LayerPtr MenuLayer::addMetaButton(int type, const std::string& normal, const std::string& selected,
                                  const std::string& clickSound, bool closeMenuAfterClick) {
    if (!isMetaType(type))
        return nullptr;
    LayerPtr button = addButton(type, normal, selected, clickSound, closeMenuAfterClick, true);
    const eng::Size size = getContentSize(), own = button->getContentSize();
    const float x = size.width - topRightOffset.x - own.width / 2;
    const float bottom = topRightOffset.y + own.height / 2;
    if (type == typeForward)
        button->setPosition({x, bottom + G::iOSValue2(-30.0f, 0.0f)});
    else if (type == typeBackward)
        button->setPosition({x, bottom + 70});
    else if (type == typeCheckList)
        button->setPosition({x, bottom + G::iOSValue2(80.0f, 110.0f)});
    return button;
}

void MenuLayer::moveButton(Layer& button, eng::Vec2 to, bool expanding, bool animated) {
    // Two slides at once would pull the button to both ends. Stopping an opening slide also drops
    // the call at its end, so a button sent back halfway does not become hittable in its closed
    // place.
    button.stopActionByTag(moveActionTag);
    if (!animated) {
        button.setPosition(to);
        if (expanding)
            button.isTouchEnabled = true;
        return;
    }
    eng::FinitePtr move = eng::MoveTo(menuExpandSpeed, to);
    eng::FinitePtr action;
    if (expanding) {
        // A sliding button becomes hittable only where it stops.
        std::weak_ptr<eng::Node> weak = button.weak();
        action = eng::Sequence({eng::EaseBackOut(move), eng::CallFunc([weak] {
                                    if (auto b = std::dynamic_pointer_cast<Layer>(weak.lock()))
                                        b->isTouchEnabled = true;
                                })});
    } else {
        action = eng::EaseBackIn(move);
    }
    action->setTag(moveActionTag);
    button.runAction(action);
}

// Only visible buttons are moved, so one shown while the menu is open stays at its closed place
// until the next opening.
void MenuLayer::expandMenu(bool animated) {
    for (const std::vector<int>* tags : {&hButtonTags, &vButtonTags})
        for (int tag : *tags) {
            auto* button = dynamic_cast<Layer*>(getChildByTag(tag));
            if (button && button->isVisible())
                moveButton(*button, buttonPlaces[tag].expandPosition, true, animated);
        }
    // A close just before may still have its timer waiting to set the toggle to "normal"; left
    // alone, it would fire while the menu is open.
    unschedule("toggleNormal");
    if (ButtonLayer* t = toggle(); t && t->getStateSprite("selected"))
        t->setState("selected");
    isExpanded = true;
}

void MenuLayer::closeMenu(bool animated) {
    for (const std::vector<int>* tags : {&hButtonTags, &vButtonTags})
        for (int tag : *tags) {
            auto* button = dynamic_cast<Layer*>(getChildByTag(tag));
            if (!button || !button->isVisible())
                continue;
            const bool fixed = buttonPlaces[tag].isFixed;
            // A button clicked just before would become hittable again when its click
            // interval ends, and, lying over the toggle, would take the toggle's touches.
            if (!fixed)
                button->unschedule(buttonReenableKey);
            // Switched off before the slide starts, so a button on its way back takes no taps;
            // fixed ones stay hittable throughout.
            button->isTouchEnabled = fixed;
            moveButton(*button, buttonPlaces[tag].closePosition, false, animated);
        }
    // With animation the toggle keeps its "selected" look until the buttons are in, then changes.
    // It is looked up again when the timer fires, as it may have been removed by then.
    if (ButtonLayer* t = toggle()) {
        if (animated)
            scheduleOnce(
                [this] {
                    if (ButtonLayer* t = toggle())
                        t->setState("normal");
                },
                menuExpandSpeed, "toggleNormal");
        else
            t->setState("normal");
    }
    isExpanded = false;
}
