// The drawing path the game had before its own compositor and its dense art: SDL's software
// renderer into an offscreen surface, whole frames every time, from the plain design-size
// pictures, which a screen of two pixels a point stretches as it draws them. Kept for the
// frame benchmark, which draws the same frames through it to show what the compositor and the
// dense art gain, and for the test that holds the compositor's frames to it.
#include "bench/support/old_software_renderer.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_pixels.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

using namespace eng;

namespace {

// Textures are kept in the format SDL's software blitters are fastest with.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// A picture drawn at `factor` pixels a point, shrunk to one pixel a point by averaging each
// factor x factor block (straight RGBA, weighted by alpha so clear pixels do not darken).
Image shrunk(const Image& dense, int factor) {
    Image out(std::max(dense.width / factor, 1), std::max(dense.height / factor, 1));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const int sx = std::min(x * factor + dx, dense.width - 1);
                    const int sy = std::min(y * factor + dy, dense.height - 1);
                    const uint8_t* p = dense.pixel(sx, sy);
                    for (int k = 0; k < 3; ++k)
                        sum[k] += unsigned(p[k]) * p[3];
                    sum[3] += p[3];
                    ++n;
                }
            uint8_t* q = out.pixel(x, y);
            for (int k = 0; k < 3; ++k)
                q[k] = uint8_t(sum[3] ? (sum[k] + sum[3] / 2) / sum[3] : 0);
            q[3] = uint8_t((sum[3] + n / 2) / n);
        }
    return out;
}

// The picture as the game had it before the dense art (straight RGBA): a picture from the
// dense folder comes from the plain folder beside it, drawn at the design size (every dense
// picture has its plain twin at half the size, sheets laid out alike, so the same texture
// coordinates show the same frame); a picture painted at run time (a scratch canvas) at a
// density is shrunk to the design size.
Image plainArt(const Texture& tex) {
    Image img = tex.image();
    fromTexturePixels(img);
    const int factor = int(std::lround(tex.density()));
    if (factor < 2)
        return img;
    static const std::string kDense = "/iPhone-2x/", kPlain = "/iPhone/";
    std::string path = tex.name();
    if (const size_t at = path.rfind(kDense); at != std::string::npos) {
        path.replace(at, kDense.size(), kPlain);
        if (auto plain = Image::load(path))
            return std::move(*plain);
    }
    return shrunk(img, factor);
}

