#pragma once

#include "definitions/Definitions.h"
#include "player/PlayerData.h"

#include "engine/storage/FileOperations.h"

#include <filesystem>
#include <memory>
#include <string_view>

// The diagnostic copies of the player and the definitions, in the folder "savedFiles" of the data
// folder. Every write goes through the atomic write.
class FileSaver final {
public:
    static constexpr std::string_view FOLDER = "savedFiles";
    static constexpr std::string_view PLAYER_DATA_FILE_NAME = "playerData.json";
    static constexpr std::string_view DEFINITIONS_FILE_NAME = "definitions.json";

    explicit FileSaver(
        Engine::Storage::IFileOperations& fileOperations = Engine::Storage::DefaultFileOperations()) noexcept
        : _fileOperations(fileOperations)
    {
    }

    [[nodiscard]] std::filesystem::path getFolderPath() const;
    void createFolderIfNotExists() const;

    void SavePlayerData(const Game::Model::Player::PlayerData& playerData) const;
    // Throws std::runtime_error "missing stored file" without "playerData.json".
    [[nodiscard]] Game::Model::Player::PlayerData LoadPlayerData(
        std::shared_ptr<const Corvane::Definitions::Definitions> definitions) const;
    [[nodiscard]] bool StoredPlayerDataExists() const;

    // Logs "Definitions saved to: <path>".
    void SaveDefinitions(const Corvane::Definitions::Definitions& definitions) const;
    // Throws std::runtime_error "missing stored file" without "definitions.json".
    [[nodiscard]] std::shared_ptr<Corvane::Definitions::Definitions> LoadDefinitions() const;
    [[nodiscard]] bool StoredDefinitionsExists() const;

private:
    Engine::Storage::IFileOperations& _fileOperations;
};
