/*
 * Turns a catalogue skin into log text and converts it to and from RecordJson, under the same
 * member names in both directions.
 */
#include "definitions/Skin.h"

namespace Corvane::Definitions {

std::string Skin::ToString() const
{
    return "{code: " + code + ", description: " + description + ", coins: " + std::to_string(coins)
        + ", gems: " + std::to_string(gems) + ", minScore: " + std::to_string(minScore) + "}";
}

void to_json(RecordJson& json, const Skin& skin)
{
    // Starts from an empty object, so whatever json held before is dropped.
    json = RecordJson::object();
    json["code"] = skin.code;
    json["description"] = skin.description;
    json["coins"] = skin.coins;
    json["gems"] = skin.gems;
    json["minScore"] = skin.minScore;
}

void from_json(const RecordJson& json, Skin& skin)
{
    // Checked before any field is touched; after that, members that are missing or null leave
    // their fields as they were.
    RequireObject(json, "a skin row");
    ReadMember(json, "code", skin.code);
    ReadMember(json, "description", skin.description);
    ReadMember(json, "coins", skin.coins);
    ReadMember(json, "gems", skin.gems);
    ReadMember(json, "minScore", skin.minScore);
}

} // namespace Corvane::Definitions
