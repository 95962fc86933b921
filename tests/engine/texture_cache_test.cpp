// The texture cache lets a picture go once a scene no longer shows it, and only then.
#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;

// One picture file is loaded through a sprite, which is then kept or dropped, and the cache is
// asked to release the picture if unused. Looking it up afterwards shows whether it went.
class TextureCacheRelease : public bwtest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(solid(8, 8, {0, 255, 0, 255}).savePNG((dir / "splat.png").string()));
    }
};

TEST_F(TextureCacheRelease, APictureGoesOnlyWhenNothingShowsIt) {
    struct Case {
        const char* what;
        bool shown;
        const char* askedBy; // the name the picture was loaded by, or its full path
    };
    const Case cases[] = {
        {"unused, by name", false, "splat.png"},
        {"unused, by full path", false, nullptr},
        {"shown by a sprite", true, "splat.png"},
        {"not loaded at all", false, "other.png"},
    };
    TextureCache& cache = director().getTextureCache();
    for (const Case& c : cases)
        for (bool taken : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (taken ? ", taken" : ", removed"));
            cache.removeAllTextures();
            SpritePtr sprite = Sprite::create("splat.png");
            ASSERT_TRUE(sprite);
            const Texture* picture = sprite->getTexture().get();
            if (!c.shown)
                sprite.reset();
            const std::string full = director().getFileUtils().fullPathForFilename("splat.png");
            const std::string asked = c.askedBy ? c.askedBy : full;
            TexturePtr held;
            if (taken)
                held = cache.takeTextureIfUnused(asked);
            else
                cache.removeTextureIfUnused(asked);
            const bool gone = !cache.getTextureForKey("splat.png");
            EXPECT_EQ(gone, !c.shown && std::string(c.askedBy ? c.askedBy : "") != "other.png");
            // What goes is handed over whole, and to the taker alone.
            EXPECT_EQ(held.get(), taken && gone ? picture : nullptr);
            EXPECT_TRUE(!held || held.use_count() == 1);
            if (sprite) {
                EXPECT_EQ(sprite->getTexture().get(), cache.getTextureForKey("splat.png").get());
            }
        }
}

} // namespace
