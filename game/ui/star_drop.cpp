/*
 * Builds a mark from two flowers and a particle system, then only switches which of them are
 * visible. create adds all three under fixed tags, and done and reset both go through showDone.
 * showDone looks the pieces up by tag without checking that they exist, so it needs a mark made by
 * create.
 */
#include "game/ui/star_drop.h"

#include "engine/particles.h"
#include "game/ui/sprite_layer.h"

#include <cstdio>
#include <string>

namespace {

// The pattern must hold exactly one %d; kind 3 turns kindFlower into
// "characters/role/flower/3.png". Results longer than 95 characters are cut off.
std::string withKind(const char* pattern, int kind) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, kind);
    return buf;
}

// A flower placed with its lower-left corner at the mark's origin.
std::shared_ptr<SpriteLayer> flower(const std::string& image) {
    auto f = SpriteLayer::create(image);
    const eng::Size size = f->getContentSize();
    f->setPosition(size.width / 2, size.height / 2);
    return f;
}

const char* const plainFlower = "characters/role/flower/0.png";
const char* const kindFlower = "characters/role/flower/%d.png";
// The stars' picture, as their particle files name it.
const char* const starPicture = "characters/role/flower/star.png";

} // namespace

std::vector<std::string> StarDrop::pictures(int kind) {
    return {plainFlower, withKind(kindFlower, kind), starPicture};
}

std::shared_ptr<StarDrop> StarDrop::create(int kind) {
    auto mark = std::make_shared<StarDrop>();
    mark->starType = kind;
    auto plain = flower(plainFlower);
    auto own = flower(withKind(kindFlower, kind));
    auto stars = eng::ParticleSystem::create(withKind("characters/role/flower/star%d.plist", kind));
    // Stars that have fallen stay where they fell when the row moves.
    stars->setPositionType(eng::ParticleSystem::PositionType::Free);
    // Stars come from the middle of the flower's lower edge.
    stars->setPosition(own->getContentSize().width / 2, 0);
    mark->setContentSize(plain->getContentSize());
    mark->addChild(plain, 10, TAG_PLAIN_FLOWER);
    mark->addChild(own, 11, TAG_KIND_FLOWER);
    mark->addChild(stars, 10, TAG_STARS);
    // Has to follow the three addChild calls, whose children it looks up.
    mark->showDone(false);
    return mark;
}

StarDrop::StarDrop() = default;

void StarDrop::done() {
    showDone(true);
}

void StarDrop::reset() {
    showDone(false);
}

void StarDrop::showDone(bool isDone) {
    getChildByTag(TAG_PLAIN_FLOWER)->setVisible(!isDone);
    getChildByTag(TAG_KIND_FLOWER)->setVisible(isDone);
    getChildByTag(TAG_STARS)->setVisible(isDone);
}
