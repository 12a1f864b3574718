/*
 * Holds the settings row as public fields, with read-only getters over the same fields. The free
 * functions carry it to and from RecordJson; from_json is no friend and writes the fields
 * directly, so they have to stay public.
 */
#pragma once

#include "definitions/RecordJson.h"

#include <cstdint>
#include <string>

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

    [[nodiscard]] std::string ToString() const;

    // These starting values remain for members that a JSON row leaves out or sets to null.
    float velocity = 0;
    std::int32_t scorePerColumn = 0;
    float stageClearMultiplicator = 0;
    std::int32_t shieldDuration = 0;
    std::int32_t hitPoints = 0;
    std::string defaultSkinCode;
    std::int32_t videoAdsRevivalCount = 0;
};

// The JSON library finds these two by argument-dependent lookup, so they must stay in the
// namespace of Game.
void to_json(RecordJson& json, const Game& game);
void from_json(const RecordJson& json, Game& game);

} // namespace Corvane::Definitions
