#pragma once
// Ready-made tool behaviours: each function appends actions to a tool's began, moved and ended
// lists, so the order of the calls is the order in which their actions run on every touch
// event. Scrubbing or painting a scratch layer, sounds while the tool is over an area or while
// it is held, particles from its tip, another tool hopping, a pupil looking at the finger.
#include "engine/math.h"
#include "engine/sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ToolLayer;
class ScratchLayer;
class BrushPainter;
namespace eng {
class Node;
}

namespace config_tools {

// What the kit remembers on each tool between touch events.
struct ToolKitFields {
    // The tool is inside the area, its loop sounding (the loop runs on, silent, outside it).
    bool playingSoundInside = false;
    int loopSoundHandle = 0;
    // The one-off sound has been played in this stroke / ever by this tool.
    bool oneOffSoundPlayed = false;
    bool oneOffSoundPlayedGlobally = false;
    int soundOnPickupHandle = 0;
    // Set by the scene: whether the conditional sounds may play.
    bool needPlayLoopSound = false;
    // The painter of the current stroke; one per tool.
    std::shared_ptr<BrushPainter> painter;
};

// The kit's fields of a tool (made on first use, gone with the tool).
ToolKitFields& fieldsOf(ToolLayer& tool);

// A rectangle in screen coordinates, edges included.
using Area = eng::Rect;
using AreaAction = std::function<void(ToolLayer& tool, float x, float y)>;
using ProgressCallback = std::function<void(float transparentShare)>;
// The brush sprite of a stroke, asked for at each pick-up.
using BrushSource = std::function<eng::SpritePtr()>;

// On pick-up of tool, other (if it takes touches then) hops once in place.
void bounceAnotherTool(ToolLayer& tool, ToolLayer& other);

// A stopped particle system from file that emits while the tool is held. Without host it is a
// child of the tool at point (default: the tool point); with host it is a child of host and
// follows the tool's point on every pick-up and move.
void withParticleAnimation(ToolLayer& tool, const std::string& file,
                           std::optional<eng::Vec2> point = std::nullopt, int z = -1,
                           eng::Node* host = nullptr);

// The tool scrubs (erase) or paints the layer under its tool point. With checkInterval, every
// checkInterval-th move (counted across strokes) reports the layer's transparent share to
// onProgress; every release reports it too. A layer that let go of the picture it paints in is
// not painted.
void performScratch(ToolLayer& tool, ScratchLayer& layer, bool erase, BrushSource brush,
                    ProgressCallback onProgress = {}, std::optional<float> opacity = std::nullopt,
                    bool eraserPass = false, int checkInterval = 0);

// On every move: inside(tool, x, y) when the tested point (a fixed screen point, or else the
// tool point) lies in area, otherwise outside(tool, x, y). began and ended, when given, join
// the tool's began and ended actions.
void actionInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point, AreaAction inside,
                      AreaAction outside, AreaAction began = {}, AreaAction ended = {});

// The sound loops while the tested point is inside the area.
void playLoopSoundInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point,
                             const std::string& sound);
// The sound plays once, the first time in a stroke the point is inside the area; with
// oncePerTool only once in the tool's life.
void playOneOffSoundInsideArea(ToolLayer& tool, Area area, std::optional<eng::Vec2> point,
                               const std::string& sound, bool oncePerTool);
// Pick-up plays the sound (looped or once); release stops it.
void playSoundOnPickup(ToolLayer& tool, const std::string& sound, bool loop);
// As the two above, but the sound starts only while the tool's needPlayLoopSound is set.
void playLoopSoundInsideAreaWithCondition(ToolLayer& tool, Area area,
                                          std::optional<eng::Vec2> point, const std::string& sound);
void playOneOffSoundInsideAreaWithConfdition(ToolLayer& tool, Area area,
                                             std::optional<eng::Vec2> point,
                                             const std::string& sound, bool oncePerTool);

// While the tool is touched the pupil looks towards the finger; release puts it back.
void moveEyes(ToolLayer& tool, eng::Node& pupil);

} // namespace config_tools
