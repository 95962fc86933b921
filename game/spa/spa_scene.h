#pragma once
// The spa: the chosen car stands in the chosen spa setting covered in leaves,
// tins, dust and mud, with dirty wheels, scratched paint, red eyes, yellow
// teeth and two flat tyres, and the child puts it right with twelve tools from
// two toolboxes while a check list ticks off the twelve tasks. SpaScene is the
// scene's root layer and holds the whole visit.
#include "engine/particles.h"
#include "engine/preloader.h"
#include "game/content/spa_model_table.h"
#include "game/content/spa_setup.h"
#include "game/spa/spa_state.h"
#include "game/spa/spa_task_table.h"
#include "game/ui/layer.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class SpriteLayer;
class ToolLayer;
class ScratchLayer;
class SpaToolBox;
class CheckList;
class MenuLayer;
namespace eng {
class ProgressTimer;
class Scene;
} // namespace eng

class SpaScene : public Layer {
public:
    static std::shared_ptr<SpaScene> create(int car, int spa);
    SpaScene(int car, int spa);

    // --- what the scene is made of
    const int car, spa;
    spa_setup::Values setup; // the car's scale and place fitted to the screen at the start
    std::shared_ptr<Layer> mainLayer;
    std::shared_ptr<SpriteLayer> modelLayer;
    std::shared_ptr<Layer> trayLayer;
    std::shared_ptr<SpaToolBox> toolbox1, toolbox2;
    std::shared_ptr<MenuLayer> menu;
    std::shared_ptr<eng::ParticleSystem> bubbles;
    std::shared_ptr<Layer> darkLayer;
    std::shared_ptr<CheckList> checkList;
    eng::SpritePtr checkTick;
    // The cure burst every tool restarts when it cures something.
    std::shared_ptr<eng::ParticleSystem> cureBurst;
    // Large, medium and small brush, held while the scene runs.
    eng::SpritePtr brushLarge, brushMedium;

    // --- the visit
    // Tasks, toolboxes, the finger and what a reset cancels.
    SpaState state;
    int landedLeafCount = 0;
    bool paintFixed = false;

    // --- parts and scene operations
    eng::Node* part(int tag) const;
    ScratchLayer* scratch(int tag) const;
    // A part a task hides until the next reset (the dust, the red eyes) lets go of its picture
    // meanwhile; shown again, it reads the picture again.
    void hidePart(int tag);
    void showPart(int tag);
    ToolLayer* tool(int box, int slot) const;
    SpaToolBox& toolbox(int box) const { return box == 1 ? *toolbox1 : *toolbox2; }

    // Shows or hides the progress bar; shown, it fills to fraction (clamped to
    // empty..full).
    void showProgress(bool visible, float fraction = 0);
    // The tick popping over the menu's check-list button.
    void playDoneTick();
    // Restarts the cure burst at a point of the model.
    void playCureBurst(float x, float y);
    // Marks a check-list entry and plays the tick, as every tool does when its
    // task is done.
    void markDone(int entry);

    // The children of parent that are the set's items, in item order (missing
    // ones skipped).
    std::vector<eng::Node*> collectItems(const spa_model::ItemSet& set, eng::Node& parent) const;
    void placeSpriteItems(const spa_model::ItemSet& set, eng::Node& parent);
    void placeFrameItems(const spa_model::ItemSet& set, eng::Node& parent);
    void buildScratchLayers(const std::vector<spa_model::ScratchDataRow>& rows);
    // Whether an item (a leaf or a tin) has been taken off the car.
    bool isDrop(const eng::Node& item) const;
    void setDrop(const eng::Node& item, bool drop);

    // --- the car's face
    void setFaceExpression(int kind);
    void setBlinking(bool on);
    void moveEyes();
    void updateEyesPosition(float x, float y);
    void restEyes();

    // --- the tray
    void bringTrayIn();
    void putOnTray(const std::shared_ptr<eng::Node>& item, eng::Vec2 point, bool slideIn, int z = 2,
                   int tag = 10);
    void dropOnTray(const std::shared_ptr<eng::Node>& item, eng::Vec2 point, float floorY,
                    bool hide, float delay = 5);
    void sendTrayOut(std::shared_ptr<eng::Node> argument = nullptr,
                     std::function<void(eng::Node* argument, eng::Node* tray)> callback = {});
    bool trayIsIn = false;
    // Puts a rinse cup on the tray, sliding the tray in; brushed teeth bring one.
    void makeRinseCup();

