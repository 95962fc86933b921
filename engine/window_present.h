#pragma once
// Shows the changed rectangles of a window's pixels (its SDL surface) on the screen. A
// desktop hands them to SDL; a page puts only those rectangles on its canvas, where SDL would
// convert and copy the whole surface every frame.
#include <SDL.h>

namespace eng {

void showWindowRects(SDL_Window* window, SDL_Surface* pixels, const SDL_Rect* rects, int count);

} // namespace eng
