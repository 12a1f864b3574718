/*
 * Holds the player in memory, reads it from disk, writes it back and announces changes. Init has
 * to run once the definitions are loaded: it tries the player file, then the backup, then makes a
 * new player. The mutators pass their change to PlayerData and most then trigger
 * PlayerDataChanged; nothing reaches the disk until Save or SaveAt. Save keeps the previous good
 * file as the backup, and both loading and saving judge a file with ReadPlayerText, so a file that
 * Init would refuse does not become the backup.
 */
#include "player/PlayerModel.h"

#include "player/PlayerDataChanged.h"
#include "player/PlayerDataSaveFailed.h"
#include "player/Saturating.h"

#include "engine/core/Debug.h"
#include "engine/core/LogFormat.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/OutsideText.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageError.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Game::Model::Player {

using Engine::Debug::Log;

PlayerModel::PlayerModel(Corvane::Common::ModuleContext& context,
    const Game::Model::Definitions::DefinitionsModel& definitions, Engine::Random& random,
    Engine::Storage::IFileOperations& fileOperations)
    : _context(context), _definitions(definitions), _random(random), _fileOperations(fileOperations)
{
}

std::filesystem::path PlayerModel::PlayerDataJsonPath() const
{
    return Engine::Storage::PersistentDataPath() / FileName;
}

std::filesystem::path PlayerModel::PlayerDataBackupPath() const
{
    return Engine::Storage::PersistentDataPath() / BackupFileName;
}

namespace {

// Log lines carry values from the file; a name of a megabyte must not make a line of a megabyte.
constexpr std::size_t MaxLoggedText = 4000;

} // namespace

// Turns file text into a player and lists what had to be mended. `text` is taken by value, so the
// caller's string keeps its original bytes: Save writes them to the backup as they were. Errors of
// LoadFromJson pass through to the caller.
PlayerModel::PlayerText PlayerModel::ReadPlayerText(
    const std::shared_ptr<const Corvane::Definitions::Definitions>& definitions, std::string text)
{
    // Repaired before parsing, so that a few bad bytes do not cost the whole player.
    const std::size_t replaced = Engine::Storage::RepairUtf8(text);
    PlayerText read{PlayerData::LoadFromJson(definitions, text), {}};
    if (replaced > 0) {
        read.repairs.push_back("held text that is no UTF-8; " + std::to_string(replaced)
            + (replaced == 1 ? " byte was" : " bytes were") + " replaced with U+FFFD");
    }
    if (const std::string& name = read.player.PlayerName(); name.size() > MaxNameBytes) {
        read.repairs.push_back("held a name of " + std::to_string(name.size()) + " bytes, cut to its first "
            + std::to_string(MaxNameBytes));
        // The cut is copied into its own string first, because `name` refers to the very string
        // that gets replaced.
        read.player.PlayerName(std::string(Engine::Storage::LeadingBytes(name, MaxNameBytes)));
    }
    return read;
}

// A file that cannot be read or parsed yields no player but a `reason`, which Init puts into its
// log message. Mended files count as loaded and only cause a warning.
PlayerModel::Loaded PlayerModel::TryLoad(const std::shared_ptr<const Corvane::Definitions::Definitions>& definitions,
    const std::filesystem::path& file) const
{
    Loaded loaded;
    std::string text;
    try {
        text = Engine::Storage::ReadAllText(file, MaxFileBytes, _fileOperations);
    } catch (const Engine::Storage::StorageError& error) {
        loaded.reason = error.what();
        return loaded;
    }
    PlayerText read;
    try {
        read = ReadPlayerText(definitions, text);
    } catch (const std::exception& error) {
        loaded.reason = text.empty() ? std::string("the file is empty")
                                     : Engine::Storage::Abbreviate(error.what(), 300);
        return loaded;
    }
    if (!read.repairs.empty()) {
        std::string repairs;
        for (const std::string& repair : read.repairs) {
            repairs += (repairs.empty() ? "" : "; ") + repair;
        }
        Engine::Debug::LogWarning("The player file " + file.string() + " " + repairs + " and the player is kept");
    }
    loaded.player = std::move(read.player);
    return loaded;
}

// Returns the end of a sentence Init has begun: "The player file ... cannot be used (...) and"
// goes on with "was moved to ...". A failed move is put into words and not raised, so that Init
// can go on.
std::string PlayerModel::SetAside(const std::filesystem::path& file) const
{
    try {
        return "was moved to " + Engine::Storage::MoveAside(file, "unreadable", _fileOperations).string();
    } catch (const Engine::Storage::StorageError& error) {
        return "could not be moved aside (" + std::string(error.what()) + ") and is left as it is";
    }
}

