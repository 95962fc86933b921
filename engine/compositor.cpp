#include "compositor.h"

#include "compositor_bands.h"
#include "draw_command.h"
#include "frame_damage.h"
#include "log.h"
#include "texel_coverage.h"
#include "texture_pixels.h"
#include "turned_picture.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// The textures' own layout (see texture_pixels.h), so pictures
// are drawn from where they are kept.
constexpr pixman_format_code_t kFormat = PIXMAN_a8r8g8b8;

// Owns one reference to a pixman image.
class PixmanImage {
public:
    explicit PixmanImage(pixman_image_t* p = nullptr) : p_(p) {}
    ~PixmanImage() {
        if (p_)
            pixman_image_unref(p_);
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
    pixman_image_t* get() const { return p_; }
    void reset(pixman_image_t* p) {
        if (p_)
            pixman_image_unref(p_);
        p_ = p;
    }

private:
    pixman_image_t* p_;
};

// The texels `r` of `image`, drawn from in place.
pixman_image_t* wrap(const Image& image, const PixelRect& r) {
    auto* first = const_cast<uint8_t*>(image.pixel(r.x, r.y));
    return pixman_image_create_bits(kFormat, r.width, r.height, reinterpret_cast<uint32_t*>(first),
                                    image.width * 4);
}

uint16_t wide(uint32_t v) {
    return uint16_t(v * 257);
}

// Straight colour -> pixman's premultiplied 16-bit colour.
pixman_color_t premultipliedColor(Color4B c) {
    const auto pm = [&](uint8_t v) { return wide((uint32_t(v) * c.a + 127) / 255); };
    return {pm(c.r), pm(c.g), pm(c.b), wide(c.a)};
}

// Frames in a row for which quads must have counted as still before they are kept composed
// apart (half a second): a picture that moves now and then does not make the still layer
// come and go.
constexpr size_t kSettleFrames = 30;
// The quads above the still layer are the top ones that moved over this share of the pixels
// that moved; lower ones that moved over little (eyes looking about) stay in the still layer,
// which is composed again only where they changed it.
constexpr long kMovingShareAbove = 3, kMovingShareOf = 4;
// The still layer pays for its copy only when it holds more than a background.
constexpr size_t kLeastStill = 2;

// Frames whose damage covers fewer pixels are composed on the drawing thread alone: handing
// bands out costs more than they save.
constexpr long kWorthBands = 256 * 1024;
// Bands per thread: a helper switched out holds back a smaller share of the frame.
constexpr int kBandsPerThread = 2;

// Pixman images over the same pixels, one a band: each band's thread sets its own clip.
using BandImages = std::vector<std::unique_ptr<PixmanImage>>;

void makeBandImages(BandImages& images, Image& pixels, int count) {
    while (int(images.size()) < count)
        images.push_back(std::make_unique<PixmanImage>(pixman_image_create_bits(
            kFormat, pixels.width, pixels.height, reinterpret_cast<uint32_t*>(pixels.rgba.data()),
            pixels.width * 4)));
}

// The bottom quads of the frame, that mostly stay still, composed on their own: where something
// moving above them (particles, a sliding panel) changes the frame, their pixels are copied
// back from here rather than composed again under it.
struct StillLayer {
    Image pixels; // premultiplied
    PixmanImage image;
    std::vector<DrawCommand> drawn; // what the pixels show, outside `stale`
    Region stale;                   // pixels not composed since `drawn` last changed there
    BandImages bands;

    StillLayer(int w, int h)
        : pixels(w, h),
          image(pixman_image_create_bits(kFormat, w, h,
                                         reinterpret_cast<uint32_t*>(pixels.rgba.data()), w * 4)) {
        stale.add(PixelRect{0, 0, w, h});
    }
};

// A drawing target: the frame, or an offscreen picture.
struct Target {
    Image pixels; // premultiplied
    PixmanImage image;
    PixelMap view;
    std::vector<PixelRect> clips;
    Color4B clearColor{0, 0, 0, 0};
    std::vector<DrawCommand> drawn;   // what the pixels show
    std::vector<DrawCommand> drawing; // the frame being drawn, not composed yet
    bool pending = false;             // drawing holds a frame to compose
    bool composed = false;            // the pixels show `drawn`
    PixelMap drawnView;
    Color4B drawnClear;
    Region changed; // since the last takeChanged
    // The frame only: its still bottom quads, and how many counted as still in recent frames.
    std::unique_ptr<StillLayer> still;
    std::array<size_t, kSettleFrames> settled{};
    size_t frames = 0;
    BandImages bands;

