/*
 * Builds a plain coloured screen with the given title in its centre and the spa menu above both,
 * and hands the menu its two destinations as functions, so that neither scene is made while this
 * one is being built.
 */
#include "game/scenes/scene_placeholder.h"

#include "engine/drawables.h"
#include "game/app/device_profile.h"
#include "game/app/game_scene.h"
#include "game/menus/config_menu.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_home.h"

namespace scene_placeholder {

eng::ScenePtr create(const std::string& title) {
    auto root = Layer::create();
    root->setContentSize(G::visibleSize);
    root->addChild(
        eng::LayerColor::create({70, 150, 210, 255}, G::visibleSize.width, G::visibleSize.height),
        -1);
    auto label = eng::Label::create(title, "Marker Felt", 64);
    label->setPosition(G::visibleCenter);
    root->addChild(label, 1);

    auto menu = config_menu::createSpaMenu([](MenuLayer& m) {
        m.homeSceneCreateFunc = [] { return scene_home::create(); };
        m.nextSceneCreateFunc = [] { return scene_characters::create(); };
    });
    // At 100 the menu is drawn over the label at 1 and the colour at -1.
    root->addChild(menu, 100);
    root->addToTouchResponders(menu);
    root->enableTouchDispatching(true);

    auto scene = GameScene::create();
    scene->addChild(root);
    return scene;
}

} // namespace scene_placeholder
