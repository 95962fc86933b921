/*
 * Builds a plain scene from a coloured background, a title and the trapped error's text, then
 * makes it the current one. It loads no pictures of its own.
 */
#include "game/app/start_up_failure.h"

#include "engine/director.h"
#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/core/error_trap.h"
#include "game/core/game_scene.h"

namespace G {

void showStartUpFailure() {
    auto scene = GameScene::create();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    scene->addChild(eng::LayerColor::create({40, 20, 60, 255}, visible.width, visible.height));
    auto title = eng::Label::create("Bubbly Wheels could not start", "Marker Felt", 40);
    title->setPosition(visible.width / 2, visible.height * 0.7f);
    scene->addChild(title);
    // The size given is the text's box: on a 1000 by 600 area it is 850 by 270.
    auto detail = eng::Label::create(lastErrorText(), "Helvetica", 22,
                                     {visible.width * 0.85f, visible.height * 0.45f});
    detail->setPosition(visible.width / 2, visible.height * 0.38f);
    scene->addChild(detail);
    auto& director = eng::Director::getInstance();
    // Start-up can fail before any scene has run, and then there is nothing to replace.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

} // namespace G
