#include "game/scenes/scene_characters2.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/config_preload.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/navigation.h"
#include "game/core/play_state.h"
#include "game/core/random.h"
#include "game/core/services.h"
#include "game/menus/menu_layer.h"
#include "game/scenes/car_idle.h"
#include "game/ui/button_layer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

const char* const clickSound = "sfx/common/menu-item-click.mp3";
constexpr float handOverDelay = 3;
constexpr float backDelay = 1;
constexpr float fadeSeconds = 0.2f;
constexpr int blinkTag = 4242;
const char* const backPicture = "menu/2.png";

std::string backgroundPicture() {
    return std::string("characters/scene/") + G::iOSValue("bgi4", "bgi5", "bgipad") + ".png";
}

struct Choice {
    const char* picture;
    const char* highlight;
    eng::Vec2 corner; // lower-left corner in the item layer
    float idleDelay;
};

// Entry i belongs to scene i + 1; the last one, scene 5, is the dress-up in the middle.
const std::array<Choice, 5> choices = {{
    {"characters/scene/1a.png", "characters/scene/1b.png", {67, 376}, 0},
    {"characters/scene/2a.png", "characters/scene/2b.png", {621, 376}, 0},
    {"characters/scene/3a.png", "characters/scene/3b.png", {66, 3}, 0.2f},
    {"characters/scene/4a.png", "characters/scene/4b.png", {618, 3}, 0.2f},
    {"characters/scene/dress up1.png", "characters/scene/dress up2.png", {341, 197}, 0.2f},
}};

// The back button's corner, the same on every screen's canvas.
eng::Vec2 backCorner() {
    return {10, G::canvasOrigin.y + G::iOSValue(430.0f, 430.0f, 570.0f)};
}
constexpr float backSize = 90;
// The band at the top of the screen a banner advert may take.
constexpr float bannerBand = 100;
constexpr float margin = 8;

// Where the five pictures go: their group, at its own scale or smaller, centred in the part of
// the screen that the back button and the banner's band leave free.
struct ItemsPlace {
    eng::Vec2 position; // of the item layer, which is anchored at its centre
    float scale;
};
// Takes the group's box in the item layer's own, unscaled coordinates. The same reach is used for
// the scale and for the centring, so the bobbing pictures stay inside the free area.
ItemsPlace itemsPlace(const eng::Rect& group) {
    // The pictures bob: each hops 40 up and 30 to the left and sways a few degrees.
    const eng::Rect reach{group.getMinX() - 40, group.getMinY() - 10, group.size.width + 50,
                          group.size.height + 60};
    // The free area starts right of the back button: 10 + 90 + 8 = 108.
    const float left = backCorner().x + backSize + margin;
    const float right = G::visibleSize.width - margin;
    const float bottom = G::canvasOrigin.y + margin;
    // The lower of two edges counts: the canvas's top, or the screen's top less the 100 of the
    // banner's band.
    const float top = std::min(G::canvasOrigin.y + G::canvasSize.height,
                               G::visibleOrigin.y + G::visibleSize.height - bannerBand) -
                      margin;
    // The tightest limit wins. With a reach 1000 wide and 700 free, the width allows 0.7, which
    // beats a device scale of 0.8. The device scale is the upper bound, so spare room never
    // enlarges the pictures beyond it.
    const float scale = std::min({G::iOSValue(0.8f, 0.8f, 1.0f), (right - left) / reach.size.width,
                                  (top - bottom) / reach.size.height});
    // The group's middle need not be the layer's middle. If it lies 10 to the right of it at scale
    // 0.8, the layer is set 8 to the left of the free middle to make up for it.
    const eng::Vec2 groupMiddle{reach.getMidX(), reach.getMidY()};
    const eng::Vec2 freeMiddle{(left + right) / 2, (bottom + top) / 2};
    // The layer's own middle is its anchor: the middle of the pictures' reach lands on the free
    // middle.
    return {freeMiddle - (groupMiddle - G::visibleSize.asVec2() / 2) * scale, scale};
}

