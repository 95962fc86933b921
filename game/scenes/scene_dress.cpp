/*
 * Runs the dress-up screen, where a panel of categories and items changes the look of a car on a
 * stage. create checks the chosen car and builds the layer, in which the categories are tied to
 * the stage's model and the panel shows one category at a time. Each item picked comes back
 * through a callback that counts it, sometimes praises it and changes the car's mouth. Entering
 * the screen starts music, voice and blinking and holds touches back for a while. Saving draws
 * only the stage into a texture, which a popup then shows.
 */
#include "game/scenes/scene_dress.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_target.h"
#include "game/content/dress_bench_content.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/game_scene.h"
#include "game/core/play_state.h"
#include "game/core/random.h"
#include "game/core/services.h"
#include "game/core/sound.h"
#include "game/core/voice_director.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "game/scenes/dress_categories.h"
#include "game/scenes/dress_model.h"

#include <array>
#include <string>
#include <vector>

namespace {

const char* const music = "sfx/bgs/Dress Page Music.mp3";
// One recording, under the one name the loading screen preloads too.
const char* const introVoice = "sfx/dressup/1 - let's pick up an outfit.mp3";
// Names relative to "sfx/dressup/", which itemChosen puts in front.
const std::array<const char*, 8> praiseVoices = {"2 - Cool.mp3",
                                                 "3 - Excellent.mp3",
                                                 "4 - Cute Decorations.mp3",
                                                 "5 - Fantastic.mp3",
                                                 "6 - Nice.mp3",
                                                 "7 - Amazing.mp3",
                                                 "8 - Great.mp3",
                                                 "9 - Didn't it look cute.mp3"};

constexpr float introDelay = 0.5f;
constexpr int panelPriority = 3;
constexpr int menuPriority = 2;
// Tag of the blink loop, by which an earlier loop is found and stopped.
constexpr int blinkAction = 7301;

// The scene's root: it holds the stage, the panel, the menu and the sparkles, and takes no
// touch at all until the child has had a moment to look.
class DressLayer : public Layer {
public:
    // Must be set before build, which picks the model and the categories by it; create keeps it
    // between 1 and 4.
    int car = 1;
    // Holds just the background and the model, so that savePicture can draw it without the rest of
    // the screen.
    std::shared_ptr<Layer> stage;
    std::shared_ptr<SpriteLayer> model;
    std::shared_ptr<DressBench> panel;
    std::shared_ptr<MenuLayer> menu;
    std::shared_ptr<eng::ParticleSystem> sparkles;
    // In the order of the panel's tabs: tab k shows entry k - 1.
    std::vector<DressCategoryRow> categories;
    // Counts the choices towards the next praise: the first choice and every fourth after it
    // are praised.
    int soundCount = 0;
    bool touchesOpen = false;

