/*
 * Measures the running scene in world units and returns what is badly placed or too small as lines
 * of text, an empty list meaning nothing was found. Recursive walks over the node tree gather
 * touch targets, texts and dark layers, carrying down a clip rectangle that shrinks at each scroll
 * list. The checks then compare those boxes with the visible area, the banner, the safe area and
 * one another, and ask takerIn() which layer would get a touch. Nothing is kept between calls, so
 * the answers hold for the scene as it stands and the target pointers for as long as their nodes
 * live.
 */
#include "tests/support/screen_geometry.h"

#include "engine/director.h"
#include "engine/drawables.h"
#include "game/autoplay/screen.h"
#include "game/core/device_profile.h"
#include "game/core/placeholder_adverts.h"
#include "game/scenes/scene_home.h"
#include "game/scenes/scene_loading.h"
#include "game/ui/button_layer.h"
#include "game/ui/scroll_layer.h"
#include "platform/simulated_adverts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bwtest {

namespace {

// No clipping.
const eng::Rect kEverywhere{-1e6f, -1e6f, 2e6f, 2e6f};

// Overlap with some area, not only a shared edge.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    // The shared part must be more than one unit both ways, which forgives rounding: spans 0 to 10
    // and 9.5 to 20 share 0.5 and do not count.
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 1 &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 1;
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Boxes that do not meet give a size of zero, not a negative one: 0 to 10 against 15 to 20
    // would be -5 wide and becomes 0. Callers test the size to see whether anything is left.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Being a layer with touches enabled is not enough; it must also have a dispatcher at present.
bool takesTouches(const eng::Node& node) {
    auto* layer = dynamic_cast<const Layer*>(&node);
    return layer && layer->isTouchEnabled && layer->getTouchDispatcher();
}

// A row is a layer two levels below a scroll layer, a child of the list's child. Putting another
// node between them would stop rows from being recognised.
bool isRow(const eng::Node& node) {
    return node.getParent() && node.getParent()->getParent() &&
           dynamic_cast<const ScrollLayer*>(node.getParent()->getParent()) &&
           dynamic_cast<const Layer*>(&node);
}

bool isTarget(const eng::Node& node) {
    return (dynamic_cast<const ButtonLayer*>(&node) || isRow(node)) && takesTouches(node);
}

std::string nameOf(const eng::Node& node) {
    const char* kind = isRow(node) ? "list row" : "button";
    // A parent tag of -1 is also what a node without a parent gets.
    return std::string(kind) + " tag " + std::to_string(node.getTag()) + " of parent tag " +
           std::to_string(node.getParent() ? node.getParent()->getTag() : -1);
}

// The clip is passed by value, so a list narrows it for its own descendants and leaves its
// siblings alone.
void collect(eng::Node& node, eng::Rect clip, std::vector<Target>& out) {
    // A hidden or fully transparent node takes its whole subtree out of the search.
    if (!node.isVisible() || node.getDisplayedOpacity() == 0)
        return;
    if (isTarget(node)) {
        // The stored box is cut to the list's window but not to the screen. A target partly off
        // the screen is therefore kept, for placementFaults() to report, while one wholly off it
        // is left out.
        const eng::Rect box = intersection(screenBox(node), clip);
        if (box.size.width > 0 && box.size.height > 0 &&
            screenBox(node).intersectsRect(visibleArea()))
            out.push_back({&node, box, nameOf(node)});
    }
    // Done after the node's own test, so a list is itself measured against the clip from outside
    // and not against its own window.
    if (auto* list = dynamic_cast<ScrollLayer*>(&node))
        clip = intersection(clip, screenBox(*list));
    for (const auto& child : node.getChildren())
        collect(*child, clip, out);
}

// The window of the list a node scrolls in, or everywhere.
eng::Rect clipOf(const eng::Node& node) {
    // Goes up through all ancestors, so a list inside a list is cut by both windows. This has to
    // give the same clip that collect() builds on its way down.
    eng::Rect clip = kEverywhere;
    for (const eng::Node* n = node.getParent(); n; n = n->getParent())
        if (auto* list = dynamic_cast<const ScrollLayer*>(n))
            clip = intersection(clip, screenBox(*list));
    return clip;
}

// Where a target takes touches on the screen, its growth to a finger's size included.
eng::Rect hitBox(const Target& t) {
    auto* layer = dynamic_cast<const Layer*>(t.node);
    // The grown box is cut to the list's window too, since growth could otherwise reach past the
    // list's edge.
    return layer ? intersection(layer->touchHitBox(), clipOf(*t.node)) : t.box;
}

// A node counts as under itself, and a null node is under nothing; the popup check relies on both.
bool isUnder(const eng::Node* node, const eng::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// Every dimming of the screen (popups, panels that darken what is behind them) covers all of it.
void darkLayerFaults(const eng::Node& node, std::vector<std::string>& out) {
    if (!node.isVisible())
        return;
    // A dimming layer is known by its make-up: a colour layer that is not transparent, at z order
    // -100, directly in a SpriteLayer. A panel that dims in another way is not checked. The
    // visible area is the inner box here, because the layer must contain the screen and may be
    // larger.
    if (auto* colour = dynamic_cast<const eng::LayerColor*>(&node);
        colour && colour->getDisplayedOpacity() > 0 && node.getParent() &&
        dynamic_cast<const SpriteLayer*>(node.getParent()) && node.getLocalZOrder() == -100 &&
        !liesInside(visibleArea(), screenBox(node)))
        out.push_back("a dark layer " + describe(screenBox(node)) + " does not cover the screen " +
                      describe(visibleArea()));
    for (const auto& child : node.getChildren())
        darkLayerFaults(*child, out);
}

// Texts show whole on the screen and on their buttons; a text scrolled out of its list's window
// is not shown at all.
void labelFaults(const eng::Node& node, eng::Rect clip, std::vector<std::string>& out) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0)
        return;
    if (auto* label = dynamic_cast<const eng::Label*>(&node);
        label && !label->getString().empty()) {
        const eng::Rect box = screenBox(*label);
        // The screen test uses the part left by the list's window, so a text that runs off the
        // screen only where the list hides it is no fault.
        const eng::Rect shownPart = intersection(box, clip);
        if (shownPart.size.width > 0 && shownPart.size.height > 0 &&
            box.intersectsRect(visibleArea()) && !liesInside(shownPart, visibleArea()))
            out.push_back("text \"" + label->getString() + "\" " + describe(box) +
                          " is cut by the screen's edge");
        // Looks at the direct parent alone and uses the whole box: a text must fit its button even
        // while the list cuts both.
        if (auto* plate = dynamic_cast<const ButtonLayer*>(label->getParent());
            plate && !liesInside(box, screenBox(*plate)))
            out.push_back("text \"" + label->getString() + "\" " + describe(box) +
                          " sticks out of its button " + describe(screenBox(*plate)));
    }
    if (auto* list = dynamic_cast<const ScrollLayer*>(&node))
        clip = intersection(clip, screenBox(*list));
    for (const auto& child : node.getChildren())
        labelFaults(*child, clip, out);
}

