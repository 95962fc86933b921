// Art drawn for a denser screen keeps its size in points, and opaque pictures are copied, not
// blended, only where that shows the same pixels.
#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/support/render_fixture.h"

#include <filesystem>

namespace {

using namespace eng;

class DenseArt : public bwtest::RenderFixture {
protected:
    // "pic.png" of `w` x `h` pixels in `folder` (relative to the asset root).
    void writePicture(const std::string& folder, int w, int h, Color4B c) {
        std::filesystem::create_directories(dir / folder);
        ASSERT_TRUE(solid(w, h, c).savePNG((dir / folder / "pic.png").string()));
    }
};

TEST_F(DenseArt, APictureFromADenseFolderKeepsItsSizeInPoints) {
    writePicture("art-2x", 80, 40, {0, 0, 255, 255});
    writePicture("art", 40, 20, {0, 0, 255, 255});
    FileUtils& files = director().getFileUtils();
    files.setSearchPaths({"art-2x/", "art"});
    files.setSearchPathDensity("art-2x/", 2);
    auto sprite = Sprite::create("pic.png");
    ASSERT_TRUE(sprite->getTexture());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 80);
    EXPECT_EQ(sprite->getTexture()->density(), 2);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    // Hit tests read the dense pixels at the point's place.
    EXPECT_EQ(sprite->alphaAtNodePoint({39.5f, 19.5f}), 255);
    EXPECT_EQ(sprite->alphaAtNodePoint({40.5f, 10}), 0);

    // Without the dense folder the same name finds the plain picture, one pixel a point.
    director().getTextureCache().removeAllTextures();
    files.setSearchPathDensity("art-2x/", 1);
    files.setSearchPaths({"art"});
    auto plain = Sprite::create("pic.png");
    EXPECT_EQ(plain->getTexture()->density(), 1);
    EXPECT_EQ(plain->getContentSize(), Size(40, 20));
}

TEST_F(DenseArt, DensityOnlyBelongsToFilesUnderItsOwnFolder) {
    FileUtils& files = director().getFileUtils();
    files.setSearchPathDensity("iPhone-2x", 2);
    const auto inRoot = [&](const char* name) { return (dir / name).lexically_normal().string(); };
    EXPECT_EQ(files.densityOfFile(inRoot("iPhone-2x/home/bg.png")), 2);
    EXPECT_EQ(files.densityOfFile(inRoot("iPhone/home/bg.png")), 1);
    EXPECT_EQ(files.densityOfFile(inRoot("iPhone-2x-old/home/bg.png")), 1);
    EXPECT_EQ(files.densityOfFile("/elsewhere/iPhone-2x/home/bg.png"), 1);
}

TEST_F(DenseArt, ABadDensityIsRefused) {
    auto tex = Texture::create(solid(4, 4, {1, 2, 3, 255}));
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        tex->setDensity(bad);
        EXPECT_EQ(tex->density(), 1);
    }
}

TEST_F(DenseArt, OpaqueIsTheWholePictureWithoutAHoleAndPaintingDropsIt) {
    Image holed = solid(8, 8, {10, 20, 30, 255});
    holed.pixel(7, 7)[3] = 254;
    EXPECT_FALSE(Texture::create(holed)->isOpaque());
    EXPECT_FALSE(Texture::create(Image())->isOpaque());
    auto tex = Texture::create(solid(8, 8, {10, 20, 30, 255}));
    EXPECT_TRUE(tex->isOpaque());
    tex->pixels().pixel(0, 0)[3] = 0;
    tex->markDirty();
    EXPECT_FALSE(tex->isOpaque());
}

// An opaque picture over a red background, drawn upright, turned and faded: the copy must show
// what blending showed.
TEST_F(DenseArt, OpaquePicturesLookTheSameCopiedAsBlended) {
    struct Case {
        const char* what;
        float rotation;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"upright", 0, 255}, {"turned", 30, 255}, {"faded", 0, 128}, {"turned and faded", 30, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&](bool opaqueMark) {
            auto scene = Scene::create();
            auto back =
                Sprite::createWithTexture(Texture::create(solid(200, 100, {255, 0, 0, 255})));
            back->setPosition(100, 50);
            back->setOpacity(254); // blended, so its own mark plays no part
            scene->addChild(back);
            Image art = solid(40, 40, {0, 0, 255, 255});
            art.pixel(0, 0)[3] = opaqueMark ? 255 : 254; // one pixel decides the mark
            auto sprite = Sprite::createWithTexture(Texture::create(art));
            EXPECT_EQ(sprite->getTexture()->isOpaque(), opaqueMark);
            sprite->setPosition(100, 50);
            sprite->setRotation(c.rotation);
            sprite->setOpacity(c.opacity);
            scene->addChild(sprite);
            return renderScene(scene);
        };
        const Image copied = draw(true), blended = draw(false);
        ASSERT_EQ(copied.rgba.size(), blended.rgba.size());
        int worst = 0;
        for (size_t i = 0; i < copied.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(copied.rgba[i]) - int(blended.rgba[i])));
        EXPECT_LE(worst, 2);
        // The middle shows the picture, mixed with the red when faded.
        const Color4B mid = at(copied, 100, 50);
        EXPECT_GT(mid.b, 120);
        EXPECT_EQ(mid.r > 60, c.opacity < 255) << bwtest::str(mid);
    }
}

} // namespace