    // The pixels are made when the target is first composed: a run that never draws (a
    // headless visit) holds no frame.
    Target(int w, int h) {
        pixels.width = std::max(w, 1);
        pixels.height = std::max(h, 1);
    }
    void allocate() {
        if (image.get())
            return;
        pixels.rgba.assign(size_t(pixels.width) * size_t(pixels.height) * 4, 0);
        image.reset(pixman_image_create_bits(kFormat, pixels.width, pixels.height,
                                             reinterpret_cast<uint32_t*>(pixels.rgba.data()),
                                             pixels.width * 4));
    }

    PixelRect whole() const { return {0, 0, pixels.width, pixels.height}; }
    PixelRect clip() const { return clips.empty() ? whole() : clips.back(); }
};

class PixmanCompositor final : public Compositor, public TextureObserver {
public:
    PixmanCompositor(int w, int h) {
        stack_.push_back(std::make_unique<Target>(w, h));
        addTextureObserver(this);
    }
    ~PixmanCompositor() override { removeTextureObserver(this); }
    PixmanCompositor(const PixmanCompositor&) = delete;
    PixmanCompositor& operator=(const PixmanCompositor&) = delete;

    void textureDestroyed(const Texture* tex) override { coverage_.erase(tex); }

    void setView(float ppu, Vec2 origin, int /*widthPx*/, int heightPx) override {
        PixelMap& v = top().view;
        v = {ppu, 0, 0, -ppu, -double(origin.x) * ppu, double(heightPx) + double(origin.y) * ppu};
    }

    void clear(Color4B c) override {
        Target& t = top();
        t.drawing.clear();
        t.clearColor = c;
        t.pending = true;
        quads_ = 0;
        pixelsComposed_ = 0;
    }

    void drawQuad(const Texture* tex, const Vertex quad[4], BlendMode blend) override {
        Target& t = top();
        if (tex && tex->image().empty())
            return;
        if (!t.pending) { // drawing over the finished frame
            t.drawing = t.drawn;
            t.pending = true;
        }
        if (auto cmd = makeDrawCommand(tex, quad, blend, t.view, t.clip())) {
            t.drawing.push_back(*cmd);
            ++quads_;
        }
    }

    void pushClip(const Rect& r) override {
        Target& t = top();
        const Vec2 a = mapped(t.view, r.getMinX(), r.getMinY());
        const Vec2 b = mapped(t.view, r.getMaxX(), r.getMaxY());
        const int x0 = int(std::lround(std::min(a.x, b.x))),
                  x1 = int(std::lround(std::max(a.x, b.x)));
        const int y0 = int(std::lround(std::min(a.y, b.y))),
                  y1 = int(std::lround(std::max(a.y, b.y)));
        t.clips.push_back(PixelRect{x0, y0, x1 - x0, y1 - y0}.intersect(t.clip()));
    }

    void popClip() override {
        Target& t = top();
        if (!t.clips.empty())
            t.clips.pop_back();
    }

    Image readPixels() override {
        Target& t = top();
        compose(t);
        Image out = t.pixels;
        fromTexturePixels(out);
        return out;
    }

    void present() override { compose(*stack_.front()); }

    void beginOffscreen(int w, int h, float ppu, Vec2 origin) override {
        stack_.push_back(std::make_unique<Target>(w, h));
        setView(ppu, origin, w, h);
        top().pending = true;
    }

    Image endOffscreen() override {
        if (stack_.size() < 2)
            return Image();
        Image out = readPixels();
        stack_.pop_back();
        return out;
    }

    size_t quadCount() const override { return quads_; }

    void setFullRedraw(bool on) override { fullRedraw_ = on; }
    void setBandHelpers(int helpers) override {
        helpers_ = helpers;
        pool_.reset();
    }
    bool fullRedraw() const override { return fullRedraw_; }

    const Image& frame() override {
        compose(*stack_.front());
        return stack_.front()->pixels;
    }

    Region takeChanged() override {
        Region out = stack_.front()->changed;
        stack_.front()->changed.clear();
        return out;
    }

