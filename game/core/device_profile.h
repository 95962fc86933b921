#pragma once
// Which device class the game is drawn for, the per-class value selectors, the design size and
// the canvas: the band of the screen every scene lays itself out in.
#include "engine/math.h"
#include "engine/node.h"
#include "game/core/run_settings.h"

#include <optional>
#include <type_traits>

namespace G {

// Fixed when the device is profiled (before start-up), read-only afterwards.
inline eng::Size visibleSize;
inline eng::Vec2 visibleOrigin;
inline eng::Vec2 visibleCenter;
inline eng::Size frameSize;
inline bool isOrientationLandscape = true;
inline bool isDesktopPlayer = false;
inline bool isAndroid = false;
inline bool isIPAD = false;
inline bool isIPHONE = false;
inline bool isIPHONE5 = false;

// Set by setDesignResolutionSize.
inline eng::Size designResolutionSize;
inline eng::Vec2 canvasOrigin;
inline eng::Size canvasSize;
inline eng::Vec2 canvasCenter;
inline float canvasScaleFactor = 1;

// Decides the device class from the flavour and the frame and sets the flags above.
void profileDevice(Flavour flavour, eng::Size framePx);
// Everything above back to its load value (part of G::resetRunState).
void resetDeviceProfile();
// Reads the visible area from the engine (after the engine knows its design size).
void readVisibleArea();

// Index of the three-way choice (0: 3.5-inch phone, 1: 4-inch phone, 2: tablet) and of the
// two-way choice (0: phone, 1: tablet). On Android always 1 and 0.
int deviceChoice3();
int deviceChoice2();

// Per-class value: (3.5-inch phone, 4-inch phone, tablet).
template <class A, class B, class C>
std::common_type_t<A, B, C> iOSValue(const A& phone35, const B& phone4, const C& tablet) {
    using T = std::common_type_t<A, B, C>;
    switch (deviceChoice3()) {
    case 1:
        return T(phone4);
    case 2:
        return T(tablet);
    default:
        return T(phone35);
    }
}
// With absent values: an absent choice gives the first value, except on Android where an
// absent value stays absent.
template <class T>
std::optional<T> iOSValue(const std::optional<T>& phone35, const std::optional<T>& phone4,
                          const std::optional<T>& tablet) {
    const std::optional<T>& chosen =
        deviceChoice3() == 2 ? tablet : (deviceChoice3() == 1 ? phone4 : phone35);
    if (chosen || isAndroid)
        return chosen;
    return phone35;
}

// Per-class value: (phone, tablet).
template <class A, class B> std::common_type_t<A, B> iOSValue2(const A& phone, const B& tablet) {
    using T = std::common_type_t<A, B>;
    return deviceChoice2() == 1 ? T(tablet) : T(phone);
}
template <class T>
std::optional<T> iOSValue2(const std::optional<T>& phone, const std::optional<T>& tablet) {
    if (deviceChoice2() == 1 && tablet)
        return tablet;
    return phone;
}

// The design size for the orientation and device class.
eng::Size designSizeForDevice();
// Fixes the design size and computes the canvas values; changes nothing in the engine.
void setDesignResolutionSize(float width, float height);

// The rectangle a node's content occupies around its position (scale, rotation and anchor
// are not taken into account).
eng::Rect nodeRect(const eng::Node& node);

// Class name used in log lines: "iphone4", "iphone5" or "ipad".
const char* deviceClassName();

} // namespace G