void PlayerModel::Init()
{
    // Reading again would replace the player in memory and lose what has not been saved.
    if (_initialized) {
        Engine::Debug::LogWarning("Playerdata is already initialized; it is not read again");
        return;
    }
    const auto& definitions = _definitions.Definitions();
    if (!definitions) {
        throw std::logic_error("the player model needs the definitions: initialise it once they are loaded");
    }
    // A catalogue without the default skin is the definitions' fault: no file is judged by it.
    (void)PlayerData::createDefaultSkin(*definitions);

    const std::filesystem::path file = PlayerDataJsonPath();
    const std::filesystem::path backup = PlayerDataBackupPath();
    Engine::Storage::RemoveStaleTemporaryFiles(file, _fileOperations);
    Engine::Storage::RemoveStaleTemporaryFiles(backup, _fileOperations);
    std::optional<PlayerData> player;
    std::string message;
    // Grows into one sentence about everything that failed. If it is still empty when no player
    // was found, neither file was there, and a new player is made without an error line.
    std::string trouble;

    if (Engine::Storage::AnythingAt(file)) {
        Loaded loaded = TryLoad(definitions, file);
        if (loaded.player) {
            player = std::move(loaded.player);
            message = "Playerdata initialized from " + file.string();
        } else {
            trouble = "The player file " + file.string() + " cannot be used (" + loaded.reason + ") and "
                + SetAside(file);
        }
    }
    // Reached both when the main file is missing and when it could not be used; an empty `trouble`
    // marks the first case.
    if (!player && Engine::Storage::AnythingAt(backup)) {
        Loaded loaded = TryLoad(definitions, backup);
        if (loaded.player) {
            player = std::move(loaded.player);
            message = "Playerdata initialized from " + backup.string();
            if (trouble.empty()) {
                Engine::Debug::LogWarning(
                    "The player file " + file.string() + " is missing; its backup " + backup.string() + " is loaded");
            } else {
                Engine::Debug::LogError(trouble + "; its backup " + backup.string() + " is loaded");
            }
        } else {
            // The condition picks only the opening words; the reason and SetAside's ending are
            // appended to either.
            trouble = (trouble.empty() ? "The player file " + file.string() + " is missing and its backup "
                                  + backup.string() + " cannot be used ("
                                       : trouble + "; its backup " + backup.string() + " cannot be used either (")
                + loaded.reason + ") and " + SetAside(backup);
        }
    } else if (!player && !trouble.empty()) {
        trouble += "; there is no backup " + backup.string();
    }
    if (!player) {
        if (!trouble.empty()) {
            Engine::Debug::LogError(trouble + "; a new player is created");
        }
        // The number is not padded: 42 gives "Wasabi42".
        player = PlayerData::CreateNew(definitions, "Wasabi" + std::to_string(_random.Range(0, 999999)));
        message = "Playerdata initialized as new object";
    }

    _playerData = std::move(*player);
    Log(message);
    Log("PlayerData string: " + Engine::Storage::Abbreviate(_playerData.ToString(), MaxLoggedText));
    // Set before the event goes out, so that a handler that saves finds the model initialised.
    _initialized = true;
    DispatchChanged();
}

void PlayerModel::Save()
{
    // Without this check the empty placeholder could be written over a good player file.
    if (!_initialized) {
        Engine::Debug::LogError("Player data is not initialized yet; nothing is saved");
        return;
    }
    const std::filesystem::path file = PlayerDataJsonPath();
    // The file being replaced becomes the backup, but only when it is a good one: a damaged file must
    // not push out the last good copy, and it is moved aside rather than overwritten.
    if (Engine::Storage::AnythingAt(file)) {
        std::string previous;
        std::string reason;
        try {
            // Uses the same size limit and parser as Init; a failure in either step lands in
            // `reason` and marks the file as damaged.
            previous = Engine::Storage::ReadAllText(file, MaxFileBytes, _fileOperations);
            (void)ReadPlayerText(_playerData.Definitions(), previous);
        } catch (const std::exception& error) {
            reason = Engine::Storage::Abbreviate(error.what(), 300);
        }
        if (reason.empty()) {
            // Writes the text just checked while the player file is still untouched: if this
            // throws, the old file remains in place.
            Engine::Storage::WriteTextAtomically(PlayerDataBackupPath(), previous, _fileOperations);
        } else {
            // If the move throws, Save ends here and the damaged file is not overwritten.
            const auto aside = Engine::Storage::MoveAside(file, "unreadable", _fileOperations);
            Engine::Debug::LogWarning("The player file " + file.string() + " was damaged since it was read (" + reason
                + "); it was moved to " + aside.string() + " and is replaced");
        }
    }
    // With A in the backup, B in the file and C in memory, a completed save leaves B in the backup
    // and C in the file.
    Engine::Storage::WriteTextAtomically(file, _playerData.ToJson(), _fileOperations);
    // A failed write throws past this line, so only a completed save ends a run of failures.
    _saveFailing = false;
    Log("Player data saved to " + file.string());
}

