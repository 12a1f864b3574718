/*
 * Saves the player and the definitions as JSON text in one folder and loads them again. Saving
 * makes the folder first and then replaces the file through the atomic write; loading checks that
 * the file exists, so its absence gives a fixed message.
 */
#include "player/FileSaver.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

#include <stdexcept>

// Worked out anew on each call, so it follows the current data path.
std::filesystem::path FileSaver::getFolderPath() const { return Engine::Storage::PersistentDataPath() / FOLDER; }

void FileSaver::createFolderIfNotExists() const
{
    const auto folder = getFolderPath();
    if (!Engine::Storage::FolderExists(folder)) {
        Engine::Storage::CreateFolder(folder);
    }
}

void FileSaver::SavePlayerData(const Game::Model::Player::PlayerData& playerData) const
{
    createFolderIfNotExists();
    Engine::Storage::WriteTextAtomically(getFolderPath() / PLAYER_DATA_FILE_NAME, playerData.ToJson(), _fileOperations);
}

Game::Model::Player::PlayerData FileSaver::LoadPlayerData(
    std::shared_ptr<const Corvane::Definitions::Definitions> definitions) const
{
    if (!StoredPlayerDataExists()) {
        throw std::runtime_error("missing stored file");
    }
    // The player file is read with a size limit, unlike the definitions, and the definitions
    // passed in are handed on to the loaded player.
    return Game::Model::Player::PlayerData::LoadFromJson(std::move(definitions),
        Engine::Storage::ReadAllText(getFolderPath() / PLAYER_DATA_FILE_NAME,
            Corvane::Model::StoredData::MaxFileBytes));
}

bool FileSaver::StoredPlayerDataExists() const
{
    return Engine::Storage::FileExists(getFolderPath() / PLAYER_DATA_FILE_NAME);
}

void FileSaver::SaveDefinitions(const Corvane::Definitions::Definitions& definitions) const
{
    createFolderIfNotExists();
    const auto path = getFolderPath() / DEFINITIONS_FILE_NAME;
    Engine::Storage::WriteTextAtomically(path, definitions.ToJson(), _fileOperations);
    // Reached only when the write did not throw, so the message never announces a failed save.
    Engine::Debug::Log("Definitions saved to: " + path.string());
}

std::shared_ptr<Corvane::Definitions::Definitions> FileSaver::LoadDefinitions() const
{
    if (!StoredDefinitionsExists()) {
        throw std::runtime_error("missing stored file");
    }
    return Corvane::Definitions::Definitions::FromJson(
        Engine::Storage::ReadAllText(getFolderPath() / DEFINITIONS_FILE_NAME));
}

bool FileSaver::StoredDefinitionsExists() const
{
    return Engine::Storage::FileExists(getFolderPath() / DEFINITIONS_FILE_NAME);
}
