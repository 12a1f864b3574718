#pragma once

#include "definitions/Definitions.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Game::Model::Definitions {

// The definitions model as readers see it.
class IReadOnlyDefinitionsModel {
public:
    virtual ~IReadOnlyDefinitionsModel() = default;
    // Null before the definitions are in, or when no stage has that id.
    [[nodiscard]] virtual std::shared_ptr<const Corvane::Definitions::Stage> GetStageById(std::int32_t id) const = 0;
    // Nothing before the definitions are in.
    [[nodiscard]] virtual std::optional<Corvane::Definitions::Definitions::StageList> GetAvailableStagesForLevel(
        std::int32_t level) const = 0;
    // Empty before the definitions are in.
    [[nodiscard]] virtual const Corvane::Definitions::Definitions::StageList& Stages() const = 0;
};

} // namespace Game::Model::Definitions
