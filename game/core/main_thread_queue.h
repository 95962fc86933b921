#pragma once
// Work handed to the game thread from other threads (HTTP answers). Everything the game
// does runs on one thread, so workers never call game code directly: they post here and the
// game loop drains the queue once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace G {

class MainThreadQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> fn);
    // Runs everything posted so far, in order; call on the game thread only.
    void drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

// The one queue of the run.
MainThreadQueue& mainThreadQueue();

} // namespace G
