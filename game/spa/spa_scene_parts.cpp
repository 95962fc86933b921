// The small operations every spa tool uses: finding parts, the progress bar,
// the done tick, the cure burst, the leaves and tins, and the dirt and coat
// layers.
#include "game/spa/spa_scene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/drawables.h"
#include "game/content/spa_tags.h"
#include "game/content/spa_toolboxes.h"
#include "game/core/game_log.h"
#include "game/ui/check_list.h"
#include "game/ui/picture_let_go.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/sprite_layer.h"
#include "game/ui/tool_layer.h"

namespace {

// Positions are taken as the node's middle, so half the content size is added: a 100 by 40 picture
// with its corner at (20, 10) is put at (70, 30). The node must already have its size, and its
// scale is not counted.
void placeByCorner(eng::Node& node, eng::Vec2 corner) {
    const eng::Size s = node.getContentSize();
    node.setPosition(corner.x + s.width / 2, corner.y + s.height / 2);
}

} // namespace

eng::Node* SpaScene::part(int tag) const {
    return modelLayer->getChildByTag(tag);
}

// Null both for a tag that is not on the car and for a part of another type, so each tool tests
// the result before it wires itself.
ScratchLayer* SpaScene::scratch(int tag) const {
    return dynamic_cast<ScratchLayer*>(part(tag));
}

void SpaScene::hidePart(int tag) {
    eng::Node* node = part(tag);
    if (!node)
        return;
    node->setVisible(false);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
        picture_let_go::drop(*sprite);
}

void SpaScene::showPart(int tag) {
    eng::Node* node = part(tag);
    if (!node)
        return;
    // The picture is read again only if the sprite has none, so showing a part that was never
    // hidden reads nothing. Its file name comes from the same table row the part was built from,
    // found by tag.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && !sprite->getTexture())
        for (const spa_model::Part& p : spa_model::modelParts(car))
            if (p.tag == tag)
                sprite->setTexture(p.image);
    node->setVisible(true);
}

ToolLayer* SpaScene::tool(int box, int slot) const {
    // Any box other than 1 means the second one. The result is null before the boxes are built and
    // for an empty slot, and callers counting slots upwards from 1 use that null to stop.
    const auto& bench = box == 1 ? toolbox1 : toolbox2;
    return bench ? bench->getTool(1, slot).get() : nullptr;
}

void SpaScene::showProgress(bool visible, float fraction) {
    eng::Node* background = mainLayer->getChildByTag(spaTags::ProgressBarBg);
    if (!background)
        return;
    background->setVisible(visible);
    auto* bar = dynamic_cast<eng::ProgressTimer*>(background->getChildByTag(spaTags::ProgressBar));
    if (!bar)
        return;
    bar->setVisible(visible);
    // A fraction of 0.4 is set as 40. Hiding leaves the old percentage in place, as the next
    // showing sets it anew.
    if (visible)
        bar->setPercentage(fraction * 100);
}

void SpaScene::playDoneTick() {
    eng::Director::getInstance().getAudio().playEffect("sfx/common/check_sound.mp3");
    // A tick from the task before may still be fading. Its actions are stopped and its size and
    // opacity put back, since a finished run leaves the tick at scale 0.2 and fully transparent.
    checkTick->stopAllActions();
    checkTick->setScale(1.2f);
    checkTick->setOpacity(255);
    checkTick->setVisible(true);
    checkTick->runAction(eng::Spawn({eng::ScaleTo(1.5f, 0.2f), eng::FadeOut(1.5f)}));
}

void SpaScene::playCureBurst(float x, float y) {
    // Without a burst system the sound still plays.
    if (cureBurst) {
        cureBurst->setPosition(x, y);
        cureBurst->resetSystem();
    }
    eng::Director::getInstance().getAudio().playEffect("sfx/common/bottom icon click.mp3");
}

void SpaScene::markDone(int entry) {
    checkList->done(entry);
    playDoneTick();
}

