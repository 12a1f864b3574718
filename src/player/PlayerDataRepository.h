/*
 * Passes saving and loading of the player on to a FileSaver it owns; the definitions come in with
 * each load, so none are kept here.
 */
#pragma once

#include "player/FileSaver.h"

namespace Corvane::Repository {

// Stores the player as the diagnostic copy "savedFiles/playerData.json".
class PlayerDataRepository final {
public:
    void Save(const Game::Model::Player::PlayerData& playerData) const { fileSaver.SavePlayerData(playerData); }
    [[nodiscard]] Game::Model::Player::PlayerData Load(
        std::shared_ptr<const Corvane::Definitions::Definitions> definitions) const
    {
        return fileSaver.LoadPlayerData(std::move(definitions));
    }

private:
    FileSaver fileSaver;
};

} // namespace Corvane::Repository
