// A tool's name tip, shown while the child holds the tool, stands over the toolbox it comes out
// of, never behind its panel.
#include "engine/sprite.h"
#include "tests/spa/spa_child.h"
#include "tests/support/screen_geometry.h"

#include <set>

namespace {

using namespace spatest;

// Looks at direct children only and skips sprites at scale 0.9 or less, so a picture still growing
// does not count yet. The pointers serve as identities to compare two moments.
std::set<const eng::Node*> shownPictures(const eng::Node& layer) {
    std::set<const eng::Node*> shown;
    for (const auto& child : layer.getChildren())
        if (dynamic_cast<const eng::Sprite*>(child.get()) && child->isVisible() &&
            child->getScale() > 0.9f)
            shown.insert(child.get());
    return shown;
}

TEST(SpaToolTip, TheHeldToolsTipIsDrawnOverItsToolbox) {
    for (const auto& [flavour, frame] : {std::pair{G::Flavour::Desktop, eng::Size{1136, 640}},
                                         std::pair{G::Flavour::IOS, eng::Size{960, 640}},
                                         std::pair{G::Flavour::IOS, eng::Size{2048, 1536}}}) {
        SpaVisit v({.frame = frame, .flavour = flavour});
        v.passIntro();
        const std::set<const eng::Node*> before = shownPictures(*v.spa->mainLayer);
        v.press(v.centreOf(v.tool(1, 2)));
        // The tool stays held until the checks are over, as the tip shows only during the hold.
        v.harness.step(0.6f);
        int tips = 0;
        for (const eng::Node* picture : shownPictures(*v.spa->mainLayer)) {
            if (before.count(picture))
                continue;
            ++tips;
            // Local z orders rank children of the same parent, and an equal order fails too.
            EXPECT_GT(picture->getLocalZOrder(), v.spa->toolbox1->getLocalZOrder())
                << frame.width << ": the tip " << bwtest::describe(bwtest::screenBox(*picture))
                << " is drawn behind the toolbox";
        }
        // Without this count the test would pass when no tip appeared, because the loop would then
        // check nothing.
        EXPECT_EQ(tips, 1) << frame.width;
        v.release(v.centreOf(v.tool(1, 2)));
    }
}

} // namespace
