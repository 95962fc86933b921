#include "compositor.h"
#include "letterbox.h"
#include "log.h"
#include "sdl_renderer.h"
#include "window_present.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace eng {

namespace {

// More rectangles than this go up as their common bounds: each update has its own cost.
constexpr int kMaxUpdates = 32;

bool sameLayout(Uint32 format) {
    // Our frame's bytes (B, G, R, A in memory) with the alpha kept or ignored.
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

bool hasOwnWindowPixels(const char* videoDriver) {
    const std::string driver = videoDriver ? videoDriver : "";
    return driver == "x11" || driver == "dummy" || driver == "offscreen";
}

class WindowCompositor final : public Renderer {
public:
    WindowCompositor(SDL_Window* window, int frameWidth, int frameHeight, bool fullRedraw)
        : window_(window), frameWidth_(std::max(frameWidth, 1)),
          frameHeight_(std::max(frameHeight, 1)), fullRedraw_(fullRedraw) {
        // The window's own pixels, not a texture of yet another renderer that SDL would
        // otherwise put behind them (on X11 that is OpenGL: in software, several cores).
        // Drivers without window pixels of their own (Wayland's) keep that texture: there it
        // is the only way to show the frame.
        if (hasOwnWindowPixels(SDL_GetCurrentVideoDriver()))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        fitWindow();
    }

    void setView(float ppu, Vec2 origin, int w, int h) override {
        if (offscreen_ > 0) {
            frame_->setView(ppu, origin, w, h);
            return;
        }
        fitWindow();
        if (clipped_)
            frame_->popClip();
        // Design units straight to window pixels: the frame's own pixels scaled into its place
        // in the window, so nothing needs scaling when it is shown.
        const float s = box_.scale, p = ppu * s;
        const PixelRect& at = box_.shown;
        const Vec2 o{origin.x - float(at.x) / p,
                     origin.y + (float(at.y) + s * float(h) - float(box_.windowHeight)) / p};
        frame_->setView(p, o, box_.windowWidth, box_.windowHeight);
        // What lies outside the frame stays off the bars.
        frame_->pushClip(Rect(origin.x, origin.y, float(w) / ppu, float(h) / ppu));
        clipped_ = true;
    }
    void clear(Color4B c) override { frame_->clear(c); }
    void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) override {
        frame_->drawQuad(tex, quad, blend);
    }
    void pushClip(const Rect& r) override { frame_->pushClip(r); }
    void popClip() override { frame_->popClip(); }
    Image readPixels() override { return frame_->readPixels(); }
    void beginOffscreen(int w, int h, float ppu, Vec2 origin) override {
        ++offscreen_;
        frame_->beginOffscreen(w, h, ppu, origin);
    }
    Image endOffscreen() override {
        offscreen_ = std::max(offscreen_ - 1, 0);
        return frame_->endOffscreen();
    }
    size_t quadCount() const override { return frame_->quadCount(); }
    void windowExposed() override { exposed_ = true; }

    // Only what changed goes to the window; a still frame costs nothing and the window keeps
    // its pixels.
    void present() override {
        if (clipped_) {
            frame_->popClip();
            clipped_ = false;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) {
            if (!warned_)
                warnf("renderer: the window has no pixels to show the frame in: %s",
                      SDL_GetError());
            warned_ = true;
            return;
        }
        const Image& frame = frame_->frame();
        Region changed = frame_->takeChanged();
        if (surface->w != box_.windowWidth || surface->h != box_.windowHeight)
            return; // resized since this frame was drawn: the next one fits
        if (exposed_)
            changed.add(PixelRect{0, 0, frame.width, frame.height});
        exposed_ = false;
        if (changed.empty())
            return;
        std::vector<PixelRect> rects = changed.rects();
        if (rects.size() > size_t(kMaxUpdates)) {
            PixelRect all;
            for (const PixelRect& r : rects)
                all = all.unite(r);
            rects = {all};
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return;
        const Uint32 to = surface->format->format;
        std::vector<SDL_Rect> shown;
        shown.reserve(rects.size());
        for (const PixelRect& r : rects) {
            auto* dst = static_cast<uint8_t*>(surface->pixels) +
                        size_t(r.y) * size_t(surface->pitch) +
                        size_t(r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.width, r.height,
                              sameLayout(to) ? to : Uint32(SDL_PIXELFORMAT_ARGB8888),
                              frame.pixel(r.x, r.y), frame.width * 4, to, dst, surface->pitch);
            shown.push_back({r.x, r.y, r.width, r.height});
        }
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        showWindowRects(window_, surface, shown.data(), int(shown.size()));
    }

private:
    // A frame of the window's own size; a new one (drawn whole) when the window's size changed.
    void fitWindow() {
        int w = frameWidth_, h = frameHeight_;
        if (SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr) {
            w = surface->w;
            h = surface->h;
        }
        if (frame_ && w == box_.windowWidth && h == box_.windowHeight)
            return;
        box_ = Letterbox::fit(frameWidth_, frameHeight_, w, h);
        frame_ = createCompositor(w, h);
        frame_->setFullRedraw(fullRedraw_);
        clipped_ = false;
        exposed_ = true;
    }

    SDL_Window* window_;
    int frameWidth_, frameHeight_;
    bool fullRedraw_;
    Letterbox box_;
    std::unique_ptr<Compositor> frame_;
    int offscreen_ = 0;
    bool clipped_ = false;
    bool exposed_ = true;
    bool warned_ = false;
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

std::unique_ptr<Renderer> createWindowCompositor(SDL_Window* window, int frameWidth,
                                                 int frameHeight, bool fullRedraw) {
    return std::make_unique<WindowCompositor>(window, frameWidth, frameHeight, fullRedraw);
}

} // namespace eng
