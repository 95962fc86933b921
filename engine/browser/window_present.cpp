#include "engine/window_present.h"

#include <emscripten.h>

namespace eng {

namespace {

// The rectangles, as x, y, width, height quadruples, from pixels of four bytes (blue, green,
// red, unused: the window surface SDL gives a page) into an image of the canvas's size, opaque,
// and each put on the canvas alone.
// JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_put_rects, (const unsigned char* pixels, int pitch, int width, int height,
                           const int* rects, int count), {
    const canvas = Module.canvas;
    const page = Module.bwPresent || (Module.bwPresent = {});
    if (!page.context)
        page.context = canvas.getContext("2d");
    if (!page.image || page.image.width !== width || page.image.height !== height)
        page.image = page.context.createImageData(width, height);
    const out = page.image.data;
    for (let i = 0; i < count; ++i) {
        const x = HEAP32[(rects >> 2) + 4 * i], y = HEAP32[(rects >> 2) + 4 * i + 1];
        const w = HEAP32[(rects >> 2) + 4 * i + 2], h = HEAP32[(rects >> 2) + 4 * i + 3];
        for (let row = y; row < y + h; ++row) {
            let from = pixels + row * pitch + x * 4;
            let to = (row * width + x) * 4;
            for (let end = to + w * 4; to < end; to += 4, from += 4) {
                out[to] = HEAPU8[from + 2];
                out[to + 1] = HEAPU8[from + 1];
                out[to + 2] = HEAPU8[from];
                out[to + 3] = 255;
            }
        }
        page.context.putImageData(page.image, 0, 0, x, y, w, h);
    }
});
// clang-format on

} // namespace

void showWindowRects(SDL_Window* window, SDL_Surface* pixels, const SDL_Rect* rects, int count) {
    if (pixels->format->format != SDL_PIXELFORMAT_RGB888) {
        SDL_UpdateWindowSurfaceRects(window, rects, count);
        return;
    }
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int), "rectangles are read as four ints");
    bw_put_rects(static_cast<const unsigned char*>(pixels->pixels), pixels->pitch, pixels->w,
                 pixels->h, &rects[0].x, count);
}

} // namespace eng
