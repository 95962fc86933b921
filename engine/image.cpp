#include "image.h"

#include "log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

void initImageCodecs() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

namespace {

std::optional<Image> fromSurface(SDL_Surface* loaded) {
    // A picture decoded as RGBA already is copied as it is: no third whole-picture buffer.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded)
        SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t rowBytes = size_t(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// A PNG of 8 bits a channel or fewer. Deeper ones go the general way, which keeps their colours
// as they are stored where libpng's own reading would take them for linear light.
bool isShallowPng(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr size_t bitDepthAt = 8 + 4 + 4 + 4 + 4; // after the header chunk's size, type, w, h
    return bytes.size() > bitDepthAt &&
           std::equal(std::begin(signature), std::end(signature), bytes.begin()) &&
           bytes[bitDepthAt] <= 8;
}

// Straight into the picture's own pixels: a tablet's whole-screen picture is in memory once
// while it is decoded, not once more in a decoder's buffer.
std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return std::nullopt;
    }
    if (png.width > png_uint_32(kLargestPictureSide) ||
        png.height > png_uint_32(kLargestPictureSide) ||
        size_t(png.width) * png.height > kLargestPicturePixels) {
        png_image_free(&png);
        error = "the picture is larger than any the game uses";
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return img;
}

} // namespace

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string error = bytes.empty() ? "empty file" : "";
    std::optional<Image> img;
    if (isShallowPng(bytes)) {
        img = decodePng(bytes, error);
    } else if (!bytes.empty()) {
        initImageCodecs();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        img = loaded ? fromSurface(loaded) : std::nullopt;
        if (!img)
            error = SDL_GetError();
    }
    if (!img || img->empty()) {
        logf("image: cannot decode %s: %s", name.c_str(), error.c_str());
        return std::nullopt;
    }
    return img;
}

std::optional<Image> Image::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logf("image: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

} // namespace eng
