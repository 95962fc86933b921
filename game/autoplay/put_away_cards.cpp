// Whatever card the other child left over the screen is put away first, as a child does
// before playing on: a message box or an advert the program draws over it all by its button,
// the grown-ups' gate by its cross, a question with "no", any other popup by its cross, the
// spa's check list by its close button, and an open menu by its toggle. Until then every touch
// lands on the card and not on what is under it (or, for the menu, on its row of buttons lying
// over the play area: Home, reset, forward).
#include "engine/director.h"
#include "game/autoplay/player.h"
#include "game/menus/config_popup.h"
#include "game/menus/menu_layer.h"
#include "game/menus/parent_gate.h"
#include "game/spa/spa_scene.h"
#include "game/ui/button_layer.h"
#include "game/ui/check_list.h"

#include <string>

namespace autoplay {

namespace {

// Cards stacked on each other are put away one at a time; more than this is not a stack a
// child leaves behind.
constexpr int kMostCards = 8;

parent_gate::Gate* gate() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<parent_gate::Gate*>(scene->getChildByTag(parent_gate::tagGate))
                 : nullptr;
}

// The cross of a popup: the button drawn highest on it, in its top corner.
void highestButton(eng::Node& node, eng::Node*& best) {
    if (!node.isVisible())
        return;
    if (dynamic_cast<ButtonLayer*>(&node) && (!best || centreOf(node).y > centreOf(*best).y))
        best = &node;
    for (const auto& child : node.getChildren())
        highestButton(*child, best);
}

// What puts the popup away without doing anything: a question's "no", else its cross.
eng::Node* dismissButton(eng::Node& popup) {
    if (eng::Node* no = findPath({config_popup::tagRemindPanel, config_popup::tagRemindNo}, &popup);
        no && dynamic_cast<ButtonLayer*>(no))
        return no;
    eng::Node* best = nullptr;
    highestButton(popup, best);
    return best;
}

// The spa's check list while it dims the screen (it may still be sliding in or out).
CheckList* checkListUp() {
    SpaScene* spa = spaRoot();
    return spa && spa->darkLayer && spa->darkLayer->isVisible() ? spa->checkList.get() : nullptr;
}

bool onScreen(eng::Vec2 p) {
    const eng::Vec2 origin = eng::Director::getInstance().getVisibleOrigin();
    const eng::Size size = eng::Director::getInstance().getVisibleSize();
    return eng::Rect{origin.x, origin.y, size.width, size.height}.containsPoint(p);
}

// The menu of the spa or the dress-up with its row of buttons out.
MenuLayer* openMenu() {
    Layer* root = rootLayer();
    if (!root)
        return nullptr;
    for (const auto& child : root->getChildren())
        if (auto* menu = dynamic_cast<MenuLayer*>(child.get());
            menu && menu->isExpanded && shown(*menu) && menu->getChildByTag(MenuLayer::typeMenu))
            return menu;
    return nullptr;
}

// The word to press on a card the program draws over the whole scene: a message box's "Ok"
// ("Photo Saved!", "Downloading More Games!") or an advert's "tap to close". Its questions
// the player answers by itself as they come.
eng::Node* programCard() {
    for (const char* word : {"Ok", "tap to close"})
        if (eng::Node* text = cardText(word))
            return text;
    return nullptr;
}

bool anyCard() {
    return programCard() || gate() || topPopup() || checkListUp() || openMenu();
}

} // namespace

Task putAwayCards(Player& p) {
    for (int card = 0; card < kMostCards && anyCard(); ++card) {
        if (eng::Node* word = programCard()) {
            co_await p.tap(centreOf(*word));
        } else if (parent_gate::Gate* g = gate()) {
            const eng::Rect cross = g->closeBox();
            co_await p.tap({cross.getMidX(), cross.getMidY()});
        } else if (eng::Node* popup = topPopup()) {
            eng::Node* button = dismissButton(*popup);
            if (!button)
                throw StepFailed("a popup without a button to close it");
            co_await p.tap(centreOf(*button));
        } else if (CheckList* list = checkListUp()) {
            // Sliding out, its button is already off the screen: the dimming goes by itself.
            eng::Node* close = list->getChildByTag(CheckList::CLOSE_BUTTON_TAG);
            if (close && onScreen(centreOf(*close)))
                co_await p.tap(centreOf(*close));
            co_await p.until([] { return !checkListUp(); }, 6, "");
        } else if (MenuLayer* menu = openMenu()) {
            co_await p.tap(centreOf(*menu->getChildByTag(MenuLayer::typeMenu)));
        }
        co_await p.wait(0.5);
    }
    if (anyCard())
        throw StepFailed("the cards over the screen would not go away");
}

} // namespace autoplay
