/*
 * Owns a coroutine frame and runs it one yield at a time, passing a number in and turning a sleep,
 * a return or an exception into an `Outcome`.
 */
#include "core/level/routine.hpp"

#include <exception>

namespace marbellow {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

Routine::Outcome Routine::resume(double sent) {
    if (done()) {
        return {};
    }
    promise_type& promise = m_handle.promise();
    promise.sent = sent;
    m_handle.resume();
    if (!m_handle.done()) {
        return {Outcome::Kind::slept, promise.sleep, {}};
    }
    // The frame stays suspended at its end, so the promise is still readable here. A failure is
    // reported once; later resumes give `finished`.
    if (!promise.failure) {
        return {};
    }
    Outcome outcome{Outcome::Kind::failed, 0, {}};
    try {
        std::rethrow_exception(std::exchange(promise.failure, {}));
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    } catch (...) {
        outcome.failure = "unknown error";
    }
    return outcome;
}

} // namespace marbellow
