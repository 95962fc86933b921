#pragma once
// What the car in the spa is made of: its picture parts, the seven dirt and coat layers, and
// the leaves and tins stuck on it. Every corner is the lower-left corner of the part's picture
// in the model layer's coordinates.
#include "engine/math.h"

#include <string>
#include <vector>

namespace spa_model {

struct Part {
    eng::Vec2 corner;
    int z = 0;
    int tag = 0;
    std::string image;
    bool visible = true;
};

// The car's parts in the order they are built (the body first).
std::vector<Part> modelParts(int car);

// One dirt or coat layer: with scratchOut the layer starts whole and tools erase it,
// otherwise it starts empty and tools paint it in.
struct ScratchDataRow {
    std::string image;
    bool scratchOut = true;
    float x = 0, y = 0;
    int z = 0;
    int tag = 0;
};

std::vector<ScratchDataRow> aCarScratchData(int car);

// A group of small sprites stuck on the car; item i (1-based) has tag baseTag + i.
struct ItemSet {
    int baseTag = 0;
    int cout = 0;
    int z = 0;
    std::string image;      // picture per item ("%d" for the item), or the sheet's texture
    std::string imagePlist; // the sheet's frame list, when the items come from a sheet
    std::string imageList;  // frame name per item ("%d" for the item)
    std::vector<eng::Vec2> xy;
};

ItemSet leafSet(int car);
ItemSet tinSet(int car);

// The asset name of an item, its number filled in.
std::string itemName(const std::string& pattern, int item);

// Points of the car that the tools aim at.
struct CarPoints {
    eng::Vec2 valveOffset1, valveOffset2; // the pump's place beside each flat tyre
};
CarPoints carPoints(int car);

// The three pictures each flat tyre goes through as it is pumped, the last one full.
std::vector<std::string> tyreSteps(int car, int tyre);
// The flat picture a tyre starts from.
std::string flatTyre(int car, int tyre);

} // namespace spa_model
