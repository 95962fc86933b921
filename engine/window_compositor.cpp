#include "compositor.h"
#include "log.h"
#include "sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace eng {

namespace {

// More rectangles than this go up as their common bounds: each update has its own cost.
constexpr int kMaxUpdates = 32;

class WindowCompositor final : public Renderer {
public:
    WindowCompositor(SDL_Renderer* sdl, int w, int h, bool fullRedraw)
        : sdl_(sdl), frame_(createCompositor(w, h)),
          texture_(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     std::max(w, 1), std::max(h, 1))) {
        if (!texture_)
            warnf("renderer: cannot make the window's frame texture: %s", SDL_GetError());
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        frame_->setFullRedraw(fullRedraw);
    }
    ~WindowCompositor() override {
        if (texture_)
            SDL_DestroyTexture(texture_);
    }

    void setView(float ppu, Vec2 origin, int w, int h) override {
        frame_->setView(ppu, origin, w, h);
    }
    void clear(Color4B c) override { frame_->clear(c); }
    void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) override {
        frame_->drawQuad(tex, quad, blend);
    }
    void pushClip(const Rect& r) override { frame_->pushClip(r); }
    void popClip() override { frame_->popClip(); }
    Image readPixels() override { return frame_->readPixels(); }
    void beginOffscreen(int w, int h, float ppu, Vec2 origin) override {
        frame_->beginOffscreen(w, h, ppu, origin);
    }
    Image endOffscreen() override { return frame_->endOffscreen(); }
    size_t quadCount() const override { return frame_->quadCount(); }
    void windowExposed() override { exposed_ = true; }

    // A still frame costs nothing here: nothing is sent and the window keeps its pixels.
    void present() override {
        const Image& frame = frame_->frame();
        const Region changed = frame_->takeChanged();
        if (!texture_ || (changed.empty() && !exposed_))
            return;
        std::vector<PixelRect> rects = changed.rects();
        if (rects.size() > size_t(kMaxUpdates)) {
            PixelRect all;
            for (const PixelRect& r : rects)
                all = all.unite(r);
            rects = {all};
        }
        for (const PixelRect& r : rects) {
            const SDL_Rect rect{r.x, r.y, r.width, r.height};
            SDL_UpdateTexture(texture_, &rect, frame.pixel(r.x, r.y), frame.width * 4);
        }
        if (exposed_) { // the bars beside a frame of another shape than the window
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
        }
        SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
        exposed_ = false;
    }

private:
    SDL_Renderer* sdl_;
    std::unique_ptr<Compositor> frame_;
    SDL_Texture* texture_;
    bool exposed_ = true;
};

bool contains(std::string haystack, const char* needle) {
    std::transform(haystack.begin(), haystack.end(), haystack.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return haystack.find(needle) != std::string::npos;
}

} // namespace

bool drawsOnGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED) ||
        !info.name || std::strcmp(info.name, "software") == 0)
        return false;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return true; // Direct3D, Metal, Vulkan: drivers of real graphics hardware
    // Mesa's software rasterisers answer OpenGL too; they name themselves in the renderer
    // string of the context the SDL renderer made current.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    const bool software = contains(gl, "llvmpipe") || contains(gl, "softpipe") ||
                          contains(gl, "swrast") || contains(gl, "software") ||
                          contains(gl, "swiftshader");
    logf("renderer: OpenGL renderer \"%s\"%s", gl.c_str(), software ? " draws in software" : "");
    return !software;
}

std::unique_ptr<Renderer> createWindowCompositor(SDL_Renderer* renderer, int widthPx, int heightPx,
                                                 bool fullRedraw) {
    return std::make_unique<WindowCompositor>(renderer, widthPx, heightPx, fullRedraw);
}

} // namespace eng
