/*
 * Turns a quad into the pixels it may change in the target and the map back to its texels.
 * makeDrawCommand takes the quad into target pixels, rejects what shows nothing, and fills in
 * source, toSource and box so that they agree. sameAs and hash then match a command with one from
 * another frame, and boxOf uses the inverse of toSource to find which target pixels a changed part
 * of the texture reaches.
 */
#include "draw_command.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

Vec2 mapped(const PixelMap& m, double x, double y) {
    return {float(m.a * x + m.c * y + m.tx), float(m.b * x + m.d * y + m.ty)};
}

std::optional<PixelMap> inverse(const PixelMap& m) {
    const double det = m.a * m.d - m.b * m.c;
    // The negated test also turns away a NaN determinant, which a plain "less than" would let
    // through.
    if (!(std::abs(det) > 1e-12))
        return std::nullopt;
    PixelMap inv;
    inv.a = m.d / det;
    inv.b = -m.b / det;
    inv.c = -m.c / det;
    inv.d = m.a / det;
    // The shift is undone after the scaling: a = 2 with tx = 10 gives inv.a = 0.5 and inv.tx = -5,
    // so 14 goes back to 2.
    inv.tx = -(inv.a * m.tx + inv.c * m.ty);
    inv.ty = -(inv.b * m.tx + inv.d * m.ty);
    return inv;
}

// Pixels whose centres may be touched by points spread over [lo, hi] in both directions,
// widened by `margin` pixels for smoothing.
PixelRect bounds(const Vec2* pts, int n, int margin) {
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    // Far outside any target: keep the numbers in range.
    constexpr float kFar = 1 << 24;
    // Converting a float beyond int's range is undefined, so the clamp has to come before the
    // casts below.
    x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    // Rounds outwards: x from 2.3 to 5.6 with margin 1 gives left 1 and right 7, a width of 6.
    const int l = int(std::floor(x0)) - margin, t = int(std::floor(y0)) - margin;
    return {l, t, int(std::ceil(x1)) + margin - l, int(std::ceil(y1)) + margin - t};
}

// An upright quad covers the pixels whose centres lie inside it.
PixelRect uprightBounds(const Vec2* pts) {
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    constexpr float kFar = 1 << 24;
    // Pixel 2 has its centre at 2.5, so an edge at 2.4 rounds to 2 and keeps it, while 2.6 rounds
    // to 3 and leaves it out. Two quads sharing an edge round it alike, so they neither overlap
    // nor leave a gap.
    const int l = int(std::lround(std::clamp(x0, -kFar, kFar)));
    const int r = int(std::lround(std::clamp(x1, -kFar, kFar)));
    const int t = int(std::lround(std::clamp(y0, -kFar, kFar)));
    const int b = int(std::lround(std::clamp(y1, -kFar, kFar)));
    return {l, t, r - l, b - t};
}

// The hash is worked out in 64 bits whatever size_t is, so that a 32-bit build keeps the
// colours, the blend and the clip in it; there it is folded to size_t at the end.
uint64_t mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint64_t bits(float f) {
    return std::hash<float>()(f + 0.0f); // -0 and +0 hash alike, as they compare
}

} // namespace

// Version is left out on purpose: a texture with new pixels is still the same command, and the
// versions have to be compared separately. Box and upright follow from the fields compared here.
bool DrawCommand::sameAs(const DrawCommand& o) const {
    return texture == o.texture && source == o.source && color == o.color &&
           farColor == o.farColor && blend == o.blend && clip == o.clip && smooth == o.smooth &&
           std::equal(corners, corners + 4, o.corners) && toSource == o.toSource;
}

// Leaves out some of what sameAs compares, such as toSource and the sizes of source and clip.
// Equal commands still hash alike, but equal hashes need sameAs to confirm them.
size_t DrawCommand::hash() const {
    using U = uint64_t;
    U h = std::hash<const void*>()(texture);
    for (const Vec2& p : corners)
        h = mix(mix(h, bits(p.x)), bits(p.y));
    h = mix(h, U(color.r) | U(color.g) << 8 | U(color.b) << 16 | U(color.a) << 24 |
                   U(blend == BlendMode::Additive) << 32);
    h = mix(h, U(farColor.r) | U(farColor.g) << 8 | U(farColor.b) << 16 | U(farColor.a) << 24);
    // Going through uint32_t keeps a negative x in the low half; widened directly, its sign bits
    // would cover y.
    h = mix(h, U(uint32_t(source.x)) | U(uint32_t(source.y)) << 32);
    h = mix(h, U(uint32_t(clip.x)) | U(uint32_t(clip.y)) << 32);
    if constexpr (sizeof(size_t) < sizeof(U))
        return size_t(h ^ (h >> 32));
    else
        return size_t(h);
}

