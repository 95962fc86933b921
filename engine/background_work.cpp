/*
 * Runs posted jobs one at a time, in order, on a single thread that the first post starts. One
 * mutex guards the queue and flags, and one condition variable serves both sides: it wakes the
 * thread for new work and finish() when a job ends, hence notify_all.
 */
#include "background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {

namespace {

class BackgroundThread {
public:
    ~BackgroundThread() {
        finish();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void post(std::function<void()> work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(work));
            // Checked under the lock, so two first posts at once cannot both start a thread; the
            // new one waits in run() until this lock is released.
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        changed_.notify_all();
    }

    void finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            // Set before the lock is released after the pop, or finish() could see an empty queue
            // and return while the job still runs.
            busy_ = true;
            lock.unlock();
            work();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

BackgroundThread& backgroundThread() {
    static BackgroundThread thread;
    return thread;
}

} // namespace

void runInBackground(std::function<void()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    work(); // a build without threads
#else
    backgroundThread().post(std::move(work));
#endif
}

void finishBackgroundWork() {
    backgroundThread().finish();
}

} // namespace eng