    // --- tasks, reset and hand-over
    void resetCarState();
    void onReset();
    void onForward();

    void onEnter() override;
    void onExit() override;

private:
    friend const std::array<SpaTask, spaTaskCount>& spaTasks();

    void build();
    void buildModel();
    void buildTray();
    void buildToolboxes();
    void buildOverlays();
    void enterSpa();
    void wireTools();

    // One function per tool; each plugs the tool's effects into its action lists.
    void wireLeafTool(ToolLayer& tool);
    void startBroom();
    void sweepStep(eng::Sprite& broom);
    void restBroom();
    void wireFoamTool(ToolLayer& tool);
    void wireShower(ToolLayer& tool);
    void wireMudTool(ToolLayer& tool);
    void wireEyeDrops(ToolLayer& tool);
    void wireToothbrush(ToolLayer& tool);
    void rinse(ToolLayer& cup, std::function<void()> forgetPlace);
    void rinseFinish();
    void wirePaintTool(ToolLayer& tool);
    void wireTyrePump(ToolLayer& tool);
    // The red eyes and the pump's valves where the car is drawn now, in the toolbox's space.
    eng::Rect eyeTarget() const;
    eng::Vec2 valveOf(int tyre) const;
    // The first tyre not yet pumped full.
    std::optional<int> flatTyre() const;
    void moveToFlatTyre(ToolLayer& pump);
    void pumpStroke(ToolLayer& pump);
    // A parked tool stays where it works and answers taps; unparked it is carried again.
    void parkTool(ToolLayer& tool);
    void unparkTool(ToolLayer& tool, int restZ);
    // The tools of a closing box go home carried, not parked.
    void unparkToolsOf(int box);
    void wireTweezers(ToolLayer& tool);
    int tinsTaken() const;
    void wireWheelTool(ToolLayer& tool);
    void wireWaxTool(ToolLayer& tool);
    void wirePerfume(ToolLayer& tool);
    void wireToolboxButton(ToolLayer& button, int box);
    // Runs the switch the visit asks for: closes `from` (no tool of it can be taken while it
    // rises) and tells the visit when `to` has opened.
    void handOverToolbox(int from, int to);
    // A tool that holds the finger keeps a switch waiting until it lets go.
    void wireHolding(ToolLayer& tool);
    // The world boxes a tool left where it was let go keeps clear: the menu's buttons, and
    // the other tools of a shown box where they are and where they rest.
    std::vector<eng::Rect> placesToKeepClear(const ToolLayer& held) const;
    // The pupils follow the finger while the tool is touched.
    void wireEyeFollowing(ToolLayer& tool);
    eng::Rect areaOf(int scratchTag) const;
    eng::Vec2 modelHome() const;
    void keepRoofBelowBanner();

    float trayHomeX();
    std::optional<float> trayHomeX_;
    // isDrop of each item, by its tag.
    std::map<int, bool> dropped_;
    std::vector<std::weak_ptr<eng::Node>> trayItems_;
    eng::Vec2 pupilRest_;
    bool eyesFollowing_ = false;
    bool entered_ = false;
    // Eye drops given so far (0 to 2); a reset leaves it where it was.
    int dropCount_ = 0;
    int bottleRestZ_ = 0;
    // The pump stands at a tyre (pumpAt_, 1 or 2) from a pick-up until both tyres are full or
    // its box closes; the strokes are the visit's.
    bool pumpParked_ = false;
    int pumpAt_ = 0;
    int pumpRestZ_ = 0;
    // The cup on the tray, while there is one.
    std::weak_ptr<eng::Node> rinseCup_;
    // The tweezers hold a tin.
    bool hasWorm_ = false;
    int startingTinCount_ = 0;
    std::shared_ptr<eng::ParticleSystem> waxSparkle_, perfumeSparkle_;
    // The story board's picture, decoded on the workers while the mud flies, so the loading
    // screen's take-in does not hold a whole screen's picture more.
    std::unique_ptr<eng::Preloader> storyLoading_;
};

namespace scene_spa {

// A new spa scene for the car and spa setting.
std::shared_ptr<eng::Scene> create(int car, int spa);

} // namespace scene_spa
