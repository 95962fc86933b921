/*
 * Fills the item list with buttons for one category and turns a click on one into a change of the
 * car model. reloadItems() stores the row, category and selection that chooseItem() later reads,
 * so it has to run before a choice means anything. chooseItem() finds the part by tag, then either
 * hides it or sends a flying copy to it, and putOn() changes the part's picture when the copy
 * lands.
 */
#include "game/ui/dress_bench.h"

#include "engine/action.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/play_state.h"
#include "game/ui/sprite_layer.h"

#include <algorithm>

namespace {

constexpr int kSlots = 4;
constexpr float kFlightSeconds = 0.5f;

// Centre of item slot 1 to 4 in the item list's container: two columns by two rows.
eng::Vec2 slotCentre(int slot) {
    // Slots count from 1, and reloadItems() caps its count at kSlots, which keeps the index inside
    // these tables.
    static const eng::Vec2 phone[kSlots] = {{60, 201}, {180, 201}, {60, 67}, {180, 67}};
    static const eng::Vec2 tablet[kSlots] = {{62, 233}, {188, 233}, {62, 77}, {188, 77}};
    return G::iOSValue2(phone[slot - 1], tablet[slot - 1]);
}

// Centre of a node's content in the space of `space`.
eng::Vec2 centreIn(const eng::Node& node, const eng::Node& space) {
    // Goes through world space because the two nodes may sit under different parents with their
    // own position and scale.
    const eng::Size s = node.getContentSize();
    return space.convertToNodeSpace(node.convertToWorldSpace({s.width / 2, s.height / 2}));
}

// A part that is not a SpriteLayer keeps its picture and is only made visible.
void showPicture(eng::Node& part, const std::string& image) {
    if (auto* layer = dynamic_cast<SpriteLayer*>(&part))
        layer->setSprite(image);
    part.setVisible(true);
}

} // namespace

