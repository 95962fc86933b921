#include "compositor.h"

#include "draw_command.h"
#include "frame_damage.h"
#include "log.h"
#include "texture_pixels.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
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

    Target(int w, int h)
        : pixels(std::max(w, 1), std::max(h, 1)),
          image(pixman_image_create_bits(kFormat, pixels.width, pixels.height,
                                         reinterpret_cast<uint32_t*>(pixels.rgba.data()),
                                         pixels.width * 4)) {}

    PixelRect whole() const { return {0, 0, pixels.width, pixels.height}; }
    PixelRect clip() const { return clips.empty() ? whole() : clips.back(); }
};

class PixmanCompositor final : public Compositor {
public:
    PixmanCompositor(int w, int h) { stack_.push_back(std::make_unique<Target>(w, h)); }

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
        if (!t.pending)
            return;
        Region damage;
        const bool whole = fullRedraw_ || !t.composed || !(t.drawnView == t.view) ||
                           !(t.drawnClear == t.clearColor);
        if (whole)
            damage.add(t.whole());
        else
            addFrameDamage(t.drawn, t.drawing, damage);
        damage = damage.within(t.whole());
        if (&t == stack_.front().get()) {
            pixelsCovered_ = 0;
            for (const DrawCommand& cmd : t.drawing)
                pixelsCovered_ += long(cmd.box.width) * cmd.box.height;
        }
        if (!damage.empty()) {
            fill(t, damage, t.clearColor);
            for (const DrawCommand& cmd : t.drawing)
                if (damage.touches(cmd.box))
                    draw(t, cmd, damage.within(cmd.box));
            pixelsComposed_ += damage.area();
            t.changed.add(damage);
        }
        std::swap(t.drawn, t.drawing);
        t.drawing.clear();
        t.drawnView = t.view;
        t.drawnClear = t.clearColor;
        t.pending = false;
        t.composed = true;
    }

    static void fill(Target& t, const Region& where, Color4B c) {
        const pixman_color_t color = premultipliedColor(c);
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(where.raw(), &n);
        pixman_image_fill_boxes(PIXMAN_OP_SRC, t.image.get(), &color, n, boxes);
    }

    static void draw(Target& t, const DrawCommand& cmd, Region where) {
        if (where.empty())
            return;
        pixman_image_t* dst = t.image.get();
        pixman_image_set_clip_region32(dst, where.raw());
        const pixman_op_t op = cmd.blend == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        const PixelRect& box = cmd.box;
        if (cmd.texture)
            drawTexels(dst, cmd, op);
        else if (cmd.upright) {
            const pixman_color_t color = premultipliedColor(cmd.color);
            PixmanImage solid(pixman_image_create_solid_fill(&color));
            pixman_image_composite32(op, solid.get(), nullptr, dst, 0, 0, 0, 0, box.x, box.y,
                                     box.width, box.height);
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

    static void drawTexels(pixman_image_t* dst, const DrawCommand& cmd, pixman_op_t op) {
        PixmanImage src(wrap(cmd.texture->image(), cmd.source));
        const PixelMap& g = cmd.toSource;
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
        const Color4B c = cmd.color;
        // An opaque picture at full opacity hides what lies under it: copied, not blended.
        if (op == PIXMAN_OP_OVER && cmd.upright && c.a == 255 && cmd.texture->isOpaque())
            op = PIXMAN_OP_SRC;
        const auto composite = [&](pixman_op_t o, pixman_image_t* mask) {
            pixman_image_composite32(o, src.get(), mask, dst, sx, sy, 0, 0, box.x, box.y, box.width,
                                     box.height);
        };
        if (c.r == 255 && c.g == 255 && c.b == 255) {
            PixmanImage mask(opacityMask(c.a));
            composite(op, mask.get());
            return;
        }
        // A tint multiplies each colour channel but not the coverage, which no single pixman
        // operator does: what lies below is faded by the coverage first, then the tinted
        // picture is added.
        // (A copied picture replaces what lies below: its tinted texels are copied.)
        if (op == PIXMAN_OP_OVER) {
            PixmanImage mask(opacityMask(c.a));
            composite(PIXMAN_OP_OUT_REVERSE, mask.get());
        }
        const pixman_color_t tint = premultipliedColor(c);
        PixmanImage mask(pixman_image_create_solid_fill(&tint));
        pixman_image_set_component_alpha(mask.get(), 1);
        composite(op == PIXMAN_OP_SRC ? PIXMAN_OP_SRC : PIXMAN_OP_ADD, mask.get());
    }

    static void drawTurnedFill(pixman_image_t* dst, const DrawCommand& cmd, pixman_op_t op) {
        const pixman_color_t color = premultipliedColor(cmd.color);
        PixmanImage solid(pixman_image_create_solid_fill(&color));
        const auto fx = [](const Vec2& p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        const Vec2* c = cmd.corners;
        const pixman_triangle_t tris[2] = {{fx(c[0]), fx(c[1]), fx(c[2])},
                                           {fx(c[2]), fx(c[3]), fx(c[0])}};
        pixman_composite_triangles(op, solid.get(), dst, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    }

    std::vector<std::unique_ptr<Target>> stack_; // the frame first, then offscreen pictures
    size_t quads_ = 0;
    long pixelsComposed_ = 0;
    long pixelsCovered_ = 0;
    bool fullRedraw_ = false;
};

} // namespace

std::unique_ptr<Compositor> createCompositor(int widthPx, int heightPx) {
    return std::make_unique<PixmanCompositor>(widthPx, heightPx);
}

std::unique_ptr<Renderer> createHeadlessRenderer(int widthPx, int heightPx) {
    return createCompositor(widthPx, heightPx);
}

} // namespace eng
