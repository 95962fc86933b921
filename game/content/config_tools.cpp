/*
 * Gives tools their behaviour by adding closures to their touch began, moved and ended actions:
 * sounds, particles, scratching, a hop of another tool, eyes that follow. The setup functions
 * return at once and the work happens as touches arrive. Sound handles, flags and the painter live
 * in one record per tool, reached through fieldsOf, so behaviours added to the same tool share
 * them. The area sounds are built on actionInsideArea, which tests a point at each move and picks
 * the inside or outside callback. Other nodes are held weakly and locked again at each event,
 * since they may go before the tool does.
 */
#include "game/content/config_tools.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "game/core/voice_director.h"
#include "game/ui/brush_painter.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/tool_layer.h"

#include <cmath>
#include <map>

namespace config_tools {

namespace {

eng::Audio& audio() {
    return eng::Director::getInstance().getAudio();
}

// Keyed by the tool's ownership, so a new tool that happens to reuse a dead one's address
// never inherits its fields; entries of dead tools are dropped as new ones are made.
using FieldsMap =
    std::map<std::weak_ptr<eng::Node>, std::unique_ptr<ToolKitFields>, std::owner_less<>>;
FieldsMap& fieldsMap() {
    static FieldsMap map;
    return map;
}

// The fixed point when one is given, else the tool point (absent before the first touch).
std::optional<eng::Vec2> testedPoint(const ToolLayer& tool, const std::optional<eng::Vec2>& point) {
    return point ? point : tool.toolPoint;
}

// conditional makes the loop depend on the tool's needPlayLoopSound at the moment of contact.
struct LoopSound {
    std::string sound;
    bool conditional;
};

// A held tool's loop runs from its first contact to the release and only its level follows
// the touch: restarting it on every re-entry would play its opening again and again.
constexpr float kContactFadeIn = 0.03f, kContactFadeOut = 0.04f;

// The tool is marked as inside before the condition is looked at, so further moves within the area
// do not come back here: needPlayLoopSound is read at each entry, not at each move.
void contact(ToolKitFields& f, const LoopSound& s) {
    f.playingSoundInside = true;
    if (s.conditional && !f.needPlayLoopSound)
        return;
    // A handle that is still set means the loop was turned down on leaving the area and is still
    // running, so its level is raised instead of starting a second one.
    if (f.loopSoundHandle)
        audio().fadeEffect(f.loopSoundHandle, 1, kContactFadeIn);
    else
        f.loopSoundHandle = audio().playEffect(s.sound, true);
}

// The handle is kept on purpose: the loop plays on at level 0 and the next contact picks it up.
void noContact(ToolKitFields& f) {
    f.playingSoundInside = false;
    if (f.loopSoundHandle)
        audio().fadeEffect(f.loopSoundHandle, 0, kContactFadeOut);
}

// Unlike noContact this gives the loop up, and the zeroed handle makes the next contact start a
// new one. It runs at both the start and the end of a touch, so it has to cope with no loop
// playing.
void release(ToolKitFields& f) {
    f.playingSoundInside = false;
    if (f.loopSoundHandle)
        audio().fadeOutEffect(f.loopSoundHandle, kContactFadeOut);
    f.loopSoundHandle = 0;
}

// playingSoundInside turns the stream of moves into entries and exits. Moves that fall in, in,
// out, in give contact, nothing, noContact, contact: the sound is started once, turned down once
// and turned up once.
void loopInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point, LoopSound s) {
    actionInsideArea(
        tool, area, point,
        [s](ToolLayer& t, float, float) {
            ToolKitFields& f = fieldsOf(t);
            if (!f.playingSoundInside)
                contact(f, s);
        },
        [](ToolLayer& t, float, float) {
            ToolKitFields& f = fieldsOf(t);
            if (f.playingSoundInside)
                noContact(f);
        },
        [](ToolLayer& t, float, float) { release(fieldsOf(t)); },
        [](ToolLayer& t, float, float) { release(fieldsOf(t)); });
}

// Plays at the first move inside the area, at most once per touch: leaving and coming back does
// not repeat it, because oneOffSoundPlayed is cleared when a touch begins or ends, not on leaving.
// oneOffSoundPlayedGlobally is not cleared here, which is what limits oncePerTool to a single
// play.
void oneOffInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point,
                      const std::string& sound, bool oncePerTool, bool conditional) {
    const auto clear = [](ToolLayer& t, float, float) { fieldsOf(t).oneOffSoundPlayed = false; };
    actionInsideArea(
        tool, area, point,
        [sound, oncePerTool, conditional](ToolLayer& t, float, float) {
            ToolKitFields& f = fieldsOf(t);
            if (oncePerTool && f.oneOffSoundPlayedGlobally)
                return;
            if (f.oneOffSoundPlayed)
                return;
            f.oneOffSoundPlayed = true;
            f.oneOffSoundPlayedGlobally = true;
            if (!conditional || f.needPlayLoopSound)
                G::playSound(sound);
        },
        {}, clear, clear);
}

} // namespace

