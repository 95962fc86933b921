#pragma once
// The few threads that compose the horizontal bands of a large frame beside the thread that
// draws: a whole 4K frame takes one core about 21 ms, more than a frame lasts. They start
// with the compositor and wait, asleep, for the next frame's bands. The drawing thread takes
// bands as well, so that it never sits idle while bands are left, and a helper that the system
// has switched out holds back only the band it is on. With no helpers every band is composed
// on the drawing thread, as a build without threads does.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class ComposeBands {
public:
    // Helpers for the machine: one fewer than the cores the process may use, at most three.
    static int machineHelpers();
    // What machineHelpers() gives from now on; -1, as at the start, asks the machine. For the
    // benchmarks that time the CPU of the drawing thread, which would not see the helpers'.
    static void setMachineHelpers(int helpers);
    explicit ComposeBands(int helpers);
    ~ComposeBands();
    ComposeBands(const ComposeBands&) = delete;
    ComposeBands& operator=(const ComposeBands&) = delete;

    int helpers() const { return int(threads_.size()); }
    // Calls work(band) once for every band in [0, count), on the helpers and here; returns
    // when every call has returned. Calls for different bands must touch different pixels.
    void run(int count, const std::function<void(int band)>& work);

private:
    void help();
    // Takes and composes bands of round `round` until none is left of it.
    void takeBands(unsigned round, int count, const std::function<void(int)>* work);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    // Under mutex_: the round's work and bands, and how many are done.
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0, finished_ = 0;
    unsigned round_ = 0;
    // The round in the high half, the next band to take in the low one: a helper late from
    // one round never takes a band of the next.
    std::atomic<unsigned long long> next_{0};
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace eng