    long pixelsComposed() const override { return pixelsComposed_; }
    long pixelsCovered() const override { return pixelsCovered_; }

private:
    static Vec2 mapped(const PixelMap& m, double x, double y) {
        return {float(m.a * x + m.c * y + m.tx), float(m.b * x + m.d * y + m.ty)};
    }

    Target& top() { return *stack_.back(); }

    void compose(Target& t) {
        t.allocate();
        if (!t.pending)
            return;
        Region damage;
        const bool whole = fullRedraw_ || !t.composed || !(t.drawnView == t.view) ||
                           !(t.drawnClear == t.clearColor);
        size_t settled = 0;
        if (whole) {
            damage.add(t.whole());
        } else {
            std::vector<MovedQuad> moved;
            addFrameDamage(t.drawn, t.drawing, damage, &moved);
            settled = stillCount(moved, t.drawing.size());
        }
        damage = damage.within(t.whole());
        const bool frame = &t == stack_.front().get();
        if (frame) {
            pixelsCovered_ = 0;
            for (const DrawCommand& cmd : t.drawing)
                pixelsCovered_ += long(cmd.box.width) * cmd.box.height;
        }
        if (!damage.empty()) {
            updateCoverage(t.drawing, damage);
            const size_t split = frame ? stillSplit(t, settled) : 0;
            if (split >= kLeastStill)
                composeOverStill(t, damage, split);
            else
                inBands(t, damage, [&](int band, const Region& part) {
                    composeAll(image(t, band), part, t.clearColor, t.drawing, t.drawing.size());
                });
            pixelsComposed_ += damage.area();
            t.changed.add(damage);
        }
        if (whole && t.still) // another view or clear colour: nothing kept there holds
            t.still->stale.add(t.whole());
        std::swap(t.drawn, t.drawing);
        t.drawing.clear();
        t.drawnView = t.view;
        t.drawnClear = t.clearColor;
        t.pending = false;
        t.composed = true;
    }

    static pixman_image_t* image(Target& t, int band) {
        return band < 0 ? t.image.get() : t.bands[size_t(band)]->get();
    }
    static pixman_image_t* image(StillLayer& s, int band) {
        return band < 0 ? s.image.get() : s.bands[size_t(band)]->get();
    }

    // Calls compose(band, part) for the parts of `damage` in each horizontal band of the
    // target, on the band threads when the damage is large enough to pay for them, else once
    // with band -1 and the whole damage. Each band draws through pixman images of its own.
    template <class Compose> void inBands(Target& t, const Region& damage, const Compose& compose) {
        if (!pool_ && damage.area() >= kWorthBands && helpers_ != 0)
            pool_ = std::make_unique<ComposeBands>(helpers_ < 0 ? ComposeBands::machineHelpers()
                                                                : helpers_);
        const int count = pool_ && pool_->helpers() > 0 && damage.area() >= kWorthBands
                              ? (pool_->helpers() + 1) * kBandsPerThread
                              : 1;
        if (count == 1) {
            compose(-1, damage);
            return;
        }
        makeBandImages(t.bands, t.pixels, count);
        if (t.still)
            makeBandImages(t.still->bands, t.still->pixels, count);
        const pixman_box32_t* e = pixman_region32_extents(damage.raw());
        const int top = e->y1, height = e->y2 - e->y1;
        pool_->run(count, [&](int band) {
            const int y0 = top + height * band / count, y1 = top + height * (band + 1) / count;
            const Region part = damage.within(PixelRect{0, y0, t.pixels.width, y1 - y0});
            if (!part.empty())
                compose(band, part);
        });
    }

    // What the large see-through pictures hold is brought up to date before the bands start,
    // which then only read it.
    void updateCoverage(const std::vector<DrawCommand>& cmds, const Region& where) {
        for (const DrawCommand& cmd : cmds)
            if (worthCounting(cmd) && where.touches(cmd.box))
                coverage_[cmd.texture].update(*cmd.texture);
    }

    static bool worthCounting(const DrawCommand& cmd) {
        constexpr long kWorthCounting = 128 * 128; // pixels; smaller pictures are just drawn
        return cmd.texture && !cmd.texture->isOpaque() &&
               long(cmd.box.width) * cmd.box.height >= kWorthCounting;
    }

