#pragma once
// The user's home folder, where the game's data folder and the pictures folder are found.
#include <string>

namespace platform {

// $HOME when it is an absolute path, else the home folder the system's user database gives;
// "" when there is none (the game then asks for --data-dir rather than writing into whatever
// folder it was started in).
std::string homeFolder();

} // namespace platform
