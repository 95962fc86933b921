#include "game/scenes/scene_loading.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/drawables.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/resources.h"
#include "game/core/services.h"
#include "game/ui/sprite_layer.h"
#include "shared/loading_title.h"

#include <limits>
#include <string>

namespace {

constexpr float tickPeriod = 0.1f;
constexpr double advertWaitSeconds = 2;
constexpr float advertRequestDelay = 1;
constexpr float preloadDelay = 0.3f;
constexpr float barFillSeconds = 0.5f;
constexpr float handOverDelay = 0.5f;
// Pixels uploaded a frame while the screen waits: a few full-screen pictures' worth of a
// second at most, so no frame of the bar stalls on them.
constexpr size_t uploadBytesPerFrame = size_t(4) << 20;
// The preloading's share of a frame, in pixels decoded: what the game thread decodes itself
// in a frame at most where the workers are late (a twelfth of the tablet's whole-screen
// picture, a few milliseconds even when other programs hold half the processor), and what
// the take-in moves on by whatever their speed.
constexpr size_t decodeSharePerFrame = size_t(1) << 18;

// Android shows the TAV art, every other flavour the ROX art.
bool isTAV() {
    return G::isAndroid;
}

std::string artFolder() {
    return std::string("loadings/") + (isTAV() ? "TAV" : "ROX") + "/" +
           (G::isOrientationLandscape ? "landscape" : "portrait") + "/";
}

std::string titlePicture() {
    return artFolder() +
           G::iOSValue("title-640x960.png", "title-640x1136.png", "title-768x1024.png");
}
std::string bubblePicture() {
    return "loadings/bubble.png";
}
std::string barFramePicture() {
    return artFolder() + "2.png";
}
std::string barPicture() {
    return artFolder() + "1.png";
}

// The sky's colours at its top and at its bottom.
struct Sky {
    eng::Color3B top, bottom;
};
Sky skyOfFlavour() {
    return isTAV() ? Sky{{255, 154, 46}, {255, 223, 126}} : Sky{{58, 160, 255}, {121, 220, 217}};
}

constexpr int bubbleCount = 30;
constexpr float smallestBubble = 8.0f / 30.0f; // of its size
// The same bubbles on every loading screen of a device and orientation.
constexpr uint64_t bubbleSeed = 41;

// Where the bar frame's centre goes on the screen: centred on the canvas under the title's
// "Loading..." line, a line's height below it, whatever the screen's shape.
eng::Vec2 barFrameCentre(float frameHeight) {
    const shared::TitleBox box = shared::loadingTitleBox(G::canvasSize.width, G::canvasSize.height);
    const float wordsBottom = float(box.wordsY + box.wordsSize * 0.65);
    const float top = G::canvasOrigin.y + G::canvasSize.height - wordsBottom - float(box.wordsSize);
    return {G::canvasOrigin.x + G::canvasSize.width / 2, top - frameHeight / 2};
}

class LoadingLayer : public Layer {
public:
    LoadingLayer(G::AssetList images, G::AssetList sounds, G::AssetList musics,
                 scene_loading::SceneCreator next, AdKind kind)
        : images_(std::move(images)), sounds_(std::move(sounds)), musics_(std::move(musics)),
          next_(std::move(next)), kind_(std::move(kind)), wait_(advertWaitSeconds) {}

    void build() {
        buildSky();
        layout({
            {.cls = "SpriteLayer",
             .image = barFramePicture(),
             .x = 0,
             .y = 0,
             .z = 1,
             .tag = scene_loading::tagBarFrame,
             .touch = -1},
        });
        eng::Node* frame = getChildByTag(scene_loading::tagBarFrame);
        frame->setPosition(convertToNodeSpace(barFrameCentre(frame->getContentSize().height)));
        bar_ = eng::ProgressTimer::create(eng::Sprite::create(barPicture()));
        bar_->setDirection(eng::ProgressTimer::Direction::LeftToRight);
        bar_->setPercentage(0);
        const eng::Size frameSize = frame->getContentSize();
        eng::Vec2 barPos{frameSize.width / 2, frameSize.height / 2};
        if (!isTAV())
            barPos += eng::Vec2{1, -2};
        bar_->setPosition(barPos);
        frame->addChild(bar_, 10, scene_loading::tagBar);
    }

    // The sky is drawn, not shown from a whole-screen picture: a blend over all that shows,
    // bubbles scattered on it, the title where the art places it.
    void buildSky() {
        const Sky colours = skyOfFlavour();
        auto sky =
            eng::LayerColor::create({colours.bottom.r, colours.bottom.g, colours.bottom.b, 255},
                                    G::visibleSize.width, G::visibleSize.height);
        sky->setTopColor(colours.top);
        sky->setPosition(convertToNodeSpace(G::visibleCenter) - G::visibleSize.asVec2() / 2);
        addChild(sky, 0, scene_loading::tagBackground);
        eng::Random random(bubbleSeed);
        for (int i = 0; i < bubbleCount; ++i) {
            auto bubble = eng::Sprite::create(bubblePicture());
            const float x = random.uniform() * G::visibleSize.width;
            const float y = random.uniform() * G::visibleSize.height;
            bubble->setScale(smallestBubble + (1 - smallestBubble) * random.uniform());
            bubble->setPosition(sky->getPosition() + eng::Vec2{x, y});
            addChild(bubble, 0);
        }
        const shared::TitleBox box =
            shared::loadingTitleBox(G::canvasSize.width, G::canvasSize.height);
        auto title = eng::Sprite::create(titlePicture());
        title->setPosition(convertToNodeSpace(
            G::canvasOrigin +
            eng::Vec2{float(box.centreX), G::canvasSize.height - float(box.centreY)}));
        addChild(title, 0, scene_loading::tagTitle);
    }

