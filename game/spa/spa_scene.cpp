#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/drawables.h"
#include "engine/scene.h"
#include "game/content/config_spa.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/game_scene.h"
#include "game/core/navigation.h"
#include "game/core/services.h"
#include "game/core/sound.h"
#include "game/core/utils.h"
#include "game/core/voice_director.h"
#include "game/menus/config_menu.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "game/spa/spa_check_list_data.h"
#include "game/ui/check_list.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

namespace {

using eng::Vec2;

// The workers decode the story board while the mud flies. Should they be late (one core, a busy
// machine), the splash's last second moves the board's schedule on by this many pixels a frame,
// so that the frame the board shows on does not decode the whole of it: the tablet's board is
// reached in about fifty frames.
constexpr float kStoryCatchUpAt = 1.9f;
constexpr size_t kStorySharePerFrame = size_t(1) << 16;

// Places a node by the lower-left corner of its content, the way the content
// tables give it.
void placeByCorner(eng::Node& node, Vec2 corner) {
    // Nodes are positioned by their centre, so half the size is added: a node of 100 by 60 with
    // its corner at (20, 10) goes to (70, 40).
    const eng::Size s = node.getContentSize();
    node.setPosition(corner.x + s.width / 2, corner.y + s.height / 2);
}

} // namespace

// The constructor only settles the car, the setting and its values. The layers come from build,
// and other methods use them without a null check, so scenes should be made through here.
std::shared_ptr<SpaScene> SpaScene::create(int car, int spa) {
    auto scene = std::make_shared<SpaScene>(car, spa);
    scene->build();
    return scene;
}

SpaScene::SpaScene(int car_, int spa_)
    : car(spa_setup::validCar(car_)), spa(spa_), setup(spa_setup::values(car_, spa_)) {}

void SpaScene::build() {
    setContentSize(G::visibleSize);

    mainLayer = Layer::create();
    mainLayer->setContentSize(G::visibleSize);
    auto background = SpriteLayer::create(setup.background);
    mainLayer->addChild(background, 0, spaTags::Background);
    G::coverVisibleArea(*background);

    auto barBackground = SpriteLayer::create("spa/ProgressBarBg.png");
    placeByCorner(*barBackground, setup.progressBarCorner);
    // Above the car, which it may stand over on narrow screens, and above the tray, beside
    // whose cup it stands on phones: a task rubbed while the cup waits still shows its bar.
    mainLayer->addChild(barBackground, 14, spaTags::ProgressBarBg);
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("spa/ProgressBar.png"));
    bar->setDirection(eng::ProgressTimer::Direction::BottomToTop);
    bar->setPosition(bar->getContentSize().asVec2() / 2);
    barBackground->addChild(bar, 15, spaTags::ProgressBar);
    showProgress(false);

    buildModel();
    buildScratchLayers(spa_model::aCarScratchData(car));
    buildTray();
    modelLayer->setPosition(modelHome());
    modelLayer->setScale(setup.modelScale);
    mainLayer->addChild(modelLayer, 10);
    keepRoofBelowBanner();
    mainLayer->addChild(trayLayer, 13);

    menu = config_menu::createSpaMenu([this](MenuLayer& m) {
        m.screenshotLayer = mainLayer;
        m.homeSceneCreateFunc = [] { return G::makeScreen(G::Screen::Home); };
        m.homeScenePictures = [] { return G::picturesOf(G::Screen::Home); };
    });
    menu->onCheckList = [this] { checkList->show(); };
    menu->onReset = [this] { onReset(); };
    menu->onForward = [this] { onForward(); };
    menu->delayGotoHome = [this] {
        bubbles->resetSystem();
        return 2.0f;
    };
    bubbles = eng::ParticleSystem::create(
        G::iOSValue2("particles/bubbles.plist", "particles/bubbles-ipad.plist"));
    bubbles->setPosition(G::canvasCenter.x, G::canvasOrigin.y);
    bubbles->stopSystem();
    addChild(bubbles, 0);

    modelLayer->setTouchPriority(0);
    addToTouchResponders(modelLayer);
    menu->setTouchPriority(20);
    addChild(menu, 1000);
    addToTouchResponders(menu);
    // The menu shrinks about the screen's centre, so its corner buttons stay near the corners.
    menu->shrinkAboutCentre(G::iOSValue(0.9f, 0.9f, 1.0f), G::playAreaSize().width);
    menu->setPositionX(menu->getPositionX() + G::iOSValue(30.0f, 30.0f, 0.0f));

    buildToolboxes();

    mainLayer->setTouchPriority(10);
    mainLayer->touchThroughTransparent = true;
    addChild(mainLayer, -1000);
    addToTouchResponders(mainLayer);
    enableTouchDispatching(true);

    buildOverlays();
    addChild(state.visitClock());
}

