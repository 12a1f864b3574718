/*
 * Converts the player file's record and the leaderboard post to JSON text, and the former back
 * again. The conversions run through the to_json and from_json overloads in the header, which rely
 * on each type's Members, so a field left out there is neither written nor read.
 */
#include "player/StoredData.h"

#include <utility>

namespace Corvane::Model {

// The five numbers from highScore_ to gems_ share one type, so swapped arguments still compile.
StoredData::StoredData(std::string playerName_, std::int32_t highScore_, std::int32_t currentScore_,
    std::int32_t level_, std::int32_t coins_, std::int32_t gems_, std::vector<std::string> skins_,
    std::vector<StoredConsumable> consumables_, bool music_, bool sound_, std::int32_t videoWatchCount_, float revenue_,
    std::string selectedSkin_)
    : playerName(std::move(playerName_))
    , highScore(highScore_)
    , currentScore(currentScore_)
    , level(level_)
    , coins(coins_)
    , gems(gems_)
    , skins(std::move(skins_))
    , consumables(std::move(consumables_))
    , music(music_)
    , sound(sound_)
    , videoWatchCount(videoWatchCount_)
    , revenue(revenue_)
    , selectedSkin(std::move(selectedSkin_))
{
}

std::string StoredData::ToJson() const { return Corvane::Definitions::DumpRecordJson(RecordJson(*this)); }

StoredData StoredData::FromJson(std::string_view json)
{
    // Reading starts from a default StoredData: "{}" gives music and sound on and level 0.
    return Corvane::Definitions::ParseRecordJson(json).get<StoredData>();
}

LeaderBoardData::LeaderBoardData(std::string playerName, std::string deviceId, std::int32_t highScore,
    std::int32_t videoWatchCount, float revenue_)
    : username(std::move(playerName))
    , device_id(std::move(deviceId))
    , high_score(highScore)
    , video_view_count(videoWatchCount)
    , revenue(revenue_)
{
}

std::string LeaderBoardData::ToJson() const { return Corvane::Definitions::DumpRecordJson(RecordJson(*this)); }

} // namespace Corvane::Model