// The earlier of the two placeholders wins and only that one is replaced. Both are two characters
// long, hence the + 2: "a%d.png" with 3 is found at 1 and becomes "a3.png".
std::string fillItemNumber(const std::string& pattern, int number) {
    size_t at = std::string::npos;
    for (const char* placeholder : {"%d", "%s"})
        at = std::min(at, pattern.find(placeholder));
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

std::shared_ptr<DressBench> DressBench::create() {
    return std::make_shared<DressBench>();
}

DressBench::DressBench() = default;

ScrollLayer* DressBench::itemList() const {
    return dynamic_cast<ScrollLayer*>(getChildByTag(ITEM_LIST_TAG));
}

ScrollLayer* DressBench::tabList() const {
    return dynamic_cast<ScrollLayer*>(getChildByTag(TAB_LIST_TAG));
}

void DressBench::reloadItems(const DressCategoryRow& row, int category) {
    // Done before the list is checked, so the tab highlight follows the category even when there
    // is no list to fill. Category 1 lights entry 0.
    for (size_t k = 0; k < seletedBgLayers.size(); ++k)
        if (seletedBgLayers[k])
            seletedBgLayers[k]->setVisible(int(k) + 1 == category);

    ScrollLayer* list = itemList();
    if (!list || !list->container) {
        gameLog("dress bench: no item list to fill (category %d)", category);
        return;
    }
    list->toolTouched.reset();
    // Each button is registered below both as a touch responder and as a child, so both lists are
    // emptied.
    list->container->removeAllTouchResponders();
    list->container->removeAllChildren();

    row_ = row;
    category_ = category;
    selected_ = row.selected;
    int count = row.lastItem - row.firstItem + 1;
    if (count > kSlots) {
        gameLog("dress bench: category %d has %d items, showing the first %d", category, count,
                kSlots);
        count = kSlots;
    }

    std::shared_ptr<ButtonLayer> last;
    // The buttons' handlers hold the bench weakly, and a click after it is gone does nothing.
    std::weak_ptr<eng::Node> weakBench = weak();
    for (int i = 1; i <= count; ++i) {
        auto button = ButtonLayer::create(fillItemNumber(row.iconPattern, i));
        button->touchSound = "sfx/common/bottom icon click.mp3";
        button->setScale(G::iOSValue2(0.8f, 1.0f));
        button->setPosition(slotCentre(i));
        button->clickHandler = [weakBench, i](ButtonLayer& b) {
            if (auto bench = std::static_pointer_cast<DressBench>(weakBench.lock()))
                bench->chooseItem(b, i);
        };
        list->container->addChild(button, 10, itemTagBase + i);
        button->setTouchPriority(10);
        list->container->addToTouchResponders(button);
        last = button;
    }
    // A category without items leaves last null, and the container keeps its size.
    if (last)
        list->container->setContentSize({last->getPositionX() + last->getContentSize().width / 2,
                                         list->getContentSize().height});
}

void DressBench::chooseItem(ButtonLayer& button, int item) {
    runActionSafe(eng::DelayTime(0.3f));

    const auto model = row_.model.lock();
    // Decorations have one part per item, so with partTag 50 item 3 is tag 52. In other categories
    // all items share the part at partTag and differ only in picture.
    const int tag = row_.partTag + (category_ == DECORATION_CATEGORY ? item - 1 : 0);
    eng::Node* target = model ? model->getChildByTag(tag) : nullptr;
    if (!target) {
        gameLog("dress bench: the car has no part with tag %d", tag);
        return;
    }
    if (category_ == DECORATION_CATEGORY)
        for (int other = row_.partTag; other < row_.partTag + 4; ++other)
            if (other != tag)
                if (eng::Node* n = model->getChildByTag(other))
                    n->setVisible(false);

    // Needs the part to be showing as well as chosen. selected_ stays as it is, so choosing the
    // same item again finds the part hidden and puts it back on. Taking a part off does not call
    // itemSeletedCallBack.
    if (row_.toggle && target->isVisible() && item == selected_) {
        target->setVisible(false);
        return;
    }
    selected_ = item;

    const auto host = _layer.lock();
    if (!host) {
        putOn(row_, category_, *target, item); // nothing to fly in: the part simply appears
    } else {
        const std::string worn = fillItemNumber(row_.wornPattern, item);
        auto copy = eng::Sprite::create(worn);
        copy->setPosition(centreIn(button, *host));
        const float targetHeight = target->getContentSize().height;
        // Starts the copy near the button's size and lets it grow or shrink to the model's scale:
        // a button 100 high and a part 200 high give 0.5. A part without height would divide by
        // zero, so it gets 1.
        copy->setScale(targetHeight > 0 ? button.getContentSize().height / targetHeight : 1);
        host->addChild(copy, 10);
        // Bench and part may both go away during the half-second flight, in which case the landing
        // changes nothing.
        std::weak_ptr<eng::Node> weakTarget = target->weak();
        std::weak_ptr<eng::Node> weakBench = weak();
        copy->runAction(eng::Sequence(
            {eng::Spawn({eng::MoveTo(kFlightSeconds, centreIn(*target, *host)),
                         eng::ScaleTo(kFlightSeconds, model->getScale())}),
             // The row as chosen, should the tab change during the flight.
             eng::CallFunc([weakBench, weakTarget, row = row_, category = category_, item] {
                 auto bench = std::static_pointer_cast<DressBench>(weakBench.lock());
                 if (auto t = weakTarget.lock(); bench && t)
                     bench->putOn(row, category, *t, item);
             }),
             eng::RemoveSelf()}));
    }
    // With a host this runs as the flight starts, so the part does not show the new item yet.
    if (itemSeletedCallBack)
        itemSeletedCallBack(category_, item);
}

void DressBench::putOn(const DressCategoryRow& row, int category, eng::Node& target, int item) {
    showPicture(target, fillItemNumber(row.wornPattern, item));
    // An emitter that is still running is left alone, so an item landing during a burst neither
    // restarts it nor adds a second stop.
    if (auto emitter = _emitter.lock(); emitter && !emitter->isActive()) {
        emitter->resetSystem();
        std::weak_ptr<eng::Node> weakEmitter = emitter->weak();
        emitter->runAction(eng::Sequence(
            {eng::DelayTime(0.5f), eng::CallFunc([weakEmitter] {
                 if (auto e = std::static_pointer_cast<eng::ParticleSystem>(weakEmitter.lock()))
                     e->stopSystem();
             })}));
    }
    // The rear wheel is the next tag after the front one and has its own picture, not one from
    // wornPattern: character 2 with item 3 loads "model/car2/dressup/wheels/2/3.png".
    if (category == WHEELS_CATEGORY)
        if (auto model = row.model.lock())
            if (eng::Node* rear = model->getChildByTag(row.partTag + 1))
                showPicture(*rear, "model/car" + std::to_string(G::characterId) +
                                       "/dressup/wheels/2/" + std::to_string(item) + ".png");
}
