// The yellow teeth are cleaned in two stages: the toothbrush zooms onto the
// laughing mouth and covers the teeth with toothpaste; a stroke that ends with
// enough paste brings a cup of water on the tray, and the car drinks, gargles
// and spits when the cup reaches its mouth.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/config_tools.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/voice_director.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"
#include "shared/game_numbers.h"

namespace {

// The tool's instruction waits for the voice speaking; its effects play at once.
void play(const std::string& sound) {
    G::playSound(sound, G::Line::Instruction);
}

// At most this share of the toothpaste layer may still be clear for a stroke to
// count.
constexpr float enoughPaste = 0.7f;
// The cup's rim and tip in its own coordinates, and its place on the tray: at the tray's left,
// the part that shows when the tray is in, clear of the menu's buttons.
constexpr eng::Vec2 cupRim{0, 140}, cupOnTray{60, 140};
constexpr eng::Vec2 cupTip{float(shared::cupTip.x), float(shared::cupTip.y)};

} // namespace

void SpaScene::wireToothbrush(ToolLayer& tool) {
    ScratchLayer* paste = scratch(spaTags::ScratchTeethMask);
    eng::Node* teeth = part(spaTags::ScratchYellowteeth);
    if (!paste || !teeth)
        return;
    const eng::Vec2 c = teeth->getPosition();
    const eng::Size s = teeth->getContentSize() * setup.modelScale2;
    const eng::Rect area{c.x + setup.modelOffsetX2 - s.width / 2,
                         c.y + setup.modelOffsetY2 - s.height / 2, s.width, s.height};
    wireEyeFollowing(tool);
    config_tools::playLoopSoundInsideArea(tool, area, std::nullopt, "sfx/tool/tooth.mp3");
    config_tools::performScratch(
        tool, *paste, false, [this] { return brushMedium; },
        [this](float p) {
            gameLog("p = %g", double(p));
            if (p > enoughPaste)
                return;
            ++state.didEveryBrushClean;
            // Brushed teeth always have a cup to rinse with, even after the tray took the
            // last one away, and after the sixth task too: only the rinse zooms back out.
            if (rinseCup_.expired())
                makeRinseCup();
        },
        1.0f);
    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        play("sfx/spa/7 - Time to brush the yellow teeth.mp3");
        modelLayer->setPosition(G::canvasCenter +
                                eng::Vec2{setup.modelOffsetX2, setup.modelOffsetY2});
        modelLayer->setScale(setup.modelScale2);
        t.setStateSprite("spa/toolbox/6b.png", "normal");
        if (eng::Node* yellow = part(spaTags::ScratchYellowteeth))
            yellow->setLocalZOrder(8);
        setFaceExpression(2);
    });
    tool.addTouchEndedAction(
        [](ToolLayer& t, float, float) { t.setStateSprite("spa/toolbox/6a.png", "normal"); });
}

void SpaScene::makeRinseCup() {
    auto cup =
        ToolLayer::create("spa/toolbox/14a.png", {.canPickUp = true, .toolPointLocal = cupTip});
    cup->setTouchPriority(1);
    toolbox1->addToTouchResponders(cup);
    putOnTray(cup, cupOnTray, true, 10, spaTags::TrayItem);
    rinseCup_ = cup;

    // Whether the rinse has started, and whether the cup's place on the tray is
    // remembered.
    struct CupState {
        bool RinseThMouse = false;
        bool getOrginalPos = false;
    };
    auto state = std::make_shared<CupState>();
    cup->addTouchBeganAction([state](ToolLayer& c, float, float) {
        c.restoreOnTouchEnded = false;
        if (!state->getOrginalPos) {
            c.originalPosition = c.getPosition();
            state->getOrginalPos = true;
        }
    });
    cup->addTouchMovedAction([this, state](ToolLayer& c, float, float) {
        eng::Node* mouth = part(spaTags::FaceExpressionLaugh);
        eng::Node* paste = part(spaTags::ScratchTeethMask);
        if (!mouth || !paste || state->RinseThMouse)
            return;
        const eng::Size s = paste->getContentSize();
        const eng::Vec2 rim = mouth->convertToNodeSpace(c.convertToWorldSpace(cupRim));
        if (!eng::Rect{0, 0, s.width, s.height}.containsPoint(rim))
            return;
        state->RinseThMouse = true;
        c.isTouchEnabled = false;
        rinse(c, [state] { state->getOrginalPos = false; });
    });
}

