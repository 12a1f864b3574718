#pragma once

#include "player/PlayerData.h"

#include <string>

namespace Game::Model::Player {

// The player model as readers see it.
class IReadOnlyPlayerModel {
public:
    virtual ~IReadOnlyPlayerModel() = default;
    [[nodiscard]] virtual const PlayerData& GetPlayer() const = 0;
    [[nodiscard]] virtual std::string GetPlayerId() const = 0;
};

} // namespace Game::Model::Player
