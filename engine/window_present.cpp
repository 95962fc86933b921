/*
 * Passes the changed rectangles straight to SDL; the surface goes unused.
 */
#include "window_present.h"

namespace eng {

void showWindowRects(SDL_Window* window, SDL_Surface*, const SDL_Rect* rects, int count) {
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}

} // namespace eng
