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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the cache makes each case load the picture anew, whatever the case before left
        // behind.
        cache.removeAllTextures();
        SpritePtr sprite = Sprite::create("splat.png");
        ASSERT_TRUE(sprite);
        if (!c.shown)
            sprite.reset();
        const std::string full = director().getFileUtils().fullPathForFilename("splat.png");
        // A null askedBy stands for the full path. The cache must find the same entry under either
        // name.
        cache.removeTextureIfUnused(c.askedBy ? c.askedBy : full);
        const bool gone = !cache.getTextureForKey("splat.png");
        // The picture goes only if no sprite holds it and the request named it; asking for
        // other.png must leave it alone.
        EXPECT_EQ(gone, !c.shown && std::string(c.askedBy ? c.askedBy : "") != "other.png");
        if (sprite) {
            // A shown picture must remain the very texture the sprite holds, so later loads go on
            // sharing it.
            EXPECT_EQ(sprite->getTexture().get(), cache.getTextureForKey("splat.png").get());
        }
    }
}

} // namespace
