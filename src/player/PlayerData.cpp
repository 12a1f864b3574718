/*
 * Builds the player, applies the rules for balances, skins, health, revivals and consumables, and
 * turns the state into its file, leaderboard and log texts. CreateNew and LoadFromJson both go
 * through the long constructor, which asks for the device id and grants the default skin. Loading
 * then replays the stored skins and consumables through AddSkin and AddConsumable, so the effects
 * of those methods apply again. The methods that spend, select or use something check first and
 * throw before they change anything.
 */
#include "player/PlayerData.h"

#include "engine/core/Debug.h"
#include "engine/services/DeviceId.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Game::Model::Player {
namespace {

const Corvane::Definitions::Definitions& Require(
    const std::shared_ptr<const Corvane::Definitions::Definitions>& definitions)
{
    if (!definitions) {
        throw std::invalid_argument("a player needs the definitions");
    }
    return *definitions;
}

} // namespace

std::string PlatformDeviceIdentifier()
{
    // Every player made reads the id; it is kept per data folder so that this touches the disk once.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::string> known;
    try {
        const std::filesystem::path folder = Engine::Storage::PersistentDataPath();
        // The lock is held through LoadOrCreate, so two threads asking for the same folder at once
        // cannot both go and create an id.
        const std::lock_guard lock(mutex);
        const auto found = known.find(folder);
        if (found != known.end()) {
            return found->second;
        }
        std::string id = Engine::DeviceId::LoadOrCreate(folder);
        known.emplace(folder, id);
        return id;
    } catch (const std::exception& error) {
        // A failure is not put into `known`, so the next call tries again.
        Engine::Debug::LogError(std::string("no device identifier: ") + error.what());
        return {};
    }
}

PlayerData::PlayerData(std::shared_ptr<const Corvane::Definitions::Definitions> definitions_, std::string playerName_,
    std::int32_t highScore_, std::int32_t currentScore_, std::int32_t level_, std::int32_t coins_, std::int32_t gems_,
    bool music_, bool sound_, std::int32_t currentHitPoints_, std::int32_t maxHitPoints_, Skin currentSkin_,
    std::int32_t videoWatchCount_, float revenue_, std::int32_t remainingVideoAdsRevivals_)
    : playerName(std::move(playerName_))
    , deviceId(PlatformDeviceIdentifier())
    , highScore(highScore_)
    , currentScore(currentScore_)
    , level(level_)
    , coins(coins_)
    , gems(gems_)
    , music(music_)
    , sound(sound_)
    , currentHitPoints(currentHitPoints_)
    , maxHitPoints(maxHitPoints_)
    , currentSkin(std::move(currentSkin_))
    , definitions(std::move(definitions_))
    , videoWatchCount(videoWatchCount_)
    , revenue(revenue_)
    , remainingVideoAdsRevivals(remainingVideoAdsRevivals_)
{
    // A shield or magnet of a kind not held yet is picked up in the middle of a level, where nothing
    // may ask the heap; the few kinds there are get their room now.
    constexpr std::size_t ConsumableKinds = 8;
    consumables.reserve(ConsumableKinds);
    // Added before any stored skin, so the default one is the first entry of the insertion-ordered
    // map. The member is read because the parameter has been moved from.
    AddSkin(Require(definitions).GameDefinition().DefaultSkinCode());
}

Skin PlayerData::createDefaultSkin(const Corvane::Definitions::Definitions& definitions)
{
    const std::string& code = definitions.GameDefinition().DefaultSkinCode();
    if (!definitions.IsSkin(code)) {
        throw std::invalid_argument("wrong default skin (missing in skin list): " + code);
    }
    return Skin(code);
}

PlayerData PlayerData::CreateNew(std::shared_ptr<const Corvane::Definitions::Definitions> definitions,
    std::string playerName)
{
    const auto& game = Require(definitions).GameDefinition();
    Skin skin = createDefaultSkin(*definitions);
    const std::int32_t hitPoints = game.HitPoints();
    const std::int32_t revivals = game.VideoAdsRevivalCount();
    // The five zeros are high score, current score, level, coins and gems, in that order; current
    // and maximum health start equal.
    return PlayerData(std::move(definitions), std::move(playerName), 0, 0, 0, 0, 0, true, true, hitPoints, hitPoints,
        std::move(skin), 0, 0.0F, revivals);
}

PlayerData PlayerData::LoadFromJson(std::shared_ptr<const Corvane::Definitions::Definitions> definitions,
    std::string_view rawJSon)
{
    const auto& catalogue = Require(definitions);
    (void)createDefaultSkin(catalogue);
    // Parsed only after the default skin check, so faulty definitions are reported ahead of a
    // faulty file.
    const Corvane::Model::StoredData stored = Corvane::Model::StoredData::FromJson(rawJSon);
    const auto& game = catalogue.GameDefinition();
    PlayerData player(definitions, stored.playerName, stored.highScore, stored.currentScore, stored.level, stored.coins,
        stored.gems, stored.music, stored.sound, game.HitPoints(), game.HitPoints(), Skin(stored.selectedSkin),
        stored.videoWatchCount, stored.revenue, game.VideoAdsRevivalCount());
    for (const std::string& code : stored.skins) {
        if (catalogue.IsSkin(code)) {
            player.AddSkin(code);
        }
    }
    for (const auto& consumable : stored.consumables) {
        // Going through AddConsumable grants the health bonus of a stored "plus_pp" again: with 3
        // hit points in the definitions the player ends with 4 of 4, whatever the stored count.
        player.AddConsumable(consumable.code, consumable.count);
    }
    return player;
}

