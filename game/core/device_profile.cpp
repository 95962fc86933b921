/*
 * Works out which device class the run is laid out for and turns that into sizes, positions and
 * scales for the screens. profileDevice comes first and fills the shared profile values;
 * designSizeForDevice derives the design size from them. readVisibleArea then copies the
 * director's visible area, which setDesignResolutionSize needs to place the canvas. The anchoring,
 * banner and background helpers read those stored values, so they give stale results if called
 * before these steps.
 */
#include "game/core/device_profile.h"

#include "engine/director.h"
#include "game/core/screen_density.h"

#include <algorithm>
#include <cmath>

namespace G {

namespace {

constexpr float kPhoneDiagonalInches = 7;
// 16:9.9 and longer is the 4-inch phone's shape; 3:2 is the 3.5-inch phone's.
constexpr float kLongPhoneAspect = 1.62f;

// The three screens the layout was first drawn for, and the tablet's own design size.
std::optional<DeviceClass> firstScreensClass(eng::Size frame) {
    // Only exact landscape pixel sizes match here, and a match wins over the measured diagonal:
    // 1024 by 768 is a tablet at any density.
    const float w = frame.width, h = frame.height;
    if (w == 960 && h == 640)
        return DeviceClass::Phone35;
    if (w == 1136 && h == 640)
        return DeviceClass::Phone4;
    if ((w == 2048 && h == 1536) || (w == 1024 && h == 768))
        return DeviceClass::Tablet;
    return std::nullopt;
}

// Expects a landscape frame with a height above zero, since it divides by it. Below the tablet
// diagonal, 1920 by 1080 has an aspect of 1.78 and takes the 4-inch layout, while 1500 by 1000 has
// 1.5 and takes the 3.5-inch one.
DeviceClass chooseClass(Flavour flavour, eng::Size frame, float ppi) {
    DeviceClass chosen;
    if (auto first = firstScreensClass(frame))
        chosen = *first;
    else if (diagonalInches(frame, ppi) >= kPhoneDiagonalInches)
        chosen = DeviceClass::Tablet;
    else
        chosen = frame.width / frame.height >= kLongPhoneAspect ? DeviceClass::Phone4
                                                                : DeviceClass::Phone35;
    // Android phones all take the 4-inch phone's layout and art.
    if (flavour == Flavour::Android && chosen != DeviceClass::Tablet)
        chosen = DeviceClass::Phone4;
    return chosen;
}

} // namespace

// The order matters: the density is needed to choose the class, the class to find the pixels per
// point, and that value to convert the insets. The class is chosen from the frame turned to
// landscape, so rotating the device does not change it. A frame without height falls back to the
// 3.5-inch phone.
void profileDevice(Flavour flavour, eng::Size framePx, std::optional<float> ppi, SafeArea points) {
    frameSize = framePx;
    isOrientationLandscape = framePx.height > 0 && framePx.width / framePx.height > 1;
    isDesktopPlayer = flavour == Flavour::Desktop;
    isAndroid = flavour == Flavour::Android;
    const eng::Size landscape =
        framePx.height > framePx.width ? eng::Size{framePx.height, framePx.width} : framePx;
    screenPpiValue = screenPpi(flavour, landscape, ppi);
    const DeviceClass chosen = landscape.height > 0
                                   ? chooseClass(flavour, landscape, screenPpiValue)
                                   : DeviceClass::Phone35;
    isIPAD = chosen == DeviceClass::Tablet;
    isIPHONE5 = chosen == DeviceClass::Phone4;
    isIPHONE = !isIPAD;
    pixelsPerPointValue = pixelsPerPoint(flavour, isIPAD, screenPpiValue);
    // Insets that are zero, negative, not a number or at least 10000 points count as none. At 3
    // pixels per point, 44 points become 132 pixels.
    const auto px = [](float v) { return v > 0 && v < 1e4f ? v * pixelsPerPointValue : 0.0f; };
    safeInsetsPx = {px(points.left), px(points.top), px(points.right), px(points.bottom)};
}

// With all the class flags false, deviceClass answers Phone35 until the next profileDevice.
void resetDeviceProfile() {
    visibleSize = {};
    visibleOrigin = {};
    visibleCenter = {};
    frameSize = {};
    isOrientationLandscape = true;
    isDesktopPlayer = isAndroid = isIPAD = isIPHONE = isIPHONE5 = false;
    screenPpiValue = kDesktopPpi;
    pixelsPerPointValue = 1;
    safeInsetsPx = {};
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

// The tablet is tested first, so an Android tablet keeps the tablet layout.
DeviceClass deviceClass() {
    if (isIPAD)
        return DeviceClass::Tablet;
    return isIPHONE5 || isAndroid ? DeviceClass::Phone4 : DeviceClass::Phone35;
}

// The index follows the enum's order: 0 for the 3.5-inch phone, 1 for the 4-inch phone, 2 for the
// tablet.
int deviceChoice3() {
    return static_cast<int>(deviceClass());
}

eng::Size designSizeForDevice() {
    static constexpr PerDevice<eng::Size> landscape{{960, 640}, {1136, 640}, {1024, 768}};
    eng::Size s = landscape.current();
    if (!isOrientationLandscape)
        s = {s.height, s.width};
    const eng::Director::Insets in = safeInsets();
    const float safeWidth = frameSize.width - in.left - in.right;
    const float safeHeight = frameSize.height - in.top - in.bottom;
    // The design height stays fixed and only the width grows. A 2400 by 1080 frame without insets
    // on the 4-inch layout has an aspect of 2.22 against 1.775, so the width becomes about 1422
    // instead of 1136.
    if (safeWidth > 0 && safeHeight > 0 && safeWidth / safeHeight > s.width / s.height)
        s.width = s.height * safeWidth / safeHeight;
    return s;
}

eng::Director::Insets safeInsets() {
    return {safeInsetsPx.left, safeInsetsPx.top, safeInsetsPx.right, safeInsetsPx.bottom};
}

// The insets are in pixels and the result is in design units, hence the division. The origin moves
// up by the bottom inset because y grows upwards.
eng::Rect safeRect() {
    const eng::Director& director = eng::Director::getInstance();
    const float ppu = director.getPixelsPerUnit();
    const eng::Director::Insets in = director.getSafeInsets();
    return {visibleOrigin.x + in.left / ppu, visibleOrigin.y + in.bottom / ppu,
            visibleSize.width - (in.left + in.right) / ppu,
            visibleSize.height - (in.top + in.bottom) / ppu};
}

namespace {
// How much wider the canvas is than the class's own layout, never negative: a 1422-unit canvas on
// the 4-inch phone gives 286. anchorRight shifts by all of it and anchorCentreX by half.
float classExtraWidth() {
    static constexpr PerDevice<float> width{960, 1136, 1024};
    const float own = isOrientationLandscape ? width.current() : designResolutionSize.width;
    return std::max(0.0f, canvasSize.width - own);
}
} // namespace

float anchorRight(float x) {
    return x + classExtraWidth();
}

float anchorCentreX(float x) {
    return x + classExtraWidth() / 2;
}

// Removing both the side insets and the extra width leaves the width the layout was drawn for,
// while the height remains the full visible one.
eng::Size playAreaSize() {
    const float insets = visibleSize.width - canvasSize.width;
    return {visibleSize.width - insets - classExtraWidth(), visibleSize.height};
}

float unitsToMillimetres(float units) {
    return units * eng::Director::getInstance().getPixelsPerUnit() / screenPpiValue * 25.4f;
}

float millimetresToUnits(float mm) {
    return mm / 25.4f * screenPpiValue / eng::Director::getInstance().getPixelsPerUnit();
}

float readableFontSize(float designed) {
    // Capitals of the game's fonts stand about 0.7 of the font size tall.
    constexpr float capShare = 0.7f, leastCapMillimetres = 2.5f;
    // Only raises a size that is too small. At 254 pixels per inch and one pixel per unit, 2.5 mm
    // is 25 units, and 25 / 0.7 rounds up to 36; a designed 30 becomes 36 and a designed 40 stays.
    return std::max(designed, std::ceil(millimetresToUnits(leastCapMillimetres) / capShare));
}

float minimumTouchMillimetres() {
    return deviceClass() == DeviceClass::Tablet ? 7.0f : 9.0f;
}

float minimumTouchUnits() {
    return millimetresToUnits(minimumTouchMillimetres());
}

// Profiles the given frame in the shared values, then puts the old ones back, so the running
// profile is unchanged afterwards. Any new value that profileDevice writes must be saved and
// restored here too, and the design size must be read before the restore.
int artDensityFor(Flavour flavour, eng::Size framePx) {
    const bool ipad = isIPAD, iphone = isIPHONE, iphone5 = isIPHONE5, android = isAndroid,
               desktop = isDesktopPlayer, landscape = isOrientationLandscape;
    const eng::Size frame = frameSize;
    const float ppi = screenPpiValue, pixelsPerPoint = pixelsPerPointValue;
    const SafeArea insets = safeInsetsPx;
    profileDevice(flavour, framePx);
    const eng::Size design = designSizeForDevice();
    const float pixelsPerUnit = design.width > 0 ? framePx.width / design.width : 1;
    isIPAD = ipad, isIPHONE = iphone, isIPHONE5 = iphone5, isAndroid = android;
    isDesktopPlayer = desktop, isOrientationLandscape = landscape, frameSize = frame;
    screenPpiValue = ppi, pixelsPerPointValue = pixelsPerPoint, safeInsetsPx = insets;
    return pixelsPerUnit >= kDenseArtFrom ? 2 : 1;
}

// Needs the frame size and a current visible area, which safeRect reads. With a safe height of 768
// and a design height of 640, the canvas starts at y 64.
void setDesignResolutionSize(float width, float height) {
    designResolutionSize = {width, height};
    // The canvas is the safe area's band of the design height, centred in it.
    const eng::Rect safe = safeRect();
    canvasOrigin = {0, std::max(0.0f, (safe.size.height - height) / 2)};
    canvasSize = {safe.size.width, std::min(safe.size.height, height)};
    canvasCenter = canvasOrigin + canvasSize.asVec2() / 2;
    canvasScaleFactor =
        std::max(canvasSize.width / frameSize.width, canvasSize.height / frameSize.height);
}

void coverVisibleArea(eng::Node& background) {
    const eng::Size size = background.getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The larger ratio covers both directions, and the 1 keeps the picture from shrinking: 1136 by
    // 640 in a visible 1420 by 640 is scaled by 1.25.
    background.setScale(
        std::max({1.0f, visibleSize.width / size.width, visibleSize.height / size.height}));
    const eng::Node* parent = background.getParent();
    background.setPosition(parent ? parent->convertToNodeSpace(visibleCenter) : visibleCenter);
}

// Outside the desktop the banner's band is kept free whether or not a banner is showing, so the
// layout does not depend on adverts.
float bannerFreeTop() {
    const bool banner = !isDesktopPlayer || runSettings().placeholderBanner;
    return safeRect().getMaxY() - (banner ? kBannerBand : 0);
}

// Shrinks the node so that its reach, given in the node's own coordinates, ends at the world
// height top while its bottom stays put. A box from 100 to 300 with top 250 gets k = 150 / 200 =
// 0.75. Nothing changes if it already fits, is empty, or starts at or above top.
void keepBelow(eng::Node& node, const eng::Rect& reach, float top) {
    const eng::Rect box = node.nodeToWorldTransform().applyToRect(reach);
    if (box.getMaxY() <= top || box.size.height <= 0 || top <= box.getMinY())
        return;
    const float k = (top - box.getMinY()) / box.size.height;
    const eng::Node* parent = node.getParent();
    const eng::Vec2 anchor =
        parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    // Scaled about its anchor, the node's bottom moves; it is moved back.
    const float lift = (box.getMinY() - anchor.y) * (1 - k);
    // The lift is a world distance, so it is divided by the parent's vertical scale before being
    // added to a position in the parent's space.
    const float parentScale = parent ? parent->nodeToWorldTransform().d : 1;
    node.setScale(node.getScaleX() * k, node.getScaleY() * k);
    node.setPositionY(node.getPositionY() + lift / (parentScale != 0 ? parentScale : 1));
}

// Bounds the direct children in the node's own coordinates, the space keepBelow expects for its
// reach. Children without a size are skipped; if none remain, the limits stay crossed and an empty
// rectangle comes back.
eng::Rect childrenReach(const eng::Node& node) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& child : node.getChildren()) {
        const eng::Size size = child->getContentSize();
        if (size.width <= 0 || size.height <= 0)
            continue;
        const eng::Rect box =
            child->nodeToParentTransform().applyToRect({0, 0, size.width, size.height});
        x0 = std::min(x0, box.getMinX());
        y0 = std::min(y0, box.getMinY());
        x1 = std::max(x1, box.getMaxX());
        y1 = std::max(y1, box.getMaxY());
    }
    return x1 < x0 ? eng::Rect{} : eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Treats the position as the centre and ignores scale and rotation, so it fits only unscaled nodes
// anchored in the middle.
eng::Rect nodeRect(const eng::Node& node) {
    const eng::Vec2 p = node.getPosition();
    const eng::Size s = node.getContentSize();
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
}

const char* deviceClassName() {
    return iOSValue("iphone4", "iphone5", "ipad");
}

} // namespace G
