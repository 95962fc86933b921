// The art lines up with the points the game places it by.
#include "asset_tree.hpp"
#include "car_layout.hpp"
#include "tool_layout.hpp"

#include <gtest/gtest.h>

namespace assetgen::test {
namespace {

// Loads the generated pictures and probes their alpha at the points where the game's layout
// numbers say something should be, or should be clear. Layout boxes and corners share one car
// coordinate system with y up, so a test subtracts a box's corner to get a position inside that
// box's picture, then asks alphaAt or opaqueNear. The car tests run once for each entry of the car
// table; the tool tests run once over the tool, tray and toolbox numbers.
std::string model(int car, const std::string& file) {
    return "model/car" + std::to_string(car) + "/" + file;
}

class CarGeometry : public ::testing::TestWithParam<CarLayout> {};

TEST_P(CarGeometry, PartPicturesHaveTheSizesOfTheirBoxes) {
    const CarLayout& car = GetParam();
    // The three eye pictures share one box, and so do the two teeth pictures: equal sizes are what
    // let them lie over each other at the same corner.
    const struct {
        std::string file;
        Box box;
    } parts[] = {{"car.png", car.body},
                 {"whites.png", car.eyes},
                 {"pupilla.png", car.eyes},
                 {"blink/2.png", car.eyes},
                 {"laugh1.png", car.mouth},
                 {"spa/yellow teeth.png", car.teeth},
                 {"spa/yellow teeth bubble.png", car.teeth},
                 {"spa/mud.png", car.dirt},
                 {"spa/wax/2.png", car.wax},
                 {"spa/no gas wheel/1-1.png", car.tyre1},
                 {"dressup/wheels/2/1.png", car.tyre2},
                 {"dressup/wheels/3.png", car.tyre3}};
    for (const auto& p : parts) {
        // Box sizes are cut to whole pixels before comparing, so a box 120.5 wide expects a
        // picture 120 wide.
        const Canvas c = picture(model(car.number, p.file));
        EXPECT_EQ(c.width(), static_cast<int>(p.box.w)) << p.file;
        EXPECT_EQ(c.height(), static_cast<int>(p.box.h)) << p.file;
    }
}

TEST_P(CarGeometry, EyesShowThroughOpeningsOfTheBody) {
    const CarLayout& car = GetParam();
    const Canvas body = picture(model(car.number, "car.png"));
    const Canvas whites = picture(model(car.number, "whites.png"));
    const Canvas pupils = picture(model(car.number, "pupilla.png"));
    for (const Eye& e : {car.left, car.right}) {
        // Points of the eye in the body's and the eye box's own coordinates.
        const double bx = e.centre.x - car.body.x, by = e.centre.y - car.body.y;
        // The same eye centre seen from two corners: with the centre at x 200, a body box at 20
        // and an eye box at 150, bx is 180 and ex is 50.
        const double ex = e.centre.x - car.eyes.x, ey = e.centre.y - car.eyes.y;
        // Six tenths of the radius is well inside the opening, clear of the soft edge where alpha
        // is neither 0 nor 255.
        EXPECT_EQ(alphaAt(body, bx + e.rx * 0.6, by), 0);
        EXPECT_EQ(alphaAt(body, bx, by + e.ry * 0.6), 0);
        EXPECT_EQ(alphaAt(whites, ex + e.rx * 0.6, ey), 255);
        // Pupils sit in the middle and can move 6 units without leaving the white.
        EXPECT_EQ(alphaAt(pupils, ex, ey), 255);
        // The pupil has to end before three quarters of the eye's radius, which leaves the room it
        // moves in.
        EXPECT_EQ(alphaAt(pupils, ex + e.rx * 0.75, ey), 0);
        // Around the opening the body is solid paint.
        EXPECT_EQ(alphaAt(body, bx + e.rx + 12, by), 255);
    }
}

TEST_P(CarGeometry, LaughingMouthShowsTheTeeth) {
    const CarLayout& car = GetParam();
    const Canvas teeth = picture(model(car.number, "spa/yellow teeth.png"));
    const Canvas laugh = picture(model(car.number, "laugh1.png"));
    // Where the yellow teeth are drawn, the laughing mouth is open (drawn) too.
    int teethPixels = 0, inMouth = 0;
    for (int y = 0; y < teeth.height(); ++y) {
        for (int x = 0; x < teeth.width(); ++x) {
            if (alphaAt(teeth, x, y) > 128) {
                ++teethPixels;
                // A teeth pixel goes to car coordinates by adding the teeth box's corner and to
                // the mouth picture by subtracting the mouth box's corner. A point that falls
                // outside the mouth picture reads as alpha 0 and so counts as a miss.
                inMouth += alphaAt(laugh, x + car.teeth.x - car.mouth.x,
                                   y + car.teeth.y - car.mouth.y) > 128;
            }
        }
    }
    // Without this floor an empty teeth picture would pass the next check as 0 equals 0.
    ASSERT_GT(teethPixels, 500);
    EXPECT_EQ(inMouth, teethPixels);
}

// The game's own corners: moving the first leaf or tin off the paint fails here.
TEST_P(CarGeometry, FirstLeafAndFirstTinRestOnTheCar) {
    const CarLayout& car = GetParam();
    const Canvas body = picture(model(car.number, "car.png"));
    const shared::Corner leaf = shared::leafCorners[size_t(car.number - 1)][0];
    const shared::Corner tin = shared::tinCorners[size_t(car.number - 1)][0];
    // The point tested is 32 right of and 10 above the leaf's corner; any half-opaque body pixel
    // in the 9 by 9 square around it is enough.
    EXPECT_TRUE(opaqueNear(body, leaf.x + 32 - car.body.x, leaf.y + 10 - car.body.y, 4));
    bool tinRests = opaqueNear(body, tin.x + 25 - car.body.x, tin.y + 8 - car.body.y, 6);
    // The racer's brow is a picture of its own with its own corner, so its tin may rest on either
    // the body or the brow.
    if (car.kind == BodyKind::Racer) {
        const Canvas brow = picture("model/car3/projecting brow.png");
        tinRests =
            tinRests || opaqueNear(brow, tin.x + 25 - racerBrow.x, tin.y + 8 - racerBrow.y, 6);
    }
    EXPECT_TRUE(tinRests);
}

// Placed at the dress-up's corners, the hat, the neck piece and the sticker each cover some of
// the car (the racer's hat sits on its brow): moving one of them off the car fails here.
TEST_P(CarGeometry, DressUpPiecesLieOnTheCar) {
    const CarLayout& car = GetParam();
    const Canvas body = picture(model(car.number, "car.png"));
    const Canvas brow = picture("model/car3/projecting brow.png");
    // Takes a point in car coordinates. Points beyond a picture's edge read as alpha 0, so the
    // caller needs no bounds check, and the brow counts for the racer alone although it is loaded
    // for every car.
    const auto onCar = [&](double x, double y) {
        return alphaAt(body, x - car.body.x, y - car.body.y) >= 128 ||
               (car.kind == BodyKind::Racer &&
                alphaAt(brow, x - racerBrow.x, y - racerBrow.y) >= 128);
    };
    const shared::DressCorners& at = shared::dressCorners[size_t(car.number - 1)];
    const struct {
        std::string file;
        shared::Corner corner;
    } pieces[] = {{"dressup/hat/1.png", at.hat},
                  {"dressup/neck decoration/1.png", at.neck},
                  {"dressup/chartlet/1.png", at.sticker}};
    for (const auto& p : pieces) {
        const Canvas piece = picture(model(car.number, p.file));
        int overCar = 0;
        // Every second pixel both ways is a quarter of them, so the 21 hits needed stand for
        // roughly 84 pixels of overlap.
        for (int y = 0; y < piece.height(); y += 2)
            for (int x = 0; x < piece.width(); x += 2)
                if (alphaAt(piece, x, y) >= 128 && onCar(p.corner.x + x, p.corner.y + y))
                    ++overCar;
        EXPECT_GT(overCar, 20) << p.file;
    }
}

TEST_P(CarGeometry, TyresStandOnTheGroundOfTheirBoxes) {
    const CarLayout& car = GetParam();
    for (const std::string file :
         {"spa/no gas wheel/1-1.png", "spa/no gas wheel/1-3.png", "dressup/wheels/1/1.png"}) {
        const Canvas wheel = picture(model(car.number, file));
        // Looks at the middle of the wheel, 3 to 9 pixels above the bottom edge: a tyre drawn too
        // high in its box would seem to float.
        EXPECT_TRUE(opaqueNear(wheel, wheel.width() / 2.0, 6, 3)) << file;
    }
    // A flat tyre is lower than a full one.
    const Canvas flat = picture(model(car.number, "spa/no gas wheel/1-1.png"));
    const Canvas full = picture(model(car.number, "dressup/wheels/1/1.png"));
    // The same height below the top edge is probed in both pictures: the full tyre reaches it and
    // the flat one must not.
    EXPECT_TRUE(opaqueNear(full, full.width() / 2.0, full.height() - 10, 3));
    EXPECT_FALSE(opaqueNear(flat, flat.width() / 2.0, flat.height() - 10, 3));
}

// The dress-up puts a chosen wheel in each tyre box, under the body: a good part of every
// wheel, the far one too, must show below the paint for the choice to be seen.
TEST_P(CarGeometry, EveryWheelShowsBelowTheBody) {
    const CarLayout& car = GetParam();
    const Canvas body = picture(model(car.number, "car.png"));
    const struct {
        const char* file;
        Box box;
    } wheels[] = {{"dressup/wheels/1/1.png", car.tyre1},
                  {"dressup/wheels/2/1.png", car.tyre2},
                  {"dressup/wheels/3.png", car.tyre3}};
    for (const auto& w : wheels) {
        const Canvas wheel = picture(model(car.number, w.file));
        int inked = 0, seen = 0;
        for (int y = 0; y < wheel.height(); ++y) {
            for (int x = 0; x < wheel.width(); ++x) {
                if (alphaAt(wheel, x, y) < 128) {
                    continue;
                }
                ++inked;
                // From the wheel picture through its tyre box to the body picture. A wheel pixel
                // beyond the body picture reads as uncovered there and counts as seen.
                const double bx = w.box.x + x - car.body.x, by = w.box.y + y - car.body.y;
                seen += alphaAt(body, bx, by) < 128 ? 1 : 0;
            }
        }
        // With 6000 inked pixels more than 1000 must show. The comparison is strict, so a blank
        // wheel fails too, as 0 is not greater than 0.
        EXPECT_GT(seen, inked / 6) << w.file << ": " << seen << " of " << inked << " show";
    }
}

// The number gives readable test names ending in, say, /car3; the names must be unique, so no two
// cars may share a number.
INSTANTIATE_TEST_SUITE_P(EachCar, CarGeometry, ::testing::ValuesIn(cars), [](const auto& info) {
    return "car" + std::to_string(info.param.number);
});

TEST(ToolGeometry, WorkingTipsLieOnTheToolOrJustAheadOfIt) {
    std::vector<ToolPicture> all(toolPictures.begin(), toolPictures.end());
    all.push_back(perfumePicture);
    all.push_back(cupPicture);
    for (const ToolPicture& t : all) {
        // The picture measured is the one with the suffix a, except for tool 5, which is measured
        // on 5b.
        const std::string first = std::string(t.base) == "5" ? "5b" : std::string(t.base) + "a";
        const Canvas c = picture("spa/toolbox/" + first + ".png");
        EXPECT_EQ(c.width(), t.width) << t.base;
        EXPECT_EQ(c.height(), t.height) << t.base;
        // The table's own flag must agree with its numbers; a tip may lie ahead of the picture,
        // and then there is no pixel to look at.
        const bool inside = t.tipX >= 0 && t.tipY >= 0 && t.tipX < t.width && t.tipY < t.height;
        EXPECT_EQ(inside, t.tipInside) << t.base;
        if (t.tipInside) {
            EXPECT_TRUE(opaqueNear(c, t.tipX, t.tipY, 4)) << t.base;
        }
    }
}

TEST(ToolGeometry, CupRimAndTrayBasinAreOnTheArt) {
    const Canvas cup = picture("spa/toolbox/14a.png");
    EXPECT_TRUE(opaqueNear(cup, cupRimX, cupRimY, 3));
    const Canvas tray = picture("spa/toolbox/16.png");
    EXPECT_EQ(tray.width(), trayWidth);
    EXPECT_EQ(tray.height(), trayHeight);
    // Samples the basin every 40 pixels up to x 300, at its floor and at half its height, so a gap
    // in either shows up with its x.
    for (double x = basinLeft + 10; x < 300; x += 40) {
        EXPECT_TRUE(opaqueNear(tray, x, basinFloor, 1)) << x;
        EXPECT_TRUE(opaqueNear(tray, x, (basinBottom + basinTop) / 2, 1)) << x;
    }
    // The cup's place is on the part of the tray that slides onto the screen.
    EXPECT_TRUE(opaqueNear(tray, cupPlaceX, cupPlaceY - cupPicture.height / 2.0 + 10, 2));
}

TEST(ToolGeometry, ToolboxColumnFitsEveryCanvas) {
    // Corners in canvas units, y up. The first row leaves 640 - 13 = 627 for the bar's height and
    // 640 - 459 = 181 for an icon's.
    const struct {
        const char* bar;
        double barX, barY;
        double iconX, iconY;
        int canvasHeight;
    } classes[] = {{"i4i5", 9, 13, 39, 459, 640}, {"ipad", 14, 59, 46, 582, 768}};
    for (const auto& k : classes) {
        const Canvas bar = picture(std::string("spa/toolbox/toolbar/") + k.bar + ".png");
        EXPECT_LE(k.barY + bar.height(), k.canvasHeight) << k.bar;
        for (const char* box : {"toolbox1.png", "toolbox2.png", "toolbox3.png", "toolbox4.png"}) {
            const Canvas icon = picture(std::string("spa/toolbox/") + box);
            EXPECT_LE(k.iconY + icon.height(), k.canvasHeight) << box;
            // The icon's right edge must stay within the bar's: in the first row the icon has to
            // be at least 30 narrower than the bar, since it starts at 39 and the bar at 9.
            EXPECT_LE(k.iconX + icon.width(), k.barX + bar.width()) << box;
        }
    }
}

} // namespace
} // namespace assetgen::test