    void build();
    // While touches are closed the event is refused here, before the base class can pass it to the
    // panel or the menu.
    bool onTouch(eng::TouchPhase event, float x, float y) override {
        return touchesOpen && Layer::onTouch(event, x, y);
    }
    void onEnter() override;

private:
    void buildStage();
    void buildPanel();
    void itemChosen();
    void changeFace();
    void startBlinking();
    void savePicture();
    eng::Node* part(int tag) const { return model->getChildByTag(tag); }
};

// The order matters: the categories take the model that buildStage makes, and buildPanel opens
// with the first category.
void DressLayer::build() {
    buildStage();
    categories = dress_categories::rows(car, model);
    buildPanel();

    menu = MenuLayer::create();
    addChild(menu, 4, scene_dress::tagMenu);

    sparkles = eng::ParticleSystem::create(
        G::iOSValue2("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    sparkles->setPosition(G::canvasCenter);
    // Stopped at once, so that the screen opens without sparkles; the panel receives the system
    // below.
    sparkles->stopSystem();
    addChild(sparkles, 100, scene_dress::tagSparkles);
    panel->_layer = weak();
    panel->_emitter = sparkles;

    panel->setTouchPriority(panelPriority);
    addToTouchResponders(panel);
    menu->setTouchPriority(menuPriority);
    addToTouchResponders(menu);
    enableTouchDispatching(true);
}

void DressLayer::buildStage() {
    stage = Layer::create();
    stage->layout(
        {{.cls = "SpriteLayer",
          .image = "backgrounds/dress up-1-" + std::to_string(G::iOSValue(3, 2, 1)) + ".png",
          .x = 0,
          .y = 0,
          .z = 0,
          .tag = scene_dress::tagBackground,
          .touch = -1}});
    if (eng::Node* background = stage->getChildByTag(scene_dress::tagBackground))
        G::coverVisibleArea(*background);
    model = dress_model::create(car);
    model->setPosition(G::canvasCenter + G::iOSValue(eng::Vec2{80, -100}, eng::Vec2{100, -100},
                                                     eng::Vec2{150, -100}));
    model->setScale(0.8f);
    stage->addChild(model, 1000, scene_dress::tagModel);
    // A hat the child picks shows whole: the dressed car stays below the banner's band.
    G::keepBelow(*model, G::childrenReach(*model), G::bannerFreeTop());
    // Behind the panel at 1, the menu at 4 and the sparkles at 100.
    addChild(stage, -1, scene_dress::tagStage);
}

void DressLayer::buildPanel() {
    panel = config_bench::createDressBench();
    panel->setPosition(G::canvasOrigin);
    panel->reloadItems(categories[0], 1);

    // The panel is owned by this layer and keeps the callbacks, so a shared pointer in them would
    // keep the layer alive for good. Each callback does nothing once the layer is gone.
    std::weak_ptr<eng::Node> weakSelf = weak();
    auto self = [weakSelf] { return std::static_pointer_cast<DressLayer>(weakSelf.lock()); };
    panel->itemSeletedCallBack = [self](int, int) {
        if (auto s = self())
            s->itemChosen();
    };
    panel->popHandler = [self](ButtonLayer& tab) {
        auto s = self();
        if (!s)
            return;
        // Tabs count from 1 above the panel's base tag: base + 2 gives k = 2 and the entry with
        // index 1. Anything outside the list is logged and leaves the panel as it is.
        const int k = tab.getTag() - s->panel->itemTagBase;
        if (k < 1 || k > int(s->categories.size())) {
            gameLog("dress-up: no category for the tab with tag %d", tab.getTag());
            return;
        }
        s->panel->reloadItems(s->categories[size_t(k - 1)], k);
    };
    panel->savePictureHandler = [self] {
        if (auto s = self())
            s->savePicture();
    };
    addChild(panel, 1, scene_dress::tagPanel);
}

// The counter goes 1, 2, 3 and is set back to 0 by the fourth choice, so choices 1, 5 and 9 are
// praised. The face may change with each choice, praised or not.
void DressLayer::itemChosen() {
    ++soundCount;
    if (soundCount == 1)
        G::playSound(std::string("sfx/dressup/") +
                         praiseVoices[size_t(G::randomInt(0, int(praiseVoices.size()) - 1))],
                     G::Line::Praise);
    else if (soundCount > 3)
        soundCount = 0;
    changeFace();
}

// The car smiles or laughs at its new look; the eyes keep their smile.
void DressLayer::changeFace() {
    // An even chance, drawn afresh, so the same mouth can come twice in a row. The two mouths get
    // opposite values and are not shown together.
    const bool laugh = G::randomInt(1, 2) == 2;
    if (eng::Node* smile = part(dress_model::tagSmileMouth))
        smile->setVisible(!laugh);
    if (eng::Node* laughing = part(dress_model::tagLaughMouth))
        laughing->setVisible(laugh);
}

// Drives two sibling parts of the model from one loop, which runs on the closed eye. If the model
// lacks either part, the car does not blink.
void DressLayer::startBlinking() {
    eng::Node* closed = part(dress_model::tagClosedEye);
    eng::Node* blink = part(dress_model::tagBlink);
    if (!closed || !blink)
        return;
    // Entering the screen again would otherwise start a second loop beside the first, and the two
    // would switch the same parts out of time.
    closed->stopActionByTag(blinkAction);
    const auto frame = [closed, blink](bool blinkShown, bool closedShown) {
        return eng::CallFunc([closed, blink, blinkShown, closedShown] {
            blink->setVisible(blinkShown);
            closed->setVisible(closedShown);
        });
    };
    // One round takes 3.75 s: both parts hidden for 3.5 s, the blink for 0.1 s, the closed eye for
    // 0.15 s. The first step hides both, which also ends a closed eye left from the round before.
    auto loop = eng::RepeatForever(
        eng::Sequence({frame(false, false), eng::DelayTime(3.5f), frame(true, false),
                       eng::DelayTime(0.1f), frame(false, true), eng::DelayTime(0.15f)}));
    loop->setTag(blinkAction);
    closed->runAction(loop);
}

void DressLayer::onEnter() {
    Layer::onEnter();
    soundCount = 0;
    G::adverts().showBanner();
    G::playScreenMusic(music);
    scheduleOnce([] { G::playSound(introVoice, G::Line::Instruction); }, introDelay, "intro");
    // Closed again on each entry, until the timer below opens them.
    touchesOpen = false;
    scheduleOnce([this] { touchesOpen = true; }, scene_dress::touchesOffSeconds, "touchesOn");
    startBlinking();
}

// The dressed car alone on the background, centred and a little larger than on the stage;
// the panel, the menu and the sparkles stay out of the picture.
void DressLayer::savePicture() {
    auto picture =
        std::make_shared<eng::RenderTexture>(int(G::canvasSize.width), int(G::canvasSize.height));
    picture->clear({0, 0, 0, 0});

    // The values in force are kept, not the constants from buildStage, because keepBelow may have
    // moved the model since.
    const float scaleX = model->getScaleX(), scaleY = model->getScaleY();
    const eng::Vec2 position = model->getPosition();
    model->setScale(G::iOSValue2(0.8f, 1.0f));
    model->setPosition(G::canvasCenter +
                       G::iOSValue(eng::Vec2{-50, -80}, eng::Vec2{0, -80}, eng::Vec2{0, -50}));
    // The canvas may sit above the screen's bottom edge; the picture starts at its corner.
    eng::Affine toCanvas;
    // Shifts the drawing so that the canvas's corner falls on the texture's: with an origin of (0,
    // 60), a point at height 60 lands at 0.
    toCanvas.tx = -G::canvasOrigin.x;
    toCanvas.ty = -G::canvasOrigin.y;
    // The stage is a child of this layer, so the layer's own transform is applied first and the
    // shift after it.
    picture->draw(*stage, toCanvas * nodeToWorldTransform());
    // Put back within the same call, so the model's place for the picture does not appear on the
    // screen.
    model->setScale(scaleX, scaleY);
    model->setPosition(position);

    std::weak_ptr<eng::Node> weakClosed = model->childByTag(dress_model::tagClosedEye);
    // The function holds a share of the texture, which keeps it alive after this method returns.
    menu->showPopup([picture, weakClosed](std::function<void()> close) {
        // The car shuts its eyes for the camera until its next blink.
        if (auto closed = weakClosed.lock())
            closed->setVisible(true);
        return config_popup::createSaveImage(picture, std::move(close));
    });
}

} // namespace

namespace scene_dress {

std::vector<std::string> pictures(int car) {
    std::vector<std::string> names;
    // Takes the parts that start hidden too, such as those a later choice may show.
    for (const dress_model::Part& part : dress_model::parts(car))
        names.push_back(part.image);
    for (std::string& name : config_bench::pictures())
        names.push_back(std::move(name));
    // The panel opens on the first category, so only its icons are needed at the start. No model
    // is passed, as just the item range and the icon pattern are read.
    const DressCategoryRow first = dress_categories::rows(car, {}).front();
    // Both ends count: a range of 1 to 6 gives six names.
    for (int item = first.firstItem; item <= first.lastItem; ++item)
        names.push_back(fillItemNumber(first.iconPattern, item));
    // The sparkles' picture, as their particle file names it.
    names.push_back("particles/star.png");
    return names;
}

eng::ScenePtr create() {
    auto root = std::make_shared<DressLayer>();
    root->setContentSize(G::visibleSize);
    root->car = G::characterId;
    // A number outside the range, say 5, falls back to car 1 for this screen only; the stored
    // choice is not changed.
    if (root->car < 1 || root->car > 4) {
        gameLog("dress-up: unknown car %d, showing car 1", root->car);
        root->car = 1;
    }
    root->build();

    auto scene = GameScene::create();
    scene->addChild(root);
    return scene;
}

} // namespace scene_dress
