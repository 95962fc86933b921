/*
 * Builds the more-games popup: a dimmed layer carries the background, and the background carries
 * the close button and either a scrolling list of apps or a "Coming Soon..." label. Touches follow
 * the same chain, each layer being registered as a touch responder of the one above it. An entry's
 * free button is not registered at all: the list hands the tap to the entry's handler, which
 * presses the button by hand. The press then goes through the parent gate before anything is
 * requested or opened.
 */
#include "game/menus/config_popup_more_games.h"

#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/utils.h"
#include "game/menus/config_sidebar.h"
#include "game/menus/parent_gate.h"
#include "game/ui/button_layer.h"

#include <algorithm>

namespace config_popup {
namespace {

constexpr int TAG_BACKGROUND = 1;
constexpr int TAG_CLOSE = 2;
constexpr float freeClickInterval = 2;

// Width and height of the window the list scrolls in. The orientation picks the pair, then the
// device class picks within it: a phone held upright gets 520 by 700, a tablet 588 by 830.
eng::Size listViewport() {
    if (G::isOrientationLandscape)
        return G::iOSValue2(eng::Size{883, 430}, eng::Size{794, 500});
    return G::iOSValue2(eng::Size{520, 700}, eng::Size{588, 830});
}

void onFreeClicked(const nlohmann::json& app, int position, eng::Node& button) {
    gameLog("button %d clicked", position);
    // Nothing leaves the game, not even the click's callback, before a grown-up says so.
    std::weak_ptr<eng::Node> weakButton = button.self();
    // The answer may come long after the press, when the popup is already down. So the app's data
    // is captured as a copy and the button only weakly.
    parent_gate::guard([app, weakButton] {
        if (app.contains("click_callback") && app["click_callback"].is_string()) {
            auto requester = Utils::create();
            // The callback holds the requester until the reply arrives and releases it there,
            // whatever the status or body. The opening of the page below does not wait for that
            // reply.
            requester->httpGet(
                app["click_callback"].get<std::string>(),
                [requester](int, const std::string&, const std::string&) { requester->release(); });
        }
        if (app.contains("url") && app["url"].is_string()) {
            const std::string url = app["url"].get<std::string>();
            auto open = [url] { Utils::sharedUtils()->openURL(url); };
            // The short delay needs a living node to carry its timer. If the button has gone
            // meanwhile, the page opens at once instead of being lost.
            if (auto b = weakButton.lock())
                b->scheduleOnce(open, 0.2f, "openURL");
            else
                open();
        }
    });
}

LayerPtr createEntry(const nlohmann::json& app, const std::string& cachedIcon, int position) {
    const std::string folder = moreGamesArtFolder();
    auto entry = SpriteLayer::create(SpriteSource(folder + "entry.png"));
    const eng::Size size = entry->getContentSize();

    // An app whose icon did not arrive shows the plain more-games picture instead.
    const std::string iconFile = cachedIcon.empty() ? "moregames/mg.png" : cachedIcon;
    auto icon = eng::Sprite::create(iconFile);
    const eng::Size iconSize = icon->getContentSize();
    // The lower left corner of the icon's place, measured from the entry's lower left: the
    // picture's top ends 20 units below the entry's top on a phone, 12 on a tablet. Frame and
    // label are both placed from this corner and the picture's unscaled size, so an icon of
    // another size moves them too.
    const eng::Vec2 iconCorner{20, size.height - iconSize.height - G::iOSValue2(20.0f, 12.0f)};
    auto frame = eng::Sprite::create("moregames/6.png");
    frame->setPosition(iconCorner + iconSize.asVec2() / 2);
    entry->addChild(frame, 2);
    // A square icon's corners would poke out past the frame's rounded opening: it takes the
    // largest square the opening holds (17.5 of the frame's 120 in from each side).
    const float opening = frame->getContentSize().width * (1 - 2 * 17.5f / 120);
    // The longer side decides, so the proportions stay. With a frame 120 wide the opening is 85,
    // and an icon of 170 by 100 is scaled by 0.5 to 85 by 50.
    icon->setScale(opening / std::max(iconSize.width, iconSize.height));
    icon->setPosition(frame->getPosition());
    entry->addChild(icon, 1);

    // The catalogue is outside data: a name that is absent or not a string becomes an empty label,
    // where a plain get would throw.
    const std::string name =
        app.contains("name") && app["name"].is_string() ? app["name"].get<std::string>() : "";
    // A grown-up reads the names; on a phone the row's own 32 units are too small for that.
    const float fontSize = G::readableFontSize(32);
    // The 60 taken off the width are three gaps of 20: before the icon, between icon and text, and
    // after the text. The height stays 96 up to a font size of 40 and then grows with it, so size
    // 50 gets 120.
    auto label =
        eng::Label::create(name, "Helvetica", fontSize,
                           {size.width - iconSize.width - 60, std::max(96.0f, 2.4f * fontSize)},
                           eng::TextHAlign::Left, eng::TextVAlign::Top);
    label->setColor({0, 0, 0});
    label->setAnchorPoint({0, 1});
    label->setPosition(iconCorner.x + iconSize.width + 20, iconCorner.y + iconSize.height);
    entry->addChild(label, 3);

    auto free = ButtonLayer::create(SpriteSource(folder + "free.png"));
    const eng::Size freeSize = free->getContentSize();
    free->setPosition(size.width - freeSize.width / 2 - 20, 20 + freeSize.height / 2);
    free->touchSound = "sfx/common/bottom icon click.mp3";
    free->clickHandler = [app, position](ButtonLayer& b) { onFreeClicked(app, position, b); };
    // A second press soon after the first opens nothing twice.
    free->minClickInterval = freeClickInterval;
    // Must stay a direct child of the entry, because the list's tap handler looks for the button
    // among the entry's own children.
    entry->addChild(free, 4);
    return entry;
}

} // namespace

// Ends in a slash, so callers append the bare file name. An Android tablet held upright gets
// "moregames/TAV/ipad/".
std::string moreGamesArtFolder() {
    const std::string art = G::isAndroid ? "TAV" : "ROX";
    const std::string orientation = G::isOrientationLandscape ? "landscape/" : "";
    return "moregames/" + art + "/" + orientation + G::iOSValue2("iphone/", "ipad/");
}

LayerPtr createMoreGames(Close close, std::shared_ptr<MoreGamesData> catalogue) {
    auto popup = createFullScreenDarkLayer();
    const eng::Size popupSize = popup->getContentSize();

    auto background = SpriteLayer::create(SpriteSource(moreGamesArtFolder() + "bg.png"));
    background->setPosition(popupSize.width / 2, popupSize.height / 2);
    popup->addChild(background, 1, TAG_BACKGROUND);
    popup->addToTouchResponders(background);
    const eng::Size bgSize = background->getContentSize();

    auto closeButton = ButtonLayer::create(SpriteSource("moregames/close.png"));
    closeButton->touchSound = "sfx/common/share close.mp3";
    const eng::Size closeSize = closeButton->getContentSize();
    closeButton->setPosition(bgSize.width - closeSize.width / 2,
                             bgSize.height - closeSize.height / 2);
    closeButton->clickHandler = [close](ButtonLayer&) { close(); };
    closeButton->setTouchPriority(10);
    background->addChild(closeButton, 2, TAG_CLOSE);
    background->addToTouchResponders(closeButton);

    // A missing catalogue is treated like an empty one. Past the check below there is at least one
    // app, so the catalogue can be used without another test.
    const nlohmann::json apps = catalogue ? catalogue->apps() : nlohmann::json::array();
    if (apps.empty()) {
        auto soon = eng::Label::create("Coming Soon...", "Marker Felt", G::iOSValue2(70, 90));
        soon->setColor({255, 255, 255});
        soon->setPosition(bgSize.width / 2, bgSize.height / 2);
        background->addChild(soon, 3);
        return popup;
    }

    const eng::Size view = listViewport();
    auto sidebar = config_sidebar::createSidebar(view.width, view.height, 0, 30, true, true);
    // The list stacks each new item on top of the earlier ones, so the last app goes in first.
    // Three apps are added with i = 2, 1, 0 and positions 3, 2, 1, which leaves the first app at
    // the top. Testing before the decrement ends the loop at zero without wrapping the unsigned
    // index.
    for (size_t i = apps.size(); i-- > 0;) {
        const int position = int(i) + 1;
        auto entry = createEntry(apps[i], catalogue->iconFile(i), position);
        // The entry drives its free button itself: a tap that lands on the button presses it,
        // a tap anywhere else on the entry does nothing.
        sidebar->addSubLayer(entry, position, [](Layer& item, eng::Vec2 point) {
            for (const auto& child : item.getChildren()) {
                auto* free = dynamic_cast<ButtonLayer*>(child.get());
                if (!free)
                    continue;
                free->isTouchEnabled = true;
                if (!free->touchHit(point.x, point.y))
                    return;
                // The list reports a tap as one call, while a button expects a press and a
                // release. Both are sent at the same point.
                free->onTouch(eng::TouchPhase::Began, point.x, point.y);
                free->onTouch(eng::TouchPhase::Ended, point.x, point.y);
                return;
            }
        });
    }
    const eng::Vec2 shift = G::isOrientationLandscape ? eng::Vec2{0, 0} : eng::Vec2{0, 10};
    // The list stands by its centre, like every scroll layer: centred on the background.
    sidebar->setPosition(eng::Vec2{bgSize.width / 2, bgSize.height / 2} + shift);
    background->addChild(sidebar, 3);
    background->addToTouchResponders(sidebar);
    return popup;
}

} // namespace config_popup
