// Tools worked by tapping: the eye-drop bottle parks over the red eyes and
// gives three drops, the pump parks at each flat tyre and takes three strokes
// per tyre, the perfume sprays while held; and the box at the top of each
// toolbox switches to the other box.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/config_tools.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/device_profile.h"
#include "game/ui/tool_layer.h"

namespace {

void play(const std::string& sound) {
    eng::Director::getInstance().getAudio().playEffect(sound);
}

constexpr int tagLevel = 50, tagLevelMark = 55, tagDrop = 60;
constexpr float bottleRestScale = 0.3f, bottleHeldScale = 0.6f;

void setNormalImage(ToolLayer& tool, const std::string& image) {
    tool.setStateSprite(image, "normal");
}

eng::SpritePtr cornerSprite(const std::string& image, eng::Vec2 corner) {
    auto sprite = eng::Sprite::create(image);
    const eng::Size s = sprite->getContentSize();
    sprite->setPosition(corner.x + s.width / 2, corner.y + s.height / 2);
    return sprite;
}

} // namespace

void SpaScene::wireEyeDrops(ToolLayer& bottle) {
    wireEyeFollowing(bottle);
    eng::Node* overlay = part(spaTags::DirtyEarsL);
    if (!overlay)
        return;
    const eng::Vec2 centre =
        toolbox1->convertToNodeSpace(modelLayer->convertToWorldSpace(overlay->getPosition()));
    const eng::Size s = overlay->getContentSize();
    const eng::Rect eyes{centre.x - (s.width - 10) / 2, centre.y - (s.height - 20) / 2,
                         s.width - 10, s.height - 20};

    // The liquid level shrinks towards the bottom of the bottle as drops are
    // given.
    auto level = eng::Sprite::create("spa/toolbox/5d.png");
    level->setAnchorPoint({0.5f, 0});
    level->setPosition(18 + level->getContentSize().width / 2, 14);
    bottle.addChild(level, 1, tagLevel);
    bottle.addChild(cornerSprite("spa/toolbox/5e.png", {18, 2}), 1, tagLevelMark);
    auto drop = eng::Sprite::create("spa/toolbox/5f.png");
    drop->setAnchorPoint({0.5f, 1});
    drop->setPosition(27, 6);
    drop->setVisible(false);
    bottle.addChild(drop, 1, tagDrop);
    bottle.setScale(bottleRestScale);

    std::weak_ptr<eng::Node> weakBottle = bottle.weak();
    const auto giveDrop = [this, weakBottle](ButtonLayer&) {
        auto b = std::static_pointer_cast<ToolLayer>(weakBottle.lock());
        eng::Node* redEyes = part(spaTags::DirtyEarsL);
        if (!b || !redEyes)
            return;
        eng::Node* lvl = b->getChildByTag(tagLevel);
        ++dropCount_;
        if (dropCount_ == 1) {
            lvl->setScaleY(2.0f / 3);
            redEyes->setOpacity(170);
        } else if (dropCount_ == 2) {
            lvl->setScaleY(1.0f / 3);
            redEyes->setOpacity(85);
        } else {
            dropCount_ = 0;
            b->clickHandler = nullptr;
            redEyes->setOpacity(255);
            redEyes->setVisible(false);
            lvl->setScaleY(0);
            b->moveOnTouch = true;
            b->restoreOnTouchEnded = true;
            state._toolUsedDone[5] = true;
        }
        if (eng::Node* d = b->getChildByTag(tagDrop)) {
            d->stopAllActions();
            d->setScale(0);
            d->setVisible(true);
            d->runAction(eng::Sequence({eng::ScaleTo(0.25f, 1), eng::Hide()}));
        }
        setNormalImage(*b, "spa/toolbox/5c.png");
        ToolLayer* raw = b.get();
        b->runAction(eng::Sequence({eng::DelayTime(0.25f), eng::CallFunc([raw] {
                                        setNormalImage(*raw, "spa/toolbox/5b.png");
                                    })}));
    };

    bottle.addTouchBeganAction([this](ToolLayer& b, float, float) {
        setNormalImage(b, "spa/toolbox/5b.png");
        if (!state._toolUsedDone[5]) {
            b.restoreOnTouchEnded = false;
            if (dropCount_ == 0)
                play("sfx/spa/6 - Eye drop can cure the red eyes.mp3");
        }
        b.setScale(bottleHeldScale);
    });
    bottle.addTouchMovedAction([this, eyes, giveDrop](ToolLayer& b, float, float) {
        eng::Node* redEyes = part(spaTags::DirtyEarsL);
        if (state._toolUsedDone[5] || !b.toolPoint || !redEyes || !redEyes->isVisible())
            return;
        if (!eyes.containsPoint(toolbox1->convertToNodeSpace(*b.toolPoint)))
            return;
        b.setPosition(eyes.getMidX(), eyes.getMinY() + 0.75f * b.getContentSize().height);
        b.moveOnTouch = false;
        b.autoChangeOriginalPosition = false;
        b.clickHandler = giveDrop;
    });
    bottle.addTouchEndedAction([this](ToolLayer& b, float, float) {
        if (!state._toolUsedDone[5])
            return;
        if (eng::Node* lvl = b.getChildByTag(tagLevel))
            lvl->setScaleY(1);
        setNormalImage(b, "spa/toolbox/5b.png");
        b.autoChangeOriginalPosition = true;
        markDone(5);
        b.clickHandler = nullptr;
        b.setScale(bottleRestScale);
    });
}

