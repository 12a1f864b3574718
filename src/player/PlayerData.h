#pragma once

#include "definitions/Definitions.h"
#include "player/Consumable.h"
#include "player/Saturating.h"
#include "player/Skin.h"
#include "player/StoredData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Game::Model::Player {

// The player's whole state and the economy rules that act on it. The player file is its StoredData
// form; health and revivals are set anew from the definitions whenever a player is made.
class PlayerData final {
public:
    using SkinMap = nlohmann::ordered_map<std::string, Skin>;
    using ConsumableMap = nlohmann::ordered_map<std::string, Consumable>;

    // An empty placeholder: zero values, no name, no device id, no definitions.
    PlayerData() = default;
    PlayerData(const PlayerData&) = default;
    PlayerData(PlayerData&&) noexcept = default;
    PlayerData& operator=(PlayerData&&) noexcept = default;
    // The insertion-ordered maps copy but do not copy-assign; a copy moved in does the same.
    PlayerData& operator=(const PlayerData& other)
    {
        if (this != &other) {
            PlayerData copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // Takes the device id from the platform and always owns the definitions' default skin.
    PlayerData(std::shared_ptr<const Corvane::Definitions::Definitions> definitions, std::string playerName,
        std::int32_t highScore, std::int32_t currentScore, std::int32_t level, std::int32_t coins, std::int32_t gems,
        bool music, bool sound, std::int32_t currentHitPoints, std::int32_t maxHitPoints, Skin currentSkin,
        std::int32_t videoWatchCount, float revenue, std::int32_t remainingVideoAdsRevivals);

    // A new player wearing the default skin, with full health and the definitions' revivals.
    [[nodiscard]] static PlayerData CreateNew(std::shared_ptr<const Corvane::Definitions::Definitions> definitions,
        std::string playerName);
    // Throws std::invalid_argument "wrong default skin (missing in skin list): <code>".
    [[nodiscard]] static Skin createDefaultSkin(const Corvane::Definitions::Definitions& definitions);
    // The player of a player file. Owned skins that the catalogue lacks are dropped; text that is no
    // valid player file raises the reader's error.
    [[nodiscard]] static PlayerData LoadFromJson(std::shared_ptr<const Corvane::Definitions::Definitions> definitions,
        std::string_view rawJSon);

    [[nodiscard]] Corvane::Model::StoredData createStoreData() const;
    [[nodiscard]] std::string ToJson() const;
    [[nodiscard]] std::string ToLeaderBoardApiJson() const;
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] const std::string& PlayerName() const noexcept { return playerName; }
    void PlayerName(std::string value) { playerName = std::move(value); }
    [[nodiscard]] const std::string& DeviceId() const noexcept { return deviceId; }
    void DeviceId(std::string value) { deviceId = std::move(value); }
    [[nodiscard]] std::int32_t HighScore() const noexcept { return highScore; }
    void HighScore(std::int32_t value) noexcept { highScore = value; }
    [[nodiscard]] std::int32_t CurrentScore() const noexcept { return currentScore; }
    // Scores, balances and counters stop at the ends of their range (see Saturating.h).
    void AddScore(std::int32_t score) noexcept { currentScore = SaturatingAdd(currentScore, score); }
    void ResetScore() noexcept { currentScore = 0; }
    [[nodiscard]] std::int32_t Level() const noexcept { return level; }
    void IncLevel() noexcept { level = SaturatingAdd(level, 1); }

    [[nodiscard]] std::int32_t Coins() const noexcept { return coins; }
    [[nodiscard]] std::int32_t Gems() const noexcept { return gems; }
    [[nodiscard]] bool HasCoins(std::int32_t count) const noexcept { return coins >= count; }
    [[nodiscard]] bool HasGems(std::int32_t count) const noexcept { return gems >= count; }
    void AddCoins(std::int32_t count) noexcept { coins = SaturatingAdd(coins, count); }
    void AddGems(std::int32_t count) noexcept { gems = SaturatingAdd(gems, count); }
    // Throw std::logic_error "lack of coins. need <count> have <coins>" (gems alike); nothing changes then.
    void SpendCoins(std::int32_t count);
    void SpendGems(std::int32_t count);

    [[nodiscard]] bool Music() const noexcept { return music; }
    void Music(bool value) noexcept { music = value; }
    [[nodiscard]] bool Sound() const noexcept { return sound; }
    void Sound(bool value) noexcept { sound = value; }

    [[nodiscard]] const Skin& CurrentSkin() const noexcept { return currentSkin; }
    [[nodiscard]] const SkinMap& Skins() const noexcept { return skins; }
    [[nodiscard]] bool HasSkin(std::string_view code) const;
    [[nodiscard]] bool HasSkin(const Corvane::Definitions::Skin& skin) const { return HasSkin(skin.Code()); }
    [[nodiscard]] bool HasSkin(const Skin& skin) const { return HasSkin(skin.Code()); }
    void AddSkin(std::string_view code);
    void AddSkin(const Corvane::Definitions::Skin& skin) { AddSkin(skin.Code()); }
    // Wears an owned skin; throws std::logic_error "you don't have this skin <code>" otherwise.
    void SelectSkin(std::string_view code);
    void SelectSkin(const Skin& skin) { SelectSkin(skin.Code()); }
    void SelectSkin(const Corvane::Definitions::Skin& skin) { SelectSkin(skin.Code()); }

    [[nodiscard]] std::int32_t CurrentHitPoints() const noexcept { return currentHitPoints; }
    [[nodiscard]] std::int32_t MaxHitPoints() const noexcept { return maxHitPoints; }
    void MaxHitPoints(std::int32_t value) noexcept { maxHitPoints = value; }
    // Both clamp the result to 0 .. MaxHitPoints.
    void AddHitPoint(std::int32_t amount) noexcept;
    void RemoveHitPoints(std::int32_t amount) noexcept;
    void ResetHitPoints() noexcept { currentHitPoints = maxHitPoints; }
    [[nodiscard]] bool IsDead() const noexcept { return currentHitPoints <= 0; }

    [[nodiscard]] std::int32_t RemainingVideoAdsRevivals() const noexcept { return remainingVideoAdsRevivals; }
    void ResetVideoAdsRevivals() noexcept;
    [[nodiscard]] bool HasVideoAdsRevivals() const noexcept { return remainingVideoAdsRevivals > 0; }
    // Throws std::logic_error "you don't have more video ads revivals" when none is left.
    void UseVideoAdsRevivals();

    // A first "plus_pp" raises the maximum health by one (and heals one); more of it only add to the count.
    void AddConsumable(std::string_view code, std::int32_t count);
    [[nodiscard]] bool CanUseConsumable(std::string_view code) const;
    // Throws std::logic_error "lack of consumable <code>" when CanUseConsumable is false.
    void UseConsumable(std::string_view code);
    [[nodiscard]] bool HasAutoVideoAds() const { return CanUseConsumable(Consumable::AutoVideoAds); }
    [[nodiscard]] const ConsumableMap& Consumables() const noexcept { return consumables; }

    // Null for the placeholder.
    [[nodiscard]] const std::shared_ptr<const Corvane::Definitions::Definitions>& Definitions() const noexcept
    {
        return definitions;
    }
    [[nodiscard]] std::int32_t VideoWatchCount() const noexcept { return videoWatchCount; }
    void IncVideoWatchCount() noexcept { videoWatchCount = SaturatingAdd(videoWatchCount, 1); }
    [[nodiscard]] float Revenue() const noexcept { return revenue; }
    void AddRevenue(float price) noexcept { revenue += price; }

private:
    std::string playerName;
    std::string deviceId;
    std::int32_t highScore = 0;
    std::int32_t currentScore = 0;
    std::int32_t level = 0;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    SkinMap skins;
    ConsumableMap consumables;
    bool music = false;
    bool sound = false;
    std::int32_t currentHitPoints = 0;
    std::int32_t maxHitPoints = 0;
    Skin currentSkin;
    std::shared_ptr<const Corvane::Definitions::Definitions> definitions;
    std::int32_t videoWatchCount = 0;
    float revenue = 0;
    std::int32_t remainingVideoAdsRevivals = 0;
};

// The platform's device identifier; empty when the platform cannot give one (the failure is logged).
[[nodiscard]] std::string PlatformDeviceIdentifier();

} // namespace Game::Model::Player
