/*
 * Decodes a picture in bounded steps: the constructor loads the file's bytes, and each decode call
 * turns another band of rows into texture pixels inside the final image. finishRows makes the
 * texture from that image; finishWhole decodes the bytes again from the start when rows cannot be
 * read. Both release the working data and set done_, after which decode only returns true.
 */
#include "picture_rows.h"

#include "file_io.h"
#include "log.h"
#include "png_rows.h"
#include "texture_pixels.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace eng {

struct PictureRows::Png {
    std::vector<uint8_t> bytes;
    std::optional<PngRows> reader;
    Image image;
    bool opaque = true;
};

PictureRows::PictureRows(const std::string& fullPath, float density)
    : path_(fullPath), density_(density), png_(std::make_unique<Png>()) {
    std::string why;
    const auto data = file_io::readRegularFile(fullPath, file_io::kMaxPictureBytes, &why);
    if (!data) {
        warnf("texture: cannot read image file %s: %s", fullPath.c_str(), why.c_str());
        done_ = true;
        return;
    }
    png_->bytes.assign(data->begin(), data->end());
}

PictureRows::~PictureRows() = default;

bool PictureRows::finishWhole() {
    if (auto image = Image::decode(png_->bytes, path_)) { // logs its own failure
        texture_ = Texture::create(std::move(*image), path_);
        texture_->setDensity(density_);
    }
    // The references decode holds into png_ dangle from here on, so it must return at once.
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
    if (!p.reader) {
        // Whatever is not read row by row goes to the whole decoder, which says why if it fails.
        if (!PngRows::isPng(p.bytes))
            return finishWhole();
        // The reader keeps a view of these bytes, so they must stay unchanged while it lives.
        p.reader.emplace(p.bytes);
        if (!p.reader->ok() || p.reader->interlaced())
            return finishWhole();
        p.image = Image(p.reader->width(), p.reader->height());
    }
    PngRows& reader = *p.reader;
    const size_t width = size_t(p.image.width);
    const size_t left = size_t(p.image.height - reader.rowsRead());
    // Rounds up without overflowing: 65536 pixels at width 1000 give 65 + 1 = 66 rows, and the
    // largest size_t gives just the rows left.
    const size_t rows = std::min(left, std::max<size_t>(1, pixels / width + (pixels % width != 0)));
    uint8_t* band = p.image.pixel(0, reader.rowsRead());
    if (!reader.readRows(band, int(rows)))
        return finishWhole();
    const size_t count = width * rows;
    // Alpha is tested before the conversion; one value below 255 ends the scan for this band and
    // all later ones.
    for (size_t x = 3; x < count * 4 && p.opaque; x += 4)
        p.opaque = band[x] == 255;
    toTexturePixels(band, count);
    return reader.rowsRead() < p.image.height ? false : finishRows();
}

} // namespace eng
