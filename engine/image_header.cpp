/*
 * Reads a picture's declared size straight from its leading bytes, without decoding any pixels.
 * The signature picks the PNG or the JPEG reader; both fetch big-endian numbers through the byte
 * helpers and pass them through one common range check. The helpers do no bounds checks, so their
 * callers compare against the buffer's size first.
 */
#include "image_header.h"

#include <cstdint>

namespace eng {

namespace {

unsigned byteAt(std::string_view b, std::size_t i) {
    // Plain char may be signed; without the cast a byte of 0xFF would widen to 0xFFFFFFFF and no
    // marker test would match.
    return static_cast<unsigned char>(b[i]);
}

uint32_t bigEndian32(std::string_view b, std::size_t i) {
    return uint32_t(byteAt(b, i)) << 24 | uint32_t(byteAt(b, i + 1)) << 16 |
           uint32_t(byteAt(b, i + 2)) << 8 | uint32_t(byteAt(b, i + 3));
}

unsigned bigEndian16(std::string_view b, std::size_t i) {
    return byteAt(b, i) << 8 | byteAt(b, i + 1);
}

std::optional<DeclaredSize> sized(uint32_t w, uint32_t h) {
    // 0x7fffffff is the largest int, so the casts below cannot turn a huge size negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
        return std::nullopt;
    return DeclaredSize{int(w), int(h)};
}

std::optional<DeclaredSize> pngSize(std::string_view b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return sized(bigEndian32(b, 16), bigEndian32(b, 20));
}

// Walks the markers up to the first start-of-frame, which holds the size.
std::optional<DeclaredSize> jpegSize(std::string_view b) {
    // Starts after the two-byte start-of-image marker that the caller has already checked.
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF)
            return std::nullopt;
        const unsigned marker = byteAt(b, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without length
            i += 2;
            continue;
        }
        const unsigned length = bigEndian16(b, i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2)
            return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7 || i + 9 > b.size())
                return std::nullopt;
            // Height comes before width: bytes 02 D0 05 00 from i + 5 give 1280 x 720.
            return sized(bigEndian16(b, i + 7), bigEndian16(b, i + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image or scan data before any frame
            return std::nullopt;
        // The marker's two bytes are not in `length`: a segment at 2 with length 16 puts the next
        // marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<DeclaredSize> declaredImageSize(std::string_view bytes) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    if (bytes.substr(0, kPng.size()) == kPng)
        return pngSize(bytes);
    if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8 &&
        byteAt(bytes, 2) == 0xFF)
        return jpegSize(bytes);
    return std::nullopt;
}

} // namespace eng
