/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pictures through SDL_image. Loading reads the
 * whole file into memory and passes it on to decoding, which starts the codecs, wraps the bytes in
 * a read stream and gives the decoded surface to a helper that converts and copies it. A failure
 * gives a log line and an empty optional.
 */
#include "image.h"

#include "log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

void initImageCodecs() {
    // The language runs a local static's initialiser once, even when several threads arrive
    // together; the others wait until the codecs are started.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

namespace {

// Takes over `loaded`: it is freed here after a conversion, or at the end as `rgba` when no
// conversion was needed.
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
    // A surface row may be padded, so `pitch` can exceed width * 4; one copy of the whole block
    // would then shear the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

} // namespace

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    initImageCodecs();
    SDL_Surface* loaded = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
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

} // namespace eng
