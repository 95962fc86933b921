// Sprite-sheet frames from a plist beside its picture, and alpha hit tests on sprites.
#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;

// A small sheet is written as a PNG and a plist, then loaded through the frame cache, and sprites
// made from its frames are asked for their size, texture and alpha. The two frames share one
// picture, with opaque red right up to the border between them, so a lookup that strays into the
// neighbour gives a visibly wrong alpha. The last test leaves the sheet aside and checks that
// sprites made from the same file share one texture.
class SpriteSheet : public bwtest::RenderFixture {
protected:
    // A 64 x 32 sheet: "left.png" is the opaque red left half except a transparent top-left
    // 8 x 8 corner; "right.png" the right half, transparent.
    void writeSheet(const std::string& name) {
        // Image rows count from the top, so the cleared corner is at small x and small y. Only
        // alpha is set to 0 there; the red stays in the pixels.
        Image img = solid(64, 32, {255, 0, 0, 255});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (x >= 32 || (x < 8 && y < 8))
                    img.pixel(x, y)[3] = 0;
        ASSERT_TRUE(img.savePNG((dir / (name + ".png")).string()));
        // The plist names the picture by the same base name, so both files must be written
        // together. The frame names also end in .png but are only keys; no files of those names
        // are written.
        writeFile(name + ".plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>left.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>
    <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
    <key>sourceSize</key><string>{32,32}</string></dict>
  <key>right.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string>
    <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
    <key>sourceSize</key><string>{32,32}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>)" +
                                       name + R"(.png</string>
  <key>size</key><string>{64,32}</string></dict>
</dict></plist>)");
    }
};

TEST_F(SpriteSheet, LoadsEveryFrameOnOneTexture) {
    writeSheet("sheet");
    SpriteFrameCache& cache = Director::getInstance().getSpriteFrameCache();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    auto left = cache.getSpriteFrameByName("left.png");
    auto right = cache.getSpriteFrameByName("right.png");
    ASSERT_TRUE(left && right);
    // This compares the texture pointers: both frames must refer to one texture, not to two copies
    // of the picture.
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_EQ(right->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(left->originalSize, Size(32, 32));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("sheet.plist")); // a second load is harmless
    // Loading the sheet again must not add its frames twice, so the count stays at two.
    EXPECT_EQ(cache.count(), 2u);
    auto sprite = Sprite::createWithSpriteFrameName("right.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(SpriteSheet, AlphaAtNodePointMapsToTheFramesPixelsWithFlips) {
    writeSheet("sheet");
    ASSERT_TRUE(
        Director::getInstance().getSpriteFrameCache().addSpriteFramesWithFile("sheet.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("left.png");
    // Node space has its origin at the lower left; the clear corner is the picture's top left.
    struct Case {
        bool flipX, flipY;
        Vec2 point;
        uint8_t alpha;
    };
    // Point (2, 30) is 2 units below the top edge, inside the clear 8 x 8 corner, so its alpha is
    // 0. Flipped in x, (30, 30) reads column 2 and hits the same corner. The frame's range is half
    // open: 31.9 is still inside, while 32 and -1 are outside and count as transparent.
    const Case cases[] = {
        {false, false, {2, 30}, 0},    {false, false, {2, 2}, 255},
        {false, false, {30, 30}, 255}, {true, false, {30, 30}, 0},
        {true, false, {2, 30}, 255},   {false, true, {2, 2}, 0},
        {true, true, {30, 2}, 0},      {false, false, {-1, 5}, 0},
        {false, false, {32, 5}, 0},    {false, false, {31.9f, 31.9f}, 255},
    };
    for (const Case& c : cases) {
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->alphaAtNodePoint(c.point), c.alpha)
            << c.flipX << c.flipY << " at " << c.point.x << "," << c.point.y;
    }
    // The neighbouring frame is transparent: the lookup must stay inside its own frame.
    auto right = Sprite::createWithSpriteFrameName("right.png");
    // Node x = 0 is column 32 of the sheet. One column further left would be opaque red and give
    // 255.
    EXPECT_EQ(right->alphaAtNodePoint({0, 16}), 0);
    // A sprite without a picture answers 0 like any point outside, so callers need no check of
    // their own.
    EXPECT_EQ(Sprite::create()->alphaAtNodePoint({0, 0}), 0);
}

TEST_F(SpriteSheet, SpriteFromFileUsesTheCachedTexture) {
    ASSERT_TRUE(solid(10, 6, {0, 0, 255, 255}).savePNG((dir / "blue.png").string()));
    auto a = Sprite::create("blue.png");
    auto b = Sprite::create("blue.png");
    EXPECT_EQ(a->getContentSize(), Size(10, 6));
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // Two sprites from one file must leave a single entry in the cache.
    EXPECT_EQ(Director::getInstance().getTextureCache().count(), 1u);
}

} // namespace
