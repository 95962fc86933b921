// How fast the scrubbing tools' canvas work is: one dab of a 128-pixel brush into a 1024 x 768
// canvas, the canvas's transparent share, and a whole 50-move stroke with its measurements,
// each beside a straightforward per-pixel loop doing the same work.
#include "game/ui/scratch_canvas.h"
#include "game/ui/brush_painter.h"

#include "engine/texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// Each benchmark builds its own `Setup` before timing starts, then a counter `n` feeds `rubPoint`
// so that successive dabs travel over the canvas. The painter benchmarks go through `paintAt`.
// Their naive twins take the brush and source images out of the same sprites' textures and write
// straight into the canvas's pixels. The canvas is not refilled between iterations, so later dabs
// land where earlier ones have already erased or painted.
constexpr int kWidth = 1024, kHeight = 768, kBrush = 128;

// A soft round dot, opaque in the middle and fading to nothing at its rim.
eng::SpritePtr softBrush() {
    eng::Image img(kBrush, kBrush);
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            // Distance from the brush's centre in radii, measured at pixel centres: 0 in the
            // middle, 1 at 64 pixels, above 1 in the corners.
            const float d =
                std::hypot(x + 0.5f - kBrush / 2.0f, y + 0.5f - kBrush / 2.0f) / (kBrush / 2.0f);
            // The factor 1.5 keeps the inner third of the radius fully opaque. At d = 0.5 the
            // alpha is 255 * 0.75, stored as 191; past the rim the value is negative and clamps to
            // 0.
            img.pixel(x, y)[3] = uint8_t(255 * std::clamp(1.5f * (1 - d), 0.0f, 1.0f));
        }
    return eng::Sprite::createWithTexture(eng::Texture::create(std::move(img)));
}

// A dirt picture of the canvas's size, opaque but for a clear margin.
eng::SpritePtr dirtPicture() {
    eng::Image img(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = img.pixel(x, y);
            // The opaque part is 944 x 688, so about 17% of a covered canvas is transparent before
            // any dab.
            const bool margin = x < 40 || y < 40 || x >= kWidth - 40 || y >= kHeight - 40;
            p[0] = 120, p[1] = 80, p[2] = 40, p[3] = margin ? 0 : 255;
        }
    auto s = eng::Sprite::createWithTexture(eng::Texture::create(std::move(img)));
    s->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    return s;
}

struct Setup {
    eng::SpritePtr picture = dirtPicture();
    ScratchCanvasPtr canvas = ScratchCanvas::create(kWidth, kHeight);
    BrushPainterPtr painter = BrushPainter::create(softBrush());
    explicit Setup(bool covered) {
        canvas->setAnchorPoint({0, 0});
        canvas->begin();
        if (covered)
            canvas->drawSprite(*picture);
        canvas->end();
    }
    // The n-th point of a back-and-forth rub across the canvas.
    static eng::Vec2 rubPoint(long n) {
        // One sweep out and back takes 160 points, 5 units apart, and each new sweep moves to the
        // next of four rows. For example, n = 80 gives (500, 200) and n = 200 gives (300, 300);
        // the path repeats from n = 640. The whole brush square stays inside the canvas at every
        // point.
        const long step = n % 160;
        const float x = 100 + 5.0f * float(step < 80 ? step : 160 - step);
        return {x, 200 + float((n / 160) % 4) * 100};
    }
};

// The per-pixel loops a first version would have: every pixel of the brush square, float
// blending, and a scan of the whole canvas to measure it.
void naiveErase(eng::Image& canvas, const eng::Image& brush, float opacity, int left, int top) {
    for (int y = 0; y < brush.height; ++y)
        for (int x = 0; x < brush.width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                continue;
            const float w = brush.pixel(x, y)[3] / 255.0f * opacity;
            uint8_t* p = canvas.pixel(cx, cy);
            // Only alpha changes. At full brush strength and opacity 0.9, an alpha of 255 goes to
            // 26, then 3, then 0 over three dabs.
            p[3] = uint8_t(std::lround(p[3] * (1 - w)));
        }
}

void naivePaint(eng::Image& canvas, const eng::Image& brush, const eng::Image& source,
                float opacity, int left, int top) {
    for (int y = 0; y < brush.height; ++y)
        for (int x = 0; x < brush.width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                continue;
            // The source is read at canvas coordinates, and the bounds test above covers the
            // canvas only, so the source must be at least as large as the canvas.
            const uint8_t* s = source.pixel(cx, cy);
            uint8_t* d = canvas.pixel(cx, cy);
            const float sa = s[3] / 255.0f * brush.pixel(x, y)[3] / 255.0f * opacity;
            const float da = d[3] / 255.0f * (1 - sa);
            const float oa = sa + da;
            // Straight-alpha "over" blending: colours are weighted by coverage, then divided by
            // the total. With sa = 0.5 over an opaque pixel, 120 over 0 gives 60. The test on `oa`
            // avoids dividing by zero where both are clear.
            for (int c = 0; c < 3; ++c)
                d[c] = oa > 0 ? uint8_t(std::lround((s[c] * sa + d[c] * da) / oa)) : 0;
            d[3] = uint8_t(std::lround(oa * 255));
        }
}