PixelRect DrawCommand::boxOf(const PixelRect& texels) const {
    const PixelRect inside = texels.intersect(source);
    if (inside.empty())
        return {};
    const auto toTarget = inverse(toSource);
    if (!toTarget)
        return box;
    // toSource counts from source's corner, so texel 40 of a source starting at 32 is 8 here.
    const double x0 = inside.x - source.x, y0 = inside.y - source.y;
    const double x1 = x0 + inside.width, y1 = y0 + inside.height;
    const Vec2 pts[4] = {mapped(*toTarget, x0, y0), mapped(*toTarget, x1, y0),
                         mapped(*toTarget, x1, y1), mapped(*toTarget, x0, y1)};
    // A texel reaches half a texel further when smoothed.
    const double spread =
        std::max(std::hypot(toTarget->a, toTarget->b), std::hypot(toTarget->c, toTarget->d));
    return bounds(pts, 4, 1 + int(std::ceil(spread))).intersect(box);
}

std::optional<DrawCommand> makeDrawCommand(const Texture* tex, const Vertex quad[4],
                                           BlendMode blend, const PixelMap& view,
                                           const PixelRect& clip) {
    if (clip.empty())
        return std::nullopt;
    DrawCommand cmd;
    cmd.texture = tex;
    cmd.color = quad[0].color;
    cmd.farColor = tex ? quad[0].color : quad[3].color;
    cmd.blend = blend;
    cmd.clip = clip;
    for (int i = 0; i < 4; ++i)
        cmd.corners[i] = mapped(view, quad[i].pos.x, quad[i].pos.y);
    const Vec2* p = cmd.corners;
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const double e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const double detE = e1x * e2y - e2x * e1y;
    // Also keeps the divisions by detE below finite.
    if (!(std::abs(detE) > 1e-9))
        return std::nullopt; // no area
    const double size = std::abs(e1x) + std::abs(e1y) + std::abs(e2x) + std::abs(e2y);
    // Either side may be the horizontal one, so a quarter turn counts as upright too. The
    // tolerance grows with the quad: a 100 by 100 square may lean by 0.0002 pixels.
    cmd.upright = (std::abs(e1y) + std::abs(e2x) <= 1e-6 * size) ||
                  (std::abs(e1x) + std::abs(e2y) <= 1e-6 * size);
    int margin = 1;
    if (tex) {
        const double w = tex->getPixelsWide(), h = tex->getPixelsHigh();
        double tx[4], ty[4];
        for (int i = 0; i < 4; ++i)
            tx[i] = quad[i].uv.x * w, ty[i] = quad[i].uv.y * h;
        // Min and max keep source's width positive for a mirrored picture; the mirroring survives
        // in the signs of f1 and f2.
        const int sx0 =
            int(std::clamp(std::lround(std::min({tx[0], tx[1], tx[2], tx[3]})), 0L, long(w)));
        const int sx1 =
            int(std::clamp(std::lround(std::max({tx[0], tx[1], tx[2], tx[3]})), 0L, long(w)));
        const int sy0 =
            int(std::clamp(std::lround(std::min({ty[0], ty[1], ty[2], ty[3]})), 0L, long(h)));
        const int sy1 =
            int(std::clamp(std::lround(std::max({ty[0], ty[1], ty[2], ty[3]})), 0L, long(h)));
        cmd.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        if (cmd.source.empty())
            return std::nullopt;
        // Keeps what the rounding took off: a left edge at texel 10.3 gives sx0 = 10 and t0x =
        // 0.3, so the picture doesn't shift.
        const double t0x = tx[0] - sx0, t0y = ty[0] - sy0;
        const double f1x = tx[1] - tx[0], f1y = ty[1] - ty[0];
        const double f2x = tx[3] - tx[0], f2y = ty[3] - ty[0];
        PixelMap& g = cmd.toSource;
        // Solves for the map that takes side e1 to f1 and side e2 to f2; corner 2 isn't used, so
        // the quad must be a parallelogram. 32 texels across 64 upright pixels give a = 0.5.
        g.a = (f1x * e2y - f2x * e1y) / detE;
        g.c = (f2x * e1x - f1x * e2x) / detE;
        g.b = (f1y * e2y - f2y * e1y) / detE;
        g.d = (f2y * e1x - f1y * e2x) / detE;
        g.tx = t0x - (g.a * p[0].x + g.c * p[0].y);
        g.ty = t0y - (g.b * p[0].x + g.d * p[0].y);
        // The same limit as in inverse, so boxOf can invert the map of a command built here.
        if (!(std::abs(g.a * g.d - g.b * g.c) > 1e-12))
            return std::nullopt; // the texels collapse to a line
        cmd.version = tex->version();
        cmd.smooth = tex->antiAlias();
        // A texel reaches half a texel further when smoothed.
        const double spread = std::max(std::hypot(e1x, e1y) / std::max(std::hypot(f1x, f1y), 1e-9),
                                       std::hypot(e2x, e2y) / std::max(std::hypot(f2x, f2y), 1e-9));
        // Enlarged four times, a texel spans 4 pixels and the margin is 3. The cap keeps the cast
        // in range when the texel sides are almost zero. Only quads that aren't upright use the
        // margin.
        margin = 1 + int(std::ceil(std::min(spread, 1e6) / 2));
    }
    cmd.box = (cmd.upright ? uprightBounds(p) : bounds(p, 4, margin)).intersect(clip);
    if (cmd.box.empty())
        return std::nullopt;
    return cmd;
}

} // namespace eng
