// Turned pictures drawn by the compositor's own smoothing loop look as pixman draws them,
// within rounding: turned a little or a lot, shrunk or enlarged, faded, laid over or added,
// over a frame cut into pieces.
#include "engine/turned_picture.h"

#include <gtest/gtest.h>

#include <pixman.h>

#include <cmath>
#include <vector>

namespace {

using namespace eng;

// Each case draws the same small picture over the same background twice, once with pixman as the
// reference and once with drawTurnedPicture, and compares the two buffers byte by byte. Both get
// the same map from target pixels to picture pixels, the same opacity and the same choice between
// laying over and adding. Everything is computed in memory, without a renderer or a fixture.
constexpr int kW = 120, kH = 90, kPw = 23, kPh = 17;

// A picture with soft edges and colour ramps, premultiplied BGRA.
std::vector<uint32_t> picture() {
    std::vector<uint32_t> p(size_t(kPw) * kPh);
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x) {
            // Alpha climbs from 40 at the top left and reaches 255 once x + y is 17 or more. The
            // colours are fractions of alpha and so never exceed it, as premultiplied pixels
            // require.
            const uint32_t a = uint32_t(std::min(255, 40 + 13 * (x + y)));
            const uint32_t r = a * uint32_t(x) / kPw, g = a * uint32_t(y) / kPh, b = a / 2;
            p[size_t(y) * kPw + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    return p;
}

std::vector<uint32_t> background() {
    std::vector<uint32_t> f(size_t(kW) * kH);
    // Every pixel is opaque. The remainders by 251 and 97 do not line up with the width of 120, so
    // neighbouring rows differ and a pixel written to the wrong row shows up.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = 0xff000000u | uint32_t(i % 251) << 16 | 0x6000u | uint32_t(i % 97);
    return f;
}

TEST(TurnedPicture, LooksAsPixmanDrawsIt) {
    struct Case {
        const char* name;
        double degrees, scale;
        uint8_t opacity;
        bool add;
    };
    const Case cases[] = {
        {"turned a little", 3, 1, 255, false}, {"turned and enlarged", 33, 2.6, 255, false},
        {"upside down", 180, 1, 255, false},   {"shrunk and faded", 250, 0.55, 110, false},
        {"added", 71, 1.8, 255, true},         {"added and faded", 300, 1.2, 90, true},
    };
    std::vector<uint32_t> pic = picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map runs from the target back to the picture, so the scale is inverted: enlarged 2.6
        // times, one target pixel moves only about 0.38 of a texel.
        const double t = c.degrees * 3.14159265358979 / 180, k = 1 / c.scale;
        // target pixel -> texel: turned about the frame's middle onto the picture's middle
        PixelMap g;
        g.a = std::cos(t) * k, g.c = std::sin(t) * k;
        g.b = -std::sin(t) * k, g.d = std::cos(t) * k;
        // The offsets make the frame's middle (60, 45) land on the picture's middle (11.5, 8.5),
        // whatever the turn and scale.
        g.tx = kPw / 2.0 - (g.a * kW / 2 + g.c * kH / 2);
        g.ty = kPh / 2.0 - (g.b * kW / 2 + g.d * kH / 2);

        const std::vector<uint32_t> under = background();
        std::vector<uint32_t> want = under, got = under;
        pixman_image_t* src =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kPw, kPh, pic.data(), kPw * 4);
        pixman_f_transform f{};
        // Each row of the matrix gives one picture coordinate: x takes a, c and tx, and y takes b,
        // d and ty. Swapping b and c would turn the reference the other way.
        f.m[0][0] = g.a, f.m[0][1] = g.c, f.m[0][2] = g.tx;
        f.m[1][0] = g.b, f.m[1][1] = g.d, f.m[1][2] = g.ty;
        f.m[2][2] = 1;
        pixman_transform fixed{};
        // Pixman works with 16.16 fixed-point numbers, and the conversion fails if a value does
        // not fit.
        ASSERT_TRUE(pixman_transform_from_pixman_f_transform(&fixed, &f));
        pixman_image_set_transform(src, &fixed);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Samples outside the picture count as transparent, so its border blends softly into the
        // background.
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
        // Multiplying by 257 spreads 8 bits over 16 exactly: 255 becomes 65535, full opacity.
        const pixman_color_t alpha{0, 0, 0, uint16_t(c.opacity * 257)};
        pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
        pixman_image_t* dst =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, want.data(), kW * 4);
        pixman_image_composite32(c.add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0,
                                 0, 0, kW, kH);
        pixman_image_unref(dst);
        pixman_image_unref(mask);
        pixman_image_unref(src);

        // Drawn in two pieces, as a frame's damage may cut it.
        Region where;
        where.add(PixelRect{0, 0, 70, kH});
        where.add(PixelRect{70, 0, kW - 70, kH});
        if (!drawTurnedPicture({pic.data(), kPw, kPh, kPw}, g, c.opacity, c.add,
                               {got.data(), kW, kH, kW}, where))
            GTEST_SKIP() << "no own smoothing loop on this machine";
        int worst = 0, changed = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            // This counts pixels that pixman changed. Without it, a picture mapped outside the
            // frame would leave both buffers equal and pass unnoticed.
            changed += want[i] != under[i];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((got[i] >> shift) & 0xff) -
                                                 int((want[i] >> shift) & 0xff)));
        }
        EXPECT_LE(worst, 2);
        EXPECT_GT(changed, 100); // the picture shows
    }
}

} // namespace
