// PNG files of every kind the format allows come out as the same straight RGBA pixels, and a
// broken or oversized file is refused with a line that names it.
#include "engine/image.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A 3 x 2 picture in the given libpng format, made by libpng itself.
std::vector<uint8_t> encoded(png_uint_32 format, const std::vector<uint8_t>& pixels) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = format;
    png_alloc_size_t size = 0;
    // The first call only measures. The second takes `size` as the room there is and sets it to
    // the bytes written, to which the buffer is then trimmed. A row stride of 0 means rows packed
    // without padding.
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// One case: six pixels as libpng is given them, and the 24 bytes (3 x 2 x 4) that decoding must
// return.
struct Kind {
    const char* name;
    png_uint_32 format;
    std::vector<uint8_t> pixels; // in that format
    std::vector<uint8_t> rgba;   // what the game must see
};

class PngDecode : public testing::TestWithParam<Kind> {};

TEST_P(PngDecode, GivesStraightRgbaRowsFromTheTop) {
    const Kind& k = GetParam();
    const std::optional<eng::Image> image = eng::Image::decode(encoded(k.format, k.pixels), k.name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // Copied into a plain vector so that both sides of the comparison have the same type.
    EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin(), image->rgba.end()), k.rgba);
}

// The values tell straight alpha from premultiplied: {0, 255, 0, 128} must keep its green of 255,
// where premultiplying would give 128, and {0, 0, 255, 0} keeps its blue though it is fully
// transparent. Files without alpha get 255, and a grey spreads to three channels, so grey 128 with
// alpha 64 becomes {128, 128, 128, 64}.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDecode,
    testing::Values(Kind{"rgba",
                         PNG_FORMAT_RGBA,
                         {255, 0,  0,  255, 0, 255, 0, 128, 0, 0, 255, 0,
                          10,  20, 30, 40,  1, 2,   3, 4,   9, 9, 9,   9},
                         {255, 0,  0,  255, 0, 255, 0, 128, 0, 0, 255, 0,
                          10,  20, 30, 40,  1, 2,   3, 4,   9, 9, 9,   9}},
                    Kind{"rgb",
                         PNG_FORMAT_RGB,
                         {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 1, 2, 3, 9, 9, 9},
                         {255, 0,  0,  255, 0, 255, 0, 255, 0, 0, 255, 255,
                          10,  20, 30, 255, 1, 2,   3, 255, 9, 9, 9,   255}},
                    Kind{"grey",
                         PNG_FORMAT_GRAY,
                         {0, 128, 255, 7, 8, 9},
                         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255,
                          7, 7, 7, 255, 8,   8,   8,   255, 9,   9,   9,   255}},
                    Kind{"grey with alpha",
                         PNG_FORMAT_GA,
                         {0, 0, 128, 64, 255, 255, 7, 1, 8, 2, 9, 3},
                         {0, 0, 0, 0, 128, 128, 128, 64, 255, 255, 255, 255,
                          7, 7, 7, 1, 8,   8,   8,   2,  9,   9,   9,   3}}),
    [](const testing::TestParamInfo<Kind>& info) {
        // GoogleTest takes only letters, digits and underscores here, so "grey with alpha" becomes
        // "grey_with_alpha".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// The same 5 x 4 RGBA picture written by libpng's full writer at `depth` bits a channel,
// interlaced or not: the kinds its simple writer does not make.
std::vector<uint8_t> written(int depth, bool interlaced, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // libpng hands the file over in pieces, and each is appended to the vector given to
            // png_set_write_fn as its io pointer.
            auto& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes.insert(bytes.end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, 5, 4, depth, PNG_COLOR_TYPE_RGBA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // With both bytes equal, their order does not matter, and going back to 8 bits is exact by
    // either route: 0xABAB / 257 and 0xABAB >> 8 both give 0xAB.
    std::vector<uint8_t> stored; // big-endian 16-bit channels repeat their byte: 0xAB -> 0xABAB
    for (uint8_t v : rgba)
        for (int i = 0; i < depth / 8; ++i)
            stored.push_back(v);
    std::vector<png_bytep> rows;
    // The rows point into `stored`, which must not grow from here on. A row takes 20 bytes at 8
    // bits a channel and 40 at 16.
    for (size_t y = 0; y < 4; ++y)
        rows.push_back(stored.data() + y * 5 * 4 * size_t(depth / 8));
    png_set_rows(png, info, rows.data());
    // Takes whole rows even for an interlaced file; libpng splits them into the Adam7 passes
    // itself.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngDecodeDepths, InterlacedAndSixteenBitFilesGiveTheirStoredColours) {
    std::vector<uint8_t> rgba(5 * 4 * 4);
    // 37 shares no factor with 256, so all 80 bytes differ (11, 48, 85 and so on) and a swapped
    // channel, pixel or row shows up.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t((i * 37 + 11) % 256);
    for (int depth : {8, 16})
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, interlaced " << interlaced);
            const auto image = eng::Image::decode(written(depth, interlaced, rgba), "picture");
            ASSERT_TRUE(image);
            EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin(), image->rgba.end()), rgba);
        }
}

// The checksum that ends a PNG chunk, worked out bit by bit. 0 - (crc & 1) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG numbers are big-endian: 60000 goes out as 00 00 EA 60.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A file of a few dozen bytes whose header claims width x height.
std::vector<uint8_t> claiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The chunk's length counts its data alone: two sizes of 4 bytes and the 5 bytes after them,
    // without the type or the checksum.
    put32(out, 13);
    // The checksum covers the type and the data but not the length before them, so it starts here,
    // at byte 12.
    const size_t type = out.size();
    for (char c : std::string("IHDR"))
        out.push_back(uint8_t(c));
    put32(out, width);
    put32(out, height);
    for (uint8_t b : {8, 6, 0, 0, 0}) // 8 bits, RGBA, deflate, no filter, not interlaced
        out.push_back(b);
    // The checksum is worked out before put32 appends to the same vector. It is a correct one, so
    // the header cannot be turned down for a bad checksum. The file ends after it, at 33 bytes.
    put32(out, crc32(out.data() + type, out.size() - type));
    return out;
}

TEST(PngDecodeRefuses, ABrokenOrOversizedFileWithALineNamingIt) {
    std::vector<uint8_t> cut = encoded(PNG_FORMAT_RGBA, std::vector<uint8_t>(24, 200));
    cut.resize(cut.size() / 2);
    // As RGBA, 60000 x 60000 would need 14.4 billion bytes, more than 32 bits can count, while
    // 16000 x 16000 needs 1.024 billion, which still fits. The two sizes therefore cover a claim
    // that overflows a 32-bit count and one that is merely huge.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut short.png", cut},
        {"sixty thousand wide.png", claiming(60000, 60000)},
        {"too many pixels.png", claiming(16000, 16000)},
        {"signature only.png", std::vector<uint8_t>(cut.begin(), cut.begin() + 8)},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one belongs to that file alone.
        bwtest::LogCapture log;
        EXPECT_FALSE(eng::Image::decode(c.bytes, c.name)) << c.name;
        EXPECT_EQ(log.count(std::string("image: cannot decode ") + c.name), 1u) << c.name;
    }
}

} // namespace
