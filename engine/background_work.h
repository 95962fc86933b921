#pragma once
// Work that must not hold up a frame, such as encoding a picture and writing it safely to
// disk: it runs on one thread of its own, in the order given. Nothing here calls game code;
// the work hands its result back through a queue the game thread drains, at a frame of the
// game's choosing. A build without threads runs the work at once instead.
#include <functional>

namespace eng {

void runInBackground(std::function<void()> work);
// Blocks until everything given so far has run: for tests, which then see its results on the
// next frame whatever the machine's speed, and for the end of a run, so that no file is left
// half written.
void finishBackgroundWork();

} // namespace eng
