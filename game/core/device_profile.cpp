#include "game/core/device_profile.h"

#include "engine/director.h"

#include <algorithm>

namespace G {

namespace {

// An iOS device reports whether it is a tablet; here the frame stands in for that, whatever its
// shape: every tablet screen is at least 1400 pixels on its shorter side except the first
// tablets' 1024 x 768, and no phone screen is.
bool reportsTablet(eng::Size frame) {
    const float longSide = std::max(frame.width, frame.height);
    const float shortSide = std::min(frame.width, frame.height);
    return shortSide >= 1400 || (longSide == 1024 && shortSide == 768);
}

} // namespace

void profileDevice(Flavour flavour, eng::Size framePx) {
    frameSize = framePx;
    isOrientationLandscape = framePx.height > 0 && framePx.width / framePx.height > 1;
    isDesktopPlayer = flavour == Flavour::Desktop;
    isAndroid = flavour == Flavour::Android;
    isIPAD = isIPHONE = isIPHONE5 = false;

    const float w = framePx.width, h = framePx.height;
    if (isDesktopPlayer) {
        if (isOrientationLandscape) {
            isIPAD = w == 2048;
            isIPHONE = w == 960;
            isIPHONE5 = w == 1136 && h == 640;
        } else {
            isIPAD = w == 1536;
            isIPHONE = w == 640;
            isIPHONE5 = w == 640 && h == 1136;
        }
    } else if (flavour == Flavour::IOS) {
        isIPAD = reportsTablet(framePx);
        isIPHONE = !isIPAD;
        const float longSide = isOrientationLandscape ? w : h;
        isIPHONE5 = isIPHONE && longSide == 1136;
    }
}

void resetDeviceProfile() {
    visibleSize = {};
    visibleOrigin = {};
    visibleCenter = {};
    frameSize = {};
    isOrientationLandscape = true;
    isDesktopPlayer = isAndroid = isIPAD = isIPHONE = isIPHONE5 = false;
    designResolutionSize = {};
    canvasOrigin = {};
    canvasSize = {};
    canvasCenter = {};
    canvasScaleFactor = 1;
}

void readVisibleArea() {
    auto& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();
    visibleCenter = visibleOrigin + visibleSize.asVec2() / 2;
}

DeviceClass deviceClass() {
    if (isAndroid)
        return DeviceClass::Phone4;
    if (isIPAD)
        return DeviceClass::Tablet;
    return isIPHONE5 ? DeviceClass::Phone4 : DeviceClass::Phone35;
}

int deviceChoice3() {
    return static_cast<int>(deviceClass());
}

eng::Size designSizeForDevice() {
    static constexpr PerDevice<eng::Size> landscape{{960, 640}, {1136, 640}, {1024, 768}};
    const eng::Size s = landscape.current();
    return isOrientationLandscape ? s : eng::Size{s.height, s.width};
}

int artDensityFor(Flavour flavour, eng::Size framePx) {
    const bool ipad = isIPAD, iphone = isIPHONE, iphone5 = isIPHONE5, android = isAndroid,
               desktop = isDesktopPlayer, landscape = isOrientationLandscape;
    const eng::Size frame = frameSize;
    profileDevice(flavour, framePx);
    const eng::Size design = designSizeForDevice();
    const float pixelsPerUnit = design.width > 0 ? framePx.width / design.width : 1;
    isIPAD = ipad, isIPHONE = iphone, isIPHONE5 = iphone5, isAndroid = android;
    isDesktopPlayer = desktop, isOrientationLandscape = landscape, frameSize = frame;
    return pixelsPerUnit >= kDenseArtFrom ? 2 : 1;
}

void setDesignResolutionSize(float width, float height) {
    designResolutionSize = {width, height};
    canvasOrigin = {0, std::max(0.0f, (visibleSize.height - height) / 2)};
    canvasSize = {visibleSize.width, std::min(visibleSize.height, height)};
    canvasCenter = canvasOrigin + canvasSize.asVec2() / 2;
    canvasScaleFactor =
        std::max(canvasSize.width / frameSize.width, canvasSize.height / frameSize.height);
}

void coverVisibleArea(eng::Node& background) {
    const eng::Size size = background.getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    background.setScale(
        std::max({1.0f, visibleSize.width / size.width, visibleSize.height / size.height}));
    const eng::Node* parent = background.getParent();
    background.setPosition(parent ? parent->convertToNodeSpace(visibleCenter) : visibleCenter);
}

eng::Rect nodeRect(const eng::Node& node) {
    const eng::Vec2 p = node.getPosition();
    const eng::Size s = node.getContentSize();
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
}

const char* deviceClassName() {
    return iOSValue("iphone4", "iphone5", "ipad");
}

} // namespace G
