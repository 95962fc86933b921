#pragma once
// The device frames placement tests run on: a flavour and a frame in pixels, named in the
// test's output as "ios_2048x1536".
#include "engine/math.h"
#include "game/core/run_settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bwtest {

struct DeviceFrame {
    G::Flavour flavour;
    eng::Size pixels;
};

inline std::string describe(const DeviceFrame& f) {
    return std::string(G::flavourName(f.flavour)) + "_" + std::to_string(int(f.pixels.width)) +
           "x" + std::to_string(int(f.pixels.height));
}
inline void PrintTo(const DeviceFrame& f, std::ostream* out) {
    *out << describe(f);
}
inline std::string deviceFrameName(const testing::TestParamInfo<DeviceFrame>& info) {
    return describe(info.param);
}

// Every flavour on every device class, then a portrait and a 1024 x 768 frame.
inline std::vector<DeviceFrame> everyDeviceFrame() {
    std::vector<DeviceFrame> all;
    for (G::Flavour flavour : {G::Flavour::Desktop, G::Flavour::IOS, G::Flavour::Android})
        for (eng::Size pixels : {eng::Size{960, 640}, eng::Size{1136, 640}, eng::Size{2048, 1536}})
            all.push_back({flavour, pixels});
    all.push_back({G::Flavour::Desktop, {1024, 768}});
    all.push_back({G::Flavour::IOS, {640, 1136}});
    return all;
}

// The frames that try a screen's placement hardest: each device class, and the frames whose
// canvas starts above the screen's bottom edge (Android on a tablet and on a 960 x 640 phone,
// the desktop on 1024 x 768).
inline std::vector<DeviceFrame> placementFrames() {
    return {{G::Flavour::IOS, {960, 640}},     {G::Flavour::IOS, {1136, 640}},
            {G::Flavour::IOS, {2048, 1536}},   {G::Flavour::Android, {2048, 1536}},
            {G::Flavour::Android, {960, 640}}, {G::Flavour::Desktop, {1024, 768}}};
}

} // namespace bwtest
