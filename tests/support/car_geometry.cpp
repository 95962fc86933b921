#include "tests/support/car_geometry.h"

#include "game/autoplay/screen.h"
#include "game/content/spa_model_table.h"
#include "game/core/device_profile.h"
#include "game/scenes/scene_dress.h"
#include "game/spa/spa_scene.h"
#include "game/ui/sprite_layer.h"
#include "tests/support/screen_geometry.h"

#include <algorithm>

namespace bwtest {

namespace {

// The band at the top of the screen a banner advert takes where the flavour shows one.
constexpr float kBannerBand = 100;
// A part may reach this share of its picture into the band (a hat's feather), not more.
constexpr float kHiddenShare = 0.10f;

float overlapArea(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

void partFaults(const eng::Node& model, const eng::Rect& band, std::vector<std::string>& out) {
    for (const auto& child : model.getChildren()) {
        if (!autoplay::shown(*child) || child->getDisplayedOpacity() == 0)
            continue;
        const eng::Rect at = screenBox(*child);
        if (overlapArea(at, band) > kHiddenShare * at.size.width * at.size.height)
            out.push_back("the car's part tag " + std::to_string(child->getTag()) + " " +
                          describe(at) + " lies under the banner's band");
    }
}

} // namespace

std::vector<std::string> carPlacementFaults() {
    std::vector<std::string> faults;
    if (G::isDesktopPlayer)
        return faults; // no banner: the band is the screen's own
    const eng::Rect safe = G::safeRect();
    const eng::Rect band{safe.getMinX(), safe.getMaxY() - kBannerBand, safe.size.width,
                         kBannerBand};
    if (autoplay::currentScreen() == autoplay::Screen::Dress) {
        if (const eng::Node* model =
                autoplay::findPath({scene_dress::tagStage, scene_dress::tagModel}))
            partFaults(*model, band, faults);
    } else if (const SpaScene* spa = autoplay::spaRoot(); spa && spa->modelLayer) {
        partFaults(*spa->modelLayer, band, faults);
    }
    return faults;
}

} // namespace bwtest
