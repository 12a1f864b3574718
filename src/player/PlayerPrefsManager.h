#pragma once

#include "player/PlayerModel.h"

#include "app/EventAggregator.h"
#include "app/IEvent.h"
#include "app/ModuleContext.h"
#include "engine/storage/PreferenceStore.h"

#include <string>
#include <string_view>

namespace VeltApplication::Presentation {

// A typed front over the preference store whose keys are bound to the current player: every raw key is
// stored as "<key>, Pid: <player id>", so two players on one device never see each other's values.
// Booleans are stored as the integers 1 and 0.
class PlayerPrefsManager final {
public:
    static constexpr std::string_view DisclaimerKey = "DISCLAIMER_KEY";
    static constexpr std::string_view TemporaryDispatcherNotificationVisibilityKey =
        "TEMPORARY_DISPATCHER_NOTIFICATION_KEY";
    static constexpr std::string_view SeenDailyOfferExpiredTime = "DAILY_OFFER_SEEN_EXPIRED_TIME";
    static constexpr std::string_view SeenSpecialOfferAfterStartup = "SPECIAL_OFFER_SEEN_AFTER_STARTUP";

    // A raw key that changed.
    struct OnPlayerPrefsChangedEvent : Corvane::Common::IEvent {
        std::string Key;
    };

    // All three must outlive the manager.
    PlayerPrefsManager(Corvane::Common::ModuleContext& context,
        const Game::Model::Player::IReadOnlyPlayerModel& playerModel, Engine::Storage::PreferenceStore& store) noexcept
        : _context(context), _playerModel(playerModel), _store(store)
    {
    }

    [[nodiscard]] Corvane::Common::EventAggregator& EventAggregator() noexcept { return _context.GetEventAggregator(); }

    [[nodiscard]] std::string SaltWithPid(std::string_view input) const;

    // True only when the key exists and holds 1.
    [[nodiscard]] bool GetBool(std::string_view keyRaw) const;
    [[nodiscard]] bool GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const;
    void SetBool(std::string_view keyRaw, bool value);
    [[nodiscard]] std::string GetString(std::string_view keyRaw) const;
    [[nodiscard]] std::string GetStringOrDefault(std::string_view keyRaw, std::string_view defaultValue) const;
    void SetString(std::string_view keyRaw, std::string_view value);

    // The setters do not announce themselves; a caller that wants the event calls this after setting.
    void DispatchPlayerPrefsChangedEvent(std::string_view key);

private:
    Corvane::Common::ModuleContext& _context;
    const Game::Model::Player::IReadOnlyPlayerModel& _playerModel;
    Engine::Storage::PreferenceStore& _store;
};

} // namespace VeltApplication::Presentation
