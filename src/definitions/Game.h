/*
 * Holds one row of settings as a plain value, with conversion to JSON, from JSON and to text. The
 * three conversions hand the whole object to the record helpers, and Members is the one list that
 * pairs each JSON key with its field.
 */
#pragma once

#include "definitions/RecordJson.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Definitions {

// The game's global settings: one row of the "game" table.
class Game final {
public:
    Game() = default;

    [[nodiscard]] float Velocity() const noexcept { return velocity; }
    [[nodiscard]] std::int32_t ScorePerColumn() const noexcept { return scorePerColumn; }
    [[nodiscard]] float StageClearMultiplicator() const noexcept { return stageClearMultiplicator; }
    [[nodiscard]] std::int32_t ShieldDuration() const noexcept { return shieldDuration; }
    [[nodiscard]] std::int32_t HitPoints() const noexcept { return hitPoints; }
    [[nodiscard]] const std::string& DefaultSkinCode() const noexcept { return defaultSkinCode; }
    [[nodiscard]] std::int32_t VideoAdsRevivalCount() const noexcept { return videoAdsRevivalCount; }

    [[nodiscard]] std::string ToString() const { return RecordText(*this); }

    static constexpr std::string_view RecordName = "a game row";
    // Self can be Game or const Game, so one list serves both filling a row and reading it. A
    // field added to the class needs a line here too, otherwise a visit passes over it.
    template <typename Self, typename Visit>
    static void Members(Self& game, Visit&& visit)
    {
        visit("velocity", game.velocity);
        visit("scorePerColumn", game.scorePerColumn);
        visit("stageClearMultiplicator", game.stageClearMultiplicator);
        visit("shieldDuration", game.shieldDuration);
        visit("hitPoints", game.hitPoints);
        visit("defaultSkinCode", game.defaultSkinCode);
        visit("videoAdsRevivalCount", game.videoAdsRevivalCount);
    }

    // The initial values give a default-constructed Game defined contents before any row is read.
    float velocity = 0;
    std::int32_t scorePerColumn = 0;
    float stageClearMultiplicator = 0;
    std::int32_t shieldDuration = 0;
    std::int32_t hitPoints = 0;
    std::string defaultSkinCode;
    std::int32_t videoAdsRevivalCount = 0;
};

// The JSON library finds this pair by argument-dependent lookup, so they must stay in the
// namespace of Game.
inline void to_json(RecordJson& json, const Game& game) { WriteRecord(json, game); }
inline void from_json(const RecordJson& json, Game& game) { ReadRecord(json, game); }

} // namespace Corvane::Definitions