void SpaScene::buildModel() {
    modelLayer = SpriteLayer::create(G::playAreaSize().width, G::playAreaSize().height);
    for (const spa_model::Part& p : spa_model::modelParts(car)) {
        auto sprite = eng::Sprite::create(p.image);
        placeByCorner(*sprite, p.tag == spaTags::Broom
                                   ? Vec2{setup.cood_broom_x, setup.cood_broom_y}
                                   : p.corner);
        sprite->setVisible(p.visible);
        modelLayer->addChild(sprite, p.z, p.tag);
    }
}

void SpaScene::buildTray() {
    trayLayer = Layer::create();
    auto tray = SpriteLayer::create("spa/toolbox/16.png");
    placeByCorner(*tray, setup.trayCorner);
    trayLayer->addChild(tray, 100, spaTags::staticTray);
    trayLayer->setPosition(G::canvasOrigin);
}

// Makes both boxes, links each to the other and starts with the first as the current one and the
// second hidden. It also joins them to the visit state, which starts a switch through
// startHandOver and learns here that it has ended.
void SpaScene::buildToolboxes() {
    toolbox1 = config_bench::createSpaBench(mainLayer.get(), 10001);
    toolbox2 = config_bench::createSpaBench2(mainLayer.get(), 10000);
    for (const auto& box : {toolbox1, toolbox2}) {
        box->setPosition(G::canvasOrigin);
        box->touchThroughTransparent = true;
    }
    toolbox1->isCurrrentBench = true;
    toolbox2->isCurrrentBench = false;
    toolbox2->setVisible(false);
    toolbox1->nextBeach = toolbox2;
    toolbox2->nextBeach = toolbox1;
    toolbox2->canOpenAnotherToolBox = true;
    state.startHandOver = [this](int from, int to) { handOverToolbox(from, to); };
    for (int box = 1; box <= 2; ++box) {
        SpaToolBox* self = &toolbox(box);
        // The box's own callback is kept and run first; replacing it outright would lose whatever
        // the box does when it has opened.
        const auto opened = self->OpenFinishCallBackFunc;
        self->OpenFinishCallBackFunc = [this, self, opened] {
            if (opened)
                opened();
            // Only the box that is now current may report, so the other one opening does not end a
            // switch.
            if (self->isCurrrentBench)
                state.handOverSettled();
        };
    }
}

void SpaScene::buildOverlays() {
    darkLayer = config_popup::createFullScreenDarkLayer();
    darkLayer->setPosition(G::visibleCenter);
    darkLayer->setTouchPriority(2000);
    addChild(darkLayer, 9000, spaTags::ScreenDarkLayer);
    addToTouchResponders(darkLayer);
    darkLayer->setVisible(false);

    checkList = CheckList::create(spa_check_list::checkListData());
    checkList->setScale(G::iOSValue(0.8f, 0.8f, 1.0f));
    // Waits one full card width past the right edge: with a canvas of 1024 and a card of 600 it
    // stands at x 1624.
    checkList->setPosition(G::canvasSize.width + checkList->getContentSize().width,
                           G::canvasSize.height / 2);
    checkList->setTouchPriority(20000);
    addChild(checkList, 100001);
    addToTouchResponders(checkList);
    checkList->layerBeach = toolbox1;
    checkList->layerBeach2 = toolbox2;
    // Turns the wanted box into its number and only asks for it. The state decides when the switch
    // starts, so a tool still holding the finger can delay it.
    checkList->swithToolBox = [this](SpaBench&, SpaBench& to) {
        state.requestToolbox(&to == toolbox1.get() ? 1 : 2);
    };

    checkTick = eng::Sprite::create("spa/toolbox/list/2-bk.png");
    // Goes through world space because the menu is scaled and shifted in build, which must have
    // happened before this. Without the button the tick keeps its default position.
    if (eng::Node* button = menu->getChildByTag(MenuLayer::typeCheckList))
        checkTick->setPosition(
            convertToNodeSpace(menu->convertToWorldSpace(button->getPosition())));
    checkTick->setVisible(false);
    addChild(checkTick, 1000011);
}

