// The compositor must show what SDL's software renderer showed before it: a whole visit is
// drawn both ways now and then and compared, on the phone (one pixel a point: both paths draw
// the same pictures) and on the tablet (the old path stretches the design-size art, the
// compositor shows the art drawn at two pixels a point). Where a picture's edge falls, or a
// scaled bubble's rim is sampled, the two may round differently; anywhere else they must agree
// within a few levels. A layer missing, out of order, blended, tinted or faded wrongly, or a
// dense picture unlike its plain twin, shows as a large patch off the edges.
#include "bench/support/old_software_renderer.h"
#include "engine/compositor.h"
#include "engine/director.h"
#include "tests/e2e/visit_run.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCloseLevels = 8; // the most two paths' roundings of one pixel differ
constexpr int kEdgeLevels = 24; // a neighbour this different: the pixel lies on an edge
constexpr double kMostOffEdge = 0.03, kLeastClose = 0.90; // of a frame's pixels

int channelDifference(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int k = 0; k < 4; ++k)
        most = std::max(most, std::abs(int(a[k]) - int(b[k])));
    return most;
}

bool onEdge(const eng::Image& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, img.width - 1);
            const int ny = std::clamp(y + dy, 0, img.height - 1);
            if (channelDifference(img.pixel(x, y), img.pixel(nx, ny)) > kEdgeLevels)
                return true;
        }
    return false;
}

struct Comparison {
    double close = 0, offEdge = 0; // shares of the frame
};

Comparison compare(const eng::Image& now, const eng::Image& before) {
    long close = 0, offEdge = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const int d = channelDifference(now.pixel(x, y), before.pixel(x, y));
            if (d <= kCloseLevels)
                ++close;
            else if (!onEdge(now, x, y) && !onEdge(before, x, y))
                ++offEdge;
        }
    const double pixels = double(now.width) * double(now.height);
    return {double(close) / pixels, double(offEdge) / pixels};
}

struct Device {
    const char* name;
    eng::Size frame;
    int comparedEvery; // frames: about fifty compared a visit
};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.name;
}

class OldPathMatch : public ::testing::TestWithParam<Device> {};

TEST_P(OldPathMatch, AWholeVisitLooksAsTheOldPathDrewIt) {
    const eng::Size frame = GetParam().frame;
    e2etest::VisitRun run({.frame = frame, .seed = 7},
                          {.spaCar = 1, .spaSetting = 4, .dressCar = 2, .outfit = {{2, 1}}});
    ASSERT_TRUE(run.game.startedOk());
    auto compositor = eng::createCompositor(int(frame.width), int(frame.height));
    auto old = bench::createOldSoftwareRenderer(int(frame.width), int(frame.height));
    eng::Director& director = eng::Director::getInstance();
    eng::Renderer* own = director.getRenderer();
    long frames = 0, compared = 0;
    Comparison worst{1, 0};
    long worstCloseAt = 0, worstOffEdgeAt = 0;
    const double end = director.now() + 400;
    while (!run.player.finished() && director.now() < end) {
        run.game.step(1.0f / 30, 1.0f / 30);
        run.player.tick();
        if (++frames % GetParam().comparedEvery != 0)
            continue;
        director.setRenderer(compositor.get());
        director.render(*compositor);
        const eng::Image now = compositor->readPixels();
        director.setRenderer(old.get());
        director.render(*old);
        const eng::Image before = old->readPixels();
        director.setRenderer(own);
        const Comparison c = compare(now, before);
        ++compared;
        if (c.close < worst.close) {
            worst.close = c.close;
            worstCloseAt = frames;
        }
        if (c.offEdge > worst.offEdge) {
            worst.offEdge = c.offEdge;
            worstOffEdgeAt = frames;
        }
    }
    EXPECT_TRUE(run.player.finished()) << run.player.failure();
    EXPECT_GT(compared, 40);
    EXPECT_GE(worst.close, kLeastClose) << "frame " << worstCloseAt;
    EXPECT_LE(worst.offEdge, kMostOffEdge) << "frame " << worstOffEdgeAt;
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OldPathMatch,
                         ::testing::Values(Device{"iphone4", {960, 640}, 45},
                                           Device{"ipad", {2048, 1536}, 90}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
