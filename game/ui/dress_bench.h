#pragma once
// The dress-up panel: a list of category tabs and a list of the chosen category's items.
// Choosing an item flies a copy of it onto the car, where the part then shows; in categories
// with a toggle, choosing the part that is on takes it off.
#include "engine/particles.h"
#include "game/ui/button_layer.h"
#include "game/ui/layer.h"
#include "game/ui/scroll_layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One category of items, as the dress-up scene describes it. Image patterns hold one
// placeholder ("%d" or "%s") for the item number.
struct DressCategoryRow {
    std::string iconPattern = {}; // the item's button
    int firstItem = 1;
    int lastItem = 4;
    std::string wornPattern = {}; // the part as worn on the car
    // Tag of the part in the car model; the decorations beside the car (category 6) use four
    // consecutive tags from it.
    int partTag = 0;
    // The car model whose children are the parts; filled in by the scene.
    std::weak_ptr<eng::Node> model = {};
    // Choosing the part that is on takes it off.
    bool toggle = false;
    // The item taken as chosen when the category is loaded.
    int selected = 1;
};

class DressBench : public Layer {
public:
    static constexpr int TAB_LIST_TAG = 9999;
    static constexpr int ITEM_LIST_TAG = 99999;
    // The category whose items share one slot beside the car, one shown at a time.
    static constexpr int DECORATION_CATEGORY = 6;
    // The wheels: choosing one sets the rear wheel too.
    static constexpr int WHEELS_CATEGORY = 1;

    static std::shared_ptr<DressBench> create();
    DressBench();

    // A tab for category k has tag itemTagBase + k; so has item k of the item list.
    int itemTagBase = 1000;
    // One highlight per category, in category order, shown over the chosen tab.
    std::vector<eng::NodePtr> seletedBgLayers;
    // Set by the dress-up scene: its root layer, which carries the flying copies, and its
    // sparkles.
    std::weak_ptr<eng::Node> _layer;
    std::weak_ptr<eng::ParticleSystem> _emitter;

    // Hooks the dress-up scene replaces; empty by default.
    std::function<void(ButtonLayer& tab)> popHandler;
    std::function<void()> savePictureHandler;
    std::function<void(int category, int item)> itemSeletedCallBack;

    // Fills the item list with the items of one category.
    void reloadItems(const DressCategoryRow& row, int category);
    // The item taken as chosen in the category now loaded.
    int selectedItem() const { return selected_; }

    ScrollLayer* itemList() const;
    ScrollLayer* tabList() const;

private:
    void chooseItem(ButtonLayer& button, int item);
    // The flight's end: the part shows the item, with sparkles (and the rear wheel too).
    void putOn(const DressCategoryRow& row, int category, eng::Node& target, int item);

    DressCategoryRow row_;
    int category_ = 0;
    int selected_ = 0;
};

using DressBenchPtr = std::shared_ptr<DressBench>;

// The pattern with its placeholder ("%d" or "%s") replaced by the number; a pattern without
// one is returned as it is. Never used as a printf format, so a stray '%' is harmless.
std::string fillItemNumber(const std::string& pattern, int number);
