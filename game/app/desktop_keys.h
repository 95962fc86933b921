#pragma once
// The desktop's own ways to quit: Escape, the window's close button and Alt+F4 all ask, with
// the same ✓/✕ picture card, whether to quit (a second close while the card is up quits, as
// desktop programs do); a parent can turn the question off. On Android Escape stays the back
// key of the screens. The window keys (F11, Alt+Enter) are the engine's.
namespace eng {
class Application;
}

namespace G {

// With `askBeforeQuit` off, every way to quit quits at once.
void installDesktopKeys(eng::Application& app, bool askBeforeQuit = true);

} // namespace G
