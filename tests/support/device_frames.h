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
    G::SafeArea safeArea = {}; // points, landscape
};

inline std::string describe(const DeviceFrame& f) {
    return std::string(G::flavourName(f.flavour)) + "_" + std::to_string(int(f.pixels.width)) +
           "x" + std::to_string(int(f.pixels.height)) +
           (f.safeArea == G::SafeArea{} ? "" : "_notch");
}
inline void PrintTo(const DeviceFrame& f, std::ostream* out) {
    *out << describe(f);
}
inline std::string deviceFrameName(const testing::TestParamInfo<DeviceFrame>& info) {
    return describe(info.param);
}

// The screens families own, each with every flavour that would show it: phones from 3:2 to
// 20:9 (the notched ones with their insets), tablets from 4:3 to 16:10, desktop windows and
// monitors from 5:4 to 21:9.
inline std::vector<DeviceFrame> sweepFrames() {
    using G::Flavour;
    const Flavour desktop = Flavour::Desktop, ios = Flavour::IOS, android = Flavour::Android;
    const G::SafeArea notch{47, 0, 47, 21}, island{59, 0, 59, 21};
    const struct {
        eng::Size pixels;
        std::vector<Flavour> flavours;
        G::SafeArea safeArea;
    } screens[] = {
        {{640, 480}, {desktop}, {}},
        {{960, 640}, {desktop, ios, android}, {}},
        {{1136, 640}, {desktop, ios, android}, {}},
        {{1280, 720}, {desktop, android}, {}},
        {{1334, 750}, {ios}, {}},
        {{1920, 1080}, {desktop, android}, {}},
        {{2340, 1080}, {android}, {}},
        {{2400, 1080}, {android}, {}},
        {{2532, 1170}, {ios}, notch},
        {{2796, 1290}, {ios}, island},
        {{1024, 768}, {desktop, ios}, {}},
        {{1280, 800}, {desktop, android}, {}},
        {{1920, 1200}, {desktop, android}, {}},
        {{2000, 1200}, {android}, {}},
        {{2048, 1536}, {desktop, ios, android}, {}},
        {{2224, 1668}, {ios}, {}},
        {{2266, 1488}, {ios}, {}},
        {{2360, 1640}, {ios}, {}},
        {{2388, 1668}, {ios}, {}},
        {{2560, 1600}, {desktop, android}, {}},
        {{2732, 2048}, {ios}, {}},
        {{1366, 768}, {desktop}, {}},
        {{1440, 900}, {desktop}, {}},
        {{2560, 1440}, {desktop}, {}},
        {{3440, 1440}, {desktop}, {}},
        {{3840, 2160}, {desktop}, {}},
        {{1280, 1024}, {desktop}, {}},
    };
    std::vector<DeviceFrame> all;
    for (const auto& screen : screens)
        for (Flavour flavour : screen.flavours)
            all.push_back({flavour, screen.pixels, screen.safeArea});
    return all;
}

// The sweep, then an upright phone.
inline std::vector<DeviceFrame> everyDeviceFrame() {
    std::vector<DeviceFrame> all = sweepFrames();
    all.push_back({G::Flavour::IOS, {640, 1136}});
    return all;
}

// The frames that try a screen's placement hardest: each device class, and the frames whose
// canvas starts above the screen's bottom edge (Android on a 4:3 phone and on a 960 x 640 one,
// the desktop in a 960 x 800 window).
inline std::vector<DeviceFrame> placementFrames() {
    return {{G::Flavour::IOS, {960, 640}},     {G::Flavour::IOS, {1136, 640}},
            {G::Flavour::IOS, {2048, 1536}},   {G::Flavour::Android, {2048, 1536}},
            {G::Flavour::Android, {960, 640}}, {G::Flavour::Android, {1136, 852}},
            {G::Flavour::Desktop, {960, 800}}};
}

} // namespace bwtest
