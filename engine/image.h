#pragma once
// CPU pixels: RGBA, 8 bits a channel, straight alpha, rows from the top. A new picture is
// transparent black.
#include "engine/zeroed_allocator.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

using PixelBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// Larger than any picture the game shows or saves: a file claiming more is refused rather than
// given the memory it asks for.
inline constexpr int kLargestPictureSide = 16384;
inline constexpr size_t kLargestPicturePixels = size_t(8192) * 8192;

struct Image {
    int width = 0, height = 0;
    PixelBytes rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* pixel(int x, int y) const {
        return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
    // Decodes PNG or JPEG; logs one line naming the file and returns nullopt on failure.
    static std::optional<Image> load(const std::string& path);
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& name);
    // Encodes in memory, checks that the encoding is whole and decodes to this picture's size,
    // then writes it through a synced temporary file and a rename: on any failure (a full disk
    // included) the file already there stays as it was. False and a log line on failure.
    bool savePNG(const std::string& path) const;
    bool saveJPEG(const std::string& path, int quality = 90) const;
};

// Starts SDL_image's PNG and JPEG codecs once.
void initImageCodecs();

} // namespace eng
