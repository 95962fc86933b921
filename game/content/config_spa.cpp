/*
 * Builds overlay panels from sprite layers and layout rows, and slides them over a parent layer
 * and away again. showMove makes the close function and hands it to a panel maker, which wires it
 * into the panel's buttons, so a click, a tap and the timer end in the same closure. That closure
 * shares a small record of weak pointers with the rest of the show, which is how a second close is
 * recognised and dropped. The mud splash works apart from this, on its own layer with timed
 * actions and scheduled callbacks.
 */
#include "game/content/config_spa.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/play_state.h"
#include "game/core/services.h"
#include "game/menus/config_popup.h"
#include "game/ui/button_layer.h"
#include "game/ui/sprite_layer.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace config_spa {

namespace {

using eng::Vec2;

// A button whose click is the given action; the rows of the pickers and the story board.
LayoutRow buttonRow(const std::string& image, Vec2 corner, int z, int tag, int touch,
                    float minClickInterval, const std::string& sound,
                    std::function<void()> onClick) {
    return {.cls = "ButtonLayer",
            .image = image,
            .x = corner.x,
            .y = corner.y,
            .z = z,
            .tag = tag,
            .touch = touch,
            .attributes = attributesFor<ButtonLayer>([=](ButtonLayer& b) {
                // All of this was captured by value: the closure is kept in the returned row,
                // beyond the life of this call's arguments.
                b.dimOnPress = true;
                b.enableOnTouchAnimation = true;
                b.minClickInterval = minClickInterval;
                b.touchSound = sound;
                b.clickHandler = [onClick](ButtonLayer&) { onClick(); };
            })};
}

// Kind "pajamas" and file "3.png" give "spa/toolbox/selectItem/pajamas/3.png".
std::string pickerImage(const char* kind, const std::string& file) {
    return std::string("spa/toolbox/selectItem/") + kind + "/" + file;
}

// Corner i becomes item i + 1, and that number names the picture, sets the tag and is what
// onPicked receives: the first corner shows 1.png, has tag 1001 and reports 1. The order of the
// corners is therefore part of the contract with the pictures. onPicked may be empty; close is
// called without a test and must be set.
LayerPtr createPicker(const char* kind, const std::vector<Vec2>& corners, CloseFunction close,
                      PickCallback onPicked, bool closeReportsFirst) {
    auto panel = SpriteLayer::create(pickerImage(kind, "bg.png"));
    std::vector<LayoutRow> rows;
    rows.push_back(buttonRow("menu/close-small.png", {3, 589}, 10, 100, 1, 0.5f,
                             "sfx/common/share close.mp3", [close, onPicked, closeReportsFirst] {
                                 // With closeReportsFirst, dismissing the picker counts as
                                 // choosing item 1, and the caller hears of it before the panel
                                 // starts to leave.
                                 if (closeReportsFirst && onPicked)
                                     onPicked(1);
                                 close();
                             }));
    for (size_t i = 0; i < corners.size(); ++i) {
        const int item = int(i) + 1;
        rows.push_back(buttonRow(pickerImage(kind, std::to_string(item) + ".png"), corners[i], 5,
                                 1000 + item, 0, 2, "sfx/common/menu-item-click.mp3",
                                 [close, onPicked, item] {
                                     // The pick is reported before closing. Under showMove,
                                     // onClosed follows only after the slide-out, so it can rely
                                     // on the choice having been made.
                                     if (onPicked)
                                         onPicked(item);
                                     close();
                                 }));
    }
    panel->layout(rows);
    panel->setScale(1);
    return panel;
}

} // namespace