// The highlight shows for 0.2 s of every second; a coin decides whether it starts with the
// flash or with the pause, so the pictures do not flash in step. The highlight is the whole
// picture again in a golden frame: while it shows, the plain picture under it is not drawn,
// so that a flashing picture costs a frame no more than a still one.
void startBlink(eng::Node& highlight, eng::Node& plain) {
    std::weak_ptr<eng::Node> weak = plain.self();
    const auto plainShown = [weak](bool shown) {
        return eng::CallFunc([weak, shown] {
            if (auto node = weak.lock())
                node->setVisible(shown);
        });
    };
    const bool flashFirst = G::randomInt(0, 1) == 0;
    eng::FinitePtr flash = eng::Sequence({eng::Show(), plainShown(false), eng::DelayTime(0.2f)});
    eng::FinitePtr pause = eng::Sequence({eng::Hide(), plainShown(true), eng::DelayTime(0.8f)});
    eng::ActionPtr blink = eng::RepeatForever(flashFirst ? eng::Sequence({flash, pause})
                                                         : eng::Sequence({pause, flash}));
    blink->setTag(blinkTag);
    highlight.runAction(blink);
}

// Runs once the farewell is over and reads both choices from the shared state, so it needs no
// arguments.
void handOver() {
    char key[32];
    // Car 2 in scene 3 is stored under "2-3". Two ints of up to 11 characters, the dash and the
    // end mark need 24 bytes, so the buffer always holds the key.
    std::snprintf(key, sizeof key, "%d-%d", G::characterId, G::sceneId);
    eng::Director::getInstance().getUserDefaults().setBoolForKey(key, true);
    const bool dress = G::sceneId == 5;
    const config_preload::PreloadSet set = dress ? config_preload::dress() : config_preload::spa();
    // The creators read the choice when the loading screen hands over.
    G::goTo(dress ? G::Screen::Dress : G::Screen::Spa,
            {set.images, set.sounds, set.musics, PLAINAD});
}

void selectScene(Layer& root, Layer& items, int chosen) {
    root.enableTouchDispatching(false);
    G::prepareLoadingScreen();
    for (int scene = 1; scene <= 5; ++scene) {
        auto* picture = dynamic_cast<ButtonLayer*>(
            items.getChildByTag(scene_characters2::tagFirstPicture + scene - 1));
        if (!picture)
            continue;
        eng::Node* highlight = picture->getChildByTag(scene_characters2::tagHighlight);
        if (highlight)
            highlight->stopActionByTag(blinkTag);
        eng::Sprite* plain = picture->getSprite();
        if (plain) // the chosen one shows its highlight instead
            plain->setVisible(scene != chosen || !highlight);
        if (scene != chosen) {
            if (plain)
                plain->runAction(eng::FadeOut(1));
            if (highlight)
                highlight->setVisible(false);
            continue;
        }
        if (highlight)
            highlight->setVisible(true);
        picture->setLocalZOrder(100);
        // The point of the item layer that shows at the canvas's middle.
        const eng::Vec2 middle = items.convertToNodeSpace(G::canvasCenter);
        picture->runAction(eng::Spawn({eng::MoveTo(1.5f, middle), eng::ScaleTo(1.5f, 1.5f)}));
    }
    root.scheduleOnce(handOver, handOverDelay, "handOver");
}

void onEnterScenes(Layer& root, Layer& items) {
    for (int scene = 1; scene <= 5; ++scene) {
        std::weak_ptr<eng::Node> weak =
            items.childByTag(scene_characters2::tagFirstPicture + scene - 1);
        root.scheduleOnce(
            [weak] {
                auto picture = weak.lock();
                if (!picture)
                    return;
                startBobbing(*picture);
                eng::Node* highlight = picture->getChildByTag(scene_characters2::tagHighlight);
                auto* button = dynamic_cast<ButtonLayer*>(picture.get());
                if (highlight && button && button->getSprite())
                    startBlink(*highlight, *button->getSprite());
            },
            choices[scene - 1].idleDelay, "idle" + std::to_string(scene));
    }
    G::adverts().showBanner();
}

} // namespace

