#include "game/content/spa_toolboxes.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/ui/button_layer.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

#include <cstdio>
#include <map>

namespace {

using config_bench::ToolRow;
using eng::Vec2;

const char* const openCloseSound = "sfx/tool/toolboxopenandclose.mp3";
// Row 6 of toolbox 2 (the wax) waits for its turn: recovering the box leaves it alone.
constexpr size_t finishRow = 6;
// How long the tools take to drop out of the icon or rise back into it.
constexpr float kMoveSeconds = 0.5f;
// The tips' z-order in the toolboxes' parent: over both toolboxes (the spa puts them at 10000
// and 10001), since a tip stands partly over the panel whose tool it names.
constexpr int kTipZOrder = 20000;
// The tag of a tool's drop-in or rise, which picking the tool up stops.
constexpr int kToolboxMoveTag = 7301;
// The tag of the box's own timer for the end of its open or close.
constexpr int kToolboxFinishTag = 7302;

void play(const std::string& sound) {
    eng::Director::getInstance().getAudio().playEffect(sound);
}

Vec2 cornerOf(const ToolRow& row) {
    return G::iOSValue2(row.phone, row.tablet);
}

// Where a tool rests when its box is open: its picture, at the row's scale, with its lower-left
// corner on the row's corner. A tool that changes its own scale later keeps that place.
Vec2 homeOf(const ToolRow& row, const eng::Node& tool) {
    const eng::Size s = tool.getContentSize();
    // A row scale of 0 means unscaled, so 1 stands in. A 100 by 40 picture at scale 0.5 with its
    // corner at (9, 8) is centred at (9 + 25, 8 + 10) = (34, 18).
    const float scale = row.scale > 0 ? row.scale : 1;
    return cornerOf(row) + Vec2{s.width / 2, s.height / 2} * scale;
}

// Falls back to height 0 when the box has no living icon, so the callers need no check of their
// own.
float iconCentreY(const SpaToolBox& box) {
    const ToolLayer* icon = box.icon();
    return icon ? icon->getPositionY() : 0;
}

// Calls fn(row number, row, tool) for every living tool but the icon.
template <class F> void forEachTool(SpaToolBox& box, F fn) {
    // Counting starts at 2 because row 1 is the icon. An expired tool is skipped without shifting
    // the numbers of the others.
    for (size_t n = 2; n <= box.toolPage.size() && n <= box.originalData.size(); ++n)
        if (auto tool = box.toolPage[n - 1].lock())
            fn(n, box.originalData[n - 1], *tool);
}

// Drop and rise share one tag, so a new move replaces the one still running instead of competing
// with it for the position, and the touch handler in buildBox can find either.
void runToolboxMove(ToolLayer& tool, eng::FinitePtr move) {
    tool.stopActionByTag(kToolboxMoveTag);
    move->setTag(kToolboxMoveTag);
    tool.runAction(move);
}

// The open or close ends on the box's own clock: a tool grabbed on its way does not hold it up.
void finishAfterMoves(SpaToolBox& box, std::function<void()> finish) {
    // If an open starts during a close, or the reverse, the earlier finish must not run: a late
    // close finish could hand over a box that has just been reopened.
    box.stopActionByTag(kToolboxFinishTag);
    auto timer = eng::Sequence({eng::DelayTime(kMoveSeconds), eng::CallFunc(std::move(finish))});
    timer->setTag(kToolboxFinishTag);
    box.runAction(timer);
}

void showIconImage(SpaToolBox& box, bool open) {
    if (ToolLayer* icon = box.icon()) {
        // A living icon implies at least one row, since the tools are made from the same rows, so
        // front() has an element here.
        const ToolRow& row = box.originalData.front();
        icon->setStateSprite(open ? row.openStateImage : row.image, "normal");
    }
}

// Gives null both for a null bench and for a bench of another type, so callers need a single
// check.
SpaToolBox* asToolBox(SpaBench* box) {
    return dynamic_cast<SpaToolBox*>(box);
}

// Swaps the visible box: this icon shrinks away within 0.5 s while the neighbour's icon takes 1 s
// to grow and then opens its box. Does nothing unless the neighbour is a living toolbox and both
// boxes have an icon.
void handOver(SpaToolBox& box) {
    auto nextBench = box.nextBeach.lock();
    SpaToolBox* next = asToolBox(nextBench.get());
    ToolLayer* icon = box.icon();
    ToolLayer* nextIcon = next ? next->icon() : nullptr;
    if (!next || !icon || !nextIcon)
        return;
    // The neighbour may still be hidden from its own last hand-over, and its icon must start at 0
    // for the growth to show.
    next->setVisible(true);
    nextIcon->setScale(0);

    // The callbacks hold plain pointers; each sequence runs on an icon that is a child of the box
    // it refers to.
    SpaToolBox* self = &box;
    icon->isTouchEnabled = false;
    icon->setScale(1);
    icon->runAction(eng::Sequence({
        eng::ScaleTo(0.25f, 0.5f),
        eng::CallFunc([self] { self->setLocalZOrder(config_bench::TOOLBOX_HIDDEN_Z); }),
        eng::ScaleTo(0.25f, 0),
        eng::CallFunc([self] { self->setVisible(false); }),
    }));

    SpaToolBox* other = next;
    nextIcon->isTouchEnabled = false;
    // The icon swings 60 out and 60 back, so it ends where it began. The box is raised at the
    // turning point, 0.5 s in, which is also when the closing icon has shrunk to nothing. Touches
    // stay off until the full size is reached, so the icon cannot be pressed halfway.
    nextIcon->runAction(eng::Sequence({
        eng::Spawn({eng::MoveBy(0.5f, {60, 0}), eng::ScaleTo(0.5f, 0.5f)}),
        eng::CallFunc([other] { other->setLocalZOrder(config_bench::TOOLBOX_SHOWN_Z); }),
        eng::Spawn({eng::MoveBy(0.5f, {-60, 0}), eng::ScaleTo(0.5f, 1)}),
        eng::CallFunc([other, nextIcon] {
            nextIcon->isTouchEnabled = true;
            if (other->toolboxOpenAction)
                other->toolboxOpenAction();
        }),
    }));
    box.isCurrrentBench = false;
    next->isCurrrentBench = true;
}

// The routines are stored in the box they act on, so they capture a plain pointer; a captured
// shared_ptr would form a cycle and keep the box alive.
void setUpAnimations(SpaToolBox& box) {
    SpaToolBox* self = &box;
    box.OpenFinishCallBackFunc = [self] {
        showIconImage(*self, false);
        play(openCloseSound);
        // Once toolbox 2 has finished opening, its neighbour may hand over at the end of its own
        // next close.
        if (self->beachName == "toolbox2")
            if (auto first = self->nextBeach.lock())
                first->canOpenAnotherToolBox = true;
    };
    box.CloseFinishCallBackFunc = [self] {
        showIconImage(*self, false);
        play(openCloseSound);
        if (self->canOpenAnotherToolBox)
            handOver(*self);
    };
    box.toolboxOpenAction = [self] {
        showIconImage(*self, true);
        play(openCloseSound);
        play("sfx/tool/list/tool drop.mp3");
        // The tools start 20 below the icon's centre, already at their final x, so they fall
        // straight down or up to their places. With the icon at y 300 they start at 280.
        const float fromY = iconCentreY(*self) - 20;
        forEachTool(*self, [fromY](size_t, const ToolRow& row, ToolLayer& tool) {
            const Vec2 home = homeOf(row, tool);
            tool.setPosition(home.x, fromY);
            tool.setVisible(true);
            runToolboxMove(tool, eng::MoveTo(kMoveSeconds, home));
        });
        finishAfterMoves(*self, [self] { self->OpenFinishCallBackFunc(); });
    };
    box.toolboxCloseAction = [self] {
        showIconImage(*self, true);
        play(openCloseSound);
        const float toY = iconCentreY(*self) - 10;
        forEachTool(*self, [toY](size_t, const ToolRow& row, ToolLayer& tool) {
            // Hide comes last in the sequence, so a tool stays visible for the whole rise. Picking
            // it up stops the sequence, and with it the pending Hide.
            runToolboxMove(tool,
                           eng::Sequence({eng::MoveTo(kMoveSeconds, {homeOf(row, tool).x, toY}),
                                          eng::Hide()}));
        });
        finishAfterMoves(*self, [self] { self->CloseFinishCallBackFunc(); });
    };
}

// The closed state at once, without sound or movement: the tools wait hidden at the height where
// the next drop starts. The icon is not moved or hidden.
void closeBox(SpaToolBox& box) {
    showIconImage(box, false);
    const float y = iconCentreY(box) - 20;
    forEachTool(box, [y](size_t, const ToolRow& row, ToolLayer& tool) {
        tool.setPosition(homeOf(row, tool).x, y);
        tool.setVisible(false);
    });
}

std::shared_ptr<SpaToolBox> buildBox(Layer* parent, int z, int priority, const char* name,
                                     std::vector<ToolRow> rows, std::vector<std::string> sounds,
                                     bool firstBox) {
    auto box = SpaToolBox::create();
    box->setContentSize(G::visibleSize);
    if (parent) {
        box->setTouchPriority(priority);
        parent->addChild(box, z);
        parent->addToTouchResponders(box);
    }
    box->originalData = rows;
    box->beachName = name;
    SpaToolBox* self = box.get();
    box->recoveAllTools = [self, firstBox] {
        for (size_t n = 1; n <= self->toolPage.size(); ++n)
            if (auto tool = self->toolPage[n - 1].lock(); tool && (firstBox || n != finishRow))
                tool->isTouchEnabled = true;
    };

    auto toolbar = SpriteLayer::create(
        G::iOSValue2("spa/toolbox/toolbar/i4i5.png", "spa/toolbox/toolbar/ipad.png"));
    const Vec2 barCorner = G::iOSValue2(Vec2{9, 8}, Vec2{14, 10});
    toolbar->setPosition(barCorner + toolbar->getContentSize().asVec2() / 2);
    box->addChild(toolbar, firstBox ? 0 : 1, 0);

    // While toolbox 1 is built every button takes the common click as its default
    // sound.
    ButtonLayer::setDefaultTouchSound(firstBox ? "sfx/common/bottom icon click.mp3" : "");
    for (size_t n = 1; n <= rows.size(); ++n) {
        const ToolRow& row = rows[n - 1];
        std::shared_ptr<eng::Sprite> tip;
        if (row.tip != 0) {
            char file[32];
            std::snprintf(file, sizeof file, "spa/toolbox/%d.png", row.tip);
            tip = eng::Sprite::create(file);
            tip->setPosition(G::iOSValue(220.0f, 230.0f, 240.0f),
                             G::iOSValue(470.0f, 470.0f, 610.0f));
            tip->setVisible(false);
            if (parent)
                parent->addChild(tip, kTipZOrder);
        }
        auto tool = ToolLayer::create(row.image, row.toolOptions);
        if (n <= sounds.size() && !sounds[n - 1].empty())
            tool->defaultTouchSound = "sfx/spa/" + sounds[n - 1];
        if (firstBox)
            tool->minClickInterval = 0.5f;
        if (n > 1)
            // A tool caught while it drops in or rises stays with the finger, and whatever
            // happened to it, its home is its own place in the box.
            tool->addTouchBeganAction([row](ToolLayer& t, float, float) {
                if (t.getActionByTag(kToolboxMoveTag)) {
                    t.stopActionByTag(kToolboxMoveTag);
                    t.setVisible(true);
                }
                if (t.autoChangeOriginalPosition)
                    t.originalPosition = homeOf(row, t);
            });
        std::weak_ptr<eng::Sprite> weakTip = tip;
        tool->addTouchBeganAction([weakTip](ToolLayer&, float, float) {
            if (auto t = weakTip.lock()) {
                t->stopAllActions();
                t->setScale(0);
                t->setVisible(true);
                t->runAction(eng::ScaleTo(0.5f, 1));
            }
            play("sfx/tool/tool began.mp3");
        });
        tool->addTouchEndedAction([weakTip](ToolLayer&, float, float) {
            if (auto t = weakTip.lock()) {
                t->stopAllActions();
                t->runAction(eng::ScaleTo(0.5f, 0));
            }
            play("sfx/tool/tool end.mp3");
        });
        tool->setTouchPriority(1);
        box->addChild(tool, row.z, 99 + int(n));
        if (row.touchEnable)
            box->addToTouchResponders(tool);
        if (!row.pickupStateImage.empty()) {
            tool->setStateSprite(row.pickupStateImage, "pickup");
            tool->spriteStateOnPickUp = "pickup";
        }
        if (row.scale > 0)
            tool->setScale(row.scale);
        tool->setPosition(homeOf(row, *tool));
        box->toolPage.push_back(tool);
    }
    ButtonLayer::setDefaultTouchSound("");
    setUpAnimations(*box);
    closeBox(*box);
    return box;
}

} // namespace

