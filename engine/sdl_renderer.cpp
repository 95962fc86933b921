/*
 * Converts quads and clip rectangles from world units to window pixels, y flipped, and hands them
 * to an SDL_Renderer, keeping one SDL texture for each engine texture drawn. Between
 * beginOffscreen and the matching endOffscreen the view, clear, draw, clip and read calls go to a
 * software compositor instead, and the window's own view, clips and quad count stay as they were.
 * Positions are converted at the moment of the call, so setView has to come before the quads and
 * clips it is meant for. Cached uploads are found by texture address and dropped when the texture
 * reports its end.
 */
#include "sdl_renderer.h"

#include "compositor.h"
#include "log.h"
#include "sprite.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// The textures' own layout (see texture_pixels.h).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The source factor is one because colours arrive already multiplied by their alpha. White at
// alpha 128 arrives as 128; over a grey of 100 it gives 128 + 100 * 127 / 255, about 178. The
// modes are composed once, on first use.
SDL_BlendMode sdlBlend(BlendMode m) {
    static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Adds colour but leaves the alpha of the target as it was.
    static const SDL_BlendMode add = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return m == BlendMode::Additive ? add : over;
}

// An opaque picture drawn at full opacity covers what lies under it whatever the blend would
// make of it: copying skips the blend, most of the cost of a full-screen background.
SDL_BlendMode sdlBlend(BlendMode m, const Texture& tex, const Vertex quad[4]) {
    if (m != BlendMode::Alpha || !tex.isOpaque())
        return sdlBlend(m);
    // Alpha is interpolated between the corners, so all four must be 255 for the whole quad to be
    // opaque.
    for (int i = 0; i < 4; ++i)
        if (quad[i].color.a != 255)
            return sdlBlend(m);
    return SDL_BLENDMODE_NONE;
}

// Vertex colours multiply premultiplied texels, so they are premultiplied too.
SDL_Color premultiplied(Color4B c) {
    // Adding 127 rounds to the nearest value: 30 at alpha 90 is 10.59 and becomes 11, where plain
    // division would give 10.
    const auto pm = [&](uint8_t v) { return Uint8((unsigned(v) * c.a + 127) / 255); };
    return {pm(c.r), pm(c.g), pm(c.b), c.a};
}

// Draws into a window through SDL's accelerated renderer. Offscreen pictures are composed in
// software, so every picture the game keeps looks the same whatever the machine.
class SdlRenderer final : public Renderer, public TextureObserver {
public:
    SdlRenderer(SDL_Renderer* sdl, int w, int h) : sdl_(sdl), width_(w), height_(h) {
        addTextureObserver(this);
    }
    // Leaves the observer list first, so that no notice arrives while the uploads are being
    // destroyed. The SDL renderer belongs to the caller and must still exist here.
    ~SdlRenderer() override {
        removeTextureObserver(this);
        for (auto& [tex, up] : uploads_)
            SDL_DestroyTexture(up.texture);
    }

    void setView(float ppu, Vec2 origin, int w, int h) override {
        if (offscreenDepth_ > 0)
            return offscreen_->setView(ppu, origin, w, h);
        ppu_ = ppu;
        origin_ = origin;
        width_ = w;
        height_ = h;
    }

    void clear(Color4B c) override {
        if (offscreenDepth_ > 0)
            return offscreen_->clear(c);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
        quads_ = 0;
    }

