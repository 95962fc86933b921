#pragma once
// The scripted player's steps are coroutines, so a step reads like what a child does ("wait
// for the car selection, tap the third car") while every wait hands the frame back to the
// game. A step awaits its sub-steps with co_await; a failure is an exception that travels up
// to the player, which stops and says which step failed.
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace autoplay {

// A step the player could not finish: what it waited for and did not see.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The awaiting step carries on where it awaited this one.
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation)
                    return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_)
            handle_.destroy();
    }

    // Awaited by another step: starts this one and resumes the other when it ends.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const {
        if (handle_.promise().error)
            std::rethrow_exception(handle_.promise().error);
    }

    // For the player, which runs the outermost step.
    std::coroutine_handle<promise_type> handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace autoplay
