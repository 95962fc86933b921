/*
 * Keeps the run's one settings object and derives the flavour's name and the turn picture from
 * settings.
 */
#include "game/core/run_settings.h"

namespace G {

RunSettings& runSettings() {
    static RunSettings settings;
    return settings;
}

const char* flavourName(Flavour f) {
    switch (f) {
    case Flavour::IOS:
        return "ios";
    case Flavour::Android:
        return "android";
    case Flavour::Desktop:
        break;
    }
    return "desktop";
}

bool showsTurnPicture(const RunSettings& settings) {
    // Unset, upright iOS gives true and an upright desktop false.
    return settings.upright &&
           settings.turnPictureWhenUpright.value_or(settings.flavour != Flavour::Desktop);
}

} // namespace G