void SpaScene::wireTyrePump(ToolLayer& pump) {
    wireEyeFollowing(pump);
    pump.minClickInterval = 0.5f;
    eng::Node* tyre1 = part(spaTags::tyre[0]);
    eng::Node* tyre2 = part(spaTags::tyre[1]);
    if (!tyre1 || !tyre2)
        return;
    const spa_model::CarPoints points = spa_model::carPoints(car);
    const auto valve = [this](eng::Node& tyre, eng::Vec2 offset) {
        const eng::Vec2 screen =
            modelLayer->convertToWorldSpace(tyre.getPosition() + offset) + eng::Vec2{-48, 36};
        return toolbox2->convertToNodeSpace(screen);
    };
    valves_ = {valve(*tyre1, points.valveOffset1), valve(*tyre2, points.valveOffset2)};

    std::weak_ptr<eng::Node> weakPump = pump.weak();
    pump.addTouchBeganAction([this](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/8b.png");
        if (state._toolUsedDone[8] || pumping_)
            return;
        play("sfx/spa/11 - Let's fix the punctured tier.mp3");
        pumping_ = true;
        p.moveOnTouch = false;
        p.autoChangeOriginalPosition = false;
        p.restoreOnTouchEnded = false;
        startPumping(p, 1);
    });
    pump.addTouchEndedAction([this](ToolLayer& p, float, float) {
        if (!state._toolUsedDone[8])
            return;
        setNormalImage(p, "spa/toolbox/8a.png");
        p.autoChangeOriginalPosition = true;
        markDone(8);
    });
}

void SpaScene::startPumping(ToolLayer& pump, int tyre) {
    if (tyre == 3) {
        pump.moveOnTouch = true;
        pump.restoreOnTouchEnded = true;
        pumping_ = false;
        state._toolUsedDone[8] = true;
        pump.clickHandler = nullptr;
        return;
    }
    const eng::Vec2 target = valves_[size_t(tyre - 1)];
    if (tyre == 1)
        pump.runAction(eng::MoveTo(1, target));
    else
        pump.runAction(eng::JumpBy(1, target - pump.getPosition(), 40, 3));
    strokeCount_ = 0;
    const std::vector<std::string> steps = spa_model::tyreSteps(car, tyre);
    const int tyreTag = spaTags::tyre[tyre - 1];
    ToolLayer* self = &pump;
    pump.clickHandler = [this, self, steps, tyre, tyreTag](ButtonLayer&) {
        const int stroke = ++strokeCount_;
        if (stroke > 3)
            return;
        self->runAction(eng::Sequence({
            eng::DelayTime(0.2f),
            eng::CallFunc([this, self, steps, stroke, tyreTag] {
                // Each push puffs air into the tyre.
                play("sfx/tool/pump.mp3");
                setNormalImage(*self, "spa/toolbox/8c.png");
                if (auto* wheel = dynamic_cast<eng::Sprite*>(part(tyreTag)))
                    wheel->setTexture(steps[size_t(stroke - 1)]);
            }),
            eng::DelayTime(0.2f),
            eng::CallFunc([this, self, stroke, tyre] {
                setNormalImage(*self, "spa/toolbox/8b.png");
                if (stroke == 3)
                    startPumping(*self, tyre + 1);
            }),
        }));
    };
}

void SpaScene::wirePerfume(ToolLayer& perfume) {
    wireEyeFollowing(perfume);
    config_tools::playSoundOnPickup(perfume, "sfx/tool/perfume.mp3", true);
    perfumeSparkle_ = eng::ParticleSystem::create(
        G::iOSValue2("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    perfumeSparkle_->setPosition(G::canvasCenter);
    perfumeSparkle_->stopSystem();
    modelLayer->addChild(perfumeSparkle_, 100);
    auto spray = eng::ParticleSystem::create("particles/spraying.plist");
    spray->setPositionType(eng::ParticleSystem::PositionType::Free);
    spray->setPosition(perfume.toolPointLocal);
    spray->stopSystem();
    perfume.addChild(spray, 10);
    std::weak_ptr<eng::ParticleSystem> particlObj = spray;

    perfume.addTouchBeganAction([this, particlObj](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/12b.png");
        if (auto s = particlObj.lock())
            s->resetSystem();
        setFaceExpression(2);
    });
    perfume.addTouchEndedAction([this, particlObj](ToolLayer& p, float, float) {
        setNormalImage(p, "spa/toolbox/12a.png");
        setFaceExpression(1);
        if (auto s = particlObj.lock())
            s->stopSystem();
        markDone(12);
        perfumeSparkle_->resetSystem();
        perfumeSparkle_->scheduleOnce([this] { perfumeSparkle_->stopSystem(); }, 1.2f,
                                      "sparkleOff");
    });
}

void SpaScene::wireToolboxButton(ToolLayer& button, int box) {
    button.clickHandler = [this, box](ButtonLayer&) {
        toolbox(box).canOpenAnotherToolBox = true;
        state.requestToolbox(box == 1 ? 2 : 1);
    };
}