SDL_BlendMode sdlBlend(BlendMode m) {
    return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// One place drawing goes: the window, the headless surface or an offscreen surface. Uploaded
// textures belong to the SDL renderer they were made for.
struct Target {
    struct Upload {
        SDL_Texture* texture = nullptr;
        unsigned long version = 0;
        bool streaming = false;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_Color mod{255, 255, 255, 255};
        int width = 0, height = 0; // texels uploaded (the plain picture's)
    };

    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr; // owned, for software targets
    bool ownsRenderer = false;
    int width = 0, height = 0;
    float ppu = 1;
    Vec2 origin;
    std::vector<SDL_Rect> clips;
    bool clippedOut = false;
    std::unordered_map<const Texture*, Upload> uploads;

    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        for (auto& [tex, up] : uploads)
            if (up.texture)
                SDL_DestroyTexture(up.texture);
        if (ownsRenderer)
            SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    static std::unique_ptr<Target> software(int w, int h) {
        auto t = std::make_unique<Target>();
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
        t->sdl = t->surface ? SDL_CreateSoftwareRenderer(t->surface) : nullptr;
        if (!t->sdl) {
            warnf("renderer: cannot create a %dx%d offscreen surface: %s", w, h, SDL_GetError());
            return nullptr;
        }
        t->ownsRenderer = true;
        t->width = w;
        t->height = h;
        return t;
    }

    void applyClip() {
        clippedOut = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
        if (clips.empty() || clippedOut)
            SDL_RenderSetClipRect(sdl, nullptr);
        else
            SDL_RenderSetClipRect(sdl, &clips.back());
    }
};

class SdlRenderer final : public Renderer, public TextureObserver {
public:
    explicit SdlRenderer(std::unique_ptr<Target> main) : main_(std::move(main)) {
        current_ = main_.get();
        addTextureObserver(this);
    }
    ~SdlRenderer() override { removeTextureObserver(this); }

    void setView(float pixelsPerUnit, Vec2 originUnits, int widthPx, int heightPx) override {
        current_->ppu = pixelsPerUnit;
        current_->origin = originUnits;
        current_->width = widthPx;
        current_->height = heightPx;
    }

    void clear(Color4B c) override {
        SDL_SetRenderDrawColor(current_->sdl, c.r, c.g, c.b, c.a);
        SDL_RenderClear(current_->sdl);
        quads_ = 0;
    }

    void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) override {
        Target& t = *current_;
        if (t.clippedOut)
            return;
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position.x = (quad[i].pos.x - t.origin.x) * t.ppu;
            v[i].position.y = float(t.height) - (quad[i].pos.y - t.origin.y) * t.ppu;
            v[i].color = {quad[i].color.r, quad[i].color.g, quad[i].color.b, quad[i].color.a};
            v[i].tex_coord = {quad[i].uv.x, quad[i].uv.y};
        }
        SDL_Texture* sdlTex = nullptr;
        if (tex) {
            Target::Upload* up = upload(t, *tex);
            if (!up)
                return;
            sdlTex = up->texture;
            const SDL_BlendMode mode = sdlBlend(blend);
            if (up->blend != mode) {
                SDL_SetTextureBlendMode(sdlTex, mode);
                up->blend = mode;
            }
            if (t.surface && copyRect(t, *up, *tex, v)) {
                ++quads_;
                return;
            }
            setScaleMode(*up, tex->antiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            setColorMod(*up, {255, 255, 255, 255});
        } else {
            SDL_SetRenderDrawBlendMode(t.sdl, sdlBlend(blend));
        }
        static const int kIndices[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(t.sdl, sdlTex, v, 4, kIndices, 6);
        ++quads_;
    }

    void pushClip(const Rect& r) override {
        Target& t = *current_;
        const int x0 = int(std::lround((r.getMinX() - t.origin.x) * t.ppu));
        const int x1 = int(std::lround((r.getMaxX() - t.origin.x) * t.ppu));
        const int y0 = int(std::lround(float(t.height) - (r.getMaxY() - t.origin.y) * t.ppu));
        const int y1 = int(std::lround(float(t.height) - (r.getMinY() - t.origin.y) * t.ppu));
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        const SDL_Rect outer = t.clips.empty() ? SDL_Rect{0, 0, t.width, t.height} : t.clips.back();
        SDL_Rect clipped{};
        if (!SDL_IntersectRect(&rect, &outer, &clipped))
            clipped = {0, 0, 0, 0};
        t.clips.push_back(clipped);
        t.applyClip();
    }

    void popClip() override {
        Target& t = *current_;
        if (!t.clips.empty())
            t.clips.pop_back();
        t.applyClip();
    }

    Image readPixels() override {
        Target& t = *current_;
        int w = 0, h = 0;
        if (t.surface) {
            w = t.surface->w;
            h = t.surface->h;
        } else {
            SDL_GetRendererOutputSize(t.sdl, &w, &h);
        }
        Image img(w, h);
        if (img.empty() ||
            SDL_RenderReadPixels(t.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4)) {
            warnf("renderer: cannot read pixels: %s", SDL_GetError());
            return Image();
        }
        return img;
    }

    void present() override {
        if (current_->surface)
            SDL_RenderFlush(current_->sdl); // the frame is complete in the surface
        else
            SDL_RenderPresent(current_->sdl);
    }

    void beginOffscreen(int widthPx, int heightPx, float pixelsPerUnit, Vec2 originUnits) override {
        std::unique_ptr<Target> t;
        if (spare_ && spare_->surface->w == widthPx && spare_->surface->h == heightPx)
            t = std::move(spare_);
        else
            t = Target::software(std::max(widthPx, 1), std::max(heightPx, 1));
        if (!t) // drawing goes nowhere rather than into the frame
            t = Target::software(1, 1);
        stack_.push_back(std::move(t));
        current_ = stack_.back().get();
        setView(pixelsPerUnit, originUnits, widthPx, heightPx);
        current_->clips.clear();
        current_->applyClip();
        SDL_SetRenderDrawColor(current_->sdl, 0, 0, 0, 0);
        SDL_RenderClear(current_->sdl);
    }

    Image endOffscreen() override {
        if (stack_.empty())
            return Image();
        Image img = readPixels();
        // Blending onto a transparent start leaves colours premultiplied by their coverage;
        // pictures are straight alpha everywhere else.
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            const unsigned a = img.rgba[i + 3];
            if (a == 0 || a == 255)
                continue;
            for (size_t k = 0; k < 3; ++k)
                img.rgba[i + k] = uint8_t(std::min(255u, (img.rgba[i + k] * 255u + a / 2) / a));
        }
        spare_ = std::move(stack_.back());
        stack_.pop_back();
        current_ = stack_.empty() ? main_.get() : stack_.back().get();
        return img;
    }

    size_t quadCount() const override { return quads_; }

    void textureDestroyed(const Texture* tex) override {
        forget(*main_, tex);
        for (auto& t : stack_)
            forget(*t, tex);
        if (spare_)
            forget(*spare_, tex);
    }

private:
    static void forget(Target& t, const Texture* tex) {
        auto it = t.uploads.find(tex);
        if (it == t.uploads.end())
            return;
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        t.uploads.erase(it);
    }

    static void setScaleMode(Target::Upload& up, SDL_ScaleMode m) {
        if (up.scale != m) {
            SDL_SetTextureScaleMode(up.texture, m);
            up.scale = m;
        }
    }

    static void setColorMod(Target::Upload& up, SDL_Color c) {
        if (up.mod.r != c.r || up.mod.g != c.g || up.mod.b != c.b) {
            SDL_SetTextureColorMod(up.texture, c.r, c.g, c.b);
        }
        if (up.mod.a != c.a)
            SDL_SetTextureAlphaMod(up.texture, c.a);
        up.mod = c;
    }

    // SDL's software renderer blits whole rectangles (turned or not) several times faster
    // than it fills triangles, so a quad that is a rectangle of one colour showing an upright
    // rectangle of the picture goes that way. Mirror images take the triangle path.
    static bool copyRect(Target& t, Target::Upload& up, const Texture& tex, const SDL_Vertex v[4]) {
        const SDL_Color c = v[0].color;
        for (int i = 1; i < 4; ++i)
            if (v[i].color.r != c.r || v[i].color.g != c.g || v[i].color.b != c.b ||
                v[i].color.a != c.a)
                return false;
        const SDL_FPoint uv0 = v[0].tex_coord, uv1 = v[1].tex_coord, uv2 = v[2].tex_coord,
                         uv3 = v[3].tex_coord;
        if (uv0.y != uv1.y || uv2.y != uv3.y || uv0.x != uv3.x || uv1.x != uv2.x)
            return false;
        const float e1x = v[1].position.x - v[0].position.x,
                    e1y = v[1].position.y - v[0].position.y;
        const float e2x = v[3].position.x - v[0].position.x,
                    e2y = v[3].position.y - v[0].position.y;
        const float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
        if (w < 0.5f || h < 0.5f)
            return w > 0 && h > 0; // too small to show anything
        const float cross = e1x * e2y - e1y * e2x;
        if (std::abs(e1x * e2x + e1y * e2y) > 0.01f * w * h || cross >= 0)
            return false; // not a rectangle, or mirrored
        const float tw = float(up.width), th = float(up.height);
        const float uMin = std::min(uv0.x, uv1.x) * tw, uMax = std::max(uv0.x, uv1.x) * tw;
        const float vMin = std::min(uv0.y, uv3.y) * th, vMax = std::max(uv0.y, uv3.y) * th;
        const SDL_Rect src{int(std::lround(uMin)), int(std::lround(vMin)),
                           int(std::lround(uMax - uMin)), int(std::lround(vMax - vMin))};
        if (src.w <= 0 || src.h <= 0)
            return false;
        int flip = SDL_FLIP_NONE;
        if (uv1.x < uv0.x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (uv0.y < uv3.y) // the quad's lower edge shows the picture's top
            flip |= SDL_FLIP_VERTICAL;
        const float cx = (v[0].position.x + v[2].position.x) / 2;
        const float cy = (v[0].position.y + v[2].position.y) / 2;
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        const double angle = std::atan2(e1y, e1x) * 180 / 3.14159265358979323846;
        const bool upright = std::abs(angle) < 0.01;
        // Turning with smoothing is very slow in software; the triangle path does not smooth
        // either.
        setScaleMode(up, upright && tex.antiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        setColorMod(up, c);
        if (upright && flip == SDL_FLIP_NONE)
            return SDL_RenderCopyF(t.sdl, up.texture, &src, &dst) == 0;
        return SDL_RenderCopyExF(t.sdl, up.texture, &src, &dst, upright ? 0 : angle, nullptr,
                                 SDL_RendererFlip(flip)) == 0;
    }

    // The SDL texture for `tex`, uploaded on first use and again after it changed.
    Target::Upload* upload(Target& t, const Texture& tex) {
        if (tex.image().empty())
            return nullptr;
        Target::Upload& up = t.uploads[&tex];
        if (up.version == tex.version()) // current, or failed before and already reported
            return up.texture ? &up : nullptr;
        const Image img = plainArt(tex);
        if (up.texture && !up.streaming) { // it changes: keep a streaming texture from now on
            SDL_DestroyTexture(up.texture);
            up = {};
            up.streaming = true;
        }
        if (!up.texture) {
            up.texture = SDL_CreateTexture(t.sdl, kTextureFormat,
                                           up.streaming ? SDL_TEXTUREACCESS_STREAMING
                                                        : SDL_TEXTUREACCESS_STATIC,
                                           img.width, img.height);
            if (!up.texture) {
                warnf("renderer: cannot upload %s (%dx%d): %s", tex.name().c_str(), img.width,
                      img.height, SDL_GetError());
                up.version = tex.version();
                return nullptr;
            }
            up.width = img.width;
            up.height = img.height;
            up.scale = tex.antiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
            SDL_SetTextureScaleMode(up.texture, up.scale);
        }
        void* pixels = nullptr;
        int pitch = img.width * 4;
        if (up.streaming) {
            if (SDL_LockTexture(up.texture, nullptr, &pixels, &pitch) == 0) {
                toTexturePixels(img, static_cast<uint8_t*>(pixels), pitch);
                SDL_UnlockTexture(up.texture);
            }
        } else {
            scratch_.resize(img.rgba.size());
            toTexturePixels(img, scratch_.data(), pitch);
            SDL_UpdateTexture(up.texture, nullptr, scratch_.data(), pitch);
        }
        up.version = tex.version();
        return &up;
    }

    // The picture in the texture format. Clear pixels take the colour of their visible
    // neighbours, so that smoothing at a picture's edge fades to the edge's colour, not black.
    static void toTexturePixels(const Image& img, uint8_t* dst, int pitch) {
        const int w = img.width, h = img.height;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = dst + size_t(y) * size_t(pitch);
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = img.pixel(x, y);
                uint32_t r = p[0], g = p[1], b = p[2];
                const uint32_t a = p[3];
                if (a == 0) {
                    uint32_t n = 0, sr = 0, sg = 0, sb = 0;
                    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                    for (int k = 0; k < 4; ++k) {
                        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h)
                            continue;
                        const uint8_t* q = img.pixel(nx[k], ny[k]);
                        if (q[3] == 0)
                            continue;
                        sr += q[0], sg += q[1], sb += q[2], ++n;
                    }
                    if (n)
                        r = sr / n, g = sg / n, b = sb / n;
                }
                const uint32_t argb = a << 24 | r << 16 | g << 8 | b;
                std::memcpy(row + size_t(x) * 4, &argb, 4);
            }
        }
    }

    std::unique_ptr<Target> main_;
    std::vector<std::unique_ptr<Target>> stack_; // offscreen targets being drawn
    std::unique_ptr<Target> spare_;              // last offscreen target, reused when it fits
    Target* current_ = nullptr;
    size_t quads_ = 0;
    std::vector<uint8_t> scratch_;
};

} // namespace

std::unique_ptr<Renderer> createOldSoftwareRenderer(int widthPx, int heightPx) {
    auto t = Target::software(std::max(widthPx, 1), std::max(heightPx, 1));
    if (!t)
        return nullptr;
    return std::make_unique<SdlRenderer>(std::move(t));
}

} // namespace bench