    void onAdvertEvent(const std::string& event) { wait_.onAdvertEvent(event); }

    // The screen's own pictures (the title's is the largest) are not kept for the next loading
    // screen: the scene after it needs the memory, and the way to the next one decodes them
    // again ahead of time.
    void onExit() override {
        Layer::onExit();
        bar_.reset();
        removeAllChildren();
        eng::TextureCache& cache = eng::Director::getInstance().getTextureCache();
        for (const std::string& picture : scene_loading::pictures())
            cache.removeTextureIfUnused(picture);
    }

    void onEnter() override {
        Layer::onEnter();
        G::adverts().hideBanner();
        // The desktop has no advert service: nothing to ask for, nothing to wait for.
        if (!G::isDesktopPlayer)
            wait_.requestAd = advertRequestFor(kind_);
        if (wait_.requestAd)
            scheduleOnce([this] { wait_.requestAd(); }, advertRequestDelay, "requestAd");
    }

    void onEnterTransitionFinish() override {
        Layer::onEnterTransitionFinish();
        schedule([this](float) { loadingTick(); }, tickPeriod, "loadingTick");
        bar_->runAction(eng::ProgressFromTo(barFillSeconds, 0, 100));
        // The files are decoded on workers while the bar runs, and on this thread a frame's
        // share at a time where the workers are late; the previous scene's pictures go first,
        // so the two scenes' pictures are not in memory together.
        eng::Director::getInstance().getTextureCache().removeUnusedTextures();
        loading_ = G::startLoadingResources(images_, sounds_, musics_);
        schedule([this](float) { loading_->advance(decodeSharePerFrame); }, 0, "decode");
        scheduleOnce([this] { preload(); }, preloadDelay, "preload");
    }

private:
    // From the same moment of the clock on and over the same frames whatever the workers'
    // speed: what the frames' shares have reached goes into the caches now, the rest as the
    // next frames' shares reach it.
    void preload() {
        unschedule("decode");
        eng::Director::getInstance().getTextureCache().removeUnusedTextures();
        takeIn(0);
    }

    void takeIn(size_t share) {
        if (!G::takeInSomeResources(*loading_, share)) {
            if (!isScheduled("takeIn"))
                schedule([this](float) { takeIn(decodeSharePerFrame); }, 0, "takeIn");
            return;
        }
        unschedule("takeIn");
        resourcesLoaded_ = true;
        schedule([this](float) { uploadSome(uploadBytesPerFrame); }, 0, "upload");
    }

    // The next scene's pictures reach the renderer before it first draws them.
    void uploadSome(size_t bytes) {
        eng::Renderer* renderer = eng::Director::getInstance().getRenderer();
        if (!renderer || loading_->prepareSome(*renderer, bytes))
            unschedule("upload");
    }

    void loadingTick() {
        if (!resourcesLoaded_)
            return;
        if (G::isDesktopPlayer) {
            // Nothing is shown between the screens, so the next one comes once the bar is full.
            if (bar_->getPercentage() >= 100)
                goToNextScene(0);
            return;
        }
        if (wait_.tick() != AdvertWait::Outcome::Waiting)
            goToNextScene(handOverDelay);
    }

    void goToNextScene(float delay) {
        unschedule("loadingTick");
        std::weak_ptr<eng::Node> self = weak();
        getChildByTag(scene_loading::tagBackground)
            ->runAction(eng::Sequence({eng::DelayTime(delay), eng::CallFunc([self] {
                                           if (auto layer = self.lock())
                                               static_cast<LoadingLayer&>(*layer).handOver();
                                       })}));
    }

    // The next scene is made on one frame while this still screen stays up, and shown on the
    // next: making it and composing its first whole frame never fall in the same frame.
    void handOver() {
        uploadSome(std::numeric_limits<size_t>::max());
        scene_loading::NextScene scene = next_();
        if (!scene.scene)
            return;
        scheduleOnce(
            [scene] { eng::Director::getInstance().replaceScene(scene.scene, scene.fadeSeconds); },
            0, "handOver");
    }

    G::AssetList images_, sounds_, musics_;
    scene_loading::SceneCreator next_;
    AdKind kind_;
    AdvertWait wait_;
    std::unique_ptr<eng::Preloader> loading_;
    bool resourcesLoaded_ = false;
    std::shared_ptr<eng::ProgressTimer> bar_;
};

} // namespace

namespace scene_loading {

std::vector<std::string> pictures() {
    return {titlePicture(), bubblePicture(), barFramePicture(), barPicture()};
}

eng::ScenePtr create(const G::AssetList& images, const G::AssetList& sounds,
                     const G::AssetList& musics, SceneCreator next, const AdKind& advertKind) {
    auto scene = GameScene::create();
    auto layer =
        std::make_shared<LoadingLayer>(images, sounds, musics, std::move(next), advertKind);
    layer->setContentSize(G::visibleSize);
    layer->build();
    scene->addChild(layer);
    std::weak_ptr<LoadingLayer> weak = layer;
    scene->AD_EVENT_HANDER = [weak](const std::string& event) {
        if (auto l = weak.lock())
            l->onAdvertEvent(event);
    };
    return scene;
}

} // namespace scene_loading
