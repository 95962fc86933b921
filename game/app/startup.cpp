#include "game/app/startup.h"

#include "engine/director.h"
#include "engine/random.h"
#include "game/app/first_scene.h"
#include "game/app/screens.h"
#include "game/core/app_state.h"
#include "game/core/asset_root.h"
#include "game/core/config_preload.h"
#include "game/core/device_profile.h"
#include "game/core/error_trap.h"
#include "game/core/game_log.h"
#include "game/core/game_scene.h"
#include "game/core/no_adverts.h"
#include "game/core/placeholder_adverts.h"
#include "game/core/random.h"
#include "game/core/screen_density.h"
#include "game/core/services.h"
#include "game/core/sound.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "game/menus/more_games_data.h"
#include "game/menus/resume_cover_art.h"
#include "game/ui/layer.h"

namespace G {

namespace {

const char* const kThirtyDashes = "------------------------------";

void logGeometry() {
    gameLog("%s", "");
    gameLog("%s", kThirtyDashes);
    gameLog("frame size: %.2f, %.2f", frameSize.width, frameSize.height);
    gameLog("visible size: %.2f, %.2f", visibleSize.width, visibleSize.height);
    gameLog("canvas origin: %.2f, %.2f", canvasOrigin.x, canvasOrigin.y);
    gameLog("canvas size: %.2f, %.2f", canvasSize.width, canvasSize.height);
    gameLog("canvas scale factor: %.2f", canvasScaleFactor);
    gameLog("%s", kThirtyDashes);
    if (isAndroid)
        gameLog("Android device, using %s size graphics", deviceClassName());
    else
        gameLog("iOS device: %s", deviceClassName());
    gameLog("is orientation landscape: %s", isOrientationLandscape ? "true" : "false");
    gameLog("%s", "");
    gameLog(
        "screen: %.0f ppi, %.1f inches, %.0f pixels a point, safe insets %.0f,%.0f,%.0f,%.0f px",
        screenPpiValue, diagonalInches(frameSize, screenPpiValue), pixelsPerPointValue,
        safeInsetsPx.left, safeInsetsPx.top, safeInsetsPx.right, safeInsetsPx.bottom);
}

void setAssetSearchPath() {
    const bool archive = !isAndroid && Utils::isFileExist("assets.pak");
    const std::string path =
        archive ? "iPhone" : (isAndroid ? "assets/assets/iPhone" : "assets/iPhone");
    auto& director = eng::Director::getInstance();
    eng::FileUtils& files = director.getFileUtils();
    // A screen of two pixels a point (the tablet) finds the art drawn at that density first, so
    // its pictures are shown as drawn rather than stretched; anything not drawn again there
    // comes from the plain folder.
    if (director.getPixelsPerUnit() >= kDenseArtFrom) {
        const std::string dense = path + "-2x";
        files.setSearchPaths({dense, path});
        files.setSearchPathDensity(dense, 2);
    } else {
        files.setSearchPaths({path});
    }
}

std::optional<std::string> configValue(const char* key) {
    return appConfig ? appConfig->string(key) : std::nullopt;
}

void preload(const config_preload::PreloadSet& set) {
    loadResources(set.images, set.sounds, set.musics);
}

void installLifecycleHooks() {
    onApplicationDidFinishLaunching = [] {
        if (!isDesktopPlayer && !isAndroid)
            analytics().start(configValue("analytics key").value_or(""));
    };
    onApplicationWillEnterForeground = [] {
        isBackground = false;
        if (isAndroid && adHasShown) {
            // The trip to the background was the advert itself: no resume advert for it.
            adHasShown = false;
            return;
        }
        if (ADLoadingCall && ADLoadingCallFunc)
            ADLoadingCallFunc();
        if (isAndroid) {
            gameLog("-----ad---");
            config_popup::createResumeLoading("FULLAD");
        }
    };
    onApplicationDidEnterBackground = [] { isBackground = true; };
}

void setUpAdverts(eng::Scene& home) {
    if (isDesktopPlayer) {
        if (runSettings().placeholderBanner)
            setAdverts(std::make_shared<PlaceholderAdverts>());
        else
            setAdverts(std::make_shared<NoAdverts>());
        return;
    }
    auto& service = adverts();
    if (!isAndroid) {
        service.configure(configValue("banner ad"), configValue("interstitial ad"));
        service.configureCrossPromotion(configValue("interstitial cp"));
    }
    service.setEventCallback(onAdvertEvent);
    service.setBannerPosition(0);
    home.scheduleOnce([] { adverts().preloadAll(); }, 2, "preloadAdverts");
}

// The run's one catalogue starts its download before the first scene, when one is configured;
// a game for children asks no one for anything otherwise.
void loadSharedModule() {
    const std::string address = Utils::moreGamesURL();
    moreGamesData = MoreGamesData::create(address.empty() ? "" : address + "&format=json");
    if (address.empty())
        gameLog("no more-games catalogue configured: the button shows its own picture");
    moreGamesData->refresh();
}

void runStartUp() {
    const eng::Size design = designSizeForDevice();
    setDesignResolutionSize(design.width, design.height);
    logGeometry();
    setAssetSearchPath();
    if (!isAndroid) {
        appConfig = ConfigCSV::create(runSettings().appConfigFile);
        AppStoreID = configValue("appstore id").value_or("");
    }
    // Made once the configuration (which may name the catalogue) has been read, still well
    // before the first scene.
    loadSharedModule();
    preload(config_preload::global());
    preload(config_preload::home());
    soundMute(startsMuted());
    installLifecycleHooks();
    Utils::sharedUtils();
    // The loading screen picks its flavour's art (TAV on Android, ROX elsewhere) itself.
    createResumeCoverArt();
    auto home = createFirstScene();
    // The advertising service is ready before the home scene enters and asks it for anything.
    setUpAdverts(*home);
    eng::Director::getInstance().runWithScene(home);
}

bool endsAdvert(const std::string& e) {
    return e == "interstitialDidDismiss" || e == "newsblastDidClickOK" ||
           e == "newsblastDidClickCancel" || e == "didDismissModalViewForBanner";
}

bool bringsAdvert(const std::string& e) {
    return e == "interstitialDidShow" || e == "newsblastDidShow" ||
           e == "willPresentModalViewForBanner";
}

// A touch that began before the advert covered the screen never got its end. On iOS the root
// layer still waiting for it is sent that end; otherwise the next touch ends it first.
void repairTouchAfterAdvert() {
    auto* scene = eng::Director::getInstance().getRunningScene();
    Layer* root = nullptr;
    if (scene && scene->getChildrenCount() == 1)
        root = dynamic_cast<Layer*>(scene->getChildren().front().get());
    if (!isAndroid && root && root->touchHasBegan) {
        gameLog("++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++");
        root->onTouch(eng::TouchPhase::Ended, canvasSize.width / 2, canvasSize.height / 2);
        return;
    }
    gameLog("++++++ global touch intercepted flag set after interstitial ads / news blast "
            "dismissed ++++++");
    Layer::setGlobalTouchIntercepted(true);
}

} // namespace

void prepareRun(const RunSettings& settings) {
    runSettings() = settings;
    registerScreens();
    auto& director = eng::Director::getInstance();
    director.setFrameSize(settings.frame);
    profileDevice(settings.flavour, settings.frame, settings.ppi, settings.safeArea);
    // The engine draws the design size of the device class across the safe area's width.
    director.setSafeInsets(safeInsets());
    director.setDesignResolutionSize(designSizeForDevice());
    readVisibleArea();
    auto& files = director.getFileUtils();
    if (!settings.dataDir.empty())
        files.setWritablePath(settings.dataDir);
    files.setResourceRoot(resourceRootFor(settings.flavour, settings.assetRoot, settings.dataDir));
    seedRandom(settings.seed);
    eng::setRandomSeed(settings.seed);
}

bool startUp() {
    return runUnderErrorTrap(runStartUp);
}

void onAdvertEvent(const std::string& event, const std::string&) {
    gameLog("++++++ %s ++++++", event.c_str());
    if (event == "interstitialDidShow" || event == "interstitialDidDismiss") {
        auto* scene = dynamic_cast<GameScene*>(eng::Director::getInstance().getRunningScene());
        if (scene && scene->AD_EVENT_HANDER)
            scene->AD_EVENT_HANDER(event);
    }
    if (bringsAdvert(event)) {
        if (isAndroid)
            adHasShown = true;
        else
            Utils::pauseGame();
    }
    if (endsAdvert(event)) {
        if (!isAndroid)
            Utils::resumeGame();
        repairTouchAfterAdvert();
    }
}

} // namespace G
