#pragma once
// A picture file decoded a band of rows at a time, straight into texture pixels, so that a
// frame can do a bounded share of a large picture: a whole-screen picture of the tablet takes
// longer to decode than a frame lasts. PNG files that are not interlaced are read row by row;
// any other file is decoded whole by the first call.
#include "texture.h"

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class PictureRows {
public:
    // Reads the file now (a full path); decoding starts with the first decode().
    PictureRows(const std::string& fullPath, float density);
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    // Decodes about `pixels` more (at least one row). True once the picture is whole or has
    // failed (logged): texture() then gives it, or nullptr.
    bool decode(size_t pixels);
    TexturePtr texture() const { return texture_; }

private:
    struct Png;
    bool finishWhole();
    bool finishRows();

    std::string path_;
    float density_;
    std::unique_ptr<Png> png_;
    TexturePtr texture_;
    bool done_ = false;
};

} // namespace eng
