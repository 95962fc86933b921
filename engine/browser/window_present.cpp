#include "engine/window_present.h"

#include <emscripten.h>

namespace eng {

namespace {

// The rectangles, as x, y, width, height quadruples, from pixels of four bytes into an image
// of the canvas's size, opaque, and each put on the canvas alone. The pixels are red, green,
// blue, unused in memory (the window surface SDL gives a page: the canvas's own order) or,
// with `swap`, blue, green, red, unused. Whole pixels are moved as 32-bit words: a byte at a
// time, copying a tablet's screen took a third of a frame.
// JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_put_rects, (const unsigned char* pixels, int pitch, int width, int height,
                           const int* rects, int count, int swap), {
    const canvas = Module.canvas;
    const page = Module.bwPresent || (Module.bwPresent = {});
    if (!page.context)
        page.context = canvas.getContext("2d");
    if (!page.image || page.image.width !== width || page.image.height !== height) {
        page.image = page.context.createImageData(width, height);
        page.words = new Uint32Array(page.image.data.buffer);
    }
    const out = page.words;
    const words = HEAPU32;
    for (let i = 0; i < count; ++i) {
        const x = HEAP32[(rects >> 2) + 4 * i], y = HEAP32[(rects >> 2) + 4 * i + 1];
        const w = HEAP32[(rects >> 2) + 4 * i + 2], h = HEAP32[(rects >> 2) + 4 * i + 3];
        for (let row = y; row < y + h; ++row) {
            let from = (pixels + row * pitch + x * 4) >> 2;
            let to = row * width + x;
            const end = to + w;
            if (swap) {
                for (; to < end; ++to, ++from) {
                    const p = words[from];
                    out[to] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
                }
            } else {
                for (; to < end; ++to, ++from)
                    out[to] = words[from] | 0xff000000;
            }
        }
        page.context.putImageData(page.image, 0, 0, x, y, w, h);
    }
});
// clang-format on

} // namespace

void showWindowRects(SDL_Window* window, SDL_Surface* pixels, const SDL_Rect* rects, int count) {
    const Uint32 format = pixels->format->format;
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_BGR888) ||
        pixels->pitch % 4 != 0) {
        SDL_UpdateWindowSurfaceRects(window, rects, count);
        return;
    }
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int), "rectangles are read as four ints");
    bw_put_rects(static_cast<const unsigned char*>(pixels->pixels), pixels->pitch, pixels->w,
                 pixels->h, &rects[0].x, count, format == SDL_PIXELFORMAT_RGB888);
}

} // namespace eng