// Creates the record on first use. The returned reference holds while the tool lives: the fields
// sit behind a unique_ptr, inserting into the map does not move them, and the sweep on a miss
// drops expired owners only.
ToolKitFields& fieldsOf(ToolLayer& tool) {
    FieldsMap& map = fieldsMap();
    const std::weak_ptr<eng::Node> key = tool.weak();
    auto it = map.find(key);
    if (it != map.end())
        return *it->second;
    std::erase_if(map, [](const auto& entry) { return entry.first.expired(); });
    return *map.emplace(key, std::make_unique<ToolKitFields>()).first->second;
}

void bounceAnotherTool(ToolLayer& tool, ToolLayer& other) {
    std::weak_ptr<eng::Node> weakOther = other.weak();
    tool.addTouchBeganAction([weakOther](ToolLayer&, float, float) {
        auto node = std::static_pointer_cast<ToolLayer>(weakOther.lock());
        if (!node || !node->isTouchEnabled)
            return;
        // Doubles as the mark of a hop in progress: another touch within the 0.5 s returns above
        // instead of stacking a second jump. A tool disabled for some other reason does not hop,
        // and so is not enabled by the callback either.
        node->isTouchEnabled = false;
        // The action belongs to the node itself, so a shared pointer in its callback would have
        // the node keep itself alive.
        ToolLayer* raw = node.get();
        node->runAction(eng::Sequence({eng::JumpBy(0.5f, {0, 0}, 30, 1),
                                       eng::CallFunc([raw] { raw->isTouchEnabled = true; })}));
    });
}

// Without a host the emitter is the tool's child and is carried along at a fixed local point. With
// a host it lives among the host's children, so its position has to be worked out again from the
// tool at each touch and move. The point is in the tool's own coordinates in both cases, and the
// default is read once, at setup.
void withParticleAnimation(ToolLayer& tool, const std::string& file, std::optional<eng::Vec2> point,
                           int z, eng::Node* host) {
    const eng::Vec2 at = point ? *point : tool.toolPointLocal;
    auto emitter = eng::ParticleSystem::create(file);
    emitter->setPositionType(eng::ParticleSystem::PositionType::Free);
    // Silent until the first touch, whose resetSystem starts it.
    emitter->stopSystem();
    std::weak_ptr<eng::ParticleSystem> weakEmitter = emitter;
    std::function<void(ToolLayer&)> follow = [](ToolLayer&) {};
    if (host) {
        host->addChild(emitter, z);
        follow = [weakEmitter, at](ToolLayer& t) {
            auto e = weakEmitter.lock();
            if (e && e->getParent())
                e->setPosition(e->getParent()->convertToNodeSpace(t.convertToWorldSpace(at)));
        };
    } else {
        emitter->setPosition(at);
        tool.addChild(emitter, z);
    }
    tool.addTouchBeganAction([weakEmitter, follow](ToolLayer& t, float, float) {
        // Placed before the restart, so the first particles do not appear where the last touch
        // ended.
        follow(t);
        if (auto e = weakEmitter.lock())
            e->resetSystem();
    });
    if (host)
        tool.addTouchMovedAction([follow](ToolLayer& t, float, float) { follow(t); });
    tool.addTouchEndedAction([weakEmitter](ToolLayer&, float, float) {
        if (auto e = weakEmitter.lock())
            e->stopSystem();
    });
}

