#pragma once
// A looped sound effect that belongs to a node: it stops when the node leaves the running
// scene (or is taken away), so no loop goes on over the next screen, whatever timer was meant
// to stop it.
#include "engine/node.h"

#include <memory>
#include <string>

namespace G {

// Starts the loop and returns the node that holds it, a child of `owner`; removing that node
// stops the loop, and so does the owner's leaving the scene.
std::shared_ptr<eng::Node> playEffectLoop(eng::Node& owner, const std::string& file);

} // namespace G