// Splat i waits 0.2 * i seconds, so the three start at 0, 0.2 and 0.4 s; each then falls for 4 s
// and fades out within the first 3. With onDone given, the callback comes at 2.9 s, the layer is
// removed at 8.4 s and the textures are released at 8.5 s.
void createStartPageMud(Layer* parent, std::function<void()> onDone) {
    if (!parent)
        return;
    auto mud = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
    mud->setPosition(G::canvasCenter);
    parent->addChild(mud, 100000);
    eng::Director::getInstance().getAudio().playEffect("sfx/sound effect/mud.mp3");

    // The splats are children of the mud layer, so the visible centre has to be expressed in that
    // layer's space.
    const Vec2 centre = mud->convertToNodeSpace(G::visibleCenter);
    const std::array<float, 3> offsets = {0, -100, 100};
    for (int i = 0; i < 3; ++i) {
        char file[48];
        std::snprintf(file, sizeof file, "spa/start page mud/%d.png", i + 1);
        auto splat = eng::Sprite::create(file);
        splat->setPosition(centre.x + offsets[size_t(i)], centre.y);
        // Hidden through its delay; the Show in the sequence reveals it as the fall begins.
        splat->setVisible(false);
        mud->addChild(splat, i + 1, i + 1);
        // The drop grows with the picture: a visible centre at 400 and a splat 600 high give a
        // fall of 1000 units.
        const float fall = G::visibleCenter.y + splat->getContentSize().height;
        splat->runAction(
            eng::Sequence({eng::DelayTime(0.2f * float(i)), eng::Show(),
                           eng::Spawn({eng::MoveBy(4, {0, -fall}), eng::FadeOut(3)})}));
    }
    if (onDone) {
        // The third splat starts 0.4 s in; the story follows 2.5 s after that.
        mud->scheduleOnce(onDone, 0.4f + 2.5f, "mudDone");
        mud->runAction(eng::Sequence({eng::DelayTime(0.4f + 8), eng::RemoveSelf()}));
        // Three screens' worth of splats are not held for the rest of the visit.
        parent->scheduleOnce(
            [] {
                // Scheduled on parent because the mud layer was removed 0.1 s earlier, and a timer
                // of its own would have gone with it.
                for (int i = 1; i <= 3; ++i)
                    eng::Director::getInstance().getTextureCache().removeTextureIfUnused(
                        "spa/start page mud/" + std::to_string(i) + ".png");
            },
            0.4f + 8 + 0.1f, "startPageMudGone");
    }
}

