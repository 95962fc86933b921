/*
 * Saves a picture as PNG or JPEG without putting the file already at the path at risk. The picture
 * is encoded into a memory buffer through a custom SDL stream, then the buffer's ending is checked
 * and it is decoded again to compare sizes. Only bytes that pass both checks reach the atomic file
 * write. Both public methods share this path and differ only in the encoder they pass in.
 */
#include "files.h"
#include "image.h"
#include "log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string_view>

namespace eng {

namespace {

// An SDL stream that grows a byte buffer, so a picture is encoded and checked in memory before
// anything touches the disk.
struct Growing {
    std::string bytes;
    // The stream position, which a seek may move back into bytes already written or beyond the
    // end.
    size_t at = 0;
};

// Overwrites from the position and grows the buffer only for what passes the end: with 10 bytes
// held and the position at 8, writing 4 leaves 12. A gap left by a seek beyond the end is filled
// with zeros by `resize`.
size_t growWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* g = static_cast<Growing*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    if (g->at + n > g->bytes.size())
        g->bytes.resize(g->at + n);
    std::copy_n(static_cast<const char*>(data), n, g->bytes.begin() + std::ptrdiff_t(g->at));
    g->at += n;
    return count;
}

Sint64 growSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* g = static_cast<Growing*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(g->at)
                                                : Sint64(g->bytes.size());
    // A target before the start is refused and the position stays where it was.
    if (base + offset < 0)
        return -1;
    g->at = size_t(base + offset);
    return Sint64(g->at);
}

Sint64 growSize(SDL_RWops* rw) {
    return Sint64(static_cast<Growing*>(rw->hidden.unknown.data1)->bytes.size());
}

// The stream is for writing only; zero objects read tells a caller that there is nothing to get.
size_t growRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees the stream object alone. The bytes live in `encode`'s local `Growing` and are still needed
// after the close.
int growClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

template <class Encode> std::optional<std::string> encode(const Image& img, Encode encoder) {
    initImageCodecs();
    // The surface borrows the picture's pixels instead of copying them, so `img` must outlive it.
    // The cast is there because SDL takes a non-const pointer.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = SDL_AllocRW();
    // Either allocation can fail alone, so whichever one succeeded has to be released.
    if (!s || !rw) {
        if (s)
            SDL_FreeSurface(s);
        if (rw)
            SDL_FreeRW(rw);
        return std::nullopt;
    }
    Growing out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = growSize;
    rw->seek = growSeek;
    rw->read = growRead;
    rw->write = growWrite;
    rw->close = growClose;
    rw->hidden.unknown.data1 = &out;
    const bool ok = encoder(s, rw) == 0; // the encoder closes the stream
    SDL_FreeSurface(s);
    if (!ok)
        return std::nullopt;
    // `out.bytes` is a member, not a whole local, so without the move it would be copied.
    return std::move(out.bytes);
}

// A cut-short file still decodes with some codecs (a JPEG without its end shows grey rows), so
// the end of the stream is looked at as well as the decoded size.
bool endsWhole(std::string_view bytes, const char* kind) {
    // The length is given because the text begins with zero bytes; measured as a C string it would
    // be empty and match any file.
    static constexpr std::string_view kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    static constexpr std::string_view kJpegEnd("\xFF\xD9", 2);
    const std::string_view end = std::string_view(kind) == "PNG" ? kPngEnd : kJpegEnd;
    return bytes.size() >= end.size() && bytes.substr(bytes.size() - end.size()) == end;
}

bool decodesTo(const std::string& bytes, const Image& img, const std::string& path) {
    const auto back = Image::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
    return back && back->width == img.width && back->height == img.height;
}

template <class Encoder>
bool save(const Image& img, const std::string& path, const char* kind, Encoder encoder) {
    if (img.empty()) {
        logf("image: nothing to save as %s to %s (empty picture)", kind, path.c_str());
        return false;
    }
    const auto bytes = encode(img, encoder);
    // The cheap look at the ending comes before the full decode, and the null test has to come
    // first because both checks dereference `bytes`.
    if (!bytes || !endsWhole(*bytes, kind) || !decodesTo(*bytes, img, path)) {
        logf("image: cannot encode %s for %s: %s", kind, path.c_str(),
             bytes ? "the encoding does not read back" : SDL_GetError());
        return false;
    }
    if (!FileUtils::writeFileAtomically(path, *bytes)) {
        logf("image: %s not saved to %s; the file there is unchanged", kind, path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool Image::savePNG(const std::string& path) const {
    return save(*this, path, "PNG",
                [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

bool Image::saveJPEG(const std::string& path, int quality) const {
    quality = std::clamp(quality, 1, 100);
    return save(*this, path, "JPEG", [quality](SDL_Surface* s, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(s, rw, 1, quality);
    });
}

} // namespace eng
