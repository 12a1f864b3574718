/*
 * Holds one catalogue row and ties it to the shared record code. Reading, writing and the log text
 * all go through Members, so a field added there takes part in all three.
 */
#pragma once

#include "definitions/RecordJson.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Definitions {

// A skin of the catalogue: one row of the "skin" table. (The player's owned skin is
// Game::Model::Player::Skin.)
class Skin final {
public:
    // The JSON library's get<Skin>() starts from this empty skin and lets from_json fill it;
    // members missing from the row keep these initial values.
    Skin() = default;

    [[nodiscard]] const std::string& Code() const noexcept { return code; }
    [[nodiscard]] std::int32_t Conins() const noexcept { return coins; }
    [[nodiscard]] std::int32_t Gems() const noexcept { return gems; }
    [[nodiscard]] std::int32_t MinScore() const noexcept { return minScore; }
    [[nodiscard]] const std::string& Description() const noexcept { return description; }

    // The bound is inclusive: with minScore 100, a score of 100 passes and 99 does not.
    [[nodiscard]] bool IsForScore(std::int32_t score) const noexcept { return score >= minScore; }
    [[nodiscard]] std::string ToString() const { return RecordText(*this); }

    static constexpr std::string_view RecordName = "a skin row";
    template <typename Self, typename Visit>
    static void Members(Self& skin, Visit&& visit)
    {
        // This order is the order of the written JSON and of the log text.
        visit("code", skin.code);
        visit("description", skin.description);
        visit("coins", skin.coins);
        visit("gems", skin.gems);
        visit("minScore", skin.minScore);
    }

    std::string code;
    std::string description;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    std::int32_t minScore = 0;
};

inline void to_json(RecordJson& json, const Skin& skin) { WriteRecord(json, skin); }
inline void from_json(const RecordJson& json, Skin& skin) { ReadRecord(json, skin); }

} // namespace Corvane::Definitions