void showMove(const PanelMaker& makePanel, Layer* parent, std::optional<bool> bannerFlag, bool dim,
              std::function<void()> onClosed, float autoCloseAfter, bool tapCloses) {
    if (!parent || !makePanel)
        return;
    // Settled once, so that the hiding below and the showing after the close agree even if the
    // banner's state changes in between.
    const bool banner = bannerFlag ? *bannerFlag : G::adverts().isBannerShowing();

    // The panel's buttons hold close and close holds this record, so strong pointers here would
    // form a cycle that keeps the panel alive.
    struct Shown {
        std::weak_ptr<Layer> parent, panel, dark;
        bool closing = false;
        bool closed = false;
    };
    auto shown = std::make_shared<Shown>();
    shown->parent = std::static_pointer_cast<Layer>(parent->self());

    const float width = G::canvasSize.width;
    // A panel closed twice (by the player and then by the timer during the slide-out) slides
    // out and goes away only once.
    CloseFunction close = [shown, width, banner, onClosed] {
        // A panel that was destroyed from outside ends here too, and onClosed is then not called.
        auto panel = shown->panel.lock();
        if (!panel || shown->closing || shown->closed)
            return;
        shown->closing = true;
        // What lies under it answers at once, while the panel slides out.
        if (auto owner = shown->parent.lock()) {
            owner->removeFromTouchResponders(panel.get());
            if (auto dark = shown->dark.lock()) {
                owner->removeFromTouchResponders(dark.get());
                dark->setVisible(false);
            }
        }
        // Runs 1.6 s after the close began. The dark layer may be absent, in which case its
        // pointer does not lock and is skipped. The banner returns before onClosed, so another
        // panel opened from onClosed can hide it again.
        auto finish = [shown, banner, onClosed] {
            shown->closed = true;
            auto owner = shown->parent.lock();
            for (auto* part : {&shown->panel, &shown->dark}) {
                auto node = part->lock();
                if (!node)
                    continue;
                if (owner)
                    owner->removeFromTouchResponders(node.get());
                node->removeFromParent();
            }
            if (banner)
                G::adverts().showBanner();
            if (onClosed)
                onClosed();
        };
        panel->runAction(eng::Sequence({eng::EaseElasticInOut(eng::MoveBy(1.5f, {width, 0}), 0.5f),
                                        eng::DelayTime(0.1f), eng::CallFunc(finish)}));
    };

    // The record has no panel yet, so a close called while the panel is still being built does
    // nothing. A null panel leaves the parent and the banner untouched.
    LayerPtr panel = makePanel(close);
    if (!panel)
        return;
    shown->panel = panel;
    // On a canvas 800 wide the panel starts centred at 1200, slides by -800 to 400, the middle,
    // and leaves by +800 again.
    panel->setPosition(1.5f * width, G::canvasSize.height / 2);
    panel->setTouchPriority(100000);
    parent->addChild(panel, 100000);
    parent->addToTouchResponders(panel);

    if (dim) {
        // The dark layer takes every touch the panel does not.
        auto dark = config_popup::createFullScreenDarkLayer();
        dark->setPosition(parent->convertToNodeSpace(G::visibleCenter));
        // One below the panel in both touch priority and z, so the panel stays above it and is
        // asked first.
        dark->setTouchPriority(99999);
        parent->addChild(dark, 99999, DARK_LAYER_TAG);
        parent->addToTouchResponders(dark);
        shown->dark = dark;
        if (tapCloses)
            dark->tapHandler = [close](Layer&) { close(); };
    }
    if (tapCloses)
        panel->tapHandler = [close](Layer&) { close(); };
    if (banner)
        G::adverts().hideBanner();
    panel->runAction(eng::EaseElasticInOut(eng::MoveBy(1.5f, {-width, 0}), 0.5f));
    if (autoCloseAfter > 0)
        panel->scheduleOnce(close, autoCloseAfter, "autoClose");
}

std::string storyPicture() {
    return "spa/storyboard/" + std::to_string(G::characterId) + ".png";
}

void showStory(Layer* parent, const std::string& image) {
    // Resolved once, so the board and the texture release after it use the same name even if
    // G::characterId changes meanwhile.
    const std::string picture = image.empty() ? storyPicture() : image;
    showMove(
        [picture](CloseFunction close) -> LayerPtr {
            auto board = SpriteLayer::create(picture);
            board->layout({buttonRow("menu/close-small.png", {46, 530}, 10, 10000, 1, 0,
                                     "sfx/common/share close.mp3", close)});
            board->setScale(G::iOSValue2(0.8f, 1.0f));
            return board;
        },
        parent, true, true,
        // A whole screen's picture, shown once a visit: not held once the board has gone.
        [picture] {
            eng::Director::getInstance().getTextureCache().removeTextureIfUnused(picture);
        },
        6, true);
}

// Items 1 to 4 form the upper row and 5 to 8 the lower, left to right. The close button reports
// nothing here.
LayerPtr createPajamas(CloseFunction close, PickCallback onPicked) {
    return createPicker("pajamas",
                        {{9, 361},
                         {131, 347},
                         {258, 347},
                         {386, 372},
                         {9, 146},
                         {131, 133},
                         {258, 133},
                         {387, 157}},
                        std::move(close), std::move(onPicked), false);
}

// Rows are the outer loop, so numbers run left to right and then down: (43, 477) is item 1 and
// (163, 297) is item 6. Closing without a choice reports item 1.
LayerPtr createShowerCap(CloseFunction close, PickCallback onPicked) {
    std::vector<Vec2> corners;
    for (float y : {477.0f, 297.0f, 130.0f})
        for (float x : {43.0f, 163.0f, 282.0f, 402.0f})
            corners.push_back({x, y});
    return createPicker("shower cap", corners, std::move(close), std::move(onPicked), true);
}

} // namespace config_spa
