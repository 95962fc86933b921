/*
 * Builds the dress-up panel from layout rows: a background, two vertical lists, the category tabs
 * and two side buttons. createDressBench lays out the lists first, because addTabs looks the tab
 * list up on the panel and fills its container. Taps travel back through handlers held on the
 * panel, popHandler for a tab and savePictureHandler for the camera, while the forward button
 * schedules the scene change itself. Sizes and positions are picked per device class through
 * G::iOSValue and G::iOSValue2.
 */
#include "game/content/dress_bench_content.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/config_preload.h"
#include "game/core/device_profile.h"
#include "game/core/navigation.h"
#include "game/core/voice_director.h"
#include "game/ui/button_layer.h"
#include "game/ui/scroll_layer.h"
#include "shared/game_numbers.h"

#include <array>
#include <string>

namespace config_bench {

namespace {

const char* const panelClickSound = "sfx/common/bottom icon click.mp3";
const char* const tabSound = "sfx/common/menu-item-click.mp3";
const char* const cameraSound = "sfx/common/camera.mp3";
const char* const afterPictureVoice =
    "sfx/dressup/11 - Swimming undersea must be happy for them!.mp3";

// Sizes both position tables in tabCentre and drives the loops over tabs, so another category
// needs a new entry in each table as well as its two pictures.
constexpr int kTabs = shared::dressCategoryCount;
constexpr int kTabPriority = 50;
constexpr int kButtonPriority = 200;
constexpr int kButtonZ = 20010;
constexpr float kTabGuardSeconds = 0.2f;
constexpr float kForwardDelay = 1;
constexpr float kFadeSeconds = 0.2f;

// Centre of tab 1 to 6 in the tab list's container: two columns by three rows.
eng::Vec2 tabCentre(int tab) {
    static const std::array<eng::Vec2, kTabs> phone = {
        {{55, 238}, {165, 238}, {55, 143}, {165, 143}, {55, 48}, {165, 48}}};
    static const std::array<eng::Vec2, kTabs> tablet = {
        {{70, 270}, {190, 270}, {70, 165}, {190, 165}, {70, 60}, {190, 60}}};
    // Tabs count from 1 and the tables from 0: tab 4 on a phone reads index 3, {165, 143}, the
    // right column of the middle row. A tab of 0 would index outside the table.
    return G::iOSValue2(phone[size_t(tab - 1)], tablet[size_t(tab - 1)]);
}

// A free vertical list of the given view size and lower-left corner.
LayoutRow listRow(int tag, eng::Size size, eng::Vec2 corner) {
    return {.cls = "ScrollLayer",
            .x = corner.x,
            .y = corner.y,
            .z = 10,
            .tag = tag,
            .touch = 10,
            .width = size.width,
            .height = size.height,
            .attributes = attributesFor<ScrollLayer>([](ScrollLayer& list) {
                // Paging and direction are set before setupScroll, so that it runs with the list's
                // final settings.
                list.paginated = false;
                list.direction = SCROLL_DIRECTION_VERTICAL;
                list.setupScroll();
            })};
}

// Joins number and state letter: tab 3 with "a" gives "dress/3a.png", the button's picture, and
// "b" gives its highlight.
std::string tabImage(int tab, const char* state) {
    return "dress/" + std::to_string(tab) + state + ".png";
}

// Fills the tab list from scratch, so a repeated call replaces the tabs instead of doubling them.
// Without a tab list or its container it leaves the panel unchanged.
void addTabs(DressBench& bench) {
    ScrollLayer* list = bench.tabList();
    if (!list || !list->container)
        return;
    list->container->removeAllTouchResponders();
    list->container->removeAllChildren();
    bench.seletedBgLayers.clear();

    // The panel owns the buttons that store these handlers; a shared pointer captured there would
    // form a cycle and keep the panel alive for good.
    std::weak_ptr<eng::Node> weakBench = bench.weak();
    std::shared_ptr<ButtonLayer> last;
    for (int k = 1; k <= kTabs; ++k) {
        auto tab = ButtonLayer::create(tabImage(k, "a"));
        tab->touchSound = tabSound;
        tab->setPosition(tabCentre(k));
        tab->clickHandler = [weakBench](ButtonLayer& button) {
            // popHandler is read at the tap, so it may be set after the panel has been built;
            // until then a tap on a tab selects nothing.
            auto panel = std::static_pointer_cast<DressBench>(weakBench.lock());
            if (panel && panel->popHandler)
                panel->popHandler(button);
        };
        // A quick second tap would land while the new items are coming in.
        tab->touchEndedHandler = [weakBench](Layer&, float, float) {
            if (auto panel = std::static_pointer_cast<DressBench>(weakBench.lock()))
                panel->runActionSafe(eng::DelayTime(kTabGuardSeconds));
        };
        // With the base of 1000 set in createDressBench, the tabs get tags 1001 upwards.
        list->container->addChild(tab, 10, bench.itemTagBase + k);
        tab->setTouchPriority(kTabPriority);
        list->container->addToTouchResponders(tab);

        auto highlight = eng::Sprite::create(tabImage(k, "b"));
        highlight->setPosition(tabCentre(k));
        highlight->setVisible(false);
        // Drawn over its tab (15 against 10) but not registered for touches, so the tab beneath
        // stays the one that responds.
        list->container->addChild(highlight, 15);
        // Pushed in tab order: the highlight of tab k is at index k - 1.
        bench.seletedBgLayers.push_back(highlight);
        last = tab;
    }
    // The last tab stands in the right column, so its right edge gives the width of the content.
    // The height is the list's own view height.
    list->container->setContentSize(
        {last->getPositionX() + last->getContentSize().width / 2, list->getContentSize().height});
}

void goToCarSelection() {
    const config_preload::PreloadSet cars = config_preload::characters();
    G::goTo(G::Screen::CarSelection, {cars.images, cars.sounds, cars.musics, AdKind{}},
            kFadeSeconds);
}

const char* const cameraPicture = "menu/9.png";
const char* const forwardPicture = "menu/8.png";

const char* backgroundPicture() {
    return G::iOSValue2(false, true) ? "dress/ipad.png" : "dress/i4i5.png";
}

// Shared row for the side buttons, which differ in picture, tag, height and handlers. setUp runs
// after the common click interval is set, so it can override that.
LayoutRow buttonRow(const char* image, int tag, float y, std::function<void(ButtonLayer&)> setUp) {
    return {.cls = "ButtonLayer",
            .image = image,
            .x = G::iOSValue(850.0f, 1020.0f, 899.0f),
            .y = y,
            .z = kButtonZ,
            .tag = tag,
            .touch = kButtonPriority,
            .attributes = attributesFor<ButtonLayer>([setUp](ButtonLayer& button) {
                button.minClickInterval = 1;
                setUp(button);
            })};
}

void addButtons(DressBench& bench) {
    std::weak_ptr<eng::Node> weakBench = bench.weak();
    bench.layout({
        buttonRow(cameraPicture, DRESS_CAMERA_TAG, G::iOSValue(430.0f, 430.0f, 541.0f),
                  [weakBench](ButtonLayer& camera) {
                      camera.touchSound = cameraSound;
                      camera.clickHandler = [weakBench](ButtonLayer&) {
                          auto panel = std::static_pointer_cast<DressBench>(weakBench.lock());
                          if (!panel)
                              return;
                          // The picture is saved before the voice starts. The voice plays even
                          // when no save handler is set, but not once the panel is gone.
                          if (panel->savePictureHandler)
                              panel->savePictureHandler();
                          G::playSound(afterPictureVoice, G::Line::Praise);
                      };
                  }),
        buttonRow(forwardPicture, DRESS_FORWARD_TAG, G::iOSValue(10.0f, 10.0f, 21.0f),
                  [weakBench](ButtonLayer& forward) {
                      forward.touchSound = panelClickSound;
                      forward.clickHandler = [weakBench](ButtonLayer&) {
                          // The loading screen is prepared at the tap, and the scene changes
                          // kForwardDelay (1 second) later. The timer belongs to the panel, so
                          // without a living panel no change is scheduled.
                          G::prepareLoadingScreen();
                          if (auto panel = weakBench.lock())
                              panel->scheduleOnce(goToCarSelection, kForwardDelay, "forward");
                      };
                  }),
    });
}

} // namespace

std::shared_ptr<DressBench> createDressBench() {
    // This default is shared by all buttons, not kept per panel, hence the second call before the
    // return; an exit between the two would leave the panel's click as the default for buttons
    // made elsewhere.
    ButtonLayer::setDefaultTouchSound(panelClickSound);

    auto bench = DressBench::create();
    const bool tablet = G::iOSValue2(false, true);
    bench->layout({
        {.cls = "SpriteLayer",
         .image = backgroundPicture(),
         .x = 0,
         .y = 0,
         .z = 2,
         .tag = DRESS_BACKGROUND_TAG,
         .touch = -1},
        tablet ? listRow(DressBench::ITEM_LIST_TAG, {250, 310}, {34, 343})
               : listRow(DressBench::ITEM_LIST_TAG, {240, 268}, {11, 284}),
        tablet ? listRow(DressBench::TAB_LIST_TAG, {260, 330}, {27, 0})
               : listRow(DressBench::TAB_LIST_TAG, {220, 285}, {22, 0}),
    });
    // Must precede addTabs, which computes the tabs' tags from it.
    bench->itemTagBase = 1000;
    addTabs(*bench);
    addButtons(*bench);

    ButtonLayer::setDefaultTouchSound("");
    return bench;
}

// Uses the same constants and helpers as the building code, so the names decoded ahead match those
// shown. Six tabs give 3 + 6 * 2 = 15 names, with only the current device's background among them.
std::vector<std::string> pictures() {
    std::vector<std::string> names = {backgroundPicture(), cameraPicture, forwardPicture};
    for (int k = 1; k <= kTabs; ++k)
        for (const char* state : {"a", "b"})
            names.push_back(tabImage(k, state));
    return names;
}

} // namespace config_bench
