// The dress-up as a child plays it: a few items from the panel, a picture of the dressed car
// saved, and forward to the car selection.
#include "game/autoplay/player.h"
#include "game/content/dress_bench_content.h"
#include "game/scenes/scene_dress.h"
#include "game/ui/button_layer.h"
#include "game/ui/dress_bench.h"
#include "game/ui/scroll_layer.h"

#include <algorithm>

namespace autoplay {

namespace {

// Looks the panel up again on each call, so that no reference has to outlive a pause, and throws
// instead of returning null.
DressBench& panel() {
    auto* bench = dynamic_cast<DressBench*>(findPath({scene_dress::tagPanel}));
    if (!bench)
        throw StepFailed("the dress-up panel is not up");
    return *bench;
}

// Serves the tabs and the items alike: both lists tag their entries itemTagBase plus a number
// counted from 1. A null list fails the step with the same message as a missing entry.
eng::Node& entry(ScrollLayer* list, int number, const char* what) {
    eng::Node* node = list && list->container
                          ? list->container->getChildByTag(panel().itemTagBase + number)
                          : nullptr;
    if (!node)
        throw StepFailed(std::string("no ") + what + " " + std::to_string(number) +
                         " in the panel");
    return *node;
}

// The save popup's buttons, lowest first: save, then close.
std::vector<eng::Node*> popupButtons() {
    std::vector<eng::Node*> buttons;
    if (eng::Node* popup = topPopup())
        for (const auto& child : popup->getChildren())
            if (dynamic_cast<ButtonLayer*>(child.get()))
                buttons.push_back(child.get());
    // World y grows upwards, so the front of the list is the lowest button and the back the
    // highest.
    std::sort(buttons.begin(), buttons.end(),
              [](eng::Node* a, eng::Node* b) { return centreOf(*a).y < centreOf(*b).y; });
    return buttons;
}

// Finds its buttons anew after each pause, since the popup and the message box come and go in
// between.
Task savePicture(Player& p) {
    eng::Node* camera = panel().getChildByTag(config_bench::DRESS_CAMERA_TAG);
    if (!camera)
        throw StepFailed("no camera button in the panel");
    co_await p.tap(centreOf(*camera));
    // Waiting for both buttons makes front() and back() two different ones, save and close.
    co_await p.until([] { return popupButtons().size() >= 2; }, 3,
                     "the picture never showed after the camera");
    co_await p.wait(1);
    co_await p.tap(centreOf(*popupButtons().front()));
    // The desktop says so in a message box; the device albums answer without one.
    co_await p.until([] { return visibleText("Ok") != nullptr || topPopup() == nullptr; }, 3,
                     "saving the picture never answered");
    co_await p.wait(0.3);
    p.moment("saved picture");
    if (eng::Node* ok = visibleText("Ok"))
        co_await p.tap(centreOf(*ok));
    co_await p.wait(0.5);
    // The popup may have gone with the save; only one still standing is closed by its highest
    // button.
    if (topPopup()) {
        co_await p.tap(centreOf(*popupButtons().back()));
        co_await p.until([] { return topPopup() == nullptr; }, 3, "the picture would not close");
    }
}

} // namespace

Task playDress(Player& p) {
    co_await p.wait(scene_dress::touchesOffSeconds + 0.5);
    // The tab has to come first, because the item list is read from the panel only after the pause
    // that follows it. For the pair (3, 1) the finger taps tab 3, waits 0.8 s, taps item 1 and
    // waits 1.5 s.
    for (auto [category, item] : p.plan().outfit) {
        co_await p.tap(centreOf(entry(panel().tabList(), category, "tab")));
        co_await p.wait(0.8);
        co_await p.tap(centreOf(entry(panel().itemList(), item, "item")));
        co_await p.wait(1.5);
    }
    p.moment("dressed car");
    co_await savePicture(p);
    eng::Node* forward = panel().getChildByTag(config_bench::DRESS_FORWARD_TAG);
    if (!forward)
        throw StepFailed("no forward button in the panel");
    co_await p.tap(centreOf(*forward));
    co_await p.reach(Screen::Loading, 4);
}

} // namespace autoplay
