/*
 * Builds the car selection screen and carries it from entry to the hand-over. create lays out a
 * root with background, back button and menu, and a separate scaled layer with the titles and the
 * car buttons. Entering the screen starts the music, the spoken question and one delayed timer per
 * car that sets it hopping and changing poses. A tap runs selectCar, which locks touches, fades
 * the other cars, moves the chosen one to the middle and leaves by a timer on the root. The
 * handlers reach both layers through weak pointers, and the pose frames stay loaded from create
 * until the exit handler removes them.
 */
#include "game/scenes/scene_characters.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/core/device_profile.h"
#include "game/core/game_scene.h"
#include "game/core/navigation.h"
#include "game/core/play_state.h"
#include "game/core/services.h"
#include "game/core/sound.h"
#include "game/core/voice_director.h"
#include "game/menus/menu_layer.h"
#include "game/scenes/car_idle.h"
#include "game/scenes/car_marks.h"
#include "game/ui/button_layer.h"
#include "game/ui/sprite_layer.h"
#include "shared/game_numbers.h"

#include <array>

namespace {

const char* const clickSound = "sfx/common/menu-item-click.mp3";
const char* const music = "sfx/bgs/Home_Select.mp3";
const char* const selectYourCar = "sfx/characters/1 - Select Your Car.mp3";
// Nine poses at 0.55 s each make a loop of 4.95 s.
constexpr float poseSeconds = 0.55f;
// The chosen car travels for 1.5 s, so it rests in the middle for another 1.5 s before the screen
// changes.
constexpr float handOverDelay = 3;
constexpr float backDelay = 1;
constexpr float fadeSeconds = 0.2f;
const char* const backPicture = "menu/2.png";
const char* const titlePictureA = "characters/role/5a.png";
const char* const titlePicture = "characters/role/5.png";
// The sheet of car poses beside its frame list.
const char* const rolesPicture = "characters/role/roles.png";

std::string backgroundPicture() {
    return std::string("characters/role/") + G::iOSValue("bgi4", "bgi5", "bgipad") + ".png";
}

struct Car {
    eng::Vec2 corner;  // lower-left corner in the car layer
    const char* voice; // the line spoken when the car is chosen
    // Frame names without ".png". A pose listed twice in a row is held for two steps: "1d", "1d"
    // stays for 1.1 s.
    std::array<const char*, 9> poses;
    // Seconds from entering the screen until this car starts to move; the different values keep
    // the cars out of step.
    float idleDelay;
};

// Indexed by car number minus one. The numbers in the voice file names do not follow the cars: car
// 2 speaks file 4 and car 4 speaks file 3.
const std::array<Car, 4> cars = {{
    {{146, 238},
     "sfx/characters/2 - Rosie.mp3",
     {"1d", "1d", "1c", "1b", "1b", "1c", "1a", "1a", "1c"},
     0},
    {{591, 238},
     "sfx/characters/4 - Benny.mp3",
     {"2a", "2a", "2c", "2b", "2b", "2c", "2d", "2d", "2c"},
     0.5f},
    {{146, 20},
     "sfx/characters/5 - Zippy.mp3",
     {"3d", "3d", "3c", "3a", "3a", "3c", "3b", "3b", "3c"},
     1},
    {{591, 21},
     "sfx/characters/3 - Pip.mp3",
     {"4b", "4b", "4c", "4d", "4d", "4c", "4a", "4a", "4c"},
     1.8f},
}};

// Looks each pose up in the shared frame cache, so the sheet has to be loaded by then. A pose the
// cache does not have is left out and the loop gets shorter by one step; with none found the car
// keeps its first picture.
void runCarFrames(ButtonLayer& button, const Car& car) {
    std::vector<eng::SpriteFramePtr> frames;
    eng::SpriteFrameCache& cache = eng::Director::getInstance().getSpriteFrameCache();
    for (const char* pose : car.poses)
        if (auto frame = cache.getSpriteFrameByName(std::string(pose) + ".png"))
            frames.push_back(frame);
    if (frames.empty() || !button.getSprite())
        return;
    // The poses run on the button's sprite, while the hopping is started on the button itself, so
    // the two go on side by side.
    button.getSprite()->runAction(
        eng::RepeatForever(eng::Animate(eng::Animation::create(frames, poseSeconds))));
}

// chosen counts from 1 and indexes the car table directly, so it must lie between 1 and 4. The
// titles are looked up by tag and must already be in the layer, which create sees to before
// touches are enabled.
void selectCar(Layer& root, Layer& carLayer, int chosen) {
    carLayer.getChildByTag(scene_characters::tagTitleA)->setVisible(false);
    carLayer.getChildByTag(scene_characters::tagTitle)->setVisible(false);
    G::prepare(G::Screen::SceneSelection);
    // The chosen car answers the question: it waits for the question to end, and is still
    // worth saying then.
    G::playSound(cars[chosen - 1].voice, G::Line::Instruction);
    // Blocks a second choice and the back button during the seconds before the hand-over.
    root.enableTouchDispatching(false);
    for (int car = 1; car <= shared::carCount; ++car) {
        auto* button = dynamic_cast<ButtonLayer*>(
            carLayer.getChildByTag(scene_characters::tagFirstCar + car - 1));
        if (!button)
            continue;
        if (car != chosen) {
            // The car fades away but goes on hopping.
            if (auto sprite = button->getSprite())
                sprite->runAction(eng::FadeOut(1));
            // The flowers hang on the button and not on its sprite, so the sprite's fade does not
            // reach them and they need their own.
            if (auto* row =
                    dynamic_cast<Layer*>(button->getChildByTag(scene_characters::tagMarksRow)))
                car_marks::fadeOutMarks(*row);
            continue;
        }
        // Lifts the chosen car above the titles at 10 and the other cars at 10 and 11, which it
        // crosses on its way.
        button->setLocalZOrder(101);
        // MoveTo works in the car layer's coordinates, and that layer is scaled and shifted. With
        // scale 0.8 and shift (-20, -50), on a screen whose centre is the canvas's, the target
        // lies (25, 62.5) from the layer's own middle.
        const eng::Vec2 middle = carLayer.convertToNodeSpace(G::visibleCenter);
        button->runAction(eng::Spawn({eng::MoveTo(1.5f, middle), eng::ScaleTo(1.5f, 1.5f)}));
    }
    root.scheduleOnce([] { G::goTo(G::Screen::SceneSelection, fadeSeconds); }, handOverDelay,
                      "toScenes");
}

void onEnterCars(Layer& root, Layer& carLayer) {
    G::playScreenMusic(music);
    root.scheduleOnce([] { G::playSound(selectYourCar, G::Line::Instruction); }, 0.1f,
                      "selectYourCar");
    G::adverts().showBanner();
    for (int car = 1; car <= shared::carCount; ++car) {
        // Weak, because the timer fires up to 1.8 s later and must not keep a button alive that
        // has gone in the meantime.
        std::weak_ptr<eng::Node> weak =
            carLayer.childByTag(scene_characters::tagFirstCar + car - 1);
        root.scheduleOnce(
            [weak, car] {
                auto node = weak.lock();
                // The cast of a null pointer is null, so the one test below covers a button that
                // is gone as well as a node of another type.
                auto* button = dynamic_cast<ButtonLayer*>(node.get());
                if (!button)
                    return;
                startBobbing(*button);
                runCarFrames(*button, cars[car - 1]);
            },
            cars[car - 1].idleDelay, "idle" + std::to_string(car));
    }
}

} // namespace

