/*
 * Works out a screen's density and turns it into inches and point sizes. screenPpi tries the given
 * value, the desktop default, the table and the guess in that order, and its result is the ppi the
 * other two functions take.
 */
#include "game/core/screen_density.h"

#include <algorithm>
#include <cmath>

namespace G {

namespace {

struct KnownScreen {
    int width, height; // landscape pixels
    float ppi;
};

// The phones and tablets the simulation stands in for, by their landscape frame.
constexpr KnownScreen kKnownScreens[] = {
    {960, 640, 326},   {1136, 640, 326},  {1334, 750, 326},  {1280, 720, 312},  {1920, 1080, 441},
    {2340, 1080, 409}, {2400, 1080, 405}, {2436, 1125, 458}, {2532, 1170, 460}, {2778, 1284, 458},
    {2796, 1290, 460}, {1024, 768, 132},  {2048, 1536, 264}, {2224, 1668, 264}, {2266, 1488, 326},
    {2360, 1640, 264}, {2388, 1668, 264}, {2732, 2048, 264}, {1280, 800, 189},  {1920, 1200, 224},
    {2000, 1200, 220}, {2560, 1600, 274},
};

constexpr float kPhoneGuessPpi = 400;
constexpr float kTabletGuessPpi = 264;

} // namespace

float screenPpi(Flavour flavour, eng::Size frame, std::optional<float> given) {
    // A given value outside 20 to 2000 is ignored as if unset.
    if (given && *given >= 20 && *given <= 2000)
        return *given;
    if (flavour == Flavour::Desktop)
        return kDesktopPpi;
    // Only an exact landscape size matches, so 640 x 1136 finds no entry.
    for (const KnownScreen& s : kKnownScreens)
        if (float(s.width) == frame.width && float(s.height) == frame.height)
            return s.ppi;
    // 2160 x 1080 has aspect 2 and gets 400; 1600 x 1200 has 1.33 and gets 264, as does a zero
    // height.
    const float aspect = frame.height > 0 ? frame.width / frame.height : 1;
    return aspect > 1.7f ? kPhoneGuessPpi : kTabletGuessPpi;
}

float diagonalInches(eng::Size frame, float ppi) {
    return std::hypot(frame.width, frame.height) / std::max(ppi, 1.0f);
}

float pixelsPerPoint(Flavour flavour, bool tablet, float ppi) {
    const float pointPpi = flavour == Flavour::Desktop ? kDesktopPpi : tablet ? 132 : 163;
    // A phone of 460 ppi: 460 / 163 = 2.82, so 3.
    return std::max(1.0f, std::round(ppi / pointPpi));
}

} // namespace G
