// The visit drawn from the run's randomness: one seed, one visit.
#include "game/autoplay/plan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Draws plans from seeded generators: equal seeds must give equal descriptions, and a long run of
// draws must keep the rules for cars and outfits.
TEST(AutoplayPlan, TheSameSeedDrawsTheSameVisit) {
    std::mt19937 a(42), b(42);
    EXPECT_EQ(autoplay::Plan::draw(a).describe(), autoplay::Plan::draw(b).describe());
}

TEST(AutoplayPlan, EveryVisitDressesAnotherCarInItemsOfDifferentCategories) {
    // The fixed seed repeats the same draws on each run, so the variety checks at the end don't
    // pass or fail by chance.
    std::mt19937 random(7);
    std::set<int> spaCars, settings;
    for (int i = 0; i < 200; ++i) {
        const auto plan = autoplay::Plan::draw(random);
        spaCars.insert(plan.spaCar);
        settings.insert(plan.spaSetting);
        EXPECT_NE(plan.dressCar, plan.spaCar);
        EXPECT_GE(plan.dressCar, 1);
        EXPECT_LE(plan.dressCar, 4);
        ASSERT_GE(plan.outfit.size(), 3u);
        std::set<int> categories;
        for (auto [category, item] : plan.outfit) {
            categories.insert(category);
            EXPECT_GE(item, 1);
            EXPECT_LE(item, 4);
        }
        // A repeated category shrinks the set: three items in two categories give 2 against 3.
        EXPECT_EQ(categories.size(), plan.outfit.size());
    }
    EXPECT_EQ(spaCars.size(), 4u);
    EXPECT_EQ(settings.size(), 4u);
}

} // namespace