float naiveShare(const eng::Image& canvas, float threshold) {
    long n = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            n += canvas.pixel(x, y)[3] / 255.0f < threshold;
    return float(n) / float(canvas.width * canvas.height);
}

void BM_EraseDab(benchmark::State& state) {
    Setup s(true);
    // 230 of 255 is about 0.9, the opacity passed to `naiveErase` in the twin.
    s.painter->currentBrush()->setOpacity(230);
    s.painter->setMode(BRUSH_MODE_ERASE, false);
    long n = 0;
    for (auto _ : state)
        s.painter->paintAt(s.picture.get(), *s.canvas, Setup::rubPoint(n++));
}
BENCHMARK(BM_EraseDab)->Unit(benchmark::kMicrosecond);

void BM_EraseDabNaive(benchmark::State& state) {
    Setup s(true);
    const eng::Image& brush = s.painter->currentBrush()->getTexture()->image();
    long n = 0;
    for (auto _ : state) {
        const eng::Vec2 p = Setup::rubPoint(n++);
        // Rub points count y upwards while image rows count downwards, hence the flip: y = 200
        // puts the brush's top row at 768 - 200 - 64 = 504.
        naiveErase(s.canvas->pixels(), brush, 0.9f, int(p.x) - kBrush / 2,
                   kHeight - int(p.y) - kBrush / 2);
    }
}
BENCHMARK(BM_EraseDabNaive)->Unit(benchmark::kMicrosecond);

void BM_PaintDab(benchmark::State& state) {
    Setup s(false);
    s.painter->setMode(BRUSH_MODE_PAINT, false);
    long n = 0;
    for (auto _ : state)
        s.painter->paintAt(s.picture.get(), *s.canvas, Setup::rubPoint(n++));
}
BENCHMARK(BM_PaintDab)->Unit(benchmark::kMicrosecond);

void BM_PaintDabNaive(benchmark::State& state) {
    Setup s(false);
    const eng::Image& brush = s.painter->currentBrush()->getTexture()->image();
    const eng::Image& source = s.picture->getTexture()->image();
    long n = 0;
    for (auto _ : state) {
        const eng::Vec2 p = Setup::rubPoint(n++);
        naivePaint(s.canvas->pixels(), brush, source, 1.0f, int(p.x) - kBrush / 2,
                   kHeight - int(p.y) - kBrush / 2);
    }
}
BENCHMARK(BM_PaintDabNaive)->Unit(benchmark::kMicrosecond);

void BM_TransparentShare(benchmark::State& state) {
    Setup s(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.canvas->transparentShare(0.1f));
}
BENCHMARK(BM_TransparentShare)->Unit(benchmark::kMicrosecond);

void BM_TransparentShareNaive(benchmark::State& state) {
    Setup s(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(naiveShare(s.canvas->pixels(), 0.1f));
}
BENCHMARK(BM_TransparentShareNaive)->Unit(benchmark::kMicrosecond);

// One stroke as a scrubbing tool makes it: 50 moved events with a dab each, the progress
// check at the 50th, and the check at the release.
void BM_Stroke50Moves(benchmark::State& state) {
    Setup s(true);
    long n = 0;
    for (auto _ : state) {
        // The painter and its brush are made inside the timed loop, so their cost is part of every
        // stroke.
        auto painter = BrushPainter::create(softBrush());
        painter->currentBrush()->setOpacity(230);
        painter->setMode(BRUSH_MODE_ERASE, false);
        for (int move = 1; move <= 50; ++move) {
            painter->paintAt(s.picture.get(), *s.canvas, Setup::rubPoint(n++));
            if (move == 50)
                benchmark::DoNotOptimize(s.canvas->transparentShare(0.1f));
        }
        painter->dispose();
        benchmark::DoNotOptimize(s.canvas->transparentShare(0.1f));
    }
}
BENCHMARK(BM_Stroke50Moves)->Unit(benchmark::kMillisecond);

void BM_Stroke50MovesNaive(benchmark::State& state) {
    Setup s(true);
    const eng::Image& brush = s.painter->currentBrush()->getTexture()->image();
    long n = 0;
    for (auto _ : state) {
        // The dabs visit 50 * 16,384 = 819,200 brush pixels a stroke; the two scans visit
        // 1,572,864 canvas pixels.
        for (int move = 1; move <= 50; ++move) {
            const eng::Vec2 p = Setup::rubPoint(n++);
            naiveErase(s.canvas->pixels(), brush, 0.9f, int(p.x) - kBrush / 2,
                       kHeight - int(p.y) - kBrush / 2);
            if (move == 50)
                benchmark::DoNotOptimize(naiveShare(s.canvas->pixels(), 0.1f));
        }
        benchmark::DoNotOptimize(naiveShare(s.canvas->pixels(), 0.1f));
    }
}
BENCHMARK(BM_Stroke50MovesNaive)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
