#include "portal/LeaderboardPost.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Portal {

namespace {

constexpr std::array<std::string_view, 5> Members = {"username", "device_id", "high_score", "video_view_count",
    "revenue"};

const nlohmann::json& Member(const nlohmann::json& body, std::string_view name)
{
    const auto found = body.find(name);
    if (found == body.end()) {
        throw InvalidPost(fmt::format("\"{}\" is missing", name));
    }
    return *found;
}

std::int32_t Count(const nlohmann::json& body, std::string_view name)
{
    const nlohmann::json& value = Member(body, name);
    if (!value.is_number_integer()) {
        throw InvalidPost(fmt::format("\"{}\" must be an integer", name));
    }
    // Both signed and unsigned readings are compared in the wider type, so 2^63 and beyond cannot wrap.
    const bool inRange = value.is_number_unsigned()
        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
        : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange) {
        throw InvalidPost(
            fmt::format("\"{}\" must be between 0 and {}", name, std::numeric_limits<std::int32_t>::max()));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Counts code points of text the JSON reader has already checked to be UTF-8, and refuses control
// characters: a name is shown on one line of a page.
void CheckUsername(const std::string& name)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const bool c0 = lead < 0x20 || lead == 0x7F;
        const bool c1 = lead == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (c0 || c1) {
            throw InvalidPost("\"username\" must not contain control characters");
        }
        i += length;
    }
    if (characters > LeaderboardPost::MaxUsernameCharacters) {
        throw InvalidPost(
            fmt::format("\"username\" must be at most {} characters", LeaderboardPost::MaxUsernameCharacters));
    }
}

} // namespace

bool LeaderboardPost::IsValidDeviceId(std::string_view deviceId) noexcept
{
    if (deviceId.empty() || deviceId.size() > MaxDeviceIdLength) {
        return false;
    }
    bool alphanumeric = false;
    for (const char c : deviceId) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~') {
            return false;
        }
        alphanumeric = alphanumeric || letterOrDigit;
    }
    // "." and ".." would be folded away by every browser before the page address reaches us.
    return alphanumeric;
}

LeaderboardPost LeaderboardPost::Parse(std::string_view body)
{
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        throw InvalidPost("the body is not JSON");
    }
    if (!json.is_object()) {
        throw InvalidPost("the body must be a JSON object");
    }
    for (const auto& [name, value] : json.items()) {
        if (std::find(Members.begin(), Members.end(), name) == Members.end()) {
            throw InvalidPost(fmt::format("unknown member {}", nlohmann::json(name).dump()));
        }
    }

    LeaderboardPost post;
    const nlohmann::json& username = Member(json, "username");
    if (!username.is_string()) {
        throw InvalidPost("\"username\" must be a string");
    }
    post.Username = username.get<std::string>();
    CheckUsername(post.Username);

    const nlohmann::json& deviceId = Member(json, "device_id");
    if (!deviceId.is_string()) {
        throw InvalidPost("\"device_id\" must be a string");
    }
    post.DeviceId = deviceId.get<std::string>();
    if (!IsValidDeviceId(post.DeviceId)) {
        throw InvalidPost(fmt::format(
            "\"device_id\" must be 1 to {} letters, digits, '-', '.', '_' or '~', with a letter or digit among them",
            MaxDeviceIdLength));
    }

    post.HighScore = Count(json, "high_score");
    post.VideoViewCount = Count(json, "video_view_count");

    const nlohmann::json& revenue = Member(json, "revenue");
    if (!revenue.is_number()) {
        throw InvalidPost("\"revenue\" must be a number");
    }
    post.Revenue = revenue.get<double>();
    if (!std::isfinite(post.Revenue) || post.Revenue < 0.0) {
        throw InvalidPost("\"revenue\" must be a finite number of at least 0");
    }
    return post;
}

} // namespace Portal
