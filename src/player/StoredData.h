#pragma once

#include "definitions/RecordJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Model {

using Corvane::Definitions::RecordJson;

// A consumable as the player file keeps it.
struct StoredConsumable {
    StoredConsumable() = default;
    StoredConsumable(std::string code_, std::int32_t count_) : code(std::move(code_)), count(count_) {}

    static constexpr std::string_view RecordName = "a consumable";
    template <typename Self, typename Visit>
    static void Members(Self& consumable, Visit&& visit)
    {
        visit("code", consumable.code);
        visit("count", consumable.count);
    }

    std::string code;
    std::int32_t count = 0;
};

// The player file "player.json": the player's state without what a new game sets anew (health,
// revivals) and without the device id.
struct StoredData {
    // A player file holds a few hundred bytes; anything near this is no player file of this game.
    static constexpr std::size_t MaxFileBytes = std::size_t{1024} * 1024;

    StoredData() = default;
    StoredData(std::string playerName_, std::int32_t highScore_, std::int32_t currentScore_, std::int32_t level_,
        std::int32_t coins_, std::int32_t gems_, std::vector<std::string> skins_,
        std::vector<StoredConsumable> consumables_, bool music_, bool sound_, std::int32_t videoWatchCount_,
        float revenue_, std::string selectedSkin_);

    // {"playerName":...,"highScore":...,...,"selectedSkin":...}, members in field order, no whitespace.
    [[nodiscard]] std::string ToJson() const;
    // Members of no field are ignored, missing ones keep their initial value, a member of the wrong
    // type raises Corvane::Definitions::RecordFieldError; text that is no JSON raises the reader's error.
    [[nodiscard]] static StoredData FromJson(std::string_view json);

    static constexpr std::string_view RecordName = "the player file";
    template <typename Self, typename Visit>
    static void Members(Self& data, Visit&& visit)
    {
        visit("playerName", data.playerName);
        visit("highScore", data.highScore);
        visit("currentScore", data.currentScore);
        visit("level", data.level);
        visit("coins", data.coins);
        visit("gems", data.gems);
        visit("skins", data.skins);
        visit("consumables", data.consumables);
        visit("music", data.music);
        visit("sound", data.sound);
        visit("videoWatchCount", data.videoWatchCount);
        visit("revenue", data.revenue);
        visit("selectedSkin", data.selectedSkin);
    }

    std::string playerName;
    std::int32_t highScore = 0;
    std::int32_t currentScore = 0;
    std::int32_t level = 0;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    std::vector<std::string> skins;
    std::vector<StoredConsumable> consumables;
    bool music = true;
    bool sound = true;
    std::int32_t videoWatchCount = 0;
    float revenue = 0;
    std::string selectedSkin;
};

inline void to_json(RecordJson& json, const StoredConsumable& consumable)
{
    Corvane::Definitions::WriteRecord(json, consumable);
}
inline void from_json(const RecordJson& json, StoredConsumable& consumable)
{
    Corvane::Definitions::ReadRecord(json, consumable);
}
inline void to_json(RecordJson& json, const StoredData& data) { Corvane::Definitions::WriteRecord(json, data); }
inline void from_json(const RecordJson& json, StoredData& data) { Corvane::Definitions::ReadRecord(json, data); }

// The body of the leaderboard post.
struct LeaderBoardData {
    LeaderBoardData() = default;
    LeaderBoardData(std::string playerName, std::string deviceId, std::int32_t highScore, std::int32_t videoWatchCount,
        float revenue_);

    // {"username":...,"device_id":...,"high_score":...,"video_view_count":...,"revenue":...}
    [[nodiscard]] std::string ToJson() const;

    template <typename Self, typename Visit>
    static void Members(Self& data, Visit&& visit)
    {
        visit("username", data.username);
        visit("device_id", data.device_id);
        visit("high_score", data.high_score);
        visit("video_view_count", data.video_view_count);
        visit("revenue", data.revenue);
    }

    std::string username;
    std::string device_id;
    std::int32_t high_score = 0;
    std::int32_t video_view_count = 0;
    float revenue = 0;
};

inline void to_json(RecordJson& json, const LeaderBoardData& data) { Corvane::Definitions::WriteRecord(json, data); }

} // namespace Corvane::Model
