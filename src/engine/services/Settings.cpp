/*
 * Gathers the program's settings from a JSON file and then from environment variables, which win
 * because they are read second into the same Settings object. Both readers change a field only
 * when they find a usable value, so whatever is missing or refused keeps what was there before:
 * the file's value, or else the default. Faults are logged as warnings that name the file, key or
 * variable, and loading carries on. The parsers for modes and flags return an empty optional for
 * unknown text, and the readers turn that into such a warning.
 */
#include "engine/services/Settings.h"

#include "engine/core/Debug.h"
#include "engine/storage/Files.h"
#include "engine/storage/OutsideText.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

std::string Lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Ignores case, so "Yes" and "ON" both give true. Other text, surrounding spaces included, gives
// no value rather than false, which lets the caller tell a refusal from a switch that is off.
std::optional<bool> ParseFlag(const std::string& value)
{
    const std::string text = Lower(value);
    static constexpr std::array<std::string_view, 4> yes = {"1", "true", "yes", "on"};
    static constexpr std::array<std::string_view, 4> no = {"0", "false", "no", "off"};
    if (std::find(yes.begin(), yes.end(), text) != yes.end()) {
        return true;
    }
    if (std::find(no.begin(), no.end(), text) != no.end()) {
        return false;
    }
    return std::nullopt;
}

// ParseAdNetworkMode searches this list, so a mode missing here could be printed by ToString but
// not read back.
constexpr std::array<AdNetworkMode, 4> AdNetworkModes = {AdNetworkMode::Normal, AdNetworkMode::Instant,
    AdNetworkMode::FailLoad, AdNetworkMode::FailShow};

void WarnIfOthersCanRead(const std::filesystem::path& file)
{
    struct stat status {};
    // Tests the group and other read bits: mode 0644 warns, 0600 does not. stat follows symbolic
    // links, so the target's mode counts. If stat fails there is no warning, and the settings are
    // used either way.
    if (::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        Debug::LogWarning("Settings file " + file.string()
            + " holds secrets and can be read by other users; chmod 600 keeps it to you");
    }
}

