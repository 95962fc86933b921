#pragma once
// Pictures a scene shows only for a while (dirt that is washed off, a tyre that is pumped up):
// a sprite that stops showing one lets go of it, and the texture cache forgets it as soon as
// nothing else shows it, so it takes no memory until it is read from its file again.
#include "engine/sprite.h"

#include <string>

namespace picture_let_go {

// The sprite shows `file` in place of its picture, which is let go of.
void replace(eng::Sprite& sprite, const std::string& file);
// The sprite shows nothing and keeps its size; its picture is let go of.
void drop(eng::Sprite& sprite);

} // namespace picture_let_go