    void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) override {
        if (offscreenDepth_ > 0)
            return offscreen_->drawQuad(tex, quad, blend);
        if (clippedOut_)
            return;
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position.x = (quad[i].pos.x - origin_.x) * ppu_;
            // SDL counts rows from the top. In a window 600 pixels high at 2 pixels per unit, a
            // point 10 units above the origin lands on row 580.
            v[i].position.y = float(height_) - (quad[i].pos.y - origin_.y) * ppu_;
            v[i].color = premultiplied(quad[i].color);
            v[i].tex_coord = {quad[i].uv.x, quad[i].uv.y};
        }
        SDL_Texture* sdlTex = nullptr;
        if (tex) {
            sdlTex = upload(*tex);
            // A picture that could not be uploaded is left out, and its quad is not counted.
            if (!sdlTex)
                return;
            // The blend mode is stored in the SDL texture, which all sprites with this picture
            // share, so it is set anew for each quad.
            SDL_SetTextureBlendMode(sdlTex, sdlBlend(blend, *tex, quad));
        } else {
            // Without a texture SDL_RenderGeometry takes the blend mode from the renderer's
            // drawing state.
            SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(blend));
        }
        static const int kIndices[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(sdl_, sdlTex, v, 4, kIndices, 6);
        ++quads_;
    }

    void pushClip(const Rect& r) override {
        if (offscreenDepth_ > 0)
            return offscreen_->pushClip(r);
        // Edges are rounded one by one instead of rounding a position and a size, so neighbouring
        // rectangles meet: at scale 1, one ending at 10.4 and one starting there both use pixel
        // 10. The flip turns the upper edge, getMaxY, into the smaller row y0.
        const int x0 = int(std::lround((r.getMinX() - origin_.x) * ppu_));
        const int x1 = int(std::lround((r.getMaxX() - origin_.x) * ppu_));
        const int y0 = int(std::lround(float(height_) - (r.getMaxY() - origin_.y) * ppu_));
        const int y1 = int(std::lround(float(height_) - (r.getMinY() - origin_.y) * ppu_));
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        // Each stored rectangle is already cut to the one below it, so popping only needs to drop
        // the last.
        const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, width_, height_} : clips_.back();
        SDL_Rect clipped{};
        // An empty rectangle is still pushed, so that the matching popClip removes it and not an
        // outer clip.
        if (!SDL_IntersectRect(&rect, &outer, &clipped))
            clipped = {0, 0, 0, 0};
        clips_.push_back(clipped);
        applyClip();
    }

    void popClip() override {
        if (offscreenDepth_ > 0)
            return offscreen_->popClip();
        if (!clips_.empty())
            clips_.pop_back();
        applyClip();
    }

    Image readPixels() override {
        if (offscreenDepth_ > 0)
            return offscreen_->readPixels();
        // Uses the real output size, which need not equal the size given to setView. It has to be
        // called before present, as SDL does not keep the drawn contents defined afterwards. On
        // failure the result is an empty image.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        Image img(w, h);
        if (img.empty() ||
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4)) {
            warnf("renderer: cannot read pixels: %s", SDL_GetError());
            return Image();
        }
        return img;
    }

    void present() override {
        // Ignored while an offscreen picture is in progress.
        if (offscreenDepth_ == 0)
            SDL_RenderPresent(sdl_);
    }

    void beginOffscreen(int w, int h, float ppu, Vec2 origin) override {
        // The compositor is made on first use and then kept. Its own 1 x 1 frame is enough, as
        // each offscreen picture brings its size with it.
        if (!offscreen_)
            offscreen_ = createCompositor(1, 1);
        ++offscreenDepth_;
        offscreen_->beginOffscreen(w, h, ppu, origin);
    }

    Image endOffscreen() override {
        // An end without a begin gives an empty image and leaves the depth at 0.
        if (offscreenDepth_ == 0)
            return Image();
        --offscreenDepth_;
        return offscreen_->endOffscreen();
    }

    void prepareTexture(const Texture& tex) override { upload(tex); }

    size_t quadCount() const override {
        return offscreenDepth_ > 0 ? offscreen_->quadCount() : quads_;
    }

    void textureDestroyed(const Texture* tex) override {
        // The address serves only as a key. Without this removal, a new texture allocated at the
        // same address could be drawn with the old picture.
        auto it = uploads_.find(tex);
        if (it == uploads_.end())
            return;
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        unsigned long version = 0;
    };

    void applyClip() {
        // An empty clip is not passed to SDL. Clipping is switched off there, and clippedOut_
        // makes drawQuad skip its quads instead.
        clippedOut_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
        if (clips_.empty() || clippedOut_)
            SDL_RenderSetClipRect(sdl_, nullptr);
        else
            SDL_RenderSetClipRect(sdl_, &clips_.back());
    }

    // The SDL texture for `tex`, uploaded on first use and, where it changed, after a change.
    SDL_Texture* upload(const Texture& tex) {
        const Image& img = tex.image();
        Upload& up = uploads_[&tex];
        if (up.version == tex.version()) // current, or failed before and already reported
            return up.texture;
        std::optional<PixelRect> changed;
        if (!up.texture) {
            up.texture = SDL_CreateTexture(sdl_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                           img.width, img.height);
            if (!up.texture) {
                warnf("renderer: cannot upload %s (%dx%d): %s", tex.name().c_str(), img.width,
                      img.height, SDL_GetError());
                // Remembering the version of a failed attempt limits the warning to one per
                // version; a changed picture is tried again.
                up.version = tex.version();
                return nullptr;
            }
            SDL_SetTextureScaleMode(up.texture,
                                    tex.antiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            changed = tex.changedSince(up.version);
        }
        // No value means copy the whole picture, as for a new SDL texture, whereas an empty
        // rectangle means there is nothing to copy.
        const PixelRect r = changed ? *changed : PixelRect{0, 0, img.width, img.height};
        if (!r.empty()) {
            const SDL_Rect rect{r.x, r.y, r.width, r.height};
            // The row length is that of the whole picture even for a small rectangle, because the
            // source pointer points into the full image.
            SDL_UpdateTexture(up.texture, &rect, img.pixel(r.x, r.y), img.width * 4);
        }
        up.version = tex.version();
        return up.texture;
    }

    SDL_Renderer* sdl_;
    int width_, height_;
    float ppu_ = 1;
    Vec2 origin_;
    std::vector<SDL_Rect> clips_;
    bool clippedOut_ = false;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unique_ptr<Compositor> offscreen_;
    int offscreenDepth_ = 0;
    size_t quads_ = 0;
};

} // namespace

std::unique_ptr<Renderer> createSdlRenderer(SDL_Renderer* renderer, int widthPx, int heightPx) {
    return std::make_unique<SdlRenderer>(renderer, widthPx, heightPx);
}

} // namespace eng
