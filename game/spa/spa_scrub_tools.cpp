// The six tools that rub a layer of the car: the foam tool paints foam on, the
// shower washes it off, the mud, paint and wheel tools rub dirt and scratches
// away, and the wax tool paints a shiny coat on. Each reports its progress on
// the bar and decides when its task is done.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/content/config_tools.h"
#include "game/content/spa_tags.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/play_state.h"
#include "game/core/voice_director.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"

namespace {

// One value for all six performScratch calls below, so a change reaches every rubbing tool at
// once.
constexpr int checkInterval = 50;

// The tool's instruction waits for the voice speaking; its effects play at once.
void play(const std::string& sound) {
    G::playSound(sound, G::Line::Instruction);
}

void setNormalImage(ToolLayer& tool, const std::string& image) {
    // The picture of the normal state itself is replaced. A tool that puts in its "b" picture on
    // touch must therefore put the "a" picture back on release, or it would keep its working look
    // at rest.
    tool.setStateSprite(image, "normal");
}

} // namespace

// The box is measured at the moment of the call and does not follow the car afterwards. The tools
// ask for it while they are wired, which comes after build() has placed and scaled the car. A
// missing layer gives an empty box.
eng::Rect SpaScene::areaOf(int scratchTag) const {
    eng::Node* layer = part(scratchTag);
    return layer ? G::nodeRect(*layer) : eng::Rect{};
}

void SpaScene::wireEyeFollowing(ToolLayer& tool) {
    if (eng::Node* pupils = part(spaTags::pupilla))
        config_tools::moveEyes(tool, *pupils);
}

void SpaScene::wireFoamTool(ToolLayer& tool) {
    // The progress callback keeps this pointer, so the task table has to outlive the tool. The
    // other rubbing tools do the same with their own rows.
    const SpaProgress* rule = &spaTask(2)->progress;
    ScratchLayer* foam = scratch(rule->layerTag);
    // Without its layer the tool is left wholly unwired: no sounds, no progress and no change of
    // picture.
    if (!foam)
        return;
    wireEyeFollowing(tool);
    config_tools::playLoopSoundInsideArea(tool, areaOf(spaTags::ScratchDirt), std::nullopt,
                                          "sfx/tool/soap.mp3");
    config_tools::playSoundOnPickup(tool, "sfx/spa/2 - Wow, bubbles.mp3", false);
    // The brush is fetched through a function when it is needed, so the tool owns none. The scene
    // makes the brushes before it wires the tools and lets go of them on exit.
    config_tools::performScratch(
        tool, *foam, rule->erase, [this] { return brushLarge; },
        [this, rule](float p) {
            gameLog("p:%0.3f", p);
            // The bar's fill and the finish test both come from the same rule, which takes the car
            // into account, so raw p must not be shown directly.
            if (!state._toolUsedDone[2])
                showProgress(true, rule->fraction(p, car));
            if (!rule->finished(p, car))
                return;
            // The flag lets the burst, the tick and the smile come once until it is cleared.
            // Hiding the dust stands outside this test, so it is repeated on each finished report,
            // even when the task was done before.
            if (!state._toolUsedDone[2]) {
                state._toolUsedDone[2] = true;
                playCureBurst(445, 500);
                // Foam and shower tick the list at once, while the finger is still down. The mud,
                // paint, wheel and wax tools leave it to their touch-ended action.
                markDone(2);
                setFaceExpression(2);
                showProgress(false);
            }
            hidePart(spaTags::Dust);
        },
        1.0f, false, checkInterval);
    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        setFaceExpression(3);
        setNormalImage(t, "spa/toolbox/2b.png");
    });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        setFaceExpression(1);
        setNormalImage(t, "spa/toolbox/2a.png");
    });
}

