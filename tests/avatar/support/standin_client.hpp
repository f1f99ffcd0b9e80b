#pragma once

#include "support/temp_dir.hpp"
#include "utils/avatar/vaporbind/native_api.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"

#include <memory>
#include <string>

namespace marbellow::test {

// The stand-in client library of the build with its state file in a fresh folder: writing the
// state is starting the client, and the stand-in's own controls reach what a file cannot (events
// at the next pump, refusals, call counts).
class StandinClient {
  public:
    StandinClient();
    ~StandinClient();

    // The folder the stand-in lies in.
    static std::string folder();

    // Writes the state file (lines of the stand-in's form); the next SteamAPI_Init reads it.
    void start(const std::string& lines);
    std::string stateFile() const;
    std::string state() const;

    // The binding over the stand-in; a failure to load it fails the test.
    std::unique_ptr<vaporbind::Vaporbind> load() const;

    // The stand-in's controls.
    template <typename Payload>
    void post(int callback, const Payload& payload) const {
        m_post(callback, &payload, static_cast<int>(sizeof(Payload)));
    }
    template <typename Payload>
    void postCallResult(vaporbind::native::SteamAPICall_t call, int callback,
                        const Payload& payload, bool failed) const {
        m_postCallResult(call, callback, &payload, static_cast<int>(sizeof(Payload)), failed);
    }
    void apply(const std::string& line) const { m_apply(line.c_str()); }
    void accept(const std::string& entry) const { m_accept(entry.c_str()); }
    int calls(const std::string& entry) const { return m_calls(entry.c_str()); }
    int registered(bool callResults) const { return m_registered(callResults); }
    vaporbind::native::SteamAPICall_t newCall() const { return m_newCall(); }

  private:
    TempDir m_dir;
    void (*m_post)(int, const void*, int);
    void (*m_postCallResult)(vaporbind::native::SteamAPICall_t, int, const void*, int, bool);
    void (*m_apply)(const char*);
    void (*m_accept)(const char*);
    int (*m_calls)(const char*);
    int (*m_registered)(bool);
    vaporbind::native::SteamAPICall_t (*m_newCall)();
};

} // namespace marbellow::test
