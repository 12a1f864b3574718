/*
 * Checks how PlayerPrefsManager combines a key with the current player id to place a value in a
 * PreferenceStore. The fixture keeps the store's file in a temporary folder, and the tests read
 * back both through the manager and from the store directly, which pins the exact key text and the
 * integer form of booleans. The id is looked up on each call, so changing it in the middle of a
 * test changes which values are visible.
 */
#include "player/PlayerPrefsManager.h"

#include "engine/storage/PreferenceStore.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using VeltApplication::Presentation::PlayerPrefsManager;

class TestContext final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override {}
};

// A player model stand-in whose id the test sets.
class FixedIdPlayer final : public Game::Model::Player::IReadOnlyPlayerModel {
public:
    [[nodiscard]] const Game::Model::Player::PlayerData& GetPlayer() const override { return _player; }
    [[nodiscard]] std::string GetPlayerId() const override { return Id; }
    std::string Id = "abc";

private:
    Game::Model::Player::PlayerData _player;
};

// The order of the members matters: the manager is built from the context, player and store, and
// the store from the folder, so each must be declared before its user.
class PlayerPrefs : public testing::Test {
protected:
    TestSupport::TempFolder _folder;
    Engine::Storage::PreferenceStore _store{_folder / "preferences.json"};
    TestContext _context;
    FixedIdPlayer _player;
    PlayerPrefsManager _prefs{_context, _player, _store};
};

TEST_F(PlayerPrefs, KeysAreSaltedWithThePlayerId)
{
    EXPECT_EQ(_prefs.SaltWithPid(PlayerPrefsManager::DisclaimerKey), "DISCLAIMER_KEY, Pid: abc");
    _prefs.SetBool(PlayerPrefsManager::DisclaimerKey, true);
    _prefs.SetString("NAME", "value");
    EXPECT_EQ(_store.GetInt("DISCLAIMER_KEY, Pid: abc"), 1);
    EXPECT_TRUE(_prefs.GetBool(PlayerPrefsManager::DisclaimerKey));
    EXPECT_EQ(_prefs.GetString("NAME"), "value");

    // The same keys now become "NAME, Pid: xyz" and so on, which have no entries, so reads give
    // false, the empty string or the caller's fallback.
    _player.Id = "xyz";
    EXPECT_FALSE(_prefs.GetBool(PlayerPrefsManager::DisclaimerKey));
    EXPECT_EQ(_prefs.GetString("NAME"), "");
    EXPECT_EQ(_prefs.GetStringOrDefault("NAME", "fallback"), "fallback");
}

TEST_F(PlayerPrefs, BooleansAreTheIntegersOneAndZero)
{
    // Only 1 reads as true. A stored 2 is false even with a default of true, because the default
    // stands in for a missing key alone.
    _store.SetInt("K, Pid: abc", 2);
    EXPECT_FALSE(_prefs.GetBool("K"));
    EXPECT_FALSE(_prefs.GetBoolOrDefault("K", true));
    EXPECT_TRUE(_prefs.GetBoolOrDefault("MISSING", true));
    EXPECT_FALSE(_prefs.GetBoolOrDefault("MISSING", false));
    _prefs.SetBool("K", false);
    // The default of 9 tells a stored 0 from an absent entry.
    EXPECT_EQ(_store.GetInt("K, Pid: abc", 9), 0);
    EXPECT_FALSE(_prefs.GetBoolOrDefault("K", true));
}

TEST_F(PlayerPrefs, ChangesAreAnnouncedOnlyWhenAsked)
{
    struct Listener {
        std::vector<std::string> keys;
        // By value, as the aggregator's handlers take their event.
        void OnChanged(PlayerPrefsManager::OnPlayerPrefsChangedEvent evt) // NOLINT(performance-unnecessary-value-param)
        {
            keys.push_back(evt.Key);
        }
    } listener;
    _context.GetEventAggregator().Register<PlayerPrefsManager::OnPlayerPrefsChangedEvent>(
        Corvane::Common::EventHandler<PlayerPrefsManager::OnPlayerPrefsChangedEvent>::Bind(&listener,
            &Listener::OnChanged));
    EXPECT_EQ(&_prefs.EventAggregator(), &_context.GetEventAggregator());
    _prefs.SetString("A", "1");
    EXPECT_TRUE(listener.keys.empty());
    // The event carries the plain key "A", not the salted "A, Pid: abc".
    _prefs.DispatchPlayerPrefsChangedEvent("A");
    EXPECT_EQ(listener.keys, std::vector<std::string>{"A"});
}

TEST_F(PlayerPrefs, ValuesOutliveTheManager)
{
    _prefs.SetString(PlayerPrefsManager::SeenDailyOfferExpiredTime, "2024-06-01");
    // The first store is still open here, so the value must have reached the file by the time
    // SetString returned.
    Engine::Storage::PreferenceStore reopened(_folder / "preferences.json");
    PlayerPrefsManager again(_context, _player, reopened);
    EXPECT_EQ(again.GetString(PlayerPrefsManager::SeenDailyOfferExpiredTime), "2024-06-01");
}

} // namespace