bool SpaScene::isDrop(const eng::Node& item) const {
    // An item never recorded counts as still on the car. The lookup adds no entry, which
    // operator[] would do.
    const auto it = dropped_.find(item.getTag());
    return it != dropped_.end() && it->second;
}

void SpaScene::setDrop(const eng::Node& item, bool drop) {
    // The key is the tag alone, so the leaves and the tins must not share tag numbers.
    dropped_[item.getTag()] = drop;
}

// Item i has the tag baseTag + i, counted from 1. As missing items are skipped, the index in the
// result is not the item's number: with item 2 of 3 gone, index 1 holds item 3. The pointers
// belong to parent and last only as long as it keeps the children.
std::vector<eng::Node*> SpaScene::collectItems(const spa_model::ItemSet& set,
                                               eng::Node& parent) const {
    std::vector<eng::Node*> items;
    for (int i = 1; i <= set.cout; ++i)
        if (eng::Node* item = parent.getChildByTag(set.baseTag + i))
            items.push_back(item);
    return items;
}

void SpaScene::placeSpriteItems(const spa_model::ItemSet& set, eng::Node& parent) {
    // Both the count and the list of corners limit the loop: a count of 8 with 6 corners places 6
    // items. An item already there is used again, so a second call puts the set back without
    // doubling it.
    for (int i = 1; i <= set.cout && i <= int(set.xy.size()); ++i) {
        eng::Node* item = parent.getChildByTag(set.baseTag + i);
        if (item) {
            item->setOpacity(255);
        } else {
            auto made = SpriteLayer::create(spa_model::itemName(set.image, i));
            parent.addChild(made, set.z, set.baseTag + i);
            item = made.get();
        }
        // Stopped before it is placed, or a move still running would carry the item off its corner
        // again.
        item->stopAllActions();
        placeByCorner(*item, set.xy[size_t(i - 1)]);
        setDrop(*item, false);
        item->setVisible(true);
    }
}

void SpaScene::placeFrameItems(const spa_model::ItemSet& set, eng::Node& parent) {
    auto& frames = eng::Director::getInstance().getSpriteFrameCache();
    // The frame names must be in the cache before the loop makes sprites by name. They are taken
    // out again after it, so each call loads the list afresh.
    frames.addSpriteFramesWithFile(set.imagePlist);
    for (int i = 1; i <= set.cout && i <= int(set.xy.size()); ++i) {
        eng::Node* item = parent.getChildByTag(set.baseTag + i);
        if (item) {
            item->setOpacity(255);
        } else {
            auto made =
                eng::Sprite::createWithSpriteFrameName(spa_model::itemName(set.imageList, i));
            parent.addChild(made, set.z, set.baseTag + i);
            item = made.get();
        }
        item->stopAllActions();
        item->setRotation(0);
        placeByCorner(*item, set.xy[size_t(i - 1)]);
        setDrop(*item, false);
        item->setVisible(true);
    }
    frames.removeSpriteFramesFromFile(set.imagePlist);
}

void SpaScene::buildScratchLayers(const std::vector<spa_model::ScratchDataRow>& rows) {
    for (const spa_model::ScratchDataRow& row : rows) {
        auto layer = ScratchLayer::create();
        layer->scratchOut = row.scratchOut;
        layer->scratchSprite = eng::Sprite::create(row.image);
        layer->pictureFile = row.image;
        layer->setupScratch();
        // Laid in while the scene is made, a frame before it first shows; the car's reset at
        // the entry finds each picture in place.
        layer->reset();
        placeByCorner(*layer, {row.x, row.y});
        // The handler gets the layer as an argument. Capturing the shared pointer here would make
        // the layer own itself and never be freed.
        layer->exitHandler = [](Layer& l) {
            gameLog("cleanup the scratch layer (tag %d) on exit", l.getTag());
            if (auto* s = dynamic_cast<ScratchLayer*>(&l))
                s->scratchSprite.reset();
        };
        modelLayer->addChild(layer, row.z, row.tag);
    }
}