namespace scene_characters {

eng::ScenePtr create() {
    G::returnHome = true;
    // Must come before the car layer is laid out: the buttons take their first picture from these
    // frames by name.
    eng::Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile(rolesSheet);
    ButtonLayer::setDefaultTouchSound(clickSound);

    auto root = Layer::create();
    root->setContentSize(G::visibleSize);
    // The root owns the buttons and they own their handlers; a shared pointer in a handler would
    // close the circle and the root would never be freed.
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
         .x = G::iOSValue(10.0f, 10.0f, 8.0f),
         .y = G::canvasOrigin.y + G::iOSValue(440.0f, 430.0f, 567.0f),
         .z = 10,
         .tag = tagBackButton,
         .touch = 1,
         .attributes = attributesFor<ButtonLayer>([weakRoot](ButtonLayer& back) {
             back.dimOnPress = false;
             back.minClickInterval = 0.5f;
             back.tapHandler = [weakRoot](Layer&) {
                 G::prepare(G::Screen::Home);
                 if (auto r = weakRoot.lock())
                     r->scheduleOnceFirst([] { G::goTo(G::Screen::Home, fadeSeconds); }, backDelay,
                                          "back");
             };
         })},
    });
    G::coverVisibleArea(*root->getChildByTag(tagBackground));

    auto carLayer = Layer::create();
    carLayer->setContentSize(G::visibleSize);
    // Makes the centre the point that setPosition places and that the scale shrinks towards.
    carLayer->setIgnoreAnchorPointForPosition(false);
    carLayer->setAnchorPoint({0.5f, 0.5f});
    const float scale = G::iOSValue(0.8f, 0.85f, 1.0f);
    carLayer->setScale(scale);
    const eng::Vec2 offset = G::iOSValue(eng::Vec2{-20, -50}, eng::Vec2{50, -50}, eng::Vec2{0, 0});
    // The canvas's own middle: where it starts above the screen's bottom edge, the lower cars
    // would otherwise hang off the screen.
    carLayer->setPosition(G::canvasCenter + offset);
    // The stars and the ribbon share one middle, the screen's.
    const float titleMiddle = G::visibleSize.width / 2 - offset.x / scale;
    std::weak_ptr<Layer> weakCars = carLayer;

    std::vector<LayoutRow> rows = {
        {.cls = "SpriteLayer",
         .image = titlePictureA,
         .x = 0,
         .y = 586,
         .z = 10,
         .tag = tagTitleA,
         .touch = -1},
        {.cls = "SpriteLayer",
         .image = titlePicture,
         .x = 0,
         .y = G::iOSValue(530.0f, 520.0f, 539.0f),
         .z = 10,
         .tag = tagTitle,
         .touch = -1},
    };
    for (int car = 1; car <= shared::carCount; ++car) {
        auto choose = [weakRoot, weakCars, car] {
            auto r = weakRoot.lock();
            auto c = weakCars.lock();
            if (!r || !c)
                return;
            // The choice is stored after the call, which is early enough: selectCar only schedules
            // the change of screen, three seconds ahead.
            selectCar(*r, *c, car);
            G::characterId = car;
        };
        // Pose "a" is what the car shows until its own animation starts, for car 4 that is 1.8 s.
        rows.push_back(
            {.cls = "ButtonLayer",
             .spriteFrameName = std::to_string(car) + "a.png",
             .x = cars[car - 1].corner.x,
             .y = cars[car - 1].corner.y,
             // The cars hop: a back car's flowers would dip under the cab of the car in front.
             .z = car <= 2 ? 11 : 10,
             .tag = tagFirstCar + car - 1,
             .touch = 1,
             .attributes = attributesFor<ButtonLayer>([choose, car](ButtonLayer& button) {
                 button.dimOnPress = false;
                 button.enableOnTouchAnimation = false;
                 button.minClickInterval = 0.5f;
                 // Car 1 is taken when the finger lifts, wherever; the others at once.
                 if (car == 1)
                     button.tapHandler = [choose](Layer&) { choose(); };
                 else
                     button.clickHandler = [choose](ButtonLayer&) { choose(); };
             })});
    }
    carLayer->layout(rows);
    // The titles are laid out at x 0 and centred here, keeping their height. Their middle undoes
    // the layer's shift: a shift of -20 at scale 0.8 adds 25 in the layer, which is 20 on the
    // screen.
    for (int title : {tagTitleA, tagTitle}) {
        eng::Node* picture = carLayer->getChildByTag(title);
        picture->setPosition(titleMiddle, picture->getPosition().y);
    }
    // Runs after the layout, since the buttons it looks up by tag do not exist before.
    for (int car = 1; car <= shared::carCount; ++car)
        carLayer->getChildByTag(tagFirstCar + car - 1)
            ->addChild(car_marks::makeMarksRow(car), 12, tagMarksRow);

    root->addChild(carLayer, 5, tagCarLayer);
    root->addToTouchResponders(carLayer);
    root->addChild(MenuLayer::create(), 100, tagMenu);

    root->enterHandler = [weakCars](Layer& r) {
        if (auto c = weakCars.lock())
            onEnterCars(r, *c);
    };
    // Releases the pose frames with the screen; create loads them again for the next visit.
    root->exitHandler = [](Layer&) {
        eng::Director::getInstance().getSpriteFrameCache().removeSpriteFramesFromFile(rolesSheet);
    };
    root->enableTouchDispatching(true);

    auto scene = GameScene::create();
    scene->addChild(root);
    return scene;
}

// The cars are represented by their sheet, because their poses are frames in it and not files of
// their own.
std::vector<std::string> pictures() {
    std::vector<std::string> names = {backgroundPicture(), rolesPicture, backPicture, titlePictureA,
                                      titlePicture};
    for (const std::string& name : car_marks::pictures())
        names.push_back(name);
    return names;
}

} // namespace scene_characters