Corvane::Model::StoredData PlayerData::createStoreData() const
{
    std::vector<std::string> skinCodes;
    skinCodes.reserve(skins.size());
    for (const auto& [code, skin] : skins) {
        skinCodes.push_back(code);
    }
    std::vector<Corvane::Model::StoredConsumable> stored;
    stored.reserve(consumables.size());
    for (const auto& [code, consumable] : consumables) {
        stored.emplace_back(code, consumable.Count());
    }
    // The running score is written as 0 and the level as 1, whatever they are now; high score,
    // balances, skins and consumables are what a reloaded player gets back.
    return Corvane::Model::StoredData(playerName, highScore, 0, 1, coins, gems, std::move(skinCodes), std::move(stored),
        music, sound, videoWatchCount, revenue, currentSkin.Code());
}

std::string PlayerData::ToJson() const { return createStoreData().ToJson(); }

std::string PlayerData::ToLeaderBoardApiJson() const
{
    return Corvane::Model::LeaderBoardData(playerName, deviceId, highScore, videoWatchCount, revenue).ToJson();
}

std::string PlayerData::ToString() const
{
    std::string text = "{playerName: " + playerName + ", highScore: " + std::to_string(highScore) + ", currentHigh: "
        + std::to_string(currentScore) + ", level: " + std::to_string(level) + ", coins: " + std::to_string(coins)
        + ", gems: " + std::to_string(gems) + ", currentHitPoints: " + std::to_string(currentHitPoints)
        + ", maxHitPoints: " + std::to_string(maxHitPoints) + ", currentSkin: " + currentSkin.ToString()
        + ", music: " + (music ? "1" : "0") + ", sound: " + (sound ? "1" : "0") + ", skins: [";
    // Each entry is followed by a comma, the last one too, so the result is text for reading and
    // no valid JSON.
    for (const auto& [code, skin] : skins) {
        text += skin.ToString() + ", ";
    }
    text += "], consumables: [";
    for (const auto& [code, consumable] : consumables) {
        text += consumable.ToString() + ", ";
    }
    return text + "]}";
}

void PlayerData::SpendCoins(std::int32_t count)
{
    if (coins < count) {
        throw std::logic_error("lack of coins. need " + std::to_string(count) + " have " + std::to_string(coins));
    }
    // Negated in 64 bits because the negative of the smallest 32-bit value does not fit in 32.
    coins = SaturatingAdd(coins, -std::int64_t{count});
}

void PlayerData::SpendGems(std::int32_t count)
{
    if (gems < count) {
        throw std::logic_error("lack of gems. need " + std::to_string(count) + " have " + std::to_string(gems));
    }
    gems = SaturatingAdd(gems, -std::int64_t{count});
}

bool PlayerData::HasSkin(std::string_view code) const { return skins.find(std::string(code)) != skins.end(); }

void PlayerData::AddSkin(std::string_view code)
{
    if (!HasSkin(code)) {
        skins.emplace(std::string(code), Skin(std::string(code)));
    }
}

void PlayerData::SelectSkin(std::string_view code)
{
    const auto found = skins.find(std::string(code));
    if (found == skins.end()) {
        throw std::logic_error("you don't have this skin " + std::string(code));
    }
    // The worn skin is a copy, so `currentSkin` does not depend on the map entry afterwards.
    currentSkin = found->second;
}

void PlayerData::AddHitPoint(std::int32_t amount) noexcept
{
    // Summed in 64 bits so that large amounts cannot overflow. With a maximum of 3, 2 hit points
    // plus 5 give 7, clamped to 3.
    const std::int64_t sum = static_cast<std::int64_t>(currentHitPoints) + amount;
    // The upper bound is kept at 0 or more, because std::clamp needs its bounds in order and
    // MaxHitPoints accepts negative values.
    currentHitPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(maxHitPoints, 0)));
}

void PlayerData::RemoveHitPoints(std::int32_t amount) noexcept
{
    const std::int64_t difference = static_cast<std::int64_t>(currentHitPoints) - amount;
    // 2 hit points minus 5 give -3, clamped to 0, which IsDead reports as dead.
    currentHitPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, 0, std::max(maxHitPoints, 0)));
}

void PlayerData::ResetVideoAdsRevivals() noexcept
{
    // The placeholder has no definitions and so gets no revivals.
    remainingVideoAdsRevivals = definitions ? definitions->GameDefinition().VideoAdsRevivalCount() : 0;
}

void PlayerData::UseVideoAdsRevivals()
{
    if (remainingVideoAdsRevivals <= 0) {
        throw std::logic_error("you don't have more video ads revivals");
    }
    --remainingVideoAdsRevivals;
}

void PlayerData::AddConsumable(std::string_view code, std::int32_t count)
{
    const auto found = consumables.find(std::string(code));
    // This early return limits the health bonus to the first "plus_pp". Entries are not erased
    // after use, so adding the code again later only raises the count.
    if (found != consumables.end()) {
        found->second.Add(count);
        return;
    }
    if (code == Consumable::PlusHp) {
        // The maximum goes up first; otherwise AddHitPoint would clamp a player at full health
        // back to the old maximum.
        maxHitPoints = SaturatingAdd(maxHitPoints, 1);
        AddHitPoint(1);
    }
    consumables.emplace(std::string(code), Consumable(std::string(code), count));
}

bool PlayerData::CanUseConsumable(std::string_view code) const
{
    const auto found = consumables.find(std::string(code));
    // Being in the map is not enough, as an entry can be held with a count of 0.
    return found != consumables.end() && found->second.Count() >= 1;
}

void PlayerData::UseConsumable(std::string_view code)
{
    if (!CanUseConsumable(code)) {
        throw std::logic_error("lack of consumable " + std::string(code));
    }
    // The check above guarantees that the entry exists, so the iterator can be dereferenced.
    consumables.find(std::string(code))->second.Use();
}

} // namespace Game::Model::Player
