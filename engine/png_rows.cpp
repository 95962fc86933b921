#include "png_rows.h"

#include "image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace eng {

namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

// libpng reports a fault by calling this, which must not return: back to the setjmp of the call
// that ran into it, which hands the message on.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    static_cast<std::string*>(png_get_error_ptr(png))
        ->assign(message && *message ? message : "broken file");
    std::longjmp(png_jmpbuf(png), 1);
}

void onRead(png_structp png, png_bytep out, png_size_t count) {
    auto& self = *static_cast<Source*>(png_get_io_ptr(png));
    if (count > self.bytes.size() - self.offset)
        png_error(png, "file cut short");
    std::copy_n(self.bytes.data() + self.offset, count, out);
    self.offset += count;
}

// The rows' loop is a function of its own: nothing it changes lives across the caller's setjmp.
void readInto(png_structp png, uint8_t* out, size_t stride, int rows, int passes) {
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < rows; ++y)
            png_read_row(png, out + size_t(y) * stride, nullptr);
}

} // namespace

struct PngRows::Libpng {
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message; // libpng's last error

    ~Libpng() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

bool PngRows::isPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

PngRows::PngRows(std::span<const uint8_t> bytes) : png_(std::make_unique<Libpng>()) {
    Libpng& p = *png_;
    p.source.bytes = bytes;
    if (!isPng(bytes)) {
        error_ = "not a PNG file";
        return;
    }
    p.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &p.message, onError,
                                   [](png_structp, png_const_charp) {});
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.info) {
        error_ = "out of memory";
        return;
    }
    if (setjmp(png_jmpbuf(p.png))) {
        error_ = p.message;
        return;
    }
    png_set_read_fn(p.png, &p.source, onRead);
    png_read_info(p.png, p.info);
    const png_uint_32 w = png_get_image_width(p.png, p.info);
    const png_uint_32 h = png_get_image_height(p.png, p.info);
    if (w > png_uint_32(kLargestPictureSide) || h > png_uint_32(kLargestPictureSide) ||
        size_t(w) * h > kLargestPicturePixels) {
        error_ = "the picture is larger than any the game uses";
        return;
    }
    png_set_expand(p.png); // palettes, grey of fewer than 8 bits, a transparent colour
    png_set_strip_16(p.png);
    png_set_gray_to_rgb(p.png);
    png_set_add_alpha(p.png, 0xff, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(p.png);
    png_read_update_info(p.png, p.info);
    if (png_get_rowbytes(p.png, p.info) != size_t(w) * 4) {
        error_ = "a pixel layout the game cannot read";
        return;
    }
    width_ = int(w);
    height_ = int(h);
}

PngRows::~PngRows() = default;

bool PngRows::readRows(uint8_t* out, int count) {
    if (!ok() || interlaced())
        return false;
    const int rows = std::clamp(count, 0, height_ - row_);
    if (setjmp(png_jmpbuf(png_->png))) {
        error_ = png_->message;
        return false;
    }
    readInto(png_->png, out, size_t(width_) * 4, rows, 1);
    row_ += rows;
    return true;
}

bool PngRows::readAll(uint8_t* out) {
    if (!ok() || row_ != 0)
        return false;
    if (setjmp(png_jmpbuf(png_->png))) {
        error_ = png_->message;
        return false;
    }
    // Each pass of an interlaced file lays its pixels among those of the passes before.
    readInto(png_->png, out, size_t(width_) * 4, height_, passes_);
    row_ = height_;
    return true;
}

} // namespace eng
