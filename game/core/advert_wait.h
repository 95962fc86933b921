#pragma once
// Waiting for an interstitial in front of a scene change: the loading screen and the resume
// cover both ask for an advert of a kind, then move on once it has shown and been dismissed or
// once their countdown runs out. One repeated request is allowed per run, whichever screen
// needs it first.
#include "game/core/app_state.h"

#include <functional>
#include <string>

// The advert kinds a screen can ask for; any other value asks for no advert.
using AdKind = std::string;
inline const AdKind CROSSAD = "CROSSAD";
inline const AdKind PLAINAD = "PLAINAD";

// The routine that shows the kind's interstitial, or an empty function for no advert.
std::function<void()> advertRequestFor(const AdKind& kind);

class AdvertWait {
public:
    enum class Outcome { Waiting, NoAdvert, AdvertDone, TimedOut };

    explicit AdvertWait(double waitSeconds) : waitLeft(waitSeconds), waitSeconds_(waitSeconds) {}

    // "interstitialDidShow" and "interstitialDidDismiss" are noted; other names are ignored.
    void onAdvertEvent(const std::string& event);
    // One tick of the countdown (every 0.1 s); anything but Waiting means: move on now.
    Outcome tick();

    bool interstitialShown = false;
    bool interstitialDismissed = false;
    double waitLeft;
    std::function<void()> requestAd;

private:
    double waitSeconds_;
};