// The game's name stands whole on the screens that show it, the title and the loading screen,
// whatever the screen's shape: a child's grown-up reads it there.
void titleFaults(std::vector<std::string>& out) {
    // Screens other than these two pass without a check.
    const autoplay::Screen screen = autoplay::currentScreen();
    if (screen != autoplay::Screen::Home && screen != autoplay::Screen::Loading)
        return;
    // The two screens have title tags of their own, so the tag is chosen by the screen that is up.
    const eng::Node* title = autoplay::findPath(
        {screen == autoplay::Screen::Home ? scene_home::tagTitle : scene_loading::tagTitle});
    // A title node with no width counts as missing, since it would show nothing and its empty box
    // could still pass the edge test.
    if (!title || title->getContentSize().width <= 0) {
        out.push_back(std::string("the ") + autoplay::screenName(screen) +
                      " screen shows no title picture of its own");
        return;
    }
    if (!liesInside(screenBox(*title), visibleArea()))
        out.push_back("the title " + describe(screenBox(*title)) + " is cut by the screen's edge " +
                      describe(visibleArea()));
}

// Capital letters of the game's fonts stand about this share of the font size tall.
constexpr float kCapShare = 0.7f;
// The smallest capital height accepted, as measured on the device's glass.
constexpr float kLeastCapMillimetres = 2.5f;

