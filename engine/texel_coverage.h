#pragma once
// Which parts of a picture hold anything. Tiles of texels that are clear in every channel
// (premultiplied, so they show nothing) add nothing to a frame, laid over or added, so the
// compositor leaves them out: a scratch layer wiped clean, or one not painted yet, costs
// nothing to draw. Kept up to date from the picture's changed rectangles.
#include "texture.h"

#include <vector>

namespace eng {

class TexelCoverage {
public:
    static constexpr int kTile = 32;

    // Scans the texels of `tex` that changed since the last call (all of them the first time).
    void update(const Texture& tex);
    // Rectangles of texels within `inside` (texture pixels) that may hold something: whole
    // tiles, clipped to `inside`, runs of them merged along rows and down columns.
    std::vector<PixelRect> filled(const PixelRect& inside) const;

private:
    void scan(const Texture& tex, const PixelRect& texels);

    int cols_ = 0, rows_ = 0;
    std::vector<bool> filled_;
    unsigned long version_ = 0;
    bool scanned_ = false;
};

} // namespace eng
