#pragma once

#include "definitions/RecordJson.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Model {

using Corvane::Definitions::RecordJson;

// A consumable as the player file keeps it.
struct StoredConsumable {
    StoredConsumable() = default;
    StoredConsumable(std::string code_, std::int32_t count_) : code(std::move(code_)), count(count_) {}

    std::string code;
    std::int32_t count = 0;
};

// The player file "player.json": the player's state without what a new game sets anew (health,
// revivals) and without the device id.
struct StoredData {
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

void to_json(RecordJson& json, const StoredConsumable& consumable);
void from_json(const RecordJson& json, StoredConsumable& consumable);
void to_json(RecordJson& json, const StoredData& data);
void from_json(const RecordJson& json, StoredData& data);

// The body of the leaderboard post.
struct LeaderBoardData {
    LeaderBoardData() = default;
    LeaderBoardData(std::string playerName, std::string deviceId, std::int32_t highScore, std::int32_t videoWatchCount,
        float revenue_);

    // {"username":...,"device_id":...,"high_score":...,"video_view_count":...,"revenue":...}
    [[nodiscard]] std::string ToJson() const;

    std::string username;
    std::string device_id;
    std::int32_t high_score = 0;
    std::int32_t video_view_count = 0;
    float revenue = 0;
};

void to_json(RecordJson& json, const LeaderBoardData& data);

} // namespace Corvane::Model
