#pragma once
// Settings of one run: which platform flavour the game behaves as, the device frame, where it
// reads its assets and writes its files. The command line (or a test) fills them in before
// start-up.
#include "engine/math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace G {

enum class Flavour { Desktop, IOS, Android };

// The edges of the screen a notch, rounded corners or a home indicator take, in points (a point
// is a pixel of the platform's first screens: 1/163 inch on a phone, 1/132 on a tablet, a
// pixel on the desktop). The platform hands them in (the simulation takes them from the command
// line, the browser from its page); the game keeps what a child touches out of them.
struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeArea&) const = default;
};

struct RunSettings {
    Flavour flavour = Flavour::Desktop;
    eng::Size frame{1136, 640}; // pixels, landscape (the game is played across the screen)
    // The screen's pixels per inch; unset: the simulated device's, or the desktop's 96.
    std::optional<float> ppi;
    SafeArea safeArea;
    std::string assetRoot; // folder holding assets/iPhone/...
    std::string dataDir;   // writable folder
    std::string albumDir;  // saved pictures go here; empty: the user's pictures folder
    uint32_t seed = 1;
    std::string moreGamesURL; // overrides the built-in catalogue address when not empty
    bool advertsFail = false; // the simulated advert service never shows anything
    std::string appConfigFile = "app.csv"; // the configuration read on iOS
    // The desktop draws the red stand-in for a banner, to check layouts against one.
    bool placeholderBanner = false;
    bool mute = false; // the run starts silent
    // Ask a grown-up before anything leaves the game; unset: on for the desktop only.
    std::optional<bool> parentGate;
    // Addresses the game asks to open go to the desktop's opener; off (a run without a window,
    // a test), they are only logged: no one is there to see a browser come up.
    bool opensAddresses = true;
    // The window is taller than wide: a phone held upright (the simulation knows it from the
    // frame, the browser from its page, and says so again when the device turns).
    bool upright = false;
    // An upright phone shows a picture asking to be turned, and the game waits beneath it; a
    // desktop window taller than wide plays letterboxed. Unset: on for iOS and Android.
    std::optional<bool> turnPictureWhenUpright;
};

// Whether the run shows the turn picture now.
bool showsTurnPicture(const RunSettings& settings);

// The settings of the running game (set once before start-up).
RunSettings& runSettings();

const char* flavourName(Flavour f);

} // namespace G