// Follows the same walk and clipping as labelFaults(), but also passes over the banner and
// everything in it.
void smallTexts(const eng::Node& node, eng::Rect clip, std::vector<std::string>& out) {
    // The banner stands in for an advert network's own drawing, not the game's words.
    if (!node.isVisible() || node.getDisplayedOpacity() == 0 || &node == findBanner())
        return;
    if (auto* label = dynamic_cast<const eng::Label*>(&node);
        label && !label->getString().empty()) {
        const eng::Rect box = screenBox(*label);
        const eng::Rect shownPart = intersection(box, clip);
        // The drawn height of one unit of the label's own space.
        const eng::Affine t = label->nodeToWorldTransform();
        // The length of the transformed vertical unit, so turning a label does not change the
        // result: a quarter turn at scale 2 gives c and d of -2 and 0 or 2 and 0, and still 2.
        const float scale = std::hypot(t.c, t.d);
        // A font size of 40 drawn at scale 0.5 gives 40 * 0.5 * 0.7 = 14 units, which are then
        // turned into millimetres.
        const float cap = G::unitsToMillimetres(label->getFontSize() * scale * kCapShare);
        // The hundredth of a millimetre keeps a text exactly at the limit from failing by
        // rounding.
        if (shownPart.size.width > 0 && shownPart.size.height > 0 &&
            box.intersectsRect(visibleArea()) && cap < kLeastCapMillimetres - 0.01f) {
            char size[64];
            std::snprintf(size, sizeof size, "%.1f mm", cap);
            out.push_back("text \"" + label->getString() + "\" " + describe(box) +
                          " has capitals " + size + " tall");
        }
    }
    if (auto* list = dynamic_cast<const ScrollLayer*>(&node))
        clip = intersection(clip, screenBox(*list));
    for (const auto& child : node.getChildren())
        smallTexts(*child, clip, out);
}

// Finds the layer a touch at this point ends on by going down through the responders in their
// order. The first one that is hit and swallows decides; one that is hit without swallowing is
// passed over along with its own taker. When none swallows, the layer itself is the answer, so the
// result is not null.
Layer* takerIn(Layer& layer, eng::Vec2 at) {
    for (const LayerPtr& r : layer.getTouchResponders()) {
        if (!r->touchHit(at.x, at.y))
            continue;
        Layer* taker = takerIn(*r, at);
        if (r->swallowTouch)
            return taker;
    }
    return &layer;
}

} // namespace

// Each side may stick out by the slack: with a slack of 1, an inner box starting at -1 still lies
// inside an outer one starting at 0.
bool liesInside(const eng::Rect& inner, const eng::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

std::string describe(const eng::Rect& r) {
    char text[96];
    // Rounded to whole units for reading, so a box reported as cut may look as if it just fits.
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.getMinX(), r.getMinY(),
                  r.size.width, r.size.height);
    return text;
}

