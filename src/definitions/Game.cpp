/*
 * Turns the settings row into log text and converts it to and from RecordJson. The member names in
 * to_json and from_json must match, or a written value would be skipped on reading and the field
 * would keep its old value.
 */
#include "definitions/Game.h"

namespace Corvane::Definitions {

std::string Game::ToString() const
{
    // Floats go through FormatFloat, because std::to_string would print 1.49 as 1.490000.
    return "{velocity: " + FormatFloat(velocity) + ", scorePerColumn: " + std::to_string(scorePerColumn)
        + ", stageClearMultiplicator: " + FormatFloat(stageClearMultiplicator) + ", shieldDuration: "
        + std::to_string(shieldDuration) + ", hitPoints: " + std::to_string(hitPoints) + ", defaultSkinCode: "
        + defaultSkinCode + ", videoAdsRevivalCount: " + std::to_string(videoAdsRevivalCount) + "}";
}

void to_json(RecordJson& json, const Game& game)
{
    // RecordJson keeps insertion order, so the order of these assignments is the order of the
    // written text.
    json = RecordJson::object();
    json["velocity"] = game.velocity;
    json["scorePerColumn"] = game.scorePerColumn;
    json["stageClearMultiplicator"] = game.stageClearMultiplicator;
    json["shieldDuration"] = game.shieldDuration;
    json["hitPoints"] = game.hitPoints;
    json["defaultSkinCode"] = game.defaultSkinCode;
    json["videoAdsRevivalCount"] = game.videoAdsRevivalCount;
}

void from_json(const RecordJson& json, Game& game)
{
    // Fields are filled one by one: if hitPoints has the wrong type, the four fields before it are
    // already overwritten when the error leaves this function.
    RequireObject(json, "a game row");
    ReadMember(json, "velocity", game.velocity);
    ReadMember(json, "scorePerColumn", game.scorePerColumn);
    ReadMember(json, "stageClearMultiplicator", game.stageClearMultiplicator);
    ReadMember(json, "shieldDuration", game.shieldDuration);
    ReadMember(json, "hitPoints", game.hitPoints);
    ReadMember(json, "defaultSkinCode", game.defaultSkinCode);
    ReadMember(json, "videoAdsRevivalCount", game.videoAdsRevivalCount);
}

} // namespace Corvane::Definitions
