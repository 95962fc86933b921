#include "game/core/main_thread_queue.h"

namespace G {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Callbacks may post again; those run on the next drain.
    for (auto& fn : batch)
        fn();
}

MainThreadQueue& mainThreadQueue() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace G
