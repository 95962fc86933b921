#pragma once
// The SDL_Renderer backend for a window (accelerated where the machine allows). Internal to
// the engine: the application creates it for its window.
#include "renderer.h"

struct SDL_Renderer;

namespace eng {

// Draws through `renderer`, which stays owned by the caller and must outlive the result.
std::unique_ptr<Renderer> createSdlRenderer(SDL_Renderer* renderer, int widthPx, int heightPx);

} // namespace eng
