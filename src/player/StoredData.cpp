#include "player/StoredData.h"

#include <utility>

namespace Corvane::Model {

using Corvane::Definitions::ReadMember;
using Corvane::Definitions::RecordFieldError;
using Corvane::Definitions::RequireObject;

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

std::string StoredData::ToJson() const { return RecordJson(*this).dump(); }

StoredData StoredData::FromJson(std::string_view json)
{
    return Corvane::Definitions::ParseRecordJson(json).get<StoredData>();
}

void to_json(RecordJson& json, const StoredConsumable& consumable)
{
    json = RecordJson::object();
    json["code"] = consumable.code;
    json["count"] = consumable.count;
}

void from_json(const RecordJson& json, StoredConsumable& consumable)
{
    RequireObject(json, "a consumable");
    ReadMember(json, "code", consumable.code);
    ReadMember(json, "count", consumable.count);
}

void to_json(RecordJson& json, const StoredData& data)
{
    json = RecordJson::object();
    json["playerName"] = data.playerName;
    json["highScore"] = data.highScore;
    json["currentScore"] = data.currentScore;
    json["level"] = data.level;
    json["coins"] = data.coins;
    json["gems"] = data.gems;
    json["skins"] = data.skins;
    json["consumables"] = data.consumables;
    json["music"] = data.music;
    json["sound"] = data.sound;
    json["videoWatchCount"] = data.videoWatchCount;
    json["revenue"] = data.revenue;
    json["selectedSkin"] = data.selectedSkin;
}

void from_json(const RecordJson& json, StoredData& data)
{
    RequireObject(json, "the player file");
    ReadMember(json, "playerName", data.playerName);
    ReadMember(json, "highScore", data.highScore);
    ReadMember(json, "currentScore", data.currentScore);
    ReadMember(json, "level", data.level);
    ReadMember(json, "coins", data.coins);
    ReadMember(json, "gems", data.gems);
    ReadMember(json, "skins", data.skins);
    if (const auto found = json.find("consumables"); found != json.end() && !found->is_null()) {
        if (!found->is_array()) {
            throw RecordFieldError("consumables", std::string("expected an array, found ") + found->type_name());
        }
        std::vector<StoredConsumable> consumables;
        for (const auto& item : *found) {
            try {
                consumables.push_back(item.get<StoredConsumable>());
            } catch (const RecordFieldError& error) {
                throw RecordFieldError("consumables." + error.Field, error.Detail);
            } catch (const std::runtime_error& error) {
                throw RecordFieldError("consumables", error.what());
            }
        }
        data.consumables = std::move(consumables);
    }
    ReadMember(json, "music", data.music);
    ReadMember(json, "sound", data.sound);
    ReadMember(json, "videoWatchCount", data.videoWatchCount);
    ReadMember(json, "revenue", data.revenue);
    ReadMember(json, "selectedSkin", data.selectedSkin);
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

std::string LeaderBoardData::ToJson() const { return RecordJson(*this).dump(); }

void to_json(RecordJson& json, const LeaderBoardData& data)
{
    json = RecordJson::object();
    json["username"] = data.username;
    json["device_id"] = data.device_id;
    json["high_score"] = data.high_score;
    json["video_view_count"] = data.video_view_count;
    json["revenue"] = data.revenue;
}

} // namespace Corvane::Model
