#pragma once
// What a picture file says about itself before it is decoded: a file from outside can declare
// any size, and decoding first would let a small file claim gigabytes.
#include <optional>
#include <string_view>

namespace eng {

struct DeclaredSize {
    int width = 0, height = 0;
};

// The width and height in a PNG's header or a JPEG's frame header; nullopt for anything else,
// a header cut short, or a size of zero.
std::optional<DeclaredSize> declaredImageSize(std::string_view bytes);

} // namespace eng
