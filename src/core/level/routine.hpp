#pragma once

// Routines: cooperative tasks on the game thread, written as C++20 coroutines. A routine body
// sleeps with `co_yield seconds`; the yield expression gives back the step length of the resume
// that wakes it. A body that returns or throws is finished; the scheduler drops it.
//
//     Routine distance(Level& lvl, double dt) {
//         for (;;) { ...; dt = co_yield 0; }
//     }
//
// A routine does not start when it is made: the first `resume` runs it to its first yield.

#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace marbellow {

class Routine {
  public:
    struct promise_type {
        double sleep = 0; // what the last co_yield asked for
        double sent = 0;  // what the pending co_yield gives back
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        struct Wake {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            double await_resume() const noexcept { return promise.sent; }
        };
        Wake yield_value(double seconds) noexcept {
            sleep = seconds;
            return Wake{*this};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    // What one resume ended with: a sleep of `seconds`, the end of the body, or a failure
    // with its text.
    struct Outcome {
        enum class Kind { slept, finished, failed };
        Kind kind = Kind::finished;
        double seconds = 0;
        std::string failure;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs the body up to its next yield; the pending yield gives back `sent`. A finished
    // routine (or an empty one) reports `finished` again without running anything.
    Outcome resume(double sent = 0);
    bool done() const { return !m_handle || m_handle.done(); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    std::coroutine_handle<promise_type> m_handle;
};

} // namespace marbellow