void SpaScene::wireShower(ToolLayer& tool) {
    const SpaProgress* rule = &spaTask(3)->progress;
    ScratchLayer* foam = scratch(rule->layerTag);
    if (!foam)
        return;
    auto water = eng::ParticleSystem::create(
        G::iOSValue2("particles/shower.plist", "particles/shower-ipad.plist"));
    water->setPositionType(eng::ParticleSystem::PositionType::Free);
    water->setPosition(tool.toolPointLocal);
    water->stopSystem();
    tool.addChild(water, 1);
    // The touch actions hold the water weakly. The tool owns it as a child, and the actions need
    // not keep it alive.
    std::weak_ptr<eng::ParticleSystem> weakWater = water;

    wireEyeFollowing(tool);
    config_tools::playSoundOnPickup(tool, "sfx/tool/power.mp3", true);
    config_tools::performScratch(
        tool, *foam, rule->erase, [this] { return brushLarge; },
        [this, rule](float p) {
            gameLog("p:%0.3f", p);
            // Without foam on the car there is nothing to wash off yet.
            if (rule->finished(p, car) && state._toolUsedDone[2] && !state._toolUsedDone[3]) {
                state._toolUsedDone[3] = true;
                playCureBurst(445, 500);
                markDone(3);
                // Washed off, the foam shows no more until a reset brings the dirty car back.
                if (ScratchLayer* washed = scratch(spaTags::ScratchDirt)) {
                    // Looked up again by tag, so the callback carries no raw pointer to the layer.
                    washed->setVisible(false);
                    washed->putAway();
                }
                setFaceExpression(2);
            }
            // These tests must come after the finishing block. On the report that finishes the
            // task, flag 3 has just been set, so this one is passed over and the next hides the
            // bar. While flag 2 is unset and flag 3 too, neither runs and the bar is left as it
            // was.
            if (!state._toolUsedDone[3] && state._toolUsedDone[2])
                showProgress(true, rule->fraction(p, car));
            if (state._toolUsedDone[3])
                showProgress(false);
        },
        std::nullopt, false, checkInterval);
    tool.addTouchBeganAction([this, weakWater](ToolLayer&, float, float) {
        play("sfx/spa/3 - let's take a shower now.mp3");
        setFaceExpression(1);
        // The water was stopped when it was made, so it is started here on touch and stopped again
        // on release.
        if (auto w = weakWater.lock())
            w->resetSystem();
    });
    tool.addTouchEndedAction([weakWater](ToolLayer&, float, float) {
        if (auto w = weakWater.lock())
            w->stopSystem();
    });
}

void SpaScene::wireMudTool(ToolLayer& tool) {
    const SpaProgress* rule = &spaTask(4)->progress;
    ScratchLayer* mud = scratch(rule->layerTag);
    if (!mud)
        return;
    wireEyeFollowing(tool);
    config_tools::playLoopSoundInsideArea(tool, areaOf(spaTags::ScratchMud), std::nullopt,
                                          "sfx/tool/soap.mp3");
    config_tools::performScratch(
        tool, *mud, rule->erase, [this] { return brushLarge; },
        [this, rule](float p) {
            gameLog("p:%0.3f", p);
            // Once the task is done, further rubbing neither brings the bar back nor repeats the
            // burst, until the flag is cleared.
            if (state._toolUsedDone[4])
                return;
            showProgress(true, rule->fraction(p, car));
            if (rule->finished(p, car)) {
                state._toolUsedDone[4] = true;
                showProgress(false);
                playCureBurst(550, 500);
                setFaceExpression(2);
            }
        },
        std::nullopt, false, checkInterval);
    tool.addTouchBeganAction([](ToolLayer& t, float, float) {
        play("sfx/spa/5 - Eww so dirty.mp3");
        setNormalImage(t, "spa/toolbox/4b.png");
    });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        setNormalImage(t, "spa/toolbox/4a.png");
        // The burst comes during the rub, but the list entry waits for the finger to lift. The
        // flag carries the result from the progress callback to this action, and a release before
        // the rule is met ticks nothing.
        if (state._toolUsedDone[4])
            markDone(4);
    });
}

void SpaScene::wirePaintTool(ToolLayer& tool) {
    const SpaProgress* rule = &spaTask(7)->progress;
    ScratchLayer* paint = scratch(rule->layerTag);
    if (!paint)
        return;
    // The flag starts on and goes off when the paint's rule is met. A later touch turns it on
    // again only while paintFixed is false, so rubbing mended paint does not bring the "ouch"
    // back.
    config_tools::fieldsOf(tool).needPlayLoopSound = true;
    const eng::Rect area = areaOf(spaTags::ScratchHurt);
    wireEyeFollowing(tool);
    // The voice is chosen here, once, for the character set at wiring time.
    config_tools::playOneOffSoundInsideAreaWithConfdition(
        tool, area, std::nullopt, G::carFeelingVoice("ouch", G::characterId), false);
    config_tools::playLoopSoundInsideArea(tool, area, std::nullopt, "sfx/tool/soap.mp3");
    // The progress callback is not handed the tool, unlike the touch actions, yet has to change
    // its fields. A strong pointer kept in the tool's own callback would stop the tool from ever
    // being freed.
    std::weak_ptr<eng::Node> weakTool = tool.weak();
    config_tools::performScratch(
        tool, *paint, rule->erase, [this] { return brushLarge; },
        [this, rule, weakTool](float p) {
            gameLog("p:%0.3f", p);
            if (state._toolUsedDone[7])
                return;
            showProgress(true, rule->fraction(p, car));
            if (rule->finished(p, car)) {
                state._toolUsedDone[7] = true;
                showProgress(false);
                playCureBurst(550, 400);
                // Set together with flag 7. The touch-began action reads this one to decide about
                // the sound, and the touch-ended action reads the flag to tick the list.
                paintFixed = true;
                // The "ouch" is silent once the paint is fixed.
                if (auto t = std::static_pointer_cast<ToolLayer>(weakTool.lock()))
                    config_tools::fieldsOf(*t).needPlayLoopSound = false;
            }
        },
        std::nullopt, false, checkInterval);
    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        play("sfx/spa/9 - Needs new coating!.mp3");
        setFaceExpression(3);
        if (!paintFixed)
            config_tools::fieldsOf(t).needPlayLoopSound = true;
        // Blinking is off only while the finger is down. The touch-ended action turns it on again
        // whether or not the task is done, so the two must stay paired.
        setBlinking(false);
    });
    tool.addTouchEndedAction([this](ToolLayer&, float, float) {
        setBlinking(true);
        if (state._toolUsedDone[7])
            markDone(7);
        setFaceExpression(1);
    });
}

