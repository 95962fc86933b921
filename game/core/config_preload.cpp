/*
 * Builds the lists of images, sounds and music that a loading screen loads ahead of a scene. Each
 * public function fills a set in the order images, sounds, musics, and leaves an entry absent
 * where the scene names nothing. The lists are built anew on each call and read the device class
 * and the chosen car at that moment, so both must be settled before the call.
 */
#include "game/core/config_preload.h"

#include "game/core/app_state.h"
#include "game/core/device_profile.h"
#include "game/core/voice_director.h"

#include <cstdio>

namespace config_preload {

namespace {

using List = std::vector<std::string>;

// Fills one number into a path pattern; fmt must hold exactly one int conversion such as %d. A
// result longer than 127 characters would be cut short by the buffer.
std::string numbered(const char* fmt, int i) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, fmt, i);
    return buffer;
}

List spaImages() {
    List images;
    for (int i = 1; i <= 3; ++i)
        images.push_back(numbered("spa/start page mud/%d.png", i));
    // The story board is not here: the spa decodes it while its mud flies, after the loading
    // screen has gone.
    // Each tool's picture, then the pictures of its states.
    static const char* const toolStates[] = {
        "1",  "1a",  "1b",  "2",   "2a",  "2b",  "3",   "3a", "3b",  "4",    "4a", "4b",  "5",
        "5a", "5b",  "5c",  "5d",  "5e",  "5f",  "6",   "6a", "6b",  "7",    "7a", "7b",  "8",
        "8a", "8b",  "8c",  "9",   "9a",  "9b",  "9c",  "10", "10a", "10b",  "11", "11a", "11b",
        "12", "12a", "12b", "14a", "14b", "14c", "14d", "15", "16",  "broom"};
    // The names are spelled out because the numbering has gaps: there is no 13, 14 exists only
    // with letters, and 15 and 16 have no lettered states. "1a" becomes "spa/toolbox/1a.png".
    for (const char* name : toolStates)
        images.push_back(std::string("spa/toolbox/") + name + ".png");
    for (const char* name : {"list/list1.png", "list/1-bk.png", "list/2-bk.png"})
        images.push_back(std::string("spa/toolbox/") + name);
    // The toolbar of this device class only.
    images.push_back(G::iOSValue2("spa/toolbox/toolbar/i4i5.png", "spa/toolbox/toolbar/ipad.png"));
    for (int i = 1; i <= 4; ++i)
        images.push_back(numbered("spa/toolbox/toolbox%d.png", i));
    images.push_back("spa/ProgressBar.png");
    images.push_back("spa/ProgressBarBg.png");
    return images;
}

// The result depends on characterId when called: car 2 adds stories/2.mp3 and its "ouch" voice,
// while car 3 adds its "better" voice as well. A list kept from an earlier car would hold the
// wrong voices.
List spaSounds() {
    List sounds = {
        "sfx/spa/1 - It's time to clean up the leaves!.mp3",
        "sfx/spa/2 - Wow, bubbles.mp3",
        "sfx/spa/2 - Excellent.mp3",
        "sfx/spa/3 - let's take a shower now.mp3",
        "sfx/spa/5 - Eww so dirty.mp3",
        "sfx/spa/6 - Eye drop can cure the red eyes.mp3",
        "sfx/spa/7 - Time to brush the yellow teeth.mp3",
        "sfx/spa/9 - Needs new coating!.mp3",
        "sfx/spa/11 - Let's fix the punctured tier.mp3",
        "sfx/spa/12 - Time to use the Tweezers.mp3",
        "sfx/spa/15 - Rub the wax.mp3",
        "sfx/tool/hair.mp3",
        "sfx/tool/perfume.mp3",
        "sfx/tool/power.mp3",
        "sfx/tool/pump.mp3",
        "sfx/tool/soap.mp3",
        "sfx/tool/tooth.mp3",
        "sfx/tool/tooth/1 - drinking.mp3",
        "sfx/tool/tooth/2 - tooth_gragling.mp3",
        "sfx/tool/tooth/3 - tooth_spiting.mp3",
        "sfx/tool/wax.mp3",
    };
    // Only the chosen car tells its story and says how it feels.
    sounds.push_back(numbered("sfx/spa/stories/%d.mp3", G::characterId));
    sounds.push_back(G::carFeelingVoice("ouch", G::characterId));
    if (G::characterId == 1 || G::characterId == 3) // the cars that arrive under leaves
        sounds.push_back(G::carFeelingVoice("better", G::characterId));
    for (const char* name : {"bubble.mp3", "mud.mp3", "tweezers_arrow_pick_up.mp3"})
        sounds.push_back(std::string("sfx/sound effect/") + name);
    return sounds;
}

} // namespace

PreloadSet global() {
    return {std::nullopt,
            List{"sfx/common/arrow.mp3", "sfx/common/bottom icon click.mp3",
                 "sfx/common/camera.mp3", "sfx/common/menu toggle.mp3",
                 "sfx/common/menu-item-click.mp3", "sfx/common/right side icon click.mp3",
                 "sfx/common/share close.mp3", "sfx/common/swipe left.mp3",
                 "sfx/common/swipe right.mp3", "sfx/common/check_sound.mp3"},
            std::nullopt};
}

PreloadSet home() {
    // Each set preloads the music its screen plays.
    return {List{G::iOSValue("home/bgi4.png", "home/bgi5.png", "home/bgipad.png")}, std::nullopt,
            List{"sfx/bgs/Home_Select.mp3"}};
}

// An empty set, so this scene names nothing to load ahead.
PreloadSet characters() {
    return {};
}

PreloadSet spa() {
    return {spaImages(), spaSounds(), List{"sfx/bgs/Spa Page Music.mp3"}};
}

PreloadSet dress() {
    List sounds = {"sfx/dressup/1 - let's pick up an outfit.mp3"};
    for (const char* name :
         {"2 - Cool.mp3", "3 - Excellent.mp3", "4 - Cute Decorations.mp3", "5 - Fantastic.mp3",
          "6 - Nice.mp3", "7 - Amazing.mp3", "8 - Great.mp3", "9 - Didn't it look cute.mp3"})
        sounds.push_back(std::string("sfx/dressup/") + name);
    // The picture number follows the device class: 3 for the 3.5-inch phone, 2 for the 4-inch
    // phone and 1 for the tablet, so a tablet loads "backgrounds/dress up-1-1.png".
    return {List{numbered("backgrounds/dress up-1-%d.png", G::iOSValue(3, 2, 1))}, sounds,
            List{"sfx/bgs/Dress Page Music.mp3"}};
}

PreloadSet makeup() {
    return {};
}

PreloadSet show() {
    return {};
}

} // namespace config_preload
