/*
 * Hides the banner and lays a shared cover picture over the running scene when the game returns
 * from the background. A repeating tick asks the advert wait for its verdict and takes the cover
 * down once the waiting ends; G::ADLoadingCallFunc can take it down earlier. The scene's advert
 * events feed the same wait and bring the banner back after a dismissal. One shared state object
 * ties the timers, the callbacks and the banner flag together.
 */
#include "engine/director.h"
#include "game/core/advert_wait.h"
#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/game_scene.h"
#include "game/core/services.h"
#include "game/menus/config_popup.h"
#include "game/menus/resume_cover_art.h"

namespace {

constexpr double coverWaitSeconds = 3;
constexpr float androidCoverDelay = 0.1f;
constexpr float advertRequestDelay = 0.2f;
constexpr float tickPeriod = 0.1f;

// The scene's event handler owns this state, so the state holds the scene and its root only
// weakly. Strong pointers would close a circle and keep the scene alive.
struct ResumeCover {
    AdvertWait wait{coverWaitSeconds};
    bool bannerWasShowing = false;
    std::weak_ptr<eng::Node> scene;
    std::weak_ptr<Layer> root;

    // The flag is cleared with the first call, so a timeout followed by a late dismissal shows the
    // banner once.
    void restoreBanner() {
        if (!bannerWasShowing)
            return;
        G::adverts().showBanner();
        bannerWasShowing = false;
    }

    void removeCover() {
        G::ADLoadingCall = false;
        if (auto s = scene.lock())
            s->unschedule("resumeTick");
        gameLog("remove layer-------");
        auto r = root.lock();
        if (!r || !r->getChildByTag(config_popup::tagCover)) {
            // The art is shared by all covers. It is dropped here only while it hangs nowhere;
            // with a parent it is still covering something else.
            if (G::popBG && !G::popBG->getParent())
                G::dropResumeCoverArt(); // its scene went first
            return;
        }
        auto cover = std::dynamic_pointer_cast<Layer>(r->childByTag(config_popup::tagCover));
        if (cover) {
            r->removeFromTouchResponders(cover.get());
            // A finger still on the cover leaves it here. The same picture covers the next
            // return, and must not come back holding this touch: it would own and refuse
            // every touch then, the screen's with it.
            cover->touchHasBegan = false;
            cover->setTouchPriority(cover->oldTouchPriority.value_or(0));
        }
        r->removeChildByTag(config_popup::tagCover, false);
        G::dropResumeCoverArt();
    }

    void tick() {
        switch (wait.tick()) {
        case AdvertWait::Outcome::Waiting:
            return;
        // No dismissal can be counted on after a timeout, so the banner returns here. After the
        // other outcomes it waits for the dismissal event.
        case AdvertWait::Outcome::TimedOut:
            restoreBanner();
            break;
        default:
            break;
        }
        removeCover();
    }
};

void putUpCover(const std::shared_ptr<ResumeCover>& state, const std::string& advertKind) {
    // On Android this runs after a delay, so the scene or its root may be gone by now.
    auto root = state->root.lock();
    auto scene = state->scene.lock();
    if (!root || !scene || !G::popBG)
        return;
    G::ADLoadingCall = true;
    std::weak_ptr<ResumeCover> weak = state;
    // This callback owns the state, while the timers below hold it weakly and do nothing once it
    // is gone.
    G::ADLoadingCallFunc = [state] { state->removeCover(); };
    // A node hangs under one parent at a time, so art left over from an earlier cover is detached
    // first.
    if (G::popBG->getParent())
        G::popBG->removeFromParent(false);
    G::showResumeCoverArt();
    root->addChild(G::popBG, config_popup::tagCover, config_popup::tagCover);
    root->addToTouchResponders(G::popBG);
    G::popBG->setPosition(G::canvasCenter);
    // This may come back empty. Then no advert is scheduled, but the tick still runs and ends the
    // cover.
    state->wait.requestAd = advertRequestFor(advertKind);
    if (state->wait.requestAd)
        scene->scheduleOnce(
            [weak] {
                if (auto s = weak.lock())
                    s->wait.requestAd();
            },
            advertRequestDelay, "resumeAd");
    scene->schedule(
        [weak](float) {
            if (auto s = weak.lock())
                s->tick();
        },
        tickPeriod, "resumeTick");
}

} // namespace

namespace config_popup {

void createResumeLoading(const std::string& advertKind) {
    auto* running = dynamic_cast<GameScene*>(eng::Director::getInstance().getRunningScene());
    if (!running || running->getChildren().empty()) {
        gameLog("resume cover: no running scene to cover");
        return;
    }
    // The child added last in drawing order is taken as the root. It must be a Layer, since the
    // cover has to be among its touch responders.
    auto root = std::dynamic_pointer_cast<Layer>(running->getChildren().back());
    if (!root) {
        gameLog("resume cover: the running scene has no root layer");
        return;
    }
    auto state = std::make_shared<ResumeCover>();
    state->scene = running->weak();
    state->root = root;
    if (G::adverts().isBannerShowing()) {
        G::adverts().hideBanner();
        state->bannerWasShowing = true;
    }
    // The handler outlives the cover, because the dismissal may arrive after the cover has been
    // taken down.
    running->AD_EVENT_HANDER = [state](const std::string& event) {
        state->wait.onAdvertEvent(event);
        if (event == "interstitialDidDismiss")
            state->restoreBanner();
    };
    if (G::isAndroid)
        running->scheduleOnce([state, advertKind] { putUpCover(state, advertKind); },
                              androidCoverDelay, "resumeCover");
    else
        putUpCover(state, advertKind);
}

} // namespace config_popup
