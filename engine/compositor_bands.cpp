/*
 * Splits a frame's bands between sleeping helper threads and the calling thread. run() publishes a
 * round under the mutex and wakes the helpers; all of them then claim bands from the shared
 * counter next_ until none is left, and run() waits for the finished count to reach the total. The
 * round's state is shared, so one run() must return before another starts.
 */
#include "compositor_bands.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace eng {

namespace {
std::atomic<int> g_helpers{-1};
} // namespace

void ComposeBands::setMachineHelpers(int helpers) {
    g_helpers = helpers;
}

// The cores this process may run on (taskset, a container's share), not the machine's all.
int ComposeBands::machineHelpers() {
    if (g_helpers >= 0)
        return g_helpers;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0; // a build without threads
#endif
    int cores = int(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = CPU_COUNT(&allowed);
#endif
    // hardware_concurrency() may give 0 when the count is unknown, hence the lower bound: 0 or 1
    // core gives 0 helpers, 3 give 2, 8 give 3.
    return std::clamp(cores - 1, 0, 3);
}

ComposeBands::ComposeBands(int helpers) {
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { help(); });
}

ComposeBands::~ComposeBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a helper between checking the condition and falling asleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void ComposeBands::takeBands(unsigned round, int count, const std::function<void(int)>* work) {
    for (;;) {
        unsigned long long next = next_.load();
        int band = 0;
        do {
            band = int(next & 0xffffffffu);
            // A helper that wakes late may hold a pointer to work that is gone; it leaves here
            // before calling it. Once a band is claimed, run() cannot return until it is finished,
            // which keeps the work alive.
            if ((next >> 32) != round || band >= count)
                return;
        } while (!next_.compare_exchange_weak(next, next + 1));
        (*work)(band);
        std::lock_guard<std::mutex> lock(mutex_);
        if (++finished_ == count)
            done_.notify_all();
    }
}

void ComposeBands::help() {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        int count = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (round_ != seen && work_); });
            if (stopping_)
                return;
            seen = round_;
            work = work_;
            count = count_;
        }
        takeBands(seen, count, work);
    }
}

void ComposeBands::run(int count, const std::function<void(int)>& work) {
    if (threads_.empty() || count <= 1) {
        for (int band = 0; band < count; ++band)
            work(band);
        return;
    }
    unsigned round = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        count_ = count;
        finished_ = 0;
        round = ++round_;
        next_ = (unsigned long long)round << 32;
    }
    wake_.notify_all();
    takeBands(round, count, &work);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return finished_ == count; });
    work_ = nullptr;
}

} // namespace eng
