/*
 * Builds the car shown in the dress-up as a layer of tagged pictures. parts() lists each piece
 * with its corner, depth, tag, picture and whether it starts visible, and create() turns that list
 * into child layers. Positions shared with the spa come from its own table through spaCorner(),
 * the rest from the shared dress corners, so a piece is moved by changing those tables.
 */
#include "game/scenes/dress_model.h"

#include "game/content/spa_model_table.h"
#include "game/content/spa_tags.h"
#include "game/core/device_profile.h"
#include "shared/game_numbers.h"

namespace dress_model {

namespace {

using eng::Vec2;
constexpr Vec2 shadow = {160, 88};

// The corner of the spa's part with that tag; the body, the eyes, the mouth and the wheels
// stand in the same places in both scenes.
Vec2 spaCorner(const std::vector<spa_model::Part>& spa, int spaTag) {
    // The first part with the tag wins; with no match the caller gets a default corner, not an
    // error.
    for (const spa_model::Part& p : spa)
        if (p.tag == spaTag)
            return p.corner;
    return {};
}

Vec2 vec(shared::Corner c) {
    return {float(c.x), float(c.y)};
}

} // namespace

std::vector<Part> parts(int car) {
    // Done before anything uses the number: it indexes dressCorners at car - 1 and names the
    // picture folder, so 0 or a number past the last car shows car 1.
    if (car < 1 || car > shared::carCount)
        car = 1;
    const std::vector<spa_model::Part> spa = spa_model::modelParts(car);
    const Vec2 body = spaCorner(spa, spaTags::Model);
    const Vec2 eyes = spaCorner(spa, spaTags::pupilla);
    const Vec2 mouth = spaCorner(spa, spaTags::FaceExpressionDefault);
    const std::string dir = "model/car" + std::to_string(car) + "/";
    const std::string dress = dir + "dressup/";
    const shared::DressCorners& pieces = shared::dressCorners[size_t(car - 1)];

    // Higher depths lie in front: whites at -2 show from behind the body at 1, wheels at 0 are
    // partly covered by it, and glasses at 18 stay under the hat at 20. Pieces marked false are
    // made now but hidden, so the car starts with its default smile and wheels and no other dress.
    std::vector<Part> list = {
        {body, 1, tagBody, dir + "car.png"},
        {shadow, 0, tagShadow, dir + "projection.png"},
        {eyes, -2, tagWhites, dir + "whites.png"},
        {eyes, 3, tagPupils, dir + "pupilla.png"},
        {eyes, 4, tagBlink, dir + "blink/2.png", false},
        {eyes, 4, tagClosedEye, dir + "blink/2.png", false},
        {mouth, 3, tagLaughMouth, dir + "laugh1.png", false},
        {eyes, 3, tagLaughEyes, dir + "laugh2.png", false},
        {mouth, 3, tagSmileMouth, dir + "the default smile1.png"},
        {eyes, 3, tagSmileEyes, dir + "the default smile2.png"},
        {vec(pieces.hat), 20, tagHat, dress + "hat/1.png", false},
        {eyes, 18, tagGlasses, dress + "glasses/1.png", false},
        {vec(pieces.neck), 4, tagNeck, dress + "neck decoration/1.png", false},
        {vec(pieces.sticker), 2, tagSticker, dress + "chartlet/1.png", false},
        {spaCorner(spa, spaTags::tyre[0]), 0, tagFrontWheel, dress + "wheels/1/1.png"},
        {spaCorner(spa, spaTags::tyre[1]), 0, tagRearWheel, dress + "wheels/2/1.png"},
        {spaCorner(spa, spaTags::tyre[2]), 0, tagThirdWheel, dress + "wheels/3.png"},
    };
    // The racer is known by its brow; hats sit on it.
    if (car == 3)
        list.push_back(
            {spaCorner(spa, spaTags::Brow), 5, tagBrow, "model/car3/projecting brow.png"});
    // Number, corner and tag run together: item 1 uses corner 0 and tagFirstDecoration, item 2
    // corner 1 and the next tag. The corners are the same for every car, while the pictures come
    // from the car's own folder.
    for (int d = 1; d <= shared::dressItemsPerCategory; ++d)
        list.push_back({vec(shared::besideCorners[size_t(d - 1)]), 20, tagFirstDecoration + d - 1,
                        dress + "beside the car decoration/" + std::to_string(d) + ".png", false});
    return list;
}

std::shared_ptr<SpriteLayer> create(int car) {
    auto model = SpriteLayer::create(G::playAreaSize().width, G::playAreaSize().height);
    for (const Part& p : parts(car)) {
        auto part = SpriteLayer::create(p.image);
        const eng::Size s = part->getContentSize();
        // The table holds lower-left corners but a part is placed by its centre: a 200 by 60
        // picture at corner (160, 88) goes to (260, 118). Replacing a picture by one of another
        // size therefore needs a new position to keep the corner.
        part->setPosition(p.corner.x + s.width / 2, p.corner.y + s.height / 2);
        part->setVisible(p.visible);
        model->addChild(part, p.z, p.tag);
    }
    return model;
}

} // namespace dress_model
