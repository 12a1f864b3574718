#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Portal {

// A post that is not the record the game sends; what() is the short reason given back to the sender.
class InvalidPost final : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One leaderboard record as the game posts it: the player's name, device id, best score and the two
// counters the board keeps but does not show.
struct LeaderboardPost {
    static constexpr std::size_t MaxUsernameCharacters = 64;
    static constexpr std::size_t MaxDeviceIdLength = 128;

    std::string Username;
    std::string DeviceId;
    std::int32_t HighScore = 0;
    std::int32_t VideoViewCount = 0;
    double Revenue = 0.0;

    // Reads the JSON body of a post. Throws InvalidPost naming the member at fault.
    [[nodiscard]] static LeaderboardPost Parse(std::string_view body);

    // Device ids become part of the player's page address, so only characters that need no escaping
    // in a URL path are taken.
    [[nodiscard]] static bool IsValidDeviceId(std::string_view deviceId) noexcept;

    friend bool operator==(const LeaderboardPost&, const LeaderboardPost&) = default;
};

} // namespace Portal
