#pragma once

#include <cstdint>
#include <string>

namespace marbellow::test {

// The stand-in games library of the build, reset for each test, with the platform's event queue
// running: the backend loads the same library, so the stand-in's controls see what it did.
class GplayStandin {
  public:
    GplayStandin();
    ~GplayStandin();

    // The folder the stand-in lies in.
    static std::string folder();

    // One setting of the stand-in's form ("signin", "player g1 Ada", "noplayer" ...).
    void apply(const std::string& line) const { m_apply(line.c_str()); }
    int calls(const std::string& entry) const { return m_calls(entry.c_str()); }
    std::int32_t lastTimeout(const std::string& entry) const { return m_timeout(entry.c_str()); }
    int liveHandles() const { return m_live(); }
    int misuses() const { return m_misuses(); }
    // 0 hidden, 1 revealed, 2 unlocked, -1 unknown.
    int achievementState(const std::string& id) const { return m_state(id.c_str()); }
    std::uint32_t achievementSteps(const std::string& id) const { return m_steps(id.c_str()); }

  private:
    void (*m_reset)();
    void (*m_apply)(const char*);
    int (*m_calls)(const char*);
    std::int32_t (*m_timeout)(const char*);
    int (*m_live)();
    int (*m_misuses)();
    int (*m_state)(const char*);
    std::uint32_t (*m_steps)(const char*);
};

} // namespace marbellow::test
