/*
 * Works out waits from a single stored due time; the sleeping is left to the caller.
 */
#include "platform/frame_pacer.hpp"

#include "platform/clock.hpp"

namespace platform {

FramePacer::FramePacer(int refreshHz) : m_period(1.0 / (refreshHz > 0 ? refreshHz : 60)) {}

double FramePacer::waitAfterFrame(const Clock& clock) {
    double now = clock.seconds();
    double next = m_due < 0 ? now : m_due + m_period;
    // At 50 Hz after a frame due at 1.00, a call at 1.01 waits 0.01; one at 1.03 waits 0 and makes
    // 1.03 the due time.
    if (next <= now) {
        m_due = now;
        return 0;
    }
    m_due = next;
    return next - now;
}

void FramePacer::skipFrame(const Clock& clock) {
    m_due = clock.seconds();
}

} // namespace platform