eng::Rect screenBox(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    // A node's content runs from 0, 0 to its size in its own space; the world transform carries in
    // the position and scale of its ancestors.
    return node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

eng::Rect visibleArea() {
    auto& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

eng::Node* findBanner() {
    Layer* root = autoplay::rootLayer();
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // The banner may hang on the root layer or directly on the scene. The root is searched first,
    // either may be null, and only direct children are looked at.
    for (eng::Node* holder : {static_cast<eng::Node*>(root), static_cast<eng::Node*>(scene)}) {
        if (!holder)
            continue;
        for (const auto& child : holder->getChildren())
            if ((child->getTag() == platform::SimulatedAdverts::BANNER_TAG ||
                 child->getTag() == G::PLACEHOLDER_BANNER_TAG) &&
                child->isVisible())
                return child.get();
    }
    return nullptr;
}

eng::Rect bannerBox() {
    const eng::Node* banner = findBanner();
    // Without a banner the box is empty, which callers notice by its width.
    return banner ? screenBox(*banner) : eng::Rect{};
}

Layer* touchTaker(eng::Vec2 at) {
    Layer* root = autoplay::rootLayer();
    return root ? takerIn(*root, at) : nullptr;
}

std::vector<Target> touchTargets() {
    std::vector<Target> targets;
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        collect(*scene, kEverywhere, targets);
    // With a popup up, what lies behind it is out of reach and would give false faults, so its own
    // targets are all that stay.
    if (const eng::Node* popup = autoplay::topPopup())
        std::erase_if(targets, [popup](const Target& t) { return !isUnder(t.node, popup); });
    return targets;
}

// Runs the placement checks in turn and joins their findings, so one badly placed target may
// appear several times for different reasons.
std::vector<std::string> placementFaults() {
    std::vector<std::string> faults;
    const eng::Rect visible = visibleArea();
    const eng::Rect banner = bannerBox();
    for (const Target& t : touchTargets()) {
        const eng::Rect box = screenBox(*t.node);
        if (!liesInside(t.box, visible))
            faults.push_back(t.what + " " + describe(box) + " is cut by the screen's edge " +
                             describe(visible));
        if (banner.size.width > 0 && overlaps(t.box, banner))
            faults.push_back(t.what + " " + describe(box) + " lies under the banner " +
                             describe(banner));
        // The middle of the part the list shows, not of the whole target, as that is where a
        // finger would go.
        const eng::Vec2 centre{t.box.getMidX(), t.box.getMidY()};
        auto* self = dynamic_cast<Layer*>(t.node);
        // A target that does not accept its own middle cannot be judged by a touch there, so it is
        // left out of this check.
        if (!self || !self->touchHit(centre.x, centre.y))
            continue;
        // A modal panel or dark layer over a target is meant to take its touches; another
        // target over it is a fault.
        Layer* taker = touchTaker(centre);
        // A taker above or below the target in the tree is part of the same control and no fault.
        // Two unrelated buttons are: if B lies over the middle of A, A is reported with B's tag
        // and box.
        if (taker && isTarget(*taker) && !isUnder(taker, t.node) && !isUnder(t.node, taker))
            faults.push_back(t.what + " " + describe(box) + ": a touch on its middle goes to " +
                             "the layer tag " + std::to_string(taker->getTag()) + " " +
                             describe(screenBox(*taker)));
    }
    // Growing hit boxes to a finger's size never makes two share the screen.
    const std::vector<Target> targets = touchTargets();
    std::vector<eng::Rect> hits;
    // Filled in the order of the targets, so one index serves both lists below.
    for (const Target& t : targets)
        hits.push_back(hitBox(t));
    // Targets whose own hit boxes meet (tools staggered in a column, cars side by side)
    // already share that part; growing them must not make two share what neither had.
    const auto ownHit = [](const Target& t) {
        // Passing false asks for the hit box without the growth to a finger's size.
        auto* layer = dynamic_cast<const Layer*>(t.node);
        return layer ? layer->touchHitBox(false) : t.box;
    };
    // Starting at i + 1 compares each pair once and no target with itself.
    for (size_t i = 0; i < hits.size(); ++i)
        for (size_t j = i + 1; j < hits.size(); ++j)
            if (overlaps(hits[i], hits[j]) && !overlaps(ownHit(targets[i]), ownHit(targets[j])))
                faults.push_back(targets[i].what + " " + describe(hits[i]) + " and " +
                                 targets[j].what + " " + describe(hits[j]) +
                                 " take touches in the same place");
    // Nothing a child touches lies in the screen's safe-area insets.
    const eng::Rect safe = G::safeRect();
    // Tests the shown box and not the grown hit box, so the growth may reach into the insets.
    for (const Target& t : targets)
        if (!liesInside(t.box, safe))
            faults.push_back(t.what + " " + describe(t.box) + " lies in the safe area's insets " +
                             describe(safe));
    if (const eng::Node* popup = autoplay::topPopup()) {
        // Two units in from each corner, clear of the edge itself. A popup that covers the screen
        // takes all four touches; where it does not, the search ends on a layer outside it and
        // isUnder() fails.
        for (eng::Vec2 corner : {eng::Vec2{visible.getMinX() + 2, visible.getMinY() + 2},
                                 eng::Vec2{visible.getMaxX() - 2, visible.getMaxY() - 2},
                                 eng::Vec2{visible.getMinX() + 2, visible.getMaxY() - 2},
                                 eng::Vec2{visible.getMaxX() - 2, visible.getMinY() + 2}})
            if (Layer* taker = touchTaker(corner); !isUnder(taker, popup))
                faults.push_back("with a popup up, a touch at (" + std::to_string(int(corner.x)) +
                                 ", " + std::to_string(int(corner.y)) +
                                 ") still reaches the screen beneath");
    }
    // These walks start at the scene and not at the popup, so texts and dark layers behind a popup
    // are checked as well.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) {
        darkLayerFaults(*scene, faults);
        labelFaults(*scene, kEverywhere, faults);
    }
    titleFaults(faults);
    return faults;
}

std::vector<std::string> targetSizeFaults() {
    std::vector<std::string> faults;
    // The least size comes in units for the current device, so the same button may pass on one
    // screen and fail on another.
    const float least = G::minimumTouchUnits();
    for (const Target& t : touchTargets()) {
        // Measured with the growth included and the list's window taken off, so a row scrolled
        // partly out is judged by what is left of it.
        const eng::Rect hit = hitBox(t);
        // Both sides must reach the least size, with half a unit forgiven for rounding: for a
        // least of 60, a box of 59.5 x 80 passes and one of 59 x 80 does not.
        if (hit.size.width >= least - 0.5f && hit.size.height >= least - 0.5f)
            continue;
        char size[96];
        std::snprintf(size, sizeof size, "%.1f x %.1f mm, under %.0f mm",
                      G::unitsToMillimetres(hit.size.width), G::unitsToMillimetres(hit.size.height),
                      G::minimumTouchMillimetres());
        faults.push_back(t.what + " " + describe(t.box) + " takes a touch in " + size);
    }
    return faults;
}

} // namespace bwtest

namespace bwtest {

// A separate list from the placement faults, so a test can ask for either alone; with no running
// scene it is empty.
std::vector<std::string> textSizeFaults() {
    std::vector<std::string> faults;
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        smallTexts(*scene, kEverywhere, faults);
    return faults;
}

} // namespace bwtest
