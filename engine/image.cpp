#include "image.h"

#include "log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

void initCodecs() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

std::optional<Image> fromSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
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

// Encodes into a temporary file beside the target and renames it over the target, so a reader
// (or a crash half-way) never sees a partial picture and an older file survives a failure.
template <class Encode>
bool saveAtomically(const Image& img, const std::string& path, const char* kind, Encode encode) {
    if (img.empty()) {
        logf("image: nothing to save as %s to %s (empty picture)", kind, path.c_str());
        return false;
    }
    initCodecs();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logf("image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const std::string tmp = path + ".tmp";
    const bool encoded = encode(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (encoded)
        std::filesystem::rename(tmp, path, ec);
    if (!encoded || ec) {
        logf("image: cannot save %s to %s: %s", kind, path.c_str(),
             encoded ? ec.message().c_str() : SDL_GetError());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    initCodecs();
    SDL_Surface* loaded = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    std::optional<Image> img = loaded ? fromSurface(loaded) : std::nullopt;
    if (!img || img->empty()) {
        logf("image: cannot decode %s: %s", name.c_str(),
             bytes.empty() ? "empty file" : SDL_GetError());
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

bool Image::savePNG(const std::string& path) const {
    return saveAtomically(*this, path, "PNG",
                          [](SDL_Surface* s, const char* file) { return IMG_SavePNG(s, file); });
}

bool Image::saveJPEG(const std::string& path, int quality) const {
    quality = std::clamp(quality, 1, 100);
    return saveAtomically(*this, path, "JPEG", [quality](SDL_Surface* s, const char* file) {
        return IMG_SaveJPG(s, file, quality);
    });
}

} // namespace eng
