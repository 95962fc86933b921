/*
 * While the button is on screen, a keyed timer polls the shared catalogue; the first poll that
 * finds it ready ends the polling and starts a second keyed timer, which swaps the button's normal
 * picture for the next app's icon. Both timers and the press handler read the same catalogue
 * object, so a press can open the list as soon as the data is in, even before the next poll
 * notices. Fetching belongs to the catalogue: the button only asks again after an error.
 */
#include "game/menus/more_games_ui.h"

#include "game/core/game_log.h"
#include "game/core/utils.h"
#include "game/menus/config_popup_more_games.h"
#include "game/ui/popup.h"

namespace {
constexpr const char* BUTTON_IMAGE = "moregames/mg.png";
constexpr const char* ICON_FRAME = "moregames/6.png";
constexpr const char* TOUCH_SOUND = "sfx/common/bottom icon click.mp3";
constexpr const char* CHECK_KEY = "checkMoreGamesDataAction";
constexpr const char* REVOLVE_KEY = "revolveMoreGamesIconsAction";
} // namespace

MoreGamesButton::MoreGamesButton(std::shared_ptr<MoreGamesData> catalogue, bool hideBanner,
                                 float checkInterval, float iconInterval)
    : catalogue_(std::move(catalogue)), hideBanner_(hideBanner), checkInterval_(checkInterval),
      iconInterval_(iconInterval) {
    touchSound = TOUCH_SOUND;
    minClickInterval = 1;
    doClickHandlerOnTouchEnded = true;
    // The handlers capture nothing and get the button as an argument, so storing them on the
    // button makes no ownership cycle.
    clickHandler = [](ButtonLayer& b) { static_cast<MoreGamesButton&>(b).onClick(); };
    enterHandler = [](Layer& b) { static_cast<MoreGamesButton&>(b).startChecking(); };
    exitHandler = [](Layer& b) { static_cast<MoreGamesButton&>(b).stopChecking(); };
}

bool MoreGamesButton::checkMoreGamesData() {
    if (!catalogue_)
        return false;
    if (catalogue_->isReady())
        return true;
    // Safe to ask on every poll, because refresh() ignores the call until the retry delay has
    // passed. A catalogue that is neither ready nor failed is just waited for: the first fetch is
    // not started here.
    if (catalogue_->hasError())
        catalogue_->refresh();
    return false;
}

void MoreGamesButton::startChecking() {
    // Without a catalogue the button keeps its own picture; there is nothing to wait for.
    if (!catalogue_ || !catalogue_->isConfigured())
        return;
    schedule(
        [this](float) {
            const bool ready = checkMoreGamesData();
            gameLog("check More Games data ready -- %s", ready ? "true" : "false");
            if (!ready)
                return;
            // Without this stop, each later poll would restart the icon cycle: with the default 3
            // s and 5 s the icons would change every 3 s and the 5 s timer would never fire.
            stopChecking();
            revolveMoreGamesIcons();
        },
        checkInterval_, CHECK_KEY);
}

void MoreGamesButton::stopChecking() {
    unschedule(CHECK_KEY);
}

void MoreGamesButton::revolveMoreGamesIcons() {
    // The frame is made once and found by its tag on a restart. It stays hidden until
    // showNextIcon() has scaled it to an icon.
    if (!getChildByTag(MORE_GAMES_ICON_FRAME_TAG)) {
        auto frame = eng::Sprite::create(ICON_FRAME);
        const eng::Size size = getContentSize();
        frame->setPosition(size.width / 2, size.height / 2);
        frame->setVisible(false);
        addChild(frame, 1000, MORE_GAMES_ICON_FRAME_TAG);
    }
    // Dropping the old timer first lets a restart give the icon shown now its full interval.
    unschedule(REVOLVE_KEY);
    showNextIcon();
    schedule([this](float) { showNextIcon(); }, iconInterval_, REVOLVE_KEY);
}

void MoreGamesButton::showNextIcon() {
    auto* frame = getChildByTag(MORE_GAMES_ICON_FRAME_TAG);
    if (!catalogue_ || catalogue_->apps().empty()) {
        if (frame)
            frame->setVisible(false);
        return;
    }
    const auto& apps = catalogue_->apps();
    // The position counts from 1 and wraps: with 3 apps it runs 1, 2, 3, then 3 >= 3 leads back to
    // 1. The >= also catches a position left over from a longer list.
    currAppIdx = !currAppIdx || *currAppIdx >= apps.size() ? 1 : *currAppIdx + 1;
    // An app whose icon never arrived shows the button's own picture in the frame.
    const std::string& cached = catalogue_->iconFile(*currAppIdx - 1);
    const std::string file = cached.empty() ? std::string(BUTTON_IMAGE) : cached;
    auto icon = eng::Sprite::create(file);
    const eng::Size box = getContentSize();
    const eng::Size picture = icon->getContentSize();
    // Each direction gets its own factor, so the icon fills 90% of the button whatever its
    // proportions: a picture 180 wide on a button 100 wide gets 90 / 180 = 0.5. A picture without
    // a size keeps the factor 1 instead of dividing by zero.
    const float sx = picture.width > 0 ? box.width * 0.9f / picture.width : 1;
    const float sy = picture.height > 0 ? box.height * 0.9f / picture.height : 1;
    icon->setScale(sx, sy);
    setStateSprite(icon, "normal");
    if (frame) {
        // The frame takes the icon's factors, so the two cover the same area when their pictures
        // are equally large.
        frame->setScale(sx, sy);
        frame->setVisible(true);
    }
}

void MoreGamesButton::onClick() {
    // The popup goes on the scene's root layer: the last layer going up whose parent is not
    // a touch-dispatching layer.
    Layer* root = this;
    while (auto* parent = dynamic_cast<Layer*>(root->getParent()))
        root = parent;
    // An unconfigured catalogue shows its empty list: the games are still to come.
    if (catalogue_ && (catalogue_->isReady() || !catalogue_->isConfigured())) {
        // The popup's builder holds its own share of the catalogue and not the button, so it does
        // not depend on the button living on.
        auto catalogue = catalogue_;
        G::showPopup(
            [catalogue](config_popup::Close close) {
                return config_popup::createMoreGames(std::move(close), catalogue);
            },
            root, hideBanner_);
        return;
    }
    // Reached without a catalogue as well as with one still loading or failed. The press itself
    // starts no fetch.
    scheduleOnce(
        [] {
            Utils::sharedUtils()->messageBox(
                "More Games", "Downloading More Games! Please try again later.", "Ok", [] {});
        },
        0.2f, "moreGamesMessage");
}

namespace MoreGamesUI {

const char* buttonPicture() {
    return BUTTON_IMAGE;
}
std::shared_ptr<MoreGamesButton> createButton(std::shared_ptr<MoreGamesData> catalogue,
                                              bool hideBanner, float checkInterval,
                                              float iconInterval) {
    auto button = std::make_shared<MoreGamesButton>(std::move(catalogue), hideBanner, checkInterval,
                                                    iconInterval);
    // The same state name as in showNextIcon(), so the first icon takes this picture's place.
    button->setStateSprite(SpriteSource(BUTTON_IMAGE), "normal");
    return button;
}
} // namespace MoreGamesUI
