#pragma once
// Which device class the game is drawn for, the per-class value selectors, the design size and
// the canvas: the band of the screen every scene lays itself out in.
#include "engine/director.h"
#include "engine/math.h"
#include "engine/node.h"
#include "game/core/device_class.h"
#include "game/core/run_settings.h"

#include <optional>
#include <type_traits>

namespace G {

// Fixed when the device is profiled (before start-up), read-only afterwards.
inline float screenPpiValue = 96;     // the screen's pixels per inch
inline float pixelsPerPointValue = 1; // pixels of the frame a point of the platform takes
inline SafeArea safeInsetsPx;         // the safe area's insets in frame pixels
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

// Decides the device class from the flavour, the frame (landscape), its pixels per inch and its
// safe area (in points), and sets the values above. A frame that is one of the three screens
// the layout was first drawn for keeps their class; any other is a phone when its diagonal is
// under 7 inches (the 4-inch phone's layout when it is 16:9.9 or longer, the 3.5-inch phone's
// otherwise; Android phones always the 4-inch one), else a tablet, desktop monitors included.
void profileDevice(Flavour flavour, eng::Size framePx, std::optional<float> ppi = std::nullopt,
                   SafeArea safeAreaPoints = {});
// Everything above back to its load value (part of G::resetRunState).
void resetDeviceProfile();
// Reads the visible area from the engine (after the engine knows its design size).
void readVisibleArea();

// Index of the three-way choice (0: 3.5-inch phone, 1: 4-inch phone, 2: tablet); on Android
// always 1.
int deviceChoice3();

// The type a per-class choice hands out: the arguments' common type, where a string literal
// stays a pointer to constant characters.
template <class... Values> using DeviceValue = std::common_type_t<std::decay_t<const Values&>...>;

// Per-class value: (3.5-inch phone, 4-inch phone, tablet).
template <class A, class B, class C>
DeviceValue<A, B, C> iOSValue(const A& phone35, const B& phone4, const C& tablet) {
    using T = DeviceValue<A, B, C>;
    return PerDevice<T>(T(phone35), T(phone4), T(tablet)).current();
}
// With absent values: an absent choice gives the first value, except on Android where an
// absent value stays absent.
template <class T>
std::optional<T> iOSValue(const std::optional<T>& phone35, const std::optional<T>& phone4,
                          const std::optional<T>& tablet) {
    std::optional<T> chosen = PerDevice<std::optional<T>>(phone35, phone4, tablet).current();
    if (chosen || isAndroid)
        return chosen;
    return phone35;
}

// Per-class value: (phone, tablet).
template <class A, class B> DeviceValue<A, B> iOSValue2(const A& phone, const B& tablet) {
    using T = DeviceValue<A, B>;
    return PerDevice<T>::phoneOrTablet(T(phone), T(tablet)).current();
}
// With absent values: an absent tablet value gives the phone's.
template <class T>
std::optional<T> iOSValue2(const std::optional<T>& phone, const std::optional<T>& tablet) {
    return deviceClass() == DeviceClass::Tablet && tablet ? tablet : phone;
}

// The design size for the orientation and device class: the class's own, widened to the
// shape of the safe area when that is wider, so that the whole height always shows and the
// extra width goes to the sides.
eng::Size designSizeForDevice();
// The safe area's insets in frame pixels, as the engine takes them.
eng::Director::Insets safeInsets();
// The part of the screen outside the insets, in design units: what a child touches lies here.
eng::Rect safeRect();
// Where a thing placed at `x` on the class's own screen goes on a wider canvas: something kept to
// the right edge keeps its distance to it, something centred stays centred. The class's numbers
// hold on its own screens, where the canvas is the class's width.
float anchorRight(float x);
float anchorCentreX(float x);
// The size of a layer that holds the car and what it wears, drawn in the class's own numbers:
// the screen's size on the class's own screens, the class's width on a wider one (the layer is
// centred where the car goes, so the car keeps its place in it).
eng::Size playAreaSize();

// Millimetres on the screen of a length in design units.
float unitsToMillimetres(float units);
float millimetresToUnits(float mm);
// The smallest a touch target may be on this screen, in design units: 9 mm on a phone, where
// small fingers cover most of a button, 7 mm on a tablet or a desktop.
float minimumTouchMillimetres();
float minimumTouchUnits();
// The font size for words a grown-up must read: `designed`, or larger where its capitals
// would stand under 2.5 mm on this screen (a phone's small units).
float readableFontSize(float designed);
// From this many frame pixels a design unit, the art drawn at twice the density is shown.
inline constexpr float kDenseArtFrom = 1.5f;
// The density of art (1 or 2) a run of this flavour and frame shows; the flags above are left
// as they were.
int artDensityFor(Flavour flavour, eng::Size framePx);
// Fixes the design size and computes the canvas values; changes nothing in the engine.
void setDesignResolutionSize(float width, float height);

// Scales a scene's background picture, placed by its centre, so that it covers the whole
// visible area around the visible centre: no band of the screen or of the canvas stays empty
// where the canvas starts above the screen's bottom edge.
void coverVisibleArea(eng::Node& background);

// The band at the top of the safe area a banner advert takes.
inline constexpr float kBannerBand = 100;
// The top of what a child must see: the safe area's top, below the banner's band where the
// flavour shows banners.
float bannerFreeTop();
// Shrinks a node about the bottom of `reach` (a box in the node's own space: all it may show,
// a hat not worn yet included) so that on the screen its top stays at or below `top`; the
// bottom stays where it was. Nothing changes when it fits.
void keepBelow(eng::Node& node, const eng::Rect& reach, float top);
// The box around every child of a node that has a picture, shown or not, in the node's space.
eng::Rect childrenReach(const eng::Node& node);

// The rectangle a node's content occupies around its position (scale, rotation and anchor
// are not taken into account).
eng::Rect nodeRect(const eng::Node& node);

// Class name used in log lines: "iphone4", "iphone5" or "ipad".
const char* deviceClassName();

} // namespace G
