#pragma once

#include "portal/LeaderboardPost.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Portal {

// The database could not do what was asked (gone, locked for too long, full); the request may be
// tried again later.
class StorageError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a board: its place, counted from 1, and what the page shows.
struct BoardEntry {
    std::int64_t Rank = 0;
    std::string DeviceId;
    std::string Username;
    std::int32_t HighScore = 0;

    friend bool operator==(const BoardEntry&, const BoardEntry&) = default;
};

// A player's own line with the players just above and below, each list in board order.
struct PlayerStanding {
    BoardEntry Player;
    std::vector<BoardEntry> Above;
    std::vector<BoardEntry> Below;
};

// The kept record of one device.
struct PlayerRecord {
    std::string DeviceId;
    std::string Username;
    std::int32_t HighScore = 0;
    std::int32_t VideoViewCount = 0;
    double Revenue = 0.0;
};

// The leaderboard, kept per device id: the latest name and counters, the highest score ever posted.
// Players are ranked by score; among equal scores the one that reached it first ranks higher, and
// posting the same score again does not move anyone. Safe to use from many threads at once.
class LeaderboardStore {
public:
    virtual ~LeaderboardStore() = default;

    // Keeps the post and returns the device's best score after it.
    virtual std::int32_t Save(const LeaderboardPost& post) = 0;
    [[nodiscard]] virtual std::vector<BoardEntry> Top(int limit) = 0;
    // Empty when the device has never posted.
    [[nodiscard]] virtual std::optional<PlayerStanding> Standing(std::string_view deviceId, int neighbours) = 0;
    [[nodiscard]] virtual std::optional<PlayerRecord> Find(std::string_view deviceId) = 0;
    [[nodiscard]] virtual std::int64_t PlayerCount() = 0;
    // Where the board is kept, fit for a log line (no password).
    [[nodiscard]] virtual std::string Description() const = 0;
};

} // namespace Portal
