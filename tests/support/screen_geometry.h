#pragma once
// Where the running screen draws what a child must see and touch, measured in screen space
// (design units, origin bottom-left) from the drawn nodes themselves, and the placement faults
// found there: buttons, tools and list rows cut by the screen's edge or under the banner strip,
// touch targets that another target takes the touches of, popups whose dark layer leaves part
// of the screen bright and live, texts that stick out of their plates.
#include "engine/math.h"
#include "engine/node.h"

#include <string>
#include <vector>

class Layer;

namespace bwtest {

// Whether the inner rectangle lies inside the outer one, give or take `slack` units (half a
// unit by default, for boxes that meet an edge exactly).
bool liesInside(const eng::Rect& inner, const eng::Rect& outer, float slack = 0.5f);
// "(x, y, w x h)" in whole units, for a fault's line.
std::string describe(const eng::Rect& r);

// The box a node's content covers on the screen (its four corners transformed, then bounded).
eng::Rect screenBox(const eng::Node& node);
// The visible area of the screen.
eng::Rect visibleArea();
// The banner strip while one shows, else nullptr.
eng::Node* findBanner();
// The banner's box while one shows, else an empty rectangle.
eng::Rect bannerBox();
// The layer a touch at the point goes to: the deepest responder that takes it.
Layer* touchTaker(eng::Vec2 at);

struct Target {
    eng::Node* node;
    eng::Rect box; // on the screen, clipped by the list window it scrolls in
    std::string what;
};
// The touch targets a child meets on the running screen: buttons, tools and list rows that
// show and answer touches, only those of the top popup while one is up. Targets parked wholly
// off the screen (a closed toolbox) are left out.
std::vector<Target> touchTargets();

// The faults of the running screen, one line each, empty when it is right.
std::vector<std::string> placementFaults();
// The targets whose hit box, grown as far as their neighbours leave room, is smaller than a
// finger on this screen (9 mm on a phone, 7 mm elsewhere), one line each.
std::vector<std::string> targetSizeFaults();
// The texts shown on the running screen whose capital letters stand under 2.5 mm tall on this
// screen (a grown-up reads them at arm's length: questions, buttons' words, the news), one
// line each.
std::vector<std::string> textSizeFaults();

} // namespace bwtest
