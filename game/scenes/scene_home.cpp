#include "game/scenes/scene_home.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/navigation.h"
#include "game/core/play_state.h"
#include "game/core/services.h"
#include "game/core/sound.h"
#include "game/core/utils.h"
#include "game/menus/menu_layer.h"
#include "game/menus/more_games_ui.h"
#include "game/ui/button_layer.h"
#include "game/ui/sprite_layer.h"
#include "shared/home_title.h"

#include <algorithm>

namespace {

const char* const clickSound = "sfx/common/menu-item-click.mp3";
const char* const homeMusic = "sfx/bgs/Home_Select.mp3";
const char* const carPicture = "home/car.png";
const char* const playPicture = "home/play.png";
constexpr float newsBlastDelay = 1.5f;
constexpr float playDelay = 1;

// The cars and the play button between them: smaller on the small phone.
float carScale() {
    return G::iOSValue(0.85f, 1.0f, 1.0f);
}

eng::FinitePtr squash(float first, float second, float third) {
    const float s = carScale();
    return eng::Sequence({eng::ScaleTo(first, 1.2f * s, 0.8f * s),
                          eng::ScaleTo(second, 0.9f * s, 1.1f * s), eng::ScaleTo(third, s, s)});
}

// The car art sits in its group's box so that the group, placed by its centre, keeps the art
// centred on the shifted canvas centre.
std::shared_ptr<SpriteLayer> makeCarGroup() {
    auto group = SpriteLayer::create();
    group->layout({{.cls = "SpriteLayer",
                    .image = carPicture,
                    .x = 0,
                    .y = 31,
                    .z = 0,
                    .tag = scene_home::tagPlayer1,
                    .touch = -1}});
    const eng::Size art = group->getChildByTag(scene_home::tagPlayer1)->getContentSize();
    group->setContentSize({art.width, art.height + 31});
    const eng::Vec2 shift = G::iOSValue(eng::Vec2{-40, -50}, eng::Vec2{30, -50}, eng::Vec2{0, 0});
    group->setPosition({G::canvasOrigin.x + G::canvasSize.width / 2 + shift.x,
                        G::canvasOrigin.y + G::canvasSize.height / 2 + shift.y});
    group->setScale(carScale());
    return group;
}

// The three values follow the device classes in this order, and the other iOSValue calls here list
// theirs the same way.
const char* backgroundPicture() {
    return G::iOSValue("home/bgi4.png", "home/bgi5.png", "home/bgipad.png");
}

const char* titlePicture() {
    return G::iOSValue("home/titlei4.png", "home/titlei5.png", "home/titleipad.png");
}

// The title at the distance from the top it was drawn for, the top of the canvas or of the
// safe area, whichever is lower: the background may be cut on a wide screen, the title never.
eng::SpritePtr makeTitle() {
    auto title = eng::Sprite::create(titlePicture());
    const shared::HomeTitleBox box =
        shared::homeTitleBox(G::canvasSize.width, G::canvasSize.height);
    const float top = std::min(G::canvasOrigin.y + G::canvasSize.height, G::safeRect().getMaxY());
    title->setPosition({G::canvasOrigin.x + G::canvasSize.width / 2, top - float(box.centreY)});
    return title;
}

void goToCarSelection() {
    G::goTo(G::Screen::CarSelection, {.advert = CROSSAD});
}

void onEnterHome(Layer& root) {
    G::resetAllInstance();
    G::playScreenMusic(homeMusic);
    G::adverts().hideBanner();
    // The only way on from here leads through the car selection, which sets the flag: the
    // news blast greets the first visit of a run only.
    if (!G::returnHome)
        root.scheduleOnce([] { G::adverts().showNewsBlast(); }, newsBlastDelay, "newsBlast");
    G::returnHome = false;
    root.getChildByTag(scene_home::tagPlayButton)
        ->runAction(eng::RepeatForever(squash(0.7f, 0.7f, 0.7f)));
}

} // namespace

namespace scene_home {

eng::ScenePtr create() {
    ButtonLayer::setDefaultTouchSound(clickSound);

    auto root = SpriteLayer::create(backgroundPicture());
    root->setAnchorPoint({0, 0});
    root->setPosition({0, 0});
    if (eng::Sprite* background = root->getSprite())
        G::coverVisibleArea(*background);
    root->addChild(makeTitle(), 0, tagTitle);
    auto cars = makeCarGroup();
    root->addChild(cars, 1);

    std::weak_ptr<SpriteLayer> weakRoot = root;
    root->layout({{.cls = "ButtonLayer",
                   .image = playPicture,
                   .x = 0, // over the cars' middle, below
                   .y = G::iOSValue(175.0f, 175.0f, 226.0f),
                   .z = 10,
                   .tag = tagPlayButton,
                   .touch = 1,
                   .attributes = attributesFor<ButtonLayer>([weakRoot](ButtonLayer& button) {
                       button.dimOnPress = false;
                       button.enableOnTouchAnimation = false;
                       button.minClickInterval = 1;
                       button.clickHandler = [weakRoot](ButtonLayer& pressed) {
                           pressed.runAction(squash(0.25f, 0.15f, 0.15f));
                           // Without an advert to come, the second before the next screen
                           // would look like a missed tap: the button shows it was pressed.
                           if (G::isDesktopPlayer)
                               Utils::sharedUtils()->setColorDim(&pressed, true);
                           G::prepareLoadingScreen();
                           if (auto r = weakRoot.lock())
                               r->scheduleOnceFirst(goToCarSelection, playDelay, "play");
                       };
                   })}});

    // The play button fills the gap the cars leave in the middle of their picture: at the cars'
    // own scale and over their middle, or it would hide the cars beside it.
    if (eng::Node* play = root->getChildByTag(tagPlayButton)) {
        play->setScale(carScale());
        const eng::Vec2 at = play->getPosition();
        play->setPosition({at.x + cars->getPosition().x - play->getBoundingBox().getMidX(), at.y});
    }

    auto menu = MenuLayer::create([](MenuLayer& m) { m.needHideBannerAdOnPopup = false; });
    root->addChild(menu, 100, tagMenu);
    root->enterHandler = onEnterHome;
    root->enableTouchDispatching(true);

    ButtonLayer::setDefaultTouchSound("");

    auto moreGames = MoreGamesUI::createButton(G::moreGamesData, false);
    moreGames->setPosition(
        G::iOSValue(eng::Vec2{900, 61}, eng::Vec2{1070, 61}, eng::Vec2{955, 60}));
    root->addChild(moreGames, 11, tagMoreGames);
    root->addToTouchResponders(moreGames);

    auto scene = GameScene::create();
    scene->addChild(root);
    return scene;
}

std::vector<std::string> pictures() {
    return {backgroundPicture(), titlePicture(), carPicture, playPicture,
            MoreGamesUI::buttonPicture()};
}

} // namespace scene_home
