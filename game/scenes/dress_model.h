#pragma once
// The car as the dress-up shows it: body, shadow, eyes, the two faces and every part that can
// be worn, each an untouchable sprite layer in the model layer. The pieces it shares with the
// spa's car stand where the spa puts them.
#include "engine/math.h"
#include "game/ui/sprite_layer.h"

#include <memory>
#include <string>
#include <vector>

namespace dress_model {

inline constexpr int tagBody = 1;
inline constexpr int tagShadow = 10;
inline constexpr int tagWhites = 2;
inline constexpr int tagBrow = 11; // car 3 only
inline constexpr int tagPupils = 3;
inline constexpr int tagBlink = 31;
inline constexpr int tagClosedEye = 30;
inline constexpr int tagLaughMouth = 116;
inline constexpr int tagLaughEyes = 118;
inline constexpr int tagSmileMouth = 117;
inline constexpr int tagSmileEyes = 119;
inline constexpr int tagSticker = 101;
inline constexpr int tagHat = 102;
inline constexpr int tagGlasses = 105;
inline constexpr int tagNeck = 106;
inline constexpr int tagFrontWheel = 130;
inline constexpr int tagRearWheel = 131;
inline constexpr int tagThirdWheel = 132;
// Decorations 1 to 4 beside the car: 140 to 143.
inline constexpr int tagFirstDecoration = 140;

struct Part {
    eng::Vec2 corner; // lower-left corner in the model layer
    int z = 0;
    int tag = 0;
    std::string image;
    bool visible = true;
};

// The parts of car 1 to 4 in the order they are built.
std::vector<Part> parts(int car);

// The model layer of the car, with all its parts.
std::shared_ptr<SpriteLayer> create(int car);

} // namespace dress_model