    // How many bottom quads count as still in a frame where `moved` moved.
    static size_t stillCount(const std::vector<MovedQuad>& moved, size_t quads) {
        long total = 0;
        for (const MovedQuad& m : moved)
            total += m.area;
        long above = 0;
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
            above += m->area;
            if (kMovingShareOf * above >= kMovingShareAbove * total)
                return m->index;
        }
        return quads;
    }

    // How many bottom quads of the frame being drawn are kept in the still layer: as many as
    // counted as still in each of the last frames.
    static size_t stillSplit(Target& t, size_t settledNow) {
        t.settled[t.frames++ % kSettleFrames] = settledNow;
        if (t.frames < kSettleFrames)
            return 0;
        return std::min(*std::min_element(t.settled.begin(), t.settled.end()), t.drawing.size());
    }

    // Composes `where` from the clear colour and the first `count` of `cmds`.
    void composeAll(pixman_image_t* dst, const Region& where, Color4B clear,
                    const std::vector<DrawCommand>& cmds, size_t count) const {
        fill(dst, where, clear);
        for (size_t i = 0; i < count; ++i)
            if (where.touches(cmds[i].box))
                draw(dst, cmds[i], where.within(cmds[i].box));
    }

    // Composes `damage` of the frame as the still layer (its first `split` quads, brought up to
    // date where needed) with the rest of the quads drawn over it.
    void composeOverStill(Target& t, const Region& damage, size_t split) {
        if (!t.still)
            t.still = std::make_unique<StillLayer>(t.pixels.width, t.pixels.height);
        StillLayer& s = *t.still;
        std::vector<DrawCommand> below(t.drawing.begin(), t.drawing.begin() + long(split));
        Region moved;
        addFrameDamage(s.drawn, below, moved);
        s.stale.add(moved.within(t.whole()));
        s.drawn = std::move(below);
        // Only what this frame shows is composed now; the rest waits until it is shown.
        const Region redo = s.stale.within(damage);
        s.stale.subtract(redo);
        inBands(t, damage, [&](int band, const Region& part) {
            pixman_image_t* still = image(s, band);
            const Region redoHere = redo.within(part);
            if (!redoHere.empty())
                composeAll(still, redoHere, t.clearColor, s.drawn, s.drawn.size());
            pixman_image_t* dst = image(t, band);
            Region clip = part;
            pixman_image_set_clip_region32(dst, clip.raw());
            pixman_image_composite32(PIXMAN_OP_SRC, still, nullptr, dst, 0, 0, 0, 0, 0, 0,
                                     t.pixels.width, t.pixels.height);
            pixman_image_set_clip_region32(dst, nullptr);
            for (size_t i = split; i < t.drawing.size(); ++i)
                if (part.touches(t.drawing[i].box))
                    draw(dst, t.drawing[i], part.within(t.drawing[i].box));
        });
    }

