// Composing only what changed must show exactly what composing everything shows: a whole visit
// played by the scripted child is drawn both ways, frame after frame, and compared.
#include "engine/compositor.h"
#include "engine/director.h"
#include "tests/e2e/visit_run.h"
#include "tests/support/render_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PartialRedraw, AWholeVisitLooksTheSameAsRedrawingEveryFrame) {
    const eng::Size frame{960, 640};
    e2etest::VisitRun run({.frame = frame, .seed = 5},
                          {.spaCar = 3, .spaSetting = 2, .dressCar = 1, .outfit = {{1, 1}}});
    ASSERT_TRUE(run.game.startedOk());
    auto partial = eng::createCompositor(int(frame.width), int(frame.height));
    auto whole = eng::createCompositor(int(frame.width), int(frame.height));
    whole->setFullRedraw(true);
    eng::Director& director = eng::Director::getInstance();
    long frames = 0, composedPartly = 0, composedWhole = 0, mismatches = 0;
    std::string firstMismatch;
    eng::Renderer* own = director.getRenderer();
    const double end = director.now() + 400;
    while (!run.player.finished() && director.now() < end) {
        run.game.step(1.0f / 30, 1.0f / 30);
        run.player.tick();
        director.setRenderer(partial.get());
        director.render(*partial);
        const eng::Image& a = partial->frame();
        composedPartly += partial->pixelsComposed();
        // Every frame is drawn partly, so each builds on the one before; comparing every
        // fifth keeps the test quick.
        if (++frames % 5 != 0)
            continue;
        director.render(*whole);
        const std::string at = bwtest::firstDifference(a, whole->frame());
        composedWhole += whole->pixelsComposed();
        if (!at.empty() && mismatches++ == 0)
            firstMismatch = "frame " + std::to_string(frames) + " at " + at;
    }
    director.setRenderer(own);
    EXPECT_TRUE(run.player.finished()) << run.player.failure();
    EXPECT_EQ(mismatches, 0) << "first: " << firstMismatch;
    EXPECT_GT(frames, 300);
    // Much of a visit stands still.
    EXPECT_LT(double(composedPartly) / double(frames),
              0.5 * double(composedWhole) / double(frames / 5));
}

} // namespace
