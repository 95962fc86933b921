#pragma once
// When start-up fails the window shows why, instead of staying black.

namespace G {

void showStartUpFailure();

} // namespace G