// One stroke runs through three actions: began asks brush() for a sprite and makes the painter,
// moved paints at the tool point, ended disposes of the painter and reports progress. If began
// bails out without making a painter, the moves find none and paint nothing.
void performScratch(ToolLayer& tool, ScratchLayer& layer, bool erase, BrushSource brush,
                    ProgressCallback onProgress, std::optional<float> opacity, bool eraserPass,
                    int checkInterval) {
    const BrushMode mode = erase ? BRUSH_MODE_ERASE : BRUSH_MODE_PAINT;
    const float strength = opacity ? *opacity : (erase ? 0.9f : 1.0f);
    // Set for translucent painting only. The same value decides whether the canvas is captured at
    // the start of the stroke and is passed to setMode at each dab, so the two must stay in step.
    const bool snapshot = !erase && strength < 1;
    // Counts moves across strokes, so a tool's first report comes at its checkInterval-th
    // move however its strokes were split.
    auto moves = std::make_shared<int>(0);
    std::weak_ptr<eng::Node> weakLayer = layer.weak();
    const auto scratchOf = [weakLayer] {
        return std::static_pointer_cast<ScratchLayer>(weakLayer.lock());
    };
    // A layer that let go of the picture it paints in is done with painting until its reset.
    const auto worked = [erase](const ScratchLayer& l) { return erase || l.scratchSprite; };

    tool.addTouchBeganAction([=](ToolLayer& t, float, float) {
        auto target = scratchOf();
        eng::SpritePtr sprite = brush ? brush() : nullptr;
        if (!target || !sprite || !worked(*target))
            return;
        ToolKitFields& f = fieldsOf(t);
        if (!f.painter)
            f.painter = BrushPainter::create(sprite);
        // lround takes halves upward here: a strength of 0.5 gives 127.5 and so 128. Strength has
        // to stay within 0 to 1 to fit the byte.
        sprite->setOpacity(uint8_t(std::lround(255 * strength)));
        if (snapshot && target->renderTexture)
            f.painter->snapshotCanvas(*target->renderTexture);
    });
    tool.addTouchMovedAction([=](ToolLayer& t, float, float) {
        auto target = scratchOf();
        ToolKitFields& f = fieldsOf(t);
        if (!target || !f.painter || !t.toolPoint || !worked(*target))
            return;
        eng::Sprite* current = f.painter->currentBrush();
        if (!current || !target->renderTexture)
            return;
        const auto dab = [&] {
            f.painter->paintAt(target->scratchSprite.get(), *target->renderTexture, *t.toolPoint);
        };
        // Each point is then painted twice, first in erase mode with the brush at opacity 0. That
        // pass changes both opacity and mode, which is why both are set again before the real dab.
        if (eraserPass) {
            current->setOpacity(0);
            f.painter->setMode(BRUSH_MODE_ERASE, snapshot);
            dab();
        }
        current->setOpacity(uint8_t(std::lround(255 * strength)));
        f.painter->setMode(mode, snapshot);
        dab();
        // With an interval of 10, strokes of 6 and 7 moves report at the second stroke's fourth
        // move and carry 3 over. Moves that returned early above are not counted. Zero or less
        // leaves just the report on release.
        if (checkInterval > 0 && ++*moves >= checkInterval) {
            if (onProgress)
                onProgress(target->getPercentageTransparent(0.1f));
            *moves = 0;
        }
    });
    tool.addTouchEndedAction([=](ToolLayer& t, float, float) {
        ToolKitFields& f = fieldsOf(t);
        if (f.painter) {
            f.painter->dispose();
            f.painter.reset();
        }
        // Reported on release even if the stroke painted nothing, provided the layer still exists.
        auto target = scratchOf();
        if (target && onProgress)
            onProgress(target->getPercentageTransparent(0.1f));
    });
}