namespace scene_characters2 {

eng::ScenePtr create() {
    ButtonLayer::setDefaultTouchSound(clickSound);

    auto root = Layer::create();
    root->setContentSize(G::visibleSize);
    // Weak for the handlers' sake: they are stored in buttons below root, and a strong pointer
    // back to it would keep the whole screen alive.
    std::weak_ptr<Layer> weakRoot = root;
    root->layout({
        {.cls = "SpriteLayer",
         .image = backgroundPicture(),
         .x = 0,
         .y = 0,
         .z = 0,
         .tag = tagBackground,
         .touch = -1},
        {.cls = "ButtonLayer",
         .image = backPicture,
         .x = backCorner().x,
         .y = backCorner().y,
         .z = 10,
         .tag = tagBackButton,
         .touch = 1,
         .attributes = attributesFor<ButtonLayer>([weakRoot](ButtonLayer& back) {
             back.dimOnPress = false;
             back.minClickInterval = 0.5f;
             back.tapHandler = [weakRoot](Layer&) {
                 G::prepare(G::Screen::CarSelection);
                 if (auto r = weakRoot.lock())
                     r->scheduleOnceFirst([] { G::goTo(G::Screen::CarSelection, fadeSeconds); },
                                          backDelay, "back");
             };
         })},
    });
    G::coverVisibleArea(*root->getChildByTag(tagBackground));
    root->addChild(MenuLayer::create(), 100, tagMenu);

    auto items = Layer::create();
    items->setContentSize(G::visibleSize);
    // itemsPlace reckons with the layer's centre, so the anchor has to be in the middle and in
    // use.
    items->setIgnoreAnchorPointForPosition(false);
    items->setAnchorPoint({0.5f, 0.5f});
    std::weak_ptr<Layer> weakItems = items;

    std::vector<LayoutRow> rows;
    for (int scene = 1; scene <= 5; ++scene) {
        const Choice& choice = choices[scene - 1];
        // Needs both layers; if either is gone, the tap has no effect and the chosen scene stays
        // as it was.
        auto choose = [weakRoot, weakItems, scene] {
            auto r = weakRoot.lock();
            auto i = weakItems.lock();
            if (!r || !i)
                return;
            selectScene(*r, *i, scene);
            // Comes after selectScene without harm, as handOver reads it only when its 3 s are up.
            G::sceneId = scene;
        };
        rows.push_back(
            {.cls = "ButtonLayer",
             .image = choice.picture,
             .x = choice.corner.x,
             .y = choice.corner.y,
             .z = 10,
             .tag = tagFirstPicture + scene - 1,
             .touch = 1,
             .attributes = attributesFor<ButtonLayer>([choose, scene](ButtonLayer& picture) {
                 picture.dimOnPress = false;
                 picture.enableOnTouchAnimation = false;
                 picture.minClickInterval = 0.5f;
                 // The first picture is taken when the finger lifts, wherever; the others at
                 // once.
                 if (scene == 1)
                     picture.tapHandler = [choose](Layer&) { choose(); };
                 else
                     picture.clickHandler = [choose](ButtonLayer&) { choose(); };
             }),
             .layout = {{.cls = "SpriteLayer",
                         .image = choice.highlight,
                         .x = 0,
                         .y = 0,
                         .z = 1,
                         .tag = tagHighlight,
                         .touch = -1,
                         .visible = false}}});
    }
    items->layout(rows);
    // The box starts from the first picture and not from an empty one, which could draw the origin
    // into the group. This needs at least one child, and the loop above has made five. The boxes
    // are in the layer's own coordinates, so the scale set afterwards does not change them.
    eng::Rect group = items->getChildren().front()->getBoundingBox();
    for (const auto& picture : items->getChildren())
        group = group.unionWithRect(picture->getBoundingBox());
    const ItemsPlace place = itemsPlace(group);
    items->setScale(place.scale);
    items->setPosition(place.position);
    root->addChild(items, 5, tagItemLayer);
    root->addToTouchResponders(items);

    // The idle motion starts on entry and not in create(), so a scene made ahead of time does not
    // use up its delays.
    root->enterHandler = [weakItems](Layer& r) {
        if (auto i = weakItems.lock())
            onEnterScenes(r, *i);
    };
    root->enableTouchDispatching(true);

    auto scene = GameScene::create();
    scene->addChild(root);
    return scene;
}

std::vector<std::string> pictures() {
    std::vector<std::string> names = {backgroundPicture(), backPicture};
    // The highlights are listed too, although they start hidden, because the first flash can come
    // right on entry.
    for (const Choice& choice : choices) {
        names.push_back(choice.picture);
        names.push_back(choice.highlight);
    }
    return names;
}

} // namespace scene_characters2
