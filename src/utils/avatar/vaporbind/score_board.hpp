#pragma once

// The score board of the store backend: finds one leaderboard of the signed-in user by name,
// downloads a range of its scores into plain rows and uploads the user's score. Every failure is
// one printed line. A board lives no longer than the backend that made it; its answers arrive
// in the backend's `update`.

#include "utils/avatar/vaporbind/leaderboard.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow::avatar {

class SteamPortal;

struct ScoreRow {
    std::string name;   // the player's display name
    std::string userid; // hexadecimal user id
    int rank;
    std::int32_t score;

    bool operator==(const ScoreRow&) const = default;
};

class ScoreBoard {
  public:
    explicit ScoreBoard(SteamPortal& portal) : m_portal(portal) {}
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    void connect(std::string_view name);
    void disconnect() { connected = false; }
    // Ranks `first` to `last` of the data request `request` ("global" when absent).
    void loadScores(int first, int last, std::optional<std::string_view> request = {});
    void saveScore(std::int32_t score, std::optional<std::span<const std::int32_t>> details = {});
    void onError(std::string_view reason) const;

    bool connected = false;
    std::shared_ptr<vaporbind::Leaderboard> obj;
    bool busy = false;
    std::vector<ScoreRow> scores;

  private:
    void onFound(const std::string& name);
    void onScoresLoaded(const std::string& request, int first, int last);
    void onScoreSaved(std::int32_t score);
    // Registers `then` for the result of `call` under `key`, to run while the board lives.
    template <typename Then>
    void whenAnswered(const char* eventName, vaporbind::native::SteamAPICall_t call,
                      const void* key, Then then);

    SteamPortal& m_portal;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace marbellow::avatar