    static void fill(pixman_image_t* dst, const Region& where, Color4B c) {
        const pixman_color_t color = premultipliedColor(c);
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(where.raw(), &n);
        pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &color, n, boxes);
    }

    // The part of `where` a large see-through picture may show in: clear tiles of it left out.
    // The coverage was brought up to date before (updateCoverage).
    Region shown(const DrawCommand& cmd, Region where) const {
        if (!worthCounting(cmd))
            return where;
        const auto coverage = coverage_.find(cmd.texture);
        if (coverage == coverage_.end())
            return where;
        const std::vector<PixelRect> filled = coverage->second.filled(cmd.source);
        if (filled.size() == 1 && filled[0] == cmd.source)
            return where;
        Region in;
        for (const PixelRect& texels : filled)
            in.add(cmd.boxOf(texels));
        return where.within(in);
    }

    void draw(pixman_image_t* dst, const DrawCommand& cmd, const Region& damaged) const {
        Region where = shown(cmd, damaged);
        if (where.empty())
            return;
        pixman_image_set_clip_region32(dst, where.raw());
        const pixman_op_t op = cmd.blend == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        const PixelRect& box = cmd.box;
        if (cmd.texture)
            drawTexels(dst, cmd, op, where);
        else if (cmd.upright) {
            PixmanImage paint(fillPaint(cmd));
            // The paint's pixels are the target's own, a gradient's ends among them.
            pixman_image_composite32(op, paint.get(), nullptr, dst, box.x, box.y, 0, 0, box.x,
                                     box.y, box.width, box.height);
        } else {
            drawTurnedFill(dst, cmd, op);
        }
        pixman_image_set_clip_region32(dst, nullptr);
    }

    // Opacity multiplies the picture as a solid mask.
    static pixman_image_t* opacityMask(uint8_t a) {
        if (a == 255)
            return nullptr;
        const pixman_color_t alpha{0, 0, 0, wide(a)};
        return pixman_image_create_solid_fill(&alpha);
    }

    // x * t / 255, rounded.
    static uint32_t scaled(uint32_t x, uint32_t t) {
        const uint32_t v = x * t + 128;
        return (v + (v >> 8)) >> 8;
    }

    // The texels `r` of the picture with each colour channel multiplied by the tint's (coverage
    // as it is), premultiplied BGRA like the picture.
    static Image tinted(const Image& image, const PixelRect& r, Color4B tint) {
        Image out(r.width, r.height);
        for (int y = 0; y < r.height; ++y) {
            const uint8_t* from = image.pixel(r.x, r.y + y);
            uint8_t* to = out.pixel(0, y);
            for (int x = 0; x < r.width; ++x, from += 4, to += 4) {
                to[0] = uint8_t(scaled(from[0], tint.b));
                to[1] = uint8_t(scaled(from[1], tint.g));
                to[2] = uint8_t(scaled(from[2], tint.r));
                to[3] = from[3];
            }
        }
        return out;
    }

    // The texels of the command's source that pixels `where` may sample (two texels spare for
    // smoothing), relative to the source's corner.
    static PixelRect sampled(const DrawCommand& cmd, const Region& where) {
        const pixman_box32_t* e = pixman_region32_extents(where.raw());
        const PixelMap& g = cmd.toSource;
        double u0 = 1e18, u1 = -1e18, v0 = 1e18, v1 = -1e18;
        for (const double x : {double(e->x1), double(e->x2)})
            for (const double y : {double(e->y1), double(e->y2)}) {
                const double u = g.a * x + g.c * y + g.tx, v = g.b * x + g.d * y + g.ty;
                u0 = std::min(u0, u), u1 = std::max(u1, u);
                v0 = std::min(v0, v), v1 = std::max(v1, v);
            }
        const PixelRect all{0, 0, cmd.source.width, cmd.source.height};
        constexpr double kFar = 1 << 24;
        const int x0 = int(std::floor(std::clamp(u0, -kFar, kFar))) - 2;
        const int y0 = int(std::floor(std::clamp(v0, -kFar, kFar))) - 2;
        const int x1 = int(std::ceil(std::clamp(u1, -kFar, kFar))) + 2;
        const int y1 = int(std::ceil(std::clamp(v1, -kFar, kFar))) + 2;
        return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersect(all);
    }

    static void drawTexels(pixman_image_t* dst, const DrawCommand& cmd, pixman_op_t op,
                           const Region& where) {
        const Color4B c = cmd.color;
        const bool tint = c.r != 255 || c.g != 255 || c.b != 255;
        // A tint multiplies each colour channel but not the coverage, which no pixman operator
        // does in one pass: the texels that may show are tinted first, then drawn as they are.
        PixelRect from = cmd.source;
        Image tintedTexels;
        if (tint) {
            const PixelRect part = sampled(cmd, where);
            if (part.empty())
                return;
            tintedTexels =
                tinted(cmd.texture->image(),
                       {cmd.source.x + part.x, cmd.source.y + part.y, part.width, part.height}, c);
            from = part;
        }
        // Texel coordinates relative to the texels drawn from.
        PixelMap g = cmd.toSource;
        if (tint) {
            g.tx -= from.x;
            g.ty -= from.y;
        }
        if (!cmd.upright && cmd.smooth && (op == PIXMAN_OP_OVER || op == PIXMAN_OP_ADD)) {
            const Image& texels = tint ? tintedTexels : cmd.texture->image();
            const int x0 = tint ? 0 : from.x, y0 = tint ? 0 : from.y;
            const PixelsView picture{
                reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(texels.pixel(x0, y0))), from.width,
                from.height, texels.width};
            const PixelsView target{pixman_image_get_data(dst), pixman_image_get_width(dst),
                                    pixman_image_get_height(dst), pixman_image_get_stride(dst) / 4};
            if (drawTurnedPicture(picture, g, c.a, op == PIXMAN_OP_ADD, target, where))
                return;
        }
        PixmanImage src(tint ? wrap(tintedTexels, {0, 0, from.width, from.height})
                             : wrap(cmd.texture->image(), cmd.source));
        const PixelRect& box = cmd.box;
        const bool shifted = g.a == 1 && g.d == 1 && g.b == 0 && g.c == 0 &&
                             g.tx == std::floor(g.tx) && g.ty == std::floor(g.ty);
        int sx = box.x, sy = box.y;
        if (shifted) { // pixel for pixel: copied without sampling
            sx += int(g.tx);
            sy += int(g.ty);
        } else {
            pixman_f_transform f{};
            f.m[0][0] = g.a, f.m[0][1] = g.c, f.m[0][2] = g.tx;
            f.m[1][0] = g.b, f.m[1][1] = g.d, f.m[1][2] = g.ty;
            f.m[2][2] = 1;
            pixman_transform fixed{};
            if (!pixman_transform_from_pixman_f_transform(&fixed, &f))
                return; // too large to sample: nothing sensible to show
            pixman_image_set_transform(src.get(), &fixed);
            pixman_image_set_filter(
                src.get(), cmd.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
        // An upright quad ends where its rectangle of pixels ends, sharp as the picture's own
        // edge; a turned one fades out over the last texel, so its edges are smooth too.
        pixman_image_set_repeat(src.get(), cmd.upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
        // An opaque picture at full opacity hides what lies under it: copied, not blended.
        if (op == PIXMAN_OP_OVER && cmd.upright && c.a == 255 && cmd.texture->isOpaque())
            op = PIXMAN_OP_SRC;
        PixmanImage mask(opacityMask(c.a));
        pixman_image_composite32(op, src.get(), mask.get(), dst, sx, sy, 0, 0, box.x, box.y,
                                 box.width, box.height);
    }

    // What a fill paints: its colour, or a gradient from its near edge to its far one, in the
    // target's own pixels.
    static pixman_image_t* fillPaint(const DrawCommand& cmd) {
        const pixman_color_t near = premultipliedColor(cmd.color);
        if (cmd.farColor == cmd.color)
            return pixman_image_create_solid_fill(&near);
        const pixman_gradient_stop_t stops[2] = {
            {pixman_int_to_fixed(0), near},
            {pixman_int_to_fixed(1), premultipliedColor(cmd.farColor)}};
        const Vec2* c = cmd.corners;
        const pixman_point_fixed_t from{pixman_double_to_fixed(c[0].x),
                                        pixman_double_to_fixed(c[0].y)};
        const pixman_point_fixed_t to{pixman_double_to_fixed(c[3].x),
                                      pixman_double_to_fixed(c[3].y)};
        pixman_image_t* g = pixman_image_create_linear_gradient(&from, &to, stops, 2);
        pixman_image_set_repeat(g, PIXMAN_REPEAT_PAD);
        return g;
    }

    static void drawTurnedFill(pixman_image_t* dst, const DrawCommand& cmd, pixman_op_t op) {
        PixmanImage paint(fillPaint(cmd));
        const auto fx = [](const Vec2& p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        const Vec2* c = cmd.corners;
        const pixman_triangle_t tris[2] = {{fx(c[0]), fx(c[1]), fx(c[2])},
                                           {fx(c[2]), fx(c[3]), fx(c[0])}};
        pixman_composite_triangles(op, paint.get(), dst, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    }

    std::vector<std::unique_ptr<Target>> stack_; // the frame first, then offscreen pictures
    std::unordered_map<const Texture*, TexelCoverage> coverage_;
    size_t quads_ = 0;
    long pixelsComposed_ = 0;
    long pixelsCovered_ = 0;
    bool fullRedraw_ = false;
    int helpers_ = -1; // the machine's choice
    std::unique_ptr<ComposeBands> pool_;
};

} // namespace

std::unique_ptr<Compositor> createCompositor(int widthPx, int heightPx) {
    return std::make_unique<PixmanCompositor>(widthPx, heightPx);
}

std::unique_ptr<Renderer> createHeadlessRenderer(int widthPx, int heightPx) {
    return createCompositor(widthPx, heightPx);
}

} // namespace eng