void ReadFile(const std::filesystem::path& file, Settings& settings)
{
    // An empty path is what DefaultFile gives when it finds no folder. Having no settings file is
    // normal, so neither case is logged.
    if (file.empty() || !Storage::AnythingAt(file)) {
        return;
    }
    // Only a regular file of reasonable size: a FIFO would block the start for ever, /dev/zero would
    // fill the memory. The reasons name the file, never its content.
    std::string text;
    try {
        text = Storage::ReadAllText(file, Settings::MaxFileBytes);
        // The nesting is checked on the raw text before parsing, and a refusal is caught below
        // together with the read errors, so the file is left out as a whole.
        Storage::RequireJsonNesting(text);
    } catch (const std::exception& error) {
        Debug::LogWarning("Settings file " + file.string() + " cannot be read (" + error.what() + "); it is left out");
        return;
    }
    // The parser's own messages quote the text around a fault, and the text holds secrets: only the
    // fact is reported.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a syntax error gives a discarded value, which is no object
    // either; this one test covers broken JSON as well as a valid array or number.
    if (!json.is_object()) {
        Debug::LogWarning("Settings file " + file.string() + " is not a JSON object; it is left out");
        return;
    }
    WarnIfOthersCanRead(file);

    // Hands the key's text to assign. A missing key is passed over silently and a value of another
    // type is warned about; in both cases assign is not called and the field keeps its value. An
    // empty string does count as a value here, unlike in the environment.
    const auto readText = [&](const std::string& key, auto assign) {
        const auto found = json.find(key);
        if (found == json.end()) {
            return;
        }
        if (!found->is_string()) {
            Debug::LogWarning("Setting \"" + key + "\" in " + file.string() + " is not a text; it is left out");
            return;
        }
        assign(found->get<std::string>());
    };
    readText("portalUrl", [&](std::string value) { settings.PortalUrl = std::move(value); });
    readText("portalToken", [&](std::string value) { settings.PortalToken = Secret(std::move(value)); });
    readText("adAppKey", [&](std::string value) { settings.AdAppKey = Secret(std::move(value)); });
    readText("spreadsheetUrl", [&](std::string value) { settings.SpreadsheetUrl = std::move(value); });
    readText("placeholderDeviceId", [&](std::string value) { settings.PlaceholderDeviceId = std::move(value); });
    readText("caFile", [&](std::string value) {
        const std::filesystem::path path(std::move(value));
        // A relative path counts from the settings file's folder, not the working directory:
        // "ca.pem" in /etc/game/settings.json becomes /etc/game/ca.pem. An empty path stays empty,
        // as joining it would yield the folder itself.
        settings.CaFile = path.is_relative() && !path.empty() ? file.parent_path() / path : path;
    });
    readText("adNetwork", [&](const std::string& value) {
        if (const auto mode = ParseAdNetworkMode(value)) {
            settings.AdNetwork = *mode;
        } else {
            Debug::LogWarning("Setting \"adNetwork\" in " + file.string()
                + " is none of normal, instant, failLoad, failShow; it is left out");
        }
    });
    readText("storeInitFailure", [&](const std::string& value) {
        if (const auto reason = ParseInitializationFailureReason(value)) {
            settings.StoreInitializationFailure = reason;
        } else {
            Debug::LogWarning("Setting \"storeInitFailure\" in " + file.string()
                + " is no initialization failure reason; it is left out");
        }
    });
    readText("storePurchaseFailure", [&](const std::string& value) {
        if (const auto reason = ParsePurchaseFailureReason(value)) {
            settings.StorePurchaseFailure = reason;
        } else {
            Debug::LogWarning("Setting \"storePurchaseFailure\" in " + file.string()
                + " is no purchase failure reason; it is left out");
        }
    });
    readText("developerPanel", [&](std::string value) { settings.DeveloperPanel = std::move(value); });
    // Read apart from the others because it must be a JSON boolean: the text "true" is refused
    // here, though the environment variable accepts it.
    if (const auto found = json.find("development"); found != json.end()) {
        if (found->is_boolean()) {
            settings.Development = found->get<bool>();
        } else {
            Debug::LogWarning("Setting \"development\" in " + file.string() + " is not true or false; it is left out");
        }
    }

    // Must hold each key read above; a key added there but not here would be applied and still be
    // reported as unknown.
    static constexpr std::array<std::string_view, 11> known = {"portalUrl", "portalToken", "adAppKey", "spreadsheetUrl",
        "placeholderDeviceId", "development", "caFile", "adNetwork", "storeInitFailure", "storePurchaseFailure",
        "developerPanel"};
    for (const auto& [key, value] : json.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Debug::LogWarning("Settings file " + file.string() + " has the unknown key \"" + key + "\"; it is ignored");
        }
    }
}

