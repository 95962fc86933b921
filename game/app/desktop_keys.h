#pragma once
// The desktop's own keys: Escape asks, with a ✓/✕ picture card, whether to quit (on Android
// it stays the back key of the screens). The window keys (F11, Alt+Enter) are the engine's.
namespace eng {
class Application;
}

namespace G {

void installDesktopKeys(eng::Application& app);

} // namespace G
