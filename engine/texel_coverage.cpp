#include "texel_coverage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

void TexelCoverage::update(const Texture& tex) {
    const int w = tex.getPixelsWide(), h = tex.getPixelsHigh();
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    std::optional<PixelRect> changed;
    if (scanned_ && cols == cols_ && rows == rows_)
        changed = tex.changedSince(version_);
    if (!changed) { // first time, another size, or changes too many to know
        cols_ = cols, rows_ = rows;
        filled_.assign(size_t(cols) * size_t(rows), false);
        changed = PixelRect{0, 0, w, h};
    }
    scan(tex, *changed);
    version_ = tex.version();
    scanned_ = true;
}

namespace {

// Whether any byte of the texels from `p` on, `count` of them, is set: whole words at a time,
// which the compiler widens further, since a clear tile is read to its end.
bool anySet(const uint8_t* p, int count) {
    const size_t bytes = size_t(count) * 4;
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < bytes; ++i)
        any |= p[i];
    return any != 0;
}

} // namespace

void TexelCoverage::scan(const Texture& tex, const PixelRect& texels) {
    const Image& img = tex.image();
    const PixelRect in = texels.intersect({0, 0, img.width, img.height});
    if (in.empty())
        return;
    for (int ty = in.y / kTile; ty <= (in.y + in.height - 1) / kTile; ++ty)
        for (int tx = in.x / kTile; tx <= (in.x + in.width - 1) / kTile; ++tx) {
            const int x0 = tx * kTile, y0 = ty * kTile;
            const int x1 = std::min(x0 + kTile, img.width), y1 = std::min(y0 + kTile, img.height);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y)
                any = anySet(img.pixel(x0, y), x1 - x0);
            filled_[size_t(ty) * size_t(cols_) + size_t(tx)] = any;
        }
}

std::vector<PixelRect> TexelCoverage::filled(const PixelRect& inside) const {
    std::vector<PixelRect> out;
    if (inside.empty() || cols_ == 0)
        return out;
    const int c0 = std::max(inside.x / kTile, 0), r0 = std::max(inside.y / kTile, 0);
    // The last texel inside picks the last tile: x 40 and width 50 end at texel 89, so tiles 1 and
    // 2 are looked at.
    const int c1 = std::min((inside.x + inside.width - 1) / kTile, cols_ - 1);
    const int r1 = std::min((inside.y + inside.height - 1) / kTile, rows_ - 1);
    std::vector<PixelRect> open; // runs of the row above, in tiles: x, y, width, height
    for (int r = r0; r <= r1; ++r) {
        std::vector<PixelRect> runs;
        for (int c = c0; c <= c1; ++c) {
            if (!filled_[size_t(r) * size_t(cols_) + size_t(c)])
                continue;
            int end = c;
            while (end + 1 <= c1 && filled_[size_t(r) * size_t(cols_) + size_t(end + 1)])
                ++end;
            runs.push_back({c, r, end - c + 1, 1});
            c = end;
        }
        // A run under one of the same columns continues it; the others end above.
        std::vector<PixelRect> next;
        for (PixelRect run : runs) {
            auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& o) {
                return o.x == run.x && o.width == run.width;
            });
            if (above != open.end()) {
                run = {above->x, above->y, above->width, above->height + 1};
                open.erase(above);
            }
            next.push_back(run);
        }
        // What is left in open found no equal run in this row and is finished. A row without runs
        // finishes them all, so nothing merges across a gap.
        out.insert(out.end(), open.begin(), open.end());
        open = std::move(next);
    }
    out.insert(out.end(), open.begin(), open.end());
    // Back from tiles to texels: tiles 1 and 2 span 32 to 96, which the clip cuts to 40 to 90 in
    // the example above.
    for (PixelRect& t : out)
        t = PixelRect{t.x * kTile, t.y * kTile, t.width * kTile, t.height * kTile}.intersect(
            inside);
    return out;
}

} // namespace eng
