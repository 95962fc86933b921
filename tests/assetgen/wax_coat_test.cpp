// The wax coat is painted in and builds up to full cover where the child rubs, so wherever it
// is solid it must look like the car's own paint, glossier, and it must never cover a face.
#include "asset_tree.hpp"
#include "car_layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace assetgen::test {
namespace {

std::string model(int car, const std::string& file) {
    return "model/car" + std::to_string(car) + "/" + file;
}

// Red, green and blue (0-255) of an opaque pixel at (x, y), y up.
std::array<int, 3> colourAt(const Canvas& c, double x, double y) {
    cairo_surface_flush(c.surface());
    const int row = c.height() - 1 - static_cast<int>(y);
    const auto pixel = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(c.surface()) +
        row * cairo_image_surface_get_stride(c.surface()))[static_cast<int>(x)];
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

class WaxCoatGeometry : public ::testing::TestWithParam<CarLayout> {};

TEST_P(WaxCoatGeometry, SolidCoatIsTheCarsOwnPaint) {
    const CarLayout& car = GetParam();
    const Canvas body = picture(model(car.number, "car.png"));
    const Canvas coat = picture(model(car.number, "spa/wax/2.png"));
    int compared = 0, alike = 0;
    // The coat is thin bands, so the grid is fine enough to find a few hundred solid pixels.
    for (double y = car.wax.y + 5; y < car.wax.y + car.wax.h; y += 3) {
        for (double x = car.wax.x + 5; x < car.wax.x + car.wax.w; x += 3) {
            const double cx = x - car.wax.x, cy = y - car.wax.y;
            const double bx = x - car.body.x, by = y - car.body.y;
            if (alphaAt(coat, cx, cy) < 255 || alphaAt(body, bx, by) < 255) {
                continue;
            }
            ++compared;
            const auto a = colourAt(coat, cx, cy), b = colourAt(body, bx, by);
            // Gloss lightens the paint by at most about a third; sparkles are few.
            bool close = true;
            for (int k = 0; k < 3; ++k) {
                close = close && std::abs(a[k] - b[k]) <= 90;
            }
            alike += close ? 1 : 0;
        }
    }
    ASSERT_GT(compared, 500);
    EXPECT_GT(alike, compared * 0.9) << alike << " of " << compared << " look like the paint";
}

TEST_P(WaxCoatGeometry, CoatKeepsOffTheFaces) {
    const CarLayout& car = GetParam();
    const Canvas coat = picture(model(car.number, "spa/wax/2.png"));
    const struct {
        const char* file;
        Box box;
    } faces[] = {{"the default smile2.png", car.eyes},
                 {"doesn't like expression2.png", car.eyes},
                 {"laugh2.png", car.eyes},
                 {"blink/2.png", car.eyes},
                 {"the default smile1.png", car.mouth},
                 {"laugh1.png", car.mouth}};
    for (const auto& f : faces) {
        const Canvas face = picture(model(car.number, f.file));
        for (int y = 0; y < face.height(); y += 2) {
            for (int x = 0; x < face.width(); x += 2) {
                if (alphaAt(face, x, y) < 128) {
                    continue;
                }
                const double sx = f.box.x + x - car.wax.x, sy = f.box.y + y - car.wax.y;
                ASSERT_LT(alphaAt(coat, sx, sy), 26)
                    << f.file << " under the coat at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachCar, WaxCoatGeometry, ::testing::ValuesIn(cars), [](const auto& info) {
    return "car" + std::to_string(info.param.number);
});

} // namespace
} // namespace assetgen::test
