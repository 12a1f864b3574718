#pragma once

#include "definitions/Game.h"
#include "definitions/RecordJson.h"
#include "definitions/Skin.h"
#include "definitions/Stage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Definitions {

// The game's tuning data: the settings, the stages and the skin catalogue. Built once at start and
// never changed; everyone else shares the same Stage and Skin objects.
class Definitions final {
public:
    using StageList = std::vector<std::shared_ptr<const Stage>>;
    // Keyed by skin code; enumeration follows insertion order.
    using SkinMap = nlohmann::ordered_map<std::string, std::shared_ptr<const Skin>>;
    using SkinList = std::vector<std::shared_ptr<const Skin>>;

    Definitions(Game gameDefinition, StageList stages, SkinMap skins);
    Definitions(const Definitions&) = default;
    Definitions(Definitions&&) noexcept = default;
    Definitions& operator=(Definitions&&) noexcept = default;
    // The insertion-ordered map copies but does not copy-assign; a copy moved in does the same.
    Definitions& operator=(const Definitions& other)
    {
        if (this != &other) {
            Definitions copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    [[nodiscard]] const Game& GameDefinition() const noexcept { return _gameDefinition; }
    [[nodiscard]] const StageList& Stages() const noexcept { return _stages; }
    [[nodiscard]] const SkinMap& Skins() const noexcept { return _skins; }
    // The catalogue as the JSON lists it: filled by FromJson (ToJson writes the catalogue itself).
    [[nodiscard]] const std::vector<Skin>& SkinsForJson() const noexcept { return _skinsForJson; }

    // Throws std::out_of_range "unknown skin with code: <code>".
    [[nodiscard]] const Skin& GetSkin(std::string_view code) const;
    [[nodiscard]] bool IsSkin(std::string_view code) const;
    // Every skin with minScore <= score, in catalogue order.
    [[nodiscard]] SkinList GetSkinsForScore(std::int32_t score) const;
    // The stages that serve `level`, in stage order.
    [[nodiscard]] StageList GetAvailableStagesForLevel(std::int32_t level) const;
    // The first stage with that id, or null.
    [[nodiscard]] std::shared_ptr<const Stage> GetStageById(std::int32_t id) const;

    // The text of "definitions.json": {"gameDefinition":{...},"stages":[...],"skinsForJson":[...]}, the
    // skins in catalogue order.
    [[nodiscard]] std::string ToJson() const;
    // Definitions read from that text; the stages have no grid objects. Two skins of one code raise
    // std::invalid_argument; text that is no JSON object raises the JSON reader's error.
    [[nodiscard]] static std::shared_ptr<Definitions> FromJson(std::string_view json);

    [[nodiscard]] std::string ToString() const;

private:
    Game _gameDefinition;
    StageList _stages;
    SkinMap _skins;
    std::vector<Skin> _skinsForJson;
};

} // namespace Corvane::Definitions
