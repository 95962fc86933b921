/*
 * Turns picture bytes into an Image, or logs one line and returns nullopt. load() reads the file
 * under a size cap and hands its bytes to decode(), which picks a path by the bytes and not by the
 * file name. PNG goes through PngRows straight into the image's pixels; other data goes to
 * SDL_image as a surface and then through fromSurface().
 */
#include "image.h"

#include "file_io.h"
#include "log.h"
#include "png_rows.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

void initImageCodecs() {
    // The static local runs its initialiser once, even when several threads arrive together.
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
    // This function owns `loaded`. Without a conversion both names are the same surface, which
    // must be freed only once, at the end.
    if (rgba != loaded)
        SDL_FreeSurface(loaded);
    if (!rgba)
        return std::nullopt;
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t rowBytes = size_t(rgba->w) * 4;
    // Row by row, since a surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// Straight into the picture's own pixels: a tablet's whole-screen picture is in memory once
// while it is decoded, not once more in a decoder's buffer.
std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, std::string& error) {
    PngRows png(bytes);
    Image img(png.width(), png.height());
    if (!png.readAll(img.rgba.data())) {
        error = png.error();
        return std::nullopt;
    }
    return img;
}

} // namespace

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string error = bytes.empty() ? "empty file" : "";
    std::optional<Image> img;
    if (PngRows::isPng(bytes)) {
        img = decodePng(bytes, error);
    } else if (!bytes.empty()) {
        initImageCodecs();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The 1 makes SDL_image close `rw`, on failure too.
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        img = loaded ? fromSurface(loaded) : std::nullopt;
        if (!img)
            error = SDL_GetError();
    }
    // A decoded picture with no width or height counts as a failure.
    if (!img || img->empty()) {
        logf("image: cannot decode %s: %s", name.c_str(), error.c_str());
        return std::nullopt;
    }
    return img;
}

std::optional<Image> Image::load(const std::string& path) {
    std::string why;
    const auto data = file_io::readRegularFile(path, file_io::kMaxPictureBytes, &why);
    if (!data) {
        logf("image: cannot open %s: %s", path.c_str(), why.c_str());
        return std::nullopt;
    }
    return decode({data->begin(), data->end()}, path);
}

} // namespace eng