void SpaScene::wireWheelTool(ToolLayer& tool) {
    const SpaProgress* rule = &spaTask(10)->progress;
    ScratchLayer* wheels = scratch(rule->layerTag);
    if (!wheels)
        return;
    wireEyeFollowing(tool);
    config_tools::playLoopSoundInsideArea(tool, areaOf(spaTags::ScratchWheels), std::nullopt,
                                          "sfx/tool/soap.mp3");
    config_tools::performScratch(
        tool, *wheels, rule->erase, [this] { return brushMedium; },
        [this, rule](float p) {
            gameLog("p:%0.3f", p);
            if (state._toolUsedDone[10])
                return;
            showProgress(true, rule->fraction(p, car));
            if (rule->finished(p, car)) {
                state._toolUsedDone[10] = true;
                showProgress(false);
                playCureBurst(445, 500);
            }
        },
        std::nullopt, false, checkInterval);
    tool.addTouchBeganAction(
        [](ToolLayer& t, float, float) { setNormalImage(t, "spa/toolbox/10b.png"); });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        setNormalImage(t, "spa/toolbox/10a.png");
        // As with the mud, the tick waits for the release. This tool leaves the face's expression
        // alone throughout.
        if (state._toolUsedDone[10])
            markDone(10);
    });
}

void SpaScene::wireWaxTool(ToolLayer& tool) {
    const SpaProgress* rule = &spaTask(11)->progress;
    ScratchLayer* wax = scratch(rule->layerTag);
    if (!wax)
        return;
    waxSparkle_ = eng::ParticleSystem::create(
        G::iOSValue2("particles/dressblink.plist", "particles/dressblink-ipad.plist"));
    waxSparkle_->setPosition(G::canvasCenter);
    waxSparkle_->stopSystem();
    // The sparkle hangs on the car and not on the tool, so it stays with the car when the tool is
    // carried off. The scene keeps a pointer as well, for the release action to restart it.
    modelLayer->addChild(waxSparkle_, 555);

    wireEyeFollowing(tool);
    // The wax shines as it goes on: its rub sparkles instead of scrubbing.
    config_tools::playLoopSoundInsideArea(tool, areaOf(spaTags::ScratchWax), std::nullopt,
                                          "sfx/tool/wax.mp3");
    config_tools::playSoundOnPickup(tool, "sfx/spa/15 - Rub the wax.mp3", false);
    config_tools::performScratch(
        tool, *wax, rule->erase, [this] { return brushLarge; },
        [this, rule](float p) {
            gameLog("p:%0.3f", p);
            if (state._toolUsedDone[11])
                return;
            showProgress(true, rule->fraction(p, car));
            if (rule->finished(p, car)) {
                state._toolUsedDone[11] = true;
                showProgress(false);
                playCureBurst(445, 500);
                // The foam tool hides the dust too, so whichever of the two tasks is finished
                // first takes it away.
                hidePart(spaTags::Dust);
                // The coat is on all over; more wax would change nothing.
                if (ScratchLayer* coat = scratch(spaTags::ScratchWax))
                    coat->layWhole();
            }
        },
        1.0f, false, checkInterval);
    tool.addTouchBeganAction([this](ToolLayer& t, float, float) {
        setFaceExpression(3);
        setNormalImage(t, "spa/toolbox/11b.png");
    });
    tool.addTouchEndedAction([this](ToolLayer& t, float, float) {
        setFaceExpression(1);
        setNormalImage(t, "spa/toolbox/11a.png");
        // The face and the picture are put back before this return, so an unfinished rub leaves
        // the tool at rest as well. Only the sparkle and the tick depend on the task being done.
        if (!state._toolUsedDone[11])
            return;
        waxSparkle_->resetSystem();
        // The timer runs on the sparkle itself and ends the shine 1.2 seconds after the release.
        waxSparkle_->scheduleOnce([this] { waxSparkle_->stopSystem(); }, 1.2f, "sparkleOff");
        markDone(11);
    });
}