// The area is tested on moves alone, so a tap without movement calls neither inside nor outside.
// began and ended are added untested and run wherever the touch is.
void actionInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point, AreaAction inside,
                      AreaAction outside, AreaAction began, AreaAction ended) {
    tool.addTouchMovedAction([=](ToolLayer& t, float x, float y) {
        const std::optional<eng::Vec2> p = testedPoint(t, point);
        // A missing tool point counts as outside.
        if (p && area.containsPoint(*p)) {
            if (inside)
                inside(t, x, y);
        } else if (outside) {
            outside(t, x, y);
        }
    });
    if (began)
        tool.addTouchBeganAction(began);
    if (ended)
        tool.addTouchEndedAction(ended);
}

void playLoopSoundInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point,
                             const std::string& sound) {
    loopInsideArea(tool, area, point, {sound, false});
}

void playOneOffSoundInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point,
                               const std::string& sound, bool oncePerTool) {
    oneOffInsideArea(tool, area, point, sound, oncePerTool, false);
}

void playSoundOnPickup(ToolLayer& tool, const std::string& sound, bool loop) {
    // A spoken line is an instruction, heard whole even when the tool is let go; an effect
    // fades away with the release.
    tool.addTouchBeganAction([sound, loop](ToolLayer& t, float, float) {
        ToolKitFields& f = fieldsOf(t);
        // A spoken line leaves the pickup handle alone, so the release has nothing of it to fade.
        // A looping sound takes the effect path even if it is a voice line, since it needs a
        // handle to be stopped by.
        if (!loop && G::isVoiceLine(sound))
            G::playSound(sound, G::Line::Instruction);
        else
            f.soundOnPickupHandle = audio().playEffect(sound, loop);
    });
    tool.addTouchEndedAction([](ToolLayer& t, float, float) {
        ToolKitFields& f = fieldsOf(t);
        if (f.soundOnPickupHandle)
            audio().fadeOutEffect(f.soundOnPickupHandle, kContactFadeOut);
        f.soundOnPickupHandle = 0;
    });
}

void playLoopSoundInsideAreaWithCondition(ToolLayer& tool, Area area,
                                          std::optional<eng::Vec2> point,
                                          const std::string& sound) {
    loopInsideArea(tool, area, point, {sound, true});
}

void playOneOffSoundInsideAreaWithConfdition(ToolLayer& tool, Area area,
                                             std::optional<eng::Vec2> point,
                                             const std::string& sound, bool oncePerTool) {
    oneOffInsideArea(tool, area, point, sound, oncePerTool, true);
}

void moveEyes(ToolLayer& tool, eng::Node& pupil) {
    // Taken once at setup, so the pupil must be at rest when this is called.
    const eng::Vec2 home = pupil.getPosition();
    std::weak_ptr<eng::Node> weakPupil = pupil.weak();
    // The touch is compared with the rest position as it stands, unconverted: the pupils
    // only need a direction.
    const auto look = [weakPupil, home](ToolLayer&, float x, float y) {
        auto p = weakPupil.lock();
        if (!p)
            return;
        // Only the angle counts, not the distance: with home at (100, 100), a touch at (100, 300)
        // puts the pupil at (100, 106), and so does one at (100, 900).
        const float a = std::atan2(y - home.y, x - home.x);
        p->setPosition(home.x + 6 * std::cos(a), home.y + 6 * std::sin(a));
    };
    tool.addTouchBeganAction(look);
    tool.addTouchMovedAction(look);
    tool.addTouchEndedAction([weakPupil, home](ToolLayer&, float, float) {
        if (auto p = weakPupil.lock())
            p->setPosition(home);
    });
}

} // namespace config_tools
