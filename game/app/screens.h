#pragma once
// The composition root's part of navigation: which scene each screen name makes.

namespace G {

// Registers every screen's factory and the loading screen; calling it again changes nothing.
void registerScreens();

} // namespace G