void SpaScene::rinse(ToolLayer& cup, std::function<void()> forgetPlace) {
    std::weak_ptr<eng::Node> weakCup = cup.weak();
    const auto onCup = [weakCup](auto fn) {
        return eng::CallFunc([weakCup, fn] {
            if (auto c = std::static_pointer_cast<ToolLayer>(weakCup.lock()))
                fn(*c);
        });
    };
    // The timeline runs on the visit's clock, not on the cup: the tray takes the cup away at
    // the very moment the car spits, and the spit must still come; a reset stops it, so the
    // teeth it made yellow again are not ticked.
    state.visitClock()->runAction(eng::Sequence({
        onCup([](ToolLayer& c) { c.setStateSprite("spa/toolbox/14b.png", "normal"); }),
        eng::CallFunc([] { play("sfx/tool/tooth/1 - drinking.mp3"); }),
        eng::DelayTime(1),
        onCup([](ToolLayer& c) { c.setStateSprite("spa/toolbox/14c.png", "normal"); }),
        eng::DelayTime(1),
        onCup([this, forgetPlace](ToolLayer& c) {
            c.setStateSprite("spa/toolbox/14d.png", "normal");
            auto* paste = scratch(spaTags::ScratchTeethMask);
            if (paste) {
                paste->setVisible(false);
                paste->reset();
                paste->setVisible(true);
            }
            if (ScratchLayer* yellow = scratch(spaTags::ScratchYellowteeth)) {
                yellow->setVisible(false);
                yellow->putAway();
            }
            setFaceExpression(3);
            play("sfx/tool/tooth/2 - tooth_gragling.mp3");
            c.restoreOnTouchEnded = true;
            if (c.originalPosition)
                c.runActionSafe(eng::MoveTo(0.2f, *c.originalPosition));
            forgetPlace();
        }),
        eng::DelayTime(2.5f),
        onCup([this](ToolLayer& c) {
            sendTrayOut(c.self(), [this](eng::Node*, eng::Node*) { rinseFinish(); });
        }),
        eng::DelayTime(1.5f),
        eng::CallFunc([this] {
            play("sfx/tool/tooth/3 - tooth_spiting.mp3");
            state.didEveryBrushClean = 1;
            markDone(6);
            state._toolUsedDone[6] = true;
            state.visitClock()->scheduleOnce([this] { setFaceExpression(2); }, 1,
                                             "laughAfterRinse");
        }),
    }));
}

void SpaScene::rinseFinish() {
    eng::Node* yellow = part(spaTags::ScratchYellowteeth);
    if (yellow) {
        auto shine = eng::Sprite::create("spa/toolbox/15.png");
        shine->setPosition(
            mainLayer->convertToNodeSpace(modelLayer->convertToWorldSpace(yellow->getPosition())));
        mainLayer->addChild(shine, 100);
        shine->runAction(eng::Sequence({
            eng::DelayTime(0.5f),
            eng::FadeOut(0.8f),
            eng::CallFunc([this] {
                modelLayer->runAction(eng::Spawn(
                    {eng::ScaleTo(0.5f, setup.modelScale), eng::MoveTo(0.5f, modelHome())}));
                setBlinking(true);
                if (auto* paste = scratch(spaTags::ScratchTeethMask))
                    paste->reset();
            }),
            eng::RemoveSelf(),
        }));
    }
}
