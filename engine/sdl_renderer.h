#pragma once
// The backends for a window. Internal to the engine: the application creates one for its
// window, after asking whether the machine draws with a GPU.
#include "renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

// Whether `renderer` draws on a graphics processor, not in software (SDL's own software
// renderer, or Mesa's llvmpipe, softpipe or swrast behind OpenGL).
bool drawsOnGpu(SDL_Renderer* renderer);

// Draws through `renderer`'s accelerated paths; `renderer` stays owned by the caller and must
// outlive the result.
std::unique_ptr<Renderer> createSdlRenderer(SDL_Renderer* renderer, int widthPx, int heightPx);

// Composes in software at the window's own size (the frame fitted in it, see letterbox.h) and
// shows on `window`'s surface only what changed; `window` must outlive the result and have no
// SDL renderer.
std::unique_ptr<Renderer> createWindowCompositor(SDL_Window* window, int frameWidth,
                                                 int frameHeight, bool fullRedraw = false);

} // namespace eng