void ReadEnvironment(const Settings::EnvironmentLookup& environment, Settings& settings)
{
    // A variable that is set but empty counts as unset, so it cannot blank out a value from the
    // file.
    const auto variable = [&](const std::string& name) -> std::optional<std::string> {
        std::optional<std::string> value = environment(name);
        if (!value || value->empty()) {
            return std::nullopt;
        }
        return value;
    };
    if (auto value = variable("ZAREZORA_PORTAL_URL")) {
        settings.PortalUrl = std::move(*value);
    }
    if (auto value = variable("ZAREZORA_PORTAL_TOKEN")) {
        settings.PortalToken = Secret(std::move(*value));
    }
    if (auto value = variable("ZAREZORA_AD_APP_KEY")) {
        settings.AdAppKey = Secret(std::move(*value));
    }
    if (auto value = variable("ZAREZORA_SPREADSHEET_URL")) {
        settings.SpreadsheetUrl = std::move(*value);
    }
    if (auto value = variable("ZAREZORA_PLACEHOLDER_DEVICE_ID")) {
        settings.PlaceholderDeviceId = std::move(*value);
    }
    if (auto value = variable("ZAREZORA_CA_FILE")) {
        // Taken as it stands: unlike the file's caFile, a relative path is not joined to the
        // settings folder.
        settings.CaFile = std::move(*value);
    }
    if (auto value = variable("ZAREZORA_AD_NETWORK")) {
        if (const auto mode = ParseAdNetworkMode(*value)) {
            settings.AdNetwork = *mode;
        } else {
            // The mode from the file, or the default, stays in force after this warning.
            Debug::LogWarning("ZAREZORA_AD_NETWORK is none of normal, instant, failLoad, failShow; it is left out");
        }
    }
    if (auto value = variable("ZAREZORA_STORE_INIT_FAILURE")) {
        if (const auto reason = ParseInitializationFailureReason(*value)) {
            settings.StoreInitializationFailure = reason;
        } else {
            Debug::LogWarning("ZAREZORA_STORE_INIT_FAILURE is no initialization failure reason; it is left out");
        }
    }
    if (auto value = variable("ZAREZORA_STORE_PURCHASE_FAILURE")) {
        if (const auto reason = ParsePurchaseFailureReason(*value)) {
            settings.StorePurchaseFailure = reason;
        } else {
            Debug::LogWarning("ZAREZORA_STORE_PURCHASE_FAILURE is no purchase failure reason; it is left out");
        }
    }
    if (auto value = variable("ZAREZORA_DEVELOPER_PANEL")) {
        settings.DeveloperPanel = std::move(*value);
    }
    if (auto value = variable("ZAREZORA_DEVELOPMENT")) {
        if (const std::optional<bool> flag = ParseFlag(*value)) {
            settings.Development = *flag;
        } else {
            Debug::LogWarning("ZAREZORA_DEVELOPMENT is neither 1/0, true/false, yes/no nor on/off; it is left out");
        }
    }
}

} // namespace

std::string_view ToString(AdNetworkMode mode) noexcept
{
    switch (mode) {
    case AdNetworkMode::Normal: return "normal";
    case AdNetworkMode::Instant: return "instant";
    case AdNetworkMode::FailLoad: return "failLoad";
    case AdNetworkMode::FailShow: return "failShow";
    }
    // Reached only by a value outside the enumerators, for instance one cast from a number.
    return "normal";
}

std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view name)
{
    const std::string wanted = Lower(std::string(name));
    for (const AdNetworkMode mode : AdNetworkModes) {
        // Both sides are lowered, so "FAILLOAD" finds "failLoad". Going through ToString keeps one
        // spelling for reading and printing.
        if (Lower(std::string(ToString(mode))) == wanted) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Settings::ProcessEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    // Copied at once, because a later change to the environment may invalidate getenv's pointer.
    return std::string(value);
}

// With HOME at /home/u and no absolute XDG_CONFIG_HOME, the folder is /home/u/.config. When
// neither variable helps, the empty path makes ReadFile return without reading.
std::filesystem::path Settings::DefaultFile(const EnvironmentLookup& environment)
{
    std::filesystem::path folder;
    // Relative values are to be ignored, as the base-directory convention says.
    if (const auto configHome = environment("XDG_CONFIG_HOME");
        configHome && !configHome->empty() && std::filesystem::path(*configHome).is_absolute()) {
        folder = *configHome;
    } else if (const auto home = environment("HOME"); home && !home->empty()) {
        folder = std::filesystem::path(*home) / ".config";
    } else {
        return {};
    }
    return folder / "zarezora" / "settings.json";
}

Settings Settings::Load() { return Load(DefaultFile(ProcessEnvironment), ProcessEnvironment); }

Settings Settings::Load(const std::filesystem::path& file, const EnvironmentLookup& environment)
{
    Settings settings;
    // The order sets the precedence: swapped, the file would overwrite the environment.
    ReadFile(file, settings);
    ReadEnvironment(environment, settings);
    return settings;
}

} // namespace Engine