std::shared_ptr<SpaToolBox> SpaToolBox::create() {
    auto box = std::make_shared<SpaToolBox>();
    box->currentPage = 0;
    return box;
}

// The result is borrowed: the temporary lock ends with this call, and the box keeps the tool alive
// as its child. Null when the box is empty or the icon is gone.
ToolLayer* SpaToolBox::icon() const {
    return toolPage.empty() ? nullptr : toolPage.front().lock().get();
}

namespace config_bench {

std::shared_ptr<SpaToolBox> createSpaBench(Layer* parent, int z) {
    return buildBox(parent, z, 900000, "toolbox1", toolbox1Rows(), toolbox1Sounds(), true);
}

// The name is more than a label: the open finish compares it with "toolbox2" to decide whether to
// unlock the neighbour.
std::shared_ptr<SpaToolBox> createSpaBench2(Layer* parent, int z) {
    return buildBox(parent, z, 0, "toolbox2", toolbox2Rows(), toolbox2Sounds(), false);
}

void itemsDropAnimate(SpaBench& bench) {
    SpaToolBox* box = asToolBox(&bench);
    if (!box)
        return;
    // Snapping shut first gives the drop a clean start even if the box was already open. A bench
    // that is not a toolbox is left untouched.
    closeBox(*box);
    if (ToolLayer* icon = box->icon())
        icon->setVisible(true);
    if (box->toolboxOpenAction)
        box->toolboxOpenAction();
}

void swithToolBox(SpaBench& from, SpaBench& to) {
    // Keeps the incoming icon out of sight until handOver makes it grow. handOver follows from's
    // nextBeach and not this parameter, so that link must already lead to the same box.
    if (auto icon = to.getTool(1, 1))
        icon->setScale(0);
    if (SpaToolBox* box = asToolBox(&from); box && box->toolboxCloseAction)
        box->toolboxCloseAction();
    from.isCurrrentBench = false;
    to.isCurrrentBench = true;
}

} // namespace config_bench