// A tall car on a low screen is drawn smaller, its wheels where they were, so that its roof
// and what lies on it stay below the banner's band; it comes back to that size after a zoom.
void SpaScene::keepRoofBelowBanner() {
    const eng::Node* body = modelLayer->getChildByTag(spa_model::modelParts(car).front().tag);
    if (!body)
        return;
    G::keepBelow(*modelLayer, G::nodeRect(*body), G::bannerFreeTop());
    setup.modelScale = modelLayer->getScale();
    setup.modelOffsetY = modelLayer->getPositionY() - G::canvasCenter.y;
}

Vec2 SpaScene::modelHome() const {
    return G::canvasCenter + Vec2{setup.modelOffsetX, setup.modelOffsetY};
}

// Only the first entry sets the visit up. Running enterSpa again would add a second set of scratch
// layers and wipe the child's progress.
void SpaScene::onEnter() {
    Layer::onEnter();
    if (entered_) {
        gameLog("spa: entered again, the visit goes on as it was");
        return;
    }
    entered_ = true;
    enterSpa();
}

void SpaScene::enterSpa() {
    G::playScreenMusic(setup.music);
    G::adverts().showBanner();

    brushLarge = eng::Sprite::create("dot-large.png");
    brushMedium = eng::Sprite::create("dot-medium.png");
    setBlinking(true);
    config_bench::itemsDropAnimate(*toolbox1);
    onReset();
    wireTools();
    moveEyes();

    // The tools drop in while the mud flies, before they can be taken: until then they do not
    // look ready.
    const auto toolsReady = [this](bool ready) {
        for (int slot = 1; ToolLayer* t = tool(1, slot); ++slot)
            Utils::sharedUtils()->setColorDim(t, !ready);
    };
    toolbox1->isTouchEnabled = false;
    toolsReady(false);
    const std::string voice = setup.storyVoice;
    storyLoading_ =
        std::make_unique<eng::Preloader>(std::vector<std::string>{config_spa::storyPicture()},
                                         std::vector<std::string>{}, std::vector<std::string>{});
    scheduleOnce(
        [this] {
            schedule(
                [this](float) {
                    if (storyLoading_)
                        storyLoading_->advance(kStorySharePerFrame);
                },
                0, "storyDecode");
        },
        kStoryCatchUpAt, "storyCatchUp");
    config_spa::createStartPageMud(this, [this, voice, toolsReady] {
        // At the same moment whatever the workers' speed: what the frames have not reached is
        // decoded now.
        unschedule("storyDecode");
        if (storyLoading_)
            storyLoading_->finish();
        storyLoading_.reset();
        config_spa::showStory(this);
        toolbox1->isTouchEnabled = true;
        toolsReady(true);
        scheduleOnce([voice] { G::playSound(voice, G::Line::Instruction); }, 1, "storyVoice");
    });
    // The card covers the banner while it is in.
    checkList->showBefore = [this] {
        darkLayer->setVisible(true);
        G::adverts().hideBanner();
    };
    checkList->slidOut = [] { G::adverts().showBanner(); };
    checkList->hideEnd = [this] { darkLayer->setVisible(false); };
}

// Lets go of the brushes. The rubbing tools ask for a brush through a callback that reads these
// members, so they store no copy of their own from the wiring.
void SpaScene::onExit() {
    brushLarge.reset();
    brushMedium.reset();
    Layer::onExit();
}

namespace scene_spa {

std::shared_ptr<eng::Scene> create(int car, int spa) {
    // A game scene, like every other screen, so the advert events and the resume cover find it.
    auto scene = GameScene::create();
    scene->addChild(SpaScene::create(car, spa));
    return scene;
}

} // namespace scene_spa
