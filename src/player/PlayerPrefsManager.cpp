/*
 * Reads and writes a player's preferences as booleans and strings. The getters and setters build
 * the store key through SaltWithPid, which asks the player model for the id on each call, so the
 * same raw key leads to another entry once the id changes.
 */
#include "player/PlayerPrefsManager.h"

namespace VeltApplication::Presentation {

std::string PlayerPrefsManager::SaltWithPid(std::string_view input) const
{
    return std::string(input) + ", Pid: " + _playerModel.GetPlayerId();
}

bool PlayerPrefsManager::GetBool(std::string_view keyRaw) const
{
    const std::string key = SaltWithPid(keyRaw);
    // A missing key and a stored number other than 1 both give false.
    return _store.HasKey(key) && _store.GetInt(key) == 1;
}

bool PlayerPrefsManager::GetBoolOrDefault(std::string_view keyRaw, bool defaultValue) const
{
    const std::string key = SaltWithPid(keyRaw);
    // The default stands in for a missing key only: a stored 0 gives false even when defaultValue
    // is true.
    return _store.HasKey(key) ? _store.GetInt(key) == 1 : defaultValue;
}

void PlayerPrefsManager::SetBool(std::string_view keyRaw, bool value)
{
    _store.SetInt(SaltWithPid(keyRaw), value ? 1 : 0);
}

std::string PlayerPrefsManager::GetString(std::string_view keyRaw) const { return GetStringOrDefault(keyRaw, ""); }

std::string PlayerPrefsManager::GetStringOrDefault(std::string_view keyRaw, std::string_view defaultValue) const
{
    const std::string key = SaltWithPid(keyRaw);
    return _store.HasKey(key) ? _store.GetString(key) : std::string(defaultValue);
}

void PlayerPrefsManager::SetString(std::string_view keyRaw, std::string_view value)
{
    _store.SetString(SaltWithPid(keyRaw), value);
}

void PlayerPrefsManager::DispatchPlayerPrefsChangedEvent(std::string_view key)
{
    OnPlayerPrefsChangedEvent evt;
    // The key goes out as the caller gave it, without the player id.
    evt.Key = std::string(key);
    EventAggregator().Trigger(evt);
}

} // namespace VeltApplication::Presentation