bool PlayerModel::SaveAt(std::string_view savePoint)
{
    try {
        Save();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(fmt::format("The player could not be saved at {0} ({1}); the progress stays in "
                                            "memory and the next save tries again",
            savePoint, error.what()));
        if (!_saveFailing) {
            // Set before the event, so that another save failing while the event is handled does
            // not announce it again.
            _saveFailing = true;
            _context.GetEventAggregator().Trigger(PlayerDataSaveFailed{});
        }
        return false;
    }
    // Save returns quietly when Init has not run, so the absence of an exception alone does not
    // mean that something was written.
    return _initialized;
}

std::string PlayerModel::GetPlayerId() const
{
    // The id is empty in the placeholder and after a failed lookup. The platform is then asked
    // again, but the answer is not stored in the player.
    return _playerData.DeviceId().empty() ? PlatformDeviceIdentifier() : _playerData.DeviceId();
}

std::int32_t PlayerModel::GetCurrentSkinIndex() const
{
    const std::string& code = _playerData.CurrentSkin().Code();
    Log("_playerData.CurrentSkin.Code " + Engine::Storage::Abbreviate(code, MaxLoggedText));
    if (code == "california") {
        return 1;
    }
    if (code == "sashimi") {
        return 2;
    }
    if (code == "shrimp") {
        return 3;
    }
    if (code == "uramaki") {
        return 4;
    }
    // Codes without an index of their own share 0.
    return 0;
}

void PlayerModel::AddCoins(std::int32_t amount)
{
    _playerData.AddCoins(amount);
    DispatchChanged();
}

void PlayerModel::SpendCoins(std::int32_t amount)
{
    // Throws when the coins do not suffice, and then no change is announced.
    _playerData.SpendCoins(amount);
    DispatchChanged();
}

void PlayerModel::AddGems(std::int32_t amount)
{
    _playerData.AddGems(amount);
    DispatchChanged();
}

void PlayerModel::SetPlayerName(std::string playerName)
{
    Log("set Player Name " + Engine::Storage::Abbreviate(playerName, MaxLoggedText));
    _playerData.PlayerName(std::move(playerName));
    DispatchChanged();
}

void PlayerModel::AddScore(std::int32_t amount)
{
    _playerData.AddScore(amount);
    // The high score follows at once: at 100 with a high score of 105, adding 10 sets both to 110.
    if (_playerData.CurrentScore() > _playerData.HighScore()) {
        _playerData.HighScore(_playerData.CurrentScore());
    }
    DispatchChanged();
}

void PlayerModel::SetHighScore()
{
    _playerData.HighScore(std::max(_playerData.HighScore(), _playerData.CurrentScore()));
}

void PlayerModel::ResetScore()
{
    // The running score has to reach the high score before it is zeroed. Neither step dispatches
    // an event.
    SetHighScore();
    _playerData.ResetScore();
}

// Clears the running score without first taking it into the high score, unlike ResetScore.
void PlayerModel::ResetVideo() { _playerData.ResetScore(); }

void PlayerModel::ResetVideoAdsRevivals() { _playerData.ResetVideoAdsRevivals(); }

void PlayerModel::UseVideoAdsRevivals()
{
    _playerData.UseVideoAdsRevivals();
    DispatchChanged();
}

void PlayerModel::AddHealthPoints(std::int32_t amount)
{
    Engine::Debug::LogFormat("Add health points={0}", amount);
    _playerData.AddHitPoint(amount);
    DispatchChanged();
}

void PlayerModel::RemoveHealthPoints(std::int32_t amount)
{
    Engine::Debug::LogFormat("Remove health points={0}", amount);
    _playerData.RemoveHitPoints(amount);
    DispatchChanged();
}

void PlayerModel::ResetHealthPoints()
{
    _playerData.ResetHitPoints();
    // Logged after the reset, so the line shows the restored value.
    Engine::Debug::LogFormat("Reset  health points={0}", _playerData.CurrentHitPoints());
    DispatchChanged();
}

void PlayerModel::IncreaseMaxHealthPoints(std::int32_t amount)
{
    // Only the ceiling moves; current health stays where it is, unlike with the first "plus_pp",
    // which also heals one.
    _playerData.MaxHitPoints(SaturatingAdd(_playerData.MaxHitPoints(), amount));
    DispatchChanged();
}

void PlayerModel::AddConsumable(std::string_view type)
{
    _playerData.AddConsumable(type, 1);
    DispatchChanged();
}

void PlayerModel::IncLevel()
{
    _playerData.IncLevel();
    DispatchChanged();
}

void PlayerModel::SetCurrentStageCoins(std::int32_t currentStageCoins)
{
    // Kept in the model and not in PlayerData, so it does not go into the player file.
    _currentStageCoins = currentStageCoins;
    DispatchChanged();
}

// Callers finish their change before they come here, because the event carries no values of its
// own.
void PlayerModel::DispatchChanged()
{
    Log("dispatching change ");
    _context.GetEventAggregator().Trigger(PlayerDataChanged{});
}

} // namespace Game::Model::Player
