#pragma once

#include "player/IReadOnlyPlayerModel.h"
#include "player/PlayerData.h"

#include "app/ModuleContext.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/Random.h"
#include "engine/storage/FileOperations.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Model::Player {

// The one owner of the running game's player. Init (after the definitions are in) reads "player.json"
// from the data folder or creates a new player; every change made through the model is announced with
// PlayerDataChanged; Save writes the file.
//
// The file is never lost to a crash or a bad write: Save first copies the current "player.json" to
// "player.json.bak" and then replaces "player.json", both through the atomic write. A "player.json" that
// cannot be used for any reason (empty, cut short, not JSON, members of the wrong type, too large, not
// readable, a folder, a link loop) is moved aside to "player.json.unreadable-<n>" where that can be done
// and the backup is loaded instead; without a usable backup (which is then moved aside as well) a new
// player is made. One error line says what happened to which file. Text that is no UTF-8 (a name from
// another encoding) and a name too long to show are repaired, not refused: the bytes become U+FFFD, the
// name is cut, the player is kept, and one warning says so.
class PlayerModel final : public IReadOnlyPlayerModel {
public:
    static constexpr std::string_view FileName = "player.json";
    static constexpr std::string_view BackupFileName = "player.json.bak";
    static constexpr std::size_t MaxFileBytes = Corvane::Model::StoredData::MaxFileBytes;

    // `definitions` gives the definitions at Init, `random` draws the new player's name. All must outlive
    // the model. File writes go through `fileOperations`.
    PlayerModel(Corvane::Common::ModuleContext& context, const Game::Model::Definitions::DefinitionsModel& definitions,
        Engine::Random& random,
        Engine::Storage::IFileOperations& fileOperations = Engine::Storage::DefaultFileOperations());

    // Loads or creates the player; throws when the definitions are not in or their default skin is not
    // in the catalogue (the model then stays uninitialised and no file is touched).
    void Init();
    // Writes the player file; a write that fails raises StorageError and leaves the old file. Before
    // Init there is no player to save: nothing is written and an error is logged.
    void Save();
    // Saves at one of the game's save points, for callers whose flow must go on whatever the disk does. A
    // save that fails is logged with the save point and the reason; the player stays as it is in memory,
    // and the next save writes all of it. The first failure after a good save publishes
    // PlayerDataSaveFailed. Returns whether the file was written.
    bool SaveAt(std::string_view savePoint);

    [[nodiscard]] bool Initialized() const noexcept { return _initialized; }
    [[nodiscard]] PlayerData& GetPlayer() noexcept { return _playerData; }
    [[nodiscard]] const PlayerData& GetPlayer() const override { return _playerData; }
    // The player's device id; before a player is loaded, the platform's.
    [[nodiscard]] std::string GetPlayerId() const override;

    [[nodiscard]] const std::string& PlayerName() const noexcept { return _playerData.PlayerName(); }
    [[nodiscard]] std::int32_t HighScore() const noexcept { return _playerData.HighScore(); }
    [[nodiscard]] std::int32_t Coins() const noexcept { return _playerData.Coins(); }
    [[nodiscard]] std::int32_t CurrentLevel() const noexcept { return _playerData.Level(); }
    [[nodiscard]] std::int32_t CurrentHealthPoints() const noexcept { return _playerData.CurrentHitPoints(); }
    [[nodiscard]] std::int32_t RemainingVideoAdsRevivals() const noexcept
    {
        return _playerData.RemainingVideoAdsRevivals();
    }
    [[nodiscard]] bool IsDead() const noexcept { return _playerData.CurrentHitPoints() <= 0; }
    [[nodiscard]] std::int32_t CurrentStageCoins() const noexcept { return _currentStageCoins; }
    [[nodiscard]] std::filesystem::path PlayerDataJsonPath() const;
    [[nodiscard]] std::filesystem::path PlayerDataBackupPath() const;
    // 1 "california", 2 "sashimi", 3 "shrimp", 4 "uramaki", 0 any other.
    [[nodiscard]] std::int32_t GetCurrentSkinIndex() const;

    void AddCoins(std::int32_t amount);
    void SpendCoins(std::int32_t amount);
    void AddGems(std::int32_t amount);
    void SetPlayerName(std::string playerName);
    void AddScore(std::int32_t amount);
    void SetHighScore();
    void ResetScore();
    void ResetVideo();
    void ResetVideoAdsRevivals();
    void UseVideoAdsRevivals();
    void AddHealthPoints(std::int32_t amount);
    void RemoveHealthPoints(std::int32_t amount);
    void ResetHealthPoints();
    void IncreaseMaxHealthPoints(std::int32_t amount);
    void AddConsumable(std::string_view type);
    void IncLevel();
    void SetCurrentStageCoins(std::int32_t currentStageCoins);
    void DispatchChanged();

    // No player types a name this long; a name of a megabyte would hold the interface for minutes while
    // its labels are laid out. A longer name read from a file is cut to it.
    static constexpr std::size_t MaxNameBytes = 1024;

    // A player read from a player file's text, and what had to be mended on the way in.
    struct PlayerText {
        PlayerData player;
        // One clause for the log per repair ("held text that is no UTF-8; 1 byte was replaced with
        // U+FFFD"); empty when the text needed none.
        std::vector<std::string> repairs;
    };
    // The player of a player file's text, as Init reads it and as Save judges the file it replaces:
    // bytes that are no UTF-8 become U+FFFD and a name longer than MaxNameBytes is cut, keeping the
    // player; text that is no player file raises the reader's error.
    [[nodiscard]] static PlayerText ReadPlayerText(
        const std::shared_ptr<const Corvane::Definitions::Definitions>& definitions, std::string text);

private:
    struct Loaded {
        std::optional<PlayerData> player;
        // Why there is no player.
        std::string reason;
    };
    // The player of a file, or the reason why the file cannot be used.
    [[nodiscard]] Loaded TryLoad(const std::shared_ptr<const Corvane::Definitions::Definitions>& definitions,
        const std::filesystem::path& file) const;
    // Moves an unusable file aside and says where to, or why it stays.
    [[nodiscard]] std::string SetAside(const std::filesystem::path& file) const;

    Corvane::Common::ModuleContext& _context;
    const Game::Model::Definitions::DefinitionsModel& _definitions;
    Engine::Random& _random;
    Engine::Storage::IFileOperations& _fileOperations;
    PlayerData _playerData;
    bool _initialized = false;
    // Since the last save that failed, no save has succeeded.
    bool _saveFailing = false;
    std::int32_t _currentStageCoins = 0;
};

} // namespace Game::Model::Player
