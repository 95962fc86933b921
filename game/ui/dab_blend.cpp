#include "game/ui/dab_blend.h"

#include "game/ui/pixel_math.h"

#include <algorithm>

namespace pm = pixel_math;

namespace {

// The row loops work on whole pixels as words, which the compiler turns into vector code; the
// AVX2 versions are picked at run time where the processor has them, which is what lets a
// large brush keep up with the frame rate. Other processors (and WebAssembly) get one version.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define BW_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BW_VECTOR_CLONES
#endif

BW_VECTOR_CLONES int eraseRow(uint8_t* __restrict px, const uint8_t* __restrict weight, int n,
                              uint32_t limit) {
    int delta = 0;
    for (int x = 0; x < n; ++x) {
        const uint32_t p = pm::load(px + x * 4), kept = pm::scale(p, 255u - weight[x]);
        delta += int(pm::alphaOf(kept) < limit) - int(pm::alphaOf(p) < limit);
        pm::store(px + x * 4, kept);
    }
    return delta;
}

BW_VECTOR_CLONES int paintRow(uint8_t* __restrict px, const uint8_t* __restrict src,
                              const uint8_t* __restrict weight, int n, uint32_t limit) {
    int delta = 0;
    for (int x = 0; x < n; ++x) {
        const uint32_t d = pm::load(px + x * 4);
        const uint32_t out = pm::blendOver(d, pm::load(src + x * 4), weight[x]);
        delta += int(pm::alphaOf(out) < limit) - int(pm::alphaOf(d) < limit);
        pm::store(px + x * 4, out);
    }
    return delta;
}

// Canvas columns [begin, end) of one row that the dab covers.
struct RowSpan {
    int begin, end;
    bool empty() const { return begin >= end; }
};

RowSpan clipRow(const DabMask& mask, int my, int left, int canvasWidth) {
    return {std::max(0, left + mask.spanBegin(my)), std::min(canvasWidth, left + mask.spanEnd(my))};
}

// Calls rowFn(canvas row y, mask row my) for every mask row that lies on the canvas.
template <class Fn> void forRows(const eng::Image& canvas, const DabMask& mask, int top, Fn rowFn) {
    const int y0 = std::max(0, top), y1 = std::min(canvas.height, top + mask.height());
    for (int y = y0; y < y1; ++y)
        rowFn(y, y - top);
}

// The source laid over the canvas centre on centre, pixel for pixel.
struct SourceView {
    const PixelRegion& region;
    int dx, dy;
    SourceView(const PixelRegion& source, const eng::Image& canvas)
        : region(source), dx((source.width - canvas.width) / 2),
          dy((source.height - canvas.height) / 2) {}
    // Narrows the span of canvas row y to the source; false when nothing is left.
    bool clip(int y, RowSpan& span) const {
        const int sy = y + dy;
        if (sy < 0 || sy >= region.height)
            return false;
        span.begin = std::max(span.begin, -dx);
        span.end = std::min(span.end, region.width - dx);
        return !span.empty();
    }
    const uint8_t* at(int x, int y) const { return region.pixel(x + dx, y + dy); }
};

} // namespace

void eraseDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top) {
    long delta = 0;
    forRows(canvas, mask, top, [&](int y, int my) {
        const RowSpan span = clipRow(mask, my, left, canvas.width);
        if (!span.empty())
            delta += eraseRow(canvas.pixel(span.begin, y), mask.row(my) + (span.begin - left),
                              span.end - span.begin, uint32_t(tally.limit()));
    });
    tally.add(delta);
}

void paintDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              const PixelRegion& source) {
    if (source.empty())
        return;
    const SourceView src(source, canvas);
    long delta = 0;
    forRows(canvas, mask, top, [&](int y, int my) {
        RowSpan span = clipRow(mask, my, left, canvas.width);
        if (!src.clip(y, span))
            return;
        uint8_t* px = canvas.pixel(span.begin, y);
        const uint8_t* from = src.at(span.begin, y);
        const uint8_t* weight = mask.row(my) + (span.begin - left);
        const int n = span.end - span.begin;
        const auto limit = uint32_t(tally.limit());
        delta += paintRow(px, from, weight, n, limit);
    });
    tally.add(delta);
}

namespace {

// Runs blend(pixel, x, y, weight) for every pixel under the dab that it covers more strongly
// than any earlier dab of the stroke, each blended from the stroke's starting picture, so
// overlapping faint dabs of one stroke do not pile up. clip(y, span) narrows or skips a row.
template <class Clip, class Blend>
void snapshotDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
                 StrokeSnapshot& snapshot, Clip clip, Blend blend) {
    long delta = 0;
    forRows(canvas, mask, top, [&](int y, int my) {
        RowSpan span = clipRow(mask, my, left, canvas.width);
        if (!clip(y, span))
            return;
        const uint8_t* weight = mask.row(my);
        uint8_t* cover = &snapshot.coverage[size_t(y) * size_t(canvas.width)];
        for (int x = span.begin; x < span.end; ++x) {
            const uint32_t w = weight[x - left];
            if (w <= cover[x])
                continue;
            cover[x] = uint8_t(w);
            uint8_t* d = canvas.pixel(x, y);
            const uint32_t before = d[3];
            blend(d, x, y, w);
            delta += tally.change(before, d[3]);
        }
    });
    tally.add(delta);
}

} // namespace

void eraseDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              StrokeSnapshot& snapshot) {
    snapshotDab(
        canvas, tally, mask, left, top, snapshot, [](int, RowSpan&) { return true; },
        [&](uint8_t* d, int x, int y, uint32_t w) {
            pm::store(d, pm::scale(pm::load(snapshot.start.pixel(x, y)), 255u - w));
        });
}

void paintDab(eng::Image& canvas, AlphaTally& tally, const DabMask& mask, int left, int top,
              const PixelRegion& source, StrokeSnapshot& snapshot) {
    if (source.empty())
        return;
    const SourceView src(source, canvas);
    snapshotDab(
        canvas, tally, mask, left, top, snapshot,
        [&](int y, RowSpan& span) { return src.clip(y, span); },
        [&](uint8_t* d, int x, int y, uint32_t w) {
            pm::store(
                d, pm::blendOver(pm::load(snapshot.start.pixel(x, y)), pm::load(src.at(x, y)), w));
        });
}
