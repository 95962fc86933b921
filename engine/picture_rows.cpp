#include "picture_rows.h"

#include "log.h"
#include "texture_pixels.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

struct PictureRows::Png {
    std::vector<uint8_t> bytes;
    size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    int row = 0;
    bool opaque = true;
    bool started = false;

    ~Png() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

PictureRows::PictureRows(const std::string& fullPath, float density)
    : path_(fullPath), density_(density), png_(std::make_unique<Png>()) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        warnf("texture: cannot read image file %s", fullPath.c_str());
        done_ = true;
        return;
    }
    png_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PictureRows::~PictureRows() = default;

bool PictureRows::finishWhole() {
    if (auto image = Image::decode(png_->bytes, path_)) { // logs its own failure
        texture_ = Texture::create(std::move(*image), path_);
        texture_->setDensity(density_);
    }
    png_.reset();
    done_ = true;
    return true;
}

bool PictureRows::finishRows() {
    texture_ = Texture::createConverted(std::move(png_->image), png_->opaque, path_);
    texture_->setDensity(density_);
    png_.reset();
    done_ = true;
    return true;
}

bool PictureRows::decode(size_t pixels) {
    if (done_)
        return true;
    Png& p = *png_;
    if (!p.started) {
        p.started = true;
        if (png_sig_cmp(p.bytes.data(), 0, std::min<size_t>(p.bytes.size(), 8)) != 0)
            return finishWhole();
        p.png = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr,
            [](png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); },
            [](png_structp, png_const_charp) {});
        p.info = p.png ? png_create_info_struct(p.png) : nullptr;
        if (!p.info)
            return finishWhole();
        // Whatever libpng cannot read row by row is left to the whole decoder, which says why.
        if (setjmp(png_jmpbuf(p.png)))
            return finishWhole();
        png_set_read_fn(p.png, &p, [](png_structp png, png_bytep out, png_size_t count) {
            auto& self = *static_cast<Png*>(png_get_io_ptr(png));
            if (count > self.bytes.size() - self.offset)
                png_error(png, "file cut short");
            std::copy_n(self.bytes.data() + self.offset, count, out);
            self.offset += count;
        });
        png_read_info(p.png, p.info);
        if (png_get_interlace_type(p.png, p.info) != PNG_INTERLACE_NONE)
            return finishWhole();
        png_set_expand(p.png);
        png_set_strip_16(p.png);
        png_set_gray_to_rgb(p.png);
        png_set_add_alpha(p.png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(p.png, p.info);
        const size_t w = png_get_image_width(p.png, p.info);
        const size_t h = png_get_image_height(p.png, p.info);
        // Larger pictures are left to the whole decoder, which refuses them and says why.
        if (w == 0 || h == 0 || w * h > kLargestPicturePixels ||
            png_get_rowbytes(p.png, p.info) != w * 4)
            return finishWhole();
        p.image = Image(int(w), int(h));
    }
    if (setjmp(png_jmpbuf(p.png)))
        return finishWhole();
    const size_t width = size_t(p.image.width);
    const size_t rows = std::max<size_t>(1, pixels / width + (pixels % width != 0));
    for (size_t n = 0; n < rows && p.row < p.image.height; ++n, ++p.row) {
        uint8_t* row = p.image.pixel(0, p.row);
        png_read_row(p.png, row, nullptr);
        for (size_t x = 3; x < width * 4 && p.opaque; x += 4)
            p.opaque = row[x] == 255;
        toTexturePixels(row, width);
    }
    return p.row < p.image.height ? false : finishRows();
}

} // namespace eng
