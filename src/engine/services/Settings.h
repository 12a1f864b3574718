#pragma once

#include "engine/services/Secret.h"
#include "engine/services/StoreTypes.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The settings the game reads at run time. None of them is compiled in, and none is ever logged.
//
// They come from the settings file "settings.json" in the user's configuration folder
// ($XDG_CONFIG_HOME/zarezora/settings.json, or ~/.config/zarezora/settings.json), a JSON object:
//
//   key                    environment variable               meaning
//   "portalUrl"            ZAREZORA_PORTAL_URL                base URL of the game's web portal; without it
//                                                             the leaderboard post is skipped
//   "portalToken"          ZAREZORA_PORTAL_TOKEN              bearer token of the leaderboard post (secret)
//   "adAppKey"             ZAREZORA_AD_APP_KEY                the ad network's application key (secret)
//   "spreadsheetUrl"       ZAREZORA_SPREADSHEET_URL           address of the spreadsheet service
//   "placeholderDeviceId"  ZAREZORA_PLACEHOLDER_DEVICE_ID     device id sent when the player has none
//   "development"          ZAREZORA_DEVELOPMENT               development mode: true/false in the file;
//                                                             1/0, true/false, yes/no, on/off in the variable
//   "caFile"               ZAREZORA_CA_FILE                   a PEM file of further certificate authorities
//                                                             that secure requests trust (a private portal)
//   "adNetwork"            ZAREZORA_AD_NETWORK                how the local ad network answers: normal,
//                                                             instant, failLoad or failShow
//   "storeInitFailure"     ZAREZORA_STORE_INIT_FAILURE        the local store fails to start for this reason
//   "storePurchaseFailure" ZAREZORA_STORE_PURCHASE_FAILURE    every local store purchase fails for this reason
//   "developerPanel"       ZAREZORA_DEVELOPER_PANEL           in development mode, a service panel to open at
//                                                             start: interstitial, video or store[:product]
//
// A variable that is set and not empty wins over the file. A missing file is fine; a file that is not
// a JSON object, a key of the wrong type and an unknown key are reported as warnings (naming the file or
// the key, never a value) and left out. src/engine/services/SETTINGS.md has the same table with examples.
// How the local ad network answers: as a network does (loads and shows take their time), at once (no
// panel and no countdown, for tests and the autoplay), or failing every load or every show.
enum class AdNetworkMode { Normal, Instant, FailLoad, FailShow };

[[nodiscard]] std::string_view ToString(AdNetworkMode mode) noexcept;
// The mode of that name, in any case; nullopt for any other text.
[[nodiscard]] std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view name);

struct Settings {
    // A settings file is a few hundred bytes; a larger one than this is refused.
    static constexpr std::size_t MaxFileBytes = std::size_t{1024} * 1024;

    std::string PortalUrl;
    Secret PortalToken;
    Secret AdAppKey;
    std::string SpreadsheetUrl;
    std::string PlaceholderDeviceId;
    bool Development = false;
    // Relative paths in the file are taken from the file's folder.
    std::filesystem::path CaFile;
    AdNetworkMode AdNetwork = AdNetworkMode::Normal;
    std::optional<InitializationFailureReason> StoreInitializationFailure;
    std::optional<PurchaseFailureReason> StorePurchaseFailure;
    std::string DeveloperPanel;

    // Reads an environment variable; nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    [[nodiscard]] static std::optional<std::string> ProcessEnvironment(const std::string& name);

    // The settings file's place for the given environment; empty when neither XDG_CONFIG_HOME nor HOME
    // says where the configuration folder is.
    [[nodiscard]] static std::filesystem::path DefaultFile(const EnvironmentLookup& environment = ProcessEnvironment);

    // The settings of this process: the default file, then the process environment.
    [[nodiscard]] static Settings Load();
    // The settings from file (which may be missing), overridden by environment.
    [[nodiscard]] static Settings Load(const std::filesystem::path& file, const EnvironmentLookup& environment);
};

} // namespace Engine
