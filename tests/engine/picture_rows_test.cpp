// A picture decoded a few rows at a time comes out as the whole decoder makes it, whatever
// kind of file it is.
#include "engine/picture_rows.h"
#include "tests/support/render_fixture.h"

#include <png.h>

#include <vector>

namespace {

using namespace eng;

class PictureRowsTest : public bwtest::RenderFixture {
protected:
    // A picture of 7 x 5 pixels whose colours and alphas all differ, written with libpng in
    // `format` (its simplified formats: grey, grey and alpha, RGB, RGBA, colour-mapped).
    std::string write(const char* name, png_uint_32 format) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 7;
        image.height = 5;
        image.format = format;
        image.colormap_entries = (format & PNG_FORMAT_FLAG_COLORMAP) ? 16 : 0;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        std::vector<png_byte> colours(PNG_IMAGE_COLORMAP_SIZE(image));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = png_byte((i * 37 + 11) % 256);
        if (format & PNG_FORMAT_FLAG_COLORMAP) {
            for (size_t i = 0; i < colours.size(); ++i)
                colours[i] = png_byte((i * 53 + 7) % 256);
            for (png_byte& index : pixels)
                index %= 16;
        }
        const std::string path = (dir / name).string();
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                            colours.empty() ? nullptr : colours.data()))
            << image.message;
        return path;
    }

    // Decodes in bands of a row (a pixel asked for at a time), counting the calls.
    static TexturePtr inRows(const std::string& path, int* calls) {
        PictureRows rows(path, 2);
        for (*calls = 1; !rows.decode(1); ++*calls) {
        }
        return rows.texture();
    }
};

TEST_F(PictureRowsTest, EveryKindOfFileComesOutAsTheWholeDecoderMakesIt) {
    struct Case {
        const char* name;
        png_uint_32 format;
    };
    for (const Case& c : {Case{"grey.png", PNG_FORMAT_GRAY}, Case{"grey_alpha.png", PNG_FORMAT_GA},
                          Case{"rgb.png", PNG_FORMAT_RGB}, Case{"rgba.png", PNG_FORMAT_RGBA},
                          Case{"mapped.png", PNG_FORMAT_RGBA_COLORMAP}}) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.format);
        int calls = 0;
        const TexturePtr rows = inRows(path, &calls);
        const TexturePtr whole = Texture::load(path, 2);
        ASSERT_TRUE(rows);
        ASSERT_TRUE(whole);
        EXPECT_EQ(calls, 5); // a row a call
        EXPECT_EQ(rows->image().rgba, whole->image().rgba);
        EXPECT_EQ(rows->isOpaque(), whole->isOpaque());
        EXPECT_EQ(rows->getContentSize(), Size(3.5f, 2.5f));
    }
}

TEST_F(PictureRowsTest, OtherFilesAreDecodedWholeAndBrokenOnesSaySo) {
    Image photo = solid(9, 4, {200, 100, 50, 255});
    ASSERT_TRUE(photo.saveJPEG((dir / "photo.jpg").string()));
    int calls = 0;
    const TexturePtr rows = inRows((dir / "photo.jpg").string(), &calls);
    ASSERT_TRUE(rows);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rows->image().rgba, Texture::load((dir / "photo.jpg").string())->image().rgba);
    EXPECT_TRUE(rows->isOpaque());

    writeFile("broken.png", "\x89PNG\r\n\x1a\n but no more");
    EXPECT_FALSE(inRows((dir / "broken.png").string(), &calls));
    EXPECT_EQ(linesMentioning("cannot decode"), 1u);
    EXPECT_FALSE(inRows((dir / "absent.png").string(), &calls));
    EXPECT_EQ(linesMentioning("cannot read image file"), 1u);
}

} // namespace
