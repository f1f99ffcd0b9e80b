#pragma once

namespace platform {

class Clock;

// Spaces frames at the display's refresh when nothing else (vertical sync) does. Each frame is due
// one period after the previous one was due, so short oversleeps do not add up; a frame that
// ends late starts a fresh schedule instead of racing to catch up.
class FramePacer {
  public:
    // `refreshHz` 0 or less: the display did not tell, and 60 is assumed.
    explicit FramePacer(int refreshHz);

    double period() const { return m_period; }
    // Seconds to wait, from the clock's reading, until the next frame is due.
    double waitAfterFrame(const Clock& clock);
    // A frame that must not wait (the start-up loader's): the schedule starts again from it.
    void skipFrame(const Clock& clock);

  private:
    double m_period;
    double m_due = -1; // when the coming frame is due to start; below 0 before the first frame
};

} // namespace platform
