#include "game/autoplay/screen_tour.h"

#include "engine/director.h"
#include "engine/image.h"
#include "engine/touch.h"
#include "game/autoplay/screen.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/play_state.h"
#include "game/core/services.h"
#include "game/menus/config_popup.h"
#include "game/menus/config_popup_more_games.h"
#include "game/menus/menu_layer.h"
#include "game/menus/more_games_data.h"
#include "game/scenes/scene_characters.h"
#include "game/scenes/scene_characters2.h"
#include "game/scenes/scene_dress.h"
#include "game/scenes/scene_loading.h"
#include "game/spa/spa_scene.h"
#include "game/ui/check_list.h"
#include "game/ui/dress_bench.h"
#include "game/ui/popup.h"
#include "game/ui/scroll_layer.h"

#include <nlohmann/json.hpp>

namespace autoplay {

namespace {

// The story board comes 2.9 s after the spa opens and slides away 6 s later.
constexpr double storyShows = 4.8;
// Counted from the story board's picture, not from the opening: 4.8 + 7.5 = 12.3 s after the spa
// opens, well past the 8.9 s at which the board starts to leave. The later car stops wait both
// times in one.
constexpr double storyGone = 7.5;

eng::Director& director() {
    return eng::Director::getInstance();
}

void show(eng::ScenePtr scene) {
    director().replaceScene(std::move(scene));
}

MenuLayer* menu() {
    Layer* root = rootLayer();
    if (!root)
        return nullptr;
    for (const auto& child : root->getChildren())
        if (auto* m = dynamic_cast<MenuLayer*>(child.get()))
            return m;
    return nullptr;
}

// `handler` points to one of the menu's callback fields, so one function serves the menu, forward,
// rate-us and screenshot actions. The field is tested because it may be unset; then, or with no
// menu up, nothing happens.
void onMenu(MenuLayer::Handler MenuLayer::*handler) {
    if (MenuLayer* m = menu(); m && m->*handler)
        (m->*handler)();
}

// Takes down every popup of the running screen, as their close buttons do.
void dismissPopups() {
    Layer* root = rootLayer();
    // Each pass has to detach the popup it found, or `topPopup` would return the same one and the
    // loop would never end.
    while (eng::Node* popup = topPopup()) {
        if (root)
            root->removeFromTouchResponders(dynamic_cast<Layer*>(popup));
        popup->removeFromParent(true);
        G::adverts().showBanner();
    }
}

// As the more-games button shows it: on the title the banner stays, in a scene's menu it goes.
void showMoreGames(bool hideBanner) {
    dismissPopups();
    G::showPopup(
        [](std::function<void()> close) {
            return config_popup::createMoreGames(std::move(close), G::moreGamesData);
        },
        rootLayer(), hideBanner);
}

void tapCentreOf(eng::Node* node) {
    if (!node)
        return;
    const eng::Vec2 at = centreOf(*node);
    director().handleTouch(eng::TouchPhase::Began, at);
    director().handleTouch(eng::TouchPhase::Ended, at);
}

// Entry `number` of one of the dress-up panel's lists.
eng::Node* dressEntry(bool tabs, int number) {
    // Gives nullptr when the panel, the list or its container is missing, which `tapCentreOf`
    // accepts, so a stop can pass the result straight on. Entry 2 is the child tagged `itemTagBase
    // + 2`, in the tab list and the item list alike.
    auto* bench = dynamic_cast<DressBench*>(findPath({scene_dress::tagPanel}));
    ScrollLayer* list = bench ? (tabs ? bench->tabList() : bench->itemList()) : nullptr;
    return list && list->container ? list->container->getChildByTag(bench->itemTagBase + number)
                                   : nullptr;
}

void openSpa(int car, int setting) {
    G::characterId = car;
    G::sceneId = setting;
    show(scene_spa::create(car, setting));
}

} // namespace

std::vector<TourStop> screenTour() {
    std::vector<TourStop> stops = {
        {"title", [] {}, 5.5},
        {"title more-games popup", [] { showMoreGames(false); }, 1},
        {"loading",
         [] {
             show(scene_loading::create(
                 std::nullopt, std::nullopt, std::nullopt,
                 [] { return scene_characters::create(); }, "FULLAD"));
         },
         0.3},
        {"car selection", [] { show(scene_characters::create()); }, 2.5},
        {"scene selection", [] { show(scene_characters2::create()); }, 2.5},
        {"spa story board", [] { openSpa(1, 1); }, storyShows},
        {"spa toolbox 1", [] {}, storyGone},
        // Brushed teeth bring the rinse cup on the tray; a child may have the menu open then.
        {"spa open menu beside the rinse cup",
         [] {
             if (SpaScene* spa = spaRoot())
                 spa->makeRinseCup();
             onMenu(&MenuLayer::onMenu);
         },
         1.5},
        {"",
         [] {
             onMenu(&MenuLayer::onMenu);
             if (SpaScene* spa = spaRoot())
                 spa->sendTrayOut();
         },
         2},
        // The list slides in for 3 s, its ticks with it: it is looked at once it stands still.
        {"spa check list",
         [] {
             if (SpaScene* spa = spaRoot())
                 spa->checkList->show();
         },
         3.2},
        {"",
         [] {
             if (SpaScene* spa = spaRoot())
                 spa->checkList->hide();
         },
         // The list slides away and the screen brightens before the next tap.
         3.2},
        {"spa toolbox 2",
         [] {
             // As a child does: a tap on the open box's icon.
             if (SpaScene* spa = spaRoot())
                 tapCentreOf(spa->toolbox1->icon());
         },
         3},
        {"spa progress bar",
         [] {
             if (SpaScene* spa = spaRoot())
                 spa->showProgress(true, 0.5f);
         },
         0.5},
        {"spa menu open", [] { onMenu(&MenuLayer::onMenu); }, 1},
        {"spa remind popup", [] { onMenu(&MenuLayer::onForward); }, 1},
        {"spa rate-us popup",
         [] {
             dismissPopups();
             onMenu(&MenuLayer::onRateUs);
         },
         1},
        {"spa save-picture popup",
         [] {
             dismissPopups();
             onMenu(&MenuLayer::onScreenshot);
         },
         1},
        {"spa more-games popup", [] { showMoreGames(true); }, 1},
    };
    // Every car in its own setting, with its leaves and tins where toolbox 1 needs them.
    for (int car = 2; car <= 4; ++car)
        stops.push_back({"spa car " + std::to_string(car), [car] { openSpa(car, car); },
                         storyShows + storyGone});
    stops.push_back({"dress-up",
                     [] {
                         G::characterId = 2;
                         G::sceneId = 5;
                         show(scene_dress::create());
                     },
                     2.5});
    // A hat, glasses and a sticker, chosen as a child taps them.
    for (const auto& choice : {std::pair{2, 2}, {3, 1}, {5, 3}}) {
        // Copied by name: clang before 16 cannot capture a structured binding.
        const int category = choice.first, item = choice.second;
        stops.push_back({"", [category] { tapCentreOf(dressEntry(true, category)); }, 0.8});
        stops.push_back({"", [item] { tapCentreOf(dressEntry(false, item)); }, 1.5});
    }
    stops.push_back({"dress-up dressed", [] {}, 0.5});
    stops.push_back({"dress-up menu open", [] { onMenu(&MenuLayer::onMenu); }, 1});
    stops.push_back({"dress-up saved-picture popup",
                     [] {
                         auto* bench = dynamic_cast<DressBench*>(findPath({scene_dress::tagPanel}));
                         if (bench && bench->savePictureHandler)
                             bench->savePictureHandler();
                     },
                     1.5});
    return stops;
}

TourRunner::TourRunner(std::vector<TourStop> stops, std::function<void(const TourStop&)> look)
    : stops_(std::move(stops)), look_(std::move(look)) {}

void TourRunner::frame() {
    if (finished() || director().now() < lookAt_)
        return;
    // A screen is looked at once what moves on it has come to rest: no slide, fade or bounce
    // with an end still under way and no scene change, or after a few seconds more at most
    // (something that keeps starting again would hold the tour for ever).
    const bool moving =
        director().isInTransition() || director().getScheduler().movingActionCount() > 0;
    if (next_ > 0 && !stops_[next_ - 1].name.empty() && moving &&
        director().now() < lookAt_ + kLongestSettling)
        return;
    if (next_ > 0 && !stops_[next_ - 1].name.empty() && look_)
        look_(stops_[next_ - 1]);
    if (next_ < stops_.size()) {
        stops_[next_].arrive();
        lookAt_ = director().now() + stops_[next_].settle;
    }
    ++next_;
}

void useTourCatalogue() {
    // File names are appended without a separator, so this path has to end in one.
    const std::string folder = director().getFileUtils().getWritablePath();
    const struct {
        const char* name;
        eng::Color4B colour;
    } apps[] = {{"Bubbly Boats", {40, 150, 230, 255}},
                {"Pony Parlour", {230, 90, 160, 255}},
                {"Rocket Garage", {240, 150, 40, 255}},
                {"Garden Friends", {90, 190, 80, 255}}};
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::string> icons;
    int number = 0;
    for (const auto& app : apps) {
        eng::Image icon(114, 114);
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                uint8_t* p = icon.pixel(x, y);
                p[0] = app.colour.r, p[1] = app.colour.g, p[2] = app.colour.b, p[3] = 255;
            }
        const std::string file = folder + "tour-icon-" + std::to_string(++number) + ".png";
        icon.savePNG(file);
        icons.push_back(file);
        // The list and `icons` grow together, so an app and its icon share an index. `number` was
        // already raised for the file name, so the first app pairs tour-icon-1.png with an address
        // ending in 1.
        list.push_back(
            {{"name", app.name}, {"url", "https://example.com/apps/" + std::to_string(number)}});
    }
    // A catalogue of its own, so an answer to start-up's request changes nothing.
    G::moreGamesData = MoreGamesData::create("");
    G::moreGamesData->useCatalogue({{"apps", list}}, std::move(icons));
}

} // namespace autoplay
