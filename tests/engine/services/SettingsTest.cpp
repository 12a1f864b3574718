/*
 * Checks how Settings::Load joins a JSON file with environment variables, and how secrets stay out
 * of printed text. LoadWith writes the file into a temporary folder and loads it together with a
 * lookup over a plain map, so the real environment of the process plays no part. A variable wins
 * over the file for its own setting, and a faulty entry or file is left out with a warning while
 * the rest still applies. A log capture lets the tests check both that a warning came and that it
 * repeats none of the file's content.
 */
#include "engine/services/Settings.h"

#include "engine/core/Debug.h"
#include "engine/net/NetTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Testing::TempFolder;

using Variables = std::map<std::string, std::string>;

// The returned lookup owns the map, so it can be built from a temporary. A missing name gives no
// value, while a name set to an empty text gives that empty text; the loader is tested on the
// difference.
Settings::EnvironmentLookup Environment(Variables variables)
{
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

// Every text differs from the others, so a setting filled from the wrong key is noticed. The flag
// is true because false is what it has when nothing sets it.
constexpr const char* FullFile = R"({
  "portalUrl": "https://file.example",
  "portalToken": "file-token-QWERTY",
  "adAppKey": "file-ad-key",
  "spreadsheetUrl": "https://sheets.file.example/exec",
  "placeholderDeviceId": "file-placeholder",
  "development": true
})";

class SettingsTest : public ::testing::Test {
protected:
    Settings LoadWith(const std::string& fileText, Variables variables = {})
    {
        Testing::WriteTextFile(file, fileText);
        // Without this the file could be readable by others, depending on the system's defaults.
        // Loading it would then log a warning and break the tests that expect none.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return Settings::Load(file, Environment(std::move(variables)));
    }

    LogCapture log;
    TempFolder folder;
    // Built from the folder above, so it has to be declared after it. The file itself does not
    // exist until a test creates it.
    std::filesystem::path file = folder.Path() / "settings.json";
};

TEST_F(SettingsTest, TheFileGivesEverySetting)
{
    const Settings settings = LoadWith(FullFile);
    EXPECT_EQ(settings.PortalUrl, "https://file.example");
    EXPECT_EQ(settings.PortalToken.Reveal(), "file-token-QWERTY");
    EXPECT_EQ(settings.AdAppKey.Reveal(), "file-ad-key");
    EXPECT_EQ(settings.SpreadsheetUrl, "https://sheets.file.example/exec");
    EXPECT_EQ(settings.PlaceholderDeviceId, "file-placeholder");
    EXPECT_TRUE(settings.Development);
    // No warning also means that every key in the full file is known and that its permissions are
    // accepted.
    EXPECT_THAT(log.Messages(LogType::Warning), IsEmpty());
}

TEST_F(SettingsTest, EachEnvironmentVariableWinsOverTheFileForItsOwnSetting)
{
    struct Case {
        const char* variable;
        const char* value;
        // Reads the one setting that belongs to the variable. Secrets are revealed here, so that
        // all settings can be compared as plain text.
        std::function<std::string(const Settings&)> read;
        const char* fromFile;
    };
    const std::vector<Case> cases = {
        {"ZAREZORA_PORTAL_URL", "https://env.example", [](const Settings& s) { return s.PortalUrl; },
            "https://file.example"},
        {"ZAREZORA_PORTAL_TOKEN", "env-token", [](const Settings& s) { return s.PortalToken.Reveal(); },
            "file-token-QWERTY"},
        {"ZAREZORA_AD_APP_KEY", "env-key", [](const Settings& s) { return s.AdAppKey.Reveal(); }, "file-ad-key"},
        {"ZAREZORA_SPREADSHEET_URL", "http://127.0.0.1:1/sheet", [](const Settings& s) { return s.SpreadsheetUrl; },
            "https://sheets.file.example/exec"},
        {"ZAREZORA_PLACEHOLDER_DEVICE_ID", "env-placeholder", [](const Settings& s) { return s.PlaceholderDeviceId; },
            "file-placeholder"},
    };
    for (const Case& c : cases) {
        // Only one variable is set at a time. With the portal token's variable set, for example,
        // the token must change and the other four settings must keep the file's values.
        const Settings overridden = LoadWith(FullFile, {{c.variable, c.value}});
        EXPECT_EQ(c.read(overridden), c.value) << c.variable;
        // The others keep the file's values.
        for (const Case& other : cases) {
            // Cases are told apart by address, which works because both loops walk the same vector
            // by reference.
            if (&other != &c) {
                EXPECT_EQ(other.read(overridden), other.fromFile) << c.variable << " changed " << other.variable;
            }
        }
        // Set but empty counts as not set.
        EXPECT_EQ(c.read(LoadWith(FullFile, {{c.variable, ""}})), c.fromFile) << c.variable;
    }
}

TEST_F(SettingsTest, EnvironmentAloneIsEnoughWithoutAFile)
{
    // A missing file is a normal start and not a fault, so no warning may be logged for it.
    const Settings settings = Settings::Load(folder.Path() / "absent.json",
        Environment({{"ZAREZORA_PORTAL_URL", "https://env.example"}, {"ZAREZORA_PORTAL_TOKEN", "t"}}));
    EXPECT_EQ(settings.PortalUrl, "https://env.example");
    EXPECT_EQ(settings.PortalToken.Reveal(), "t");
    EXPECT_THAT(settings.SpreadsheetUrl, IsEmpty());
    EXPECT_FALSE(settings.Development);
    EXPECT_THAT(log.Messages(LogType::Warning), IsEmpty());
}

TEST_F(SettingsTest, TheDevelopmentVariableReadsTheUsualSpellings)
{
    struct Case {
        const char* value;
        bool fileSays;
        bool expected;
        bool warns;
    };
    // The file says the opposite of what each valid spelling means, so the variable alone can
    // bring about the result: "0" against true gives false. An unreadable word keeps the file's
    // value and warns, and an empty one keeps it silently.
    const std::vector<Case> cases = {
        {"1", false, true, false},
        {"true", false, true, false},
        {"YES", false, true, false},
        {"on", false, true, false},
        {"0", true, false, false},
        {"False", true, false, false},
        {"no", true, false, false},
        {"off", true, false, false},
        {"maybe", true, true, true},
        {"", true, true, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        const Settings settings = LoadWith(c.fileSays ? R"({"development": true})" : R"({"development": false})",
            {{"ZAREZORA_DEVELOPMENT", c.value}});
        EXPECT_EQ(settings.Development, c.expected) << '"' << c.value << '"';
        // Checks whether there was a warning at all, not how many.
        EXPECT_EQ(log.Count(LogType::Warning) > 0, c.warns) << '"' << c.value << '"';
    }
}

TEST_F(SettingsTest, AFaultyFileIsReportedWithoutShowingItsContent)
{
    struct Case {
        const char* name;
        std::string text;
        const char* warning;
    };
    // Each text carries the same marker as a value, so a single search finds any leak. A misspelt
    // key may be named in its warning, but its value may not.
    const std::vector<Case> cases = {
        {"not JSON", R"({"portalToken": "leaked-secret-1", )", "not a JSON object"},
        {"not an object", R"(["leaked-secret-1"])", "not a JSON object"},
        {"wrong type", R"({"portalToken": ["leaked-secret-1"], "adAppKey": 5})", "\"portalToken\""},
        {"unknown key", R"({"portalTokn": "leaked-secret-1"})", "unknown key \"portalTokn\""},
        {"development not a flag", R"({"development": "leaked-secret-1"})", "\"development\""},
    };
    for (const Case& c : cases) {
        log.Clear();
        const Settings settings = LoadWith(c.text, {{"ZAREZORA_AD_APP_KEY", "env-key"}});
        // In none of these cases may the token be taken over, not even from the text that breaks
        // off after a complete token entry.
        EXPECT_TRUE(settings.PortalToken.Empty()) << c.name;
        EXPECT_EQ(settings.AdAppKey.Reveal(), "env-key") << c.name; // the environment still applies
        EXPECT_TRUE(log.Contains(c.warning)) << c.name;
        for (const std::string& line : log.Messages()) {
            EXPECT_THAT(line, Not(HasSubstr("leaked-secret"))) << c.name;
        }
    }
}

// None of these may block the start, fill the memory or crash it; each is left out with a warning that
// names the file and none of its content.
TEST_F(SettingsTest, AFileThatIsNoReasonableFileIsLeftOutAtOnce)
{
    // Each case builds its own kind of entry at the path of the settings file, so LoadWith, which
    // writes a regular file, is not used here.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> arrange;
        const char* warning;
    };
    // Opening a FIFO for reading normally blocks until someone writes to it, and the zero device
    // never ends. A loader that read either without looking at its type first would hang the test.
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
            "it is a FIFO, not a file"},
        {"a link to an endless device",
            [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
            "it is a character device, not a file"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
            "it is a folder, not a file"},
        {"far too large",
            [](const std::filesystem::path& f) {
                // 2 << 20 is 2097152 spaces, about twice the limit of 1048576 bytes, in otherwise
                // well-formed JSON. Only the size can be the reason for leaving it out.
                Testing::WriteTextFile(f,
                    R"({"portalToken":"leaked-secret-1","x":")" + std::string(2 << 20, ' ') + "\"}");
            },
            "more than the 1048576"},
        {"nested far too deep",
            [](const std::filesystem::path& f) {
                // 200000 brackets stay well below the size limit, so it is the depth, 100000
                // against 64 levels, that has to stop this one.
                Testing::WriteTextFile(f,
                    R"({"portalToken":"leaked-secret-1","x":)" + std::string(100000, '[') + std::string(100000, ']')
                        + "}");
            },
            "deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Clears whatever the case before left, a folder included. A symbolic link is removed
        // itself, without touching the device it points to.
        std::filesystem::remove_all(file);
        c.arrange(file);
        const Settings settings = Settings::Load(file, Environment({{"ZAREZORA_AD_APP_KEY", "env-key"}}));
        EXPECT_TRUE(settings.PortalToken.Empty()) << c.name;
        EXPECT_EQ(settings.AdAppKey.Reveal(), "env-key") << c.name;
        EXPECT_TRUE(log.Contains(c.warning)) << c.name;
        EXPECT_TRUE(log.Contains(file.string())) << c.name;
        for (const std::string& line : log.Messages()) {
            EXPECT_THAT(line, Not(HasSubstr("leaked-secret"))) << c.name;
            // Keeps a warning from carrying a large piece of the file, even one without the
            // marker.
            EXPECT_LT(line.size(), 1000U) << c.name;
        }
    }
}

TEST_F(SettingsTest, TheServiceStandInsAreSetFromTheFileOrTheEnvironment)
{
    const Settings fromFile = LoadWith(R"({"caFile": "portal-ca.pem", "adNetwork": "failShow",
        "storeInitFailure": "AppNotKnown", "storePurchaseFailure": "PaymentDeclined", "developerPanel": "store"})");
    // A relative path is resolved against the folder of the settings file and not the working
    // directory, so the result does not depend on where the program is started.
    EXPECT_EQ(fromFile.CaFile, folder.Path() / "portal-ca.pem") << "relative to the settings file";
    EXPECT_EQ(fromFile.AdNetwork, AdNetworkMode::FailShow);
    EXPECT_EQ(fromFile.StoreInitializationFailure, InitializationFailureReason::AppNotKnown);
    EXPECT_EQ(fromFile.StorePurchaseFailure, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(fromFile.DeveloperPanel, "store");
    EXPECT_THAT(log.Messages(LogType::Warning), IsEmpty());

    // File and environment both give a certificate path and a mode here, and the environment has
    // to win. The absolute path is taken as it stands.
    const Settings fromEnvironment = LoadWith(R"({"caFile": "/etc/file-ca.pem", "adNetwork": "failShow"})",
        {{"ZAREZORA_CA_FILE", "/tmp/env-ca.pem"}, {"ZAREZORA_AD_NETWORK", "INSTANT"},
            {"ZAREZORA_STORE_INIT_FAILURE", "NoProductsAvailable"},
            {"ZAREZORA_STORE_PURCHASE_FAILURE", "UserCancelled"}, {"ZAREZORA_DEVELOPER_PANEL", "video"}});
    EXPECT_EQ(fromEnvironment.CaFile, "/tmp/env-ca.pem");
    EXPECT_EQ(fromEnvironment.AdNetwork, AdNetworkMode::Instant) << "mode names in any case";
    EXPECT_EQ(fromEnvironment.StoreInitializationFailure, InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(fromEnvironment.StorePurchaseFailure, PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(fromEnvironment.DeveloperPanel, "video");

    // An empty object is a valid file. The two failure reasons stay without a value, which means
    // that no failure was chosen.
    const Settings defaults = LoadWith("{}");
    EXPECT_TRUE(defaults.CaFile.empty());
    EXPECT_EQ(defaults.AdNetwork, AdNetworkMode::Normal);
    EXPECT_FALSE(defaults.StoreInitializationFailure.has_value());
    EXPECT_FALSE(defaults.StorePurchaseFailure.has_value());
}

TEST_F(SettingsTest, AnUnknownModeOrReasonIsLeftOutWithAWarningThatNamesTheKey)
{
    struct Case {
        const char* name;
        std::string file;
        Variables variables;
        const char* warning;
    };
    // The warning names the place to look: the quoted key for a value from the file, the variable
    // for one from the environment. "usercancelled" is refused for its small letters alone,
    // although mode names are read in any case.
    const std::vector<Case> cases = {
        {"mode in the file", R"({"adNetwork": "sometimes"})", {}, "\"adNetwork\""},
        {"mode in the environment", "{}", {{"ZAREZORA_AD_NETWORK", "sometimes"}}, "ZAREZORA_AD_NETWORK"},
        {"initialization reason", R"({"storeInitFailure": "Tuesday"})", {}, "\"storeInitFailure\""},
        {"purchase reason", "{}", {{"ZAREZORA_STORE_PURCHASE_FAILURE", "usercancelled"}},
            "ZAREZORA_STORE_PURCHASE_FAILURE"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const Settings settings = LoadWith(c.file, c.variables);
        // All three settings are checked in every case, so a bad value may neither set its own
        // setting nor disturb the other two.
        EXPECT_EQ(settings.AdNetwork, AdNetworkMode::Normal) << c.name;
        EXPECT_FALSE(settings.StoreInitializationFailure.has_value()) << c.name;
        EXPECT_FALSE(settings.StorePurchaseFailure.has_value()) << c.name << ": reasons are spelt exactly";
        EXPECT_TRUE(log.Contains(c.warning)) << c.name;
        // The rejected word itself must not be logged, only where it stood.
        for (const std::string& line : log.Messages()) {
            EXPECT_THAT(line, Not(HasSubstr("sometimes"))) << c.name;
            EXPECT_THAT(line, Not(HasSubstr("Tuesday"))) << c.name;
        }
    }
}

TEST_F(SettingsTest, AFileOthersCanReadIsPointedOut)
{
    Testing::WriteTextFile(file, R"({"portalToken": "t"})");
    // The first load is the counter-check: with access for the owner alone, the warning must not
    // appear.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    (void)Settings::Load(file, Environment({}));
    EXPECT_FALSE(log.Contains("other users"));

    // Adds the one bit for others and keeps the owner's rights, so nothing else differs between
    // the two loads.
    std::filesystem::permissions(file, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    (void)Settings::Load(file, Environment({}));
    EXPECT_TRUE(log.Contains("other users"));
}

TEST(SettingsFileTest, TheFileLivesInTheUsersConfigurationFolder)
{
    struct Case {
        Variables variables;
        std::filesystem::path expected;
    };
    // XDG_CONFIG_HOME is used only when it holds an absolute path; empty or relative, it gives way
    // to .config under HOME. With neither variable the result is an empty path.
    const std::vector<Case> cases = {
        {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/zarezora/settings.json"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/zarezora/settings.json"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.config/zarezora/settings.json"},
        {{{"XDG_CONFIG_HOME", "relative/cfg"}, {"HOME", "/home/p"}}, "/home/p/.config/zarezora/settings.json"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::DefaultFile(Environment(c.variables)), c.expected);
    }
}

TEST(SecretTest, PrintingASecretShowsOnlyTheMask)
{
    const Secret secret("Bearer-token-ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(fmt::format("{}", secret), "***");
    // The mask accepts a width like any text: three stars aligned right in six columns give three
    // leading spaces.
    EXPECT_EQ(fmt::format("token={:>6}|", secret), "token=   ***|");
    std::ostringstream stream;
    stream << secret;
    EXPECT_EQ(stream.str(), "***");

    Settings settings;
    // Both values contain the word "secret" while the text of the format line does not, so finding
    // that word can only mean that a value was printed.
    settings.PortalToken = Secret("portal-secret");
    settings.AdAppKey = Secret("ad-secret");
    const std::string line = fmt::format("portal token {} ad key {}", settings.PortalToken, settings.AdAppKey);
    EXPECT_THAT(line, Not(HasSubstr("secret")));
    // Formatting hides the value without changing it, and Reveal still returns it in full.
    EXPECT_EQ(settings.PortalToken.Reveal(), "portal-secret");
}

} // namespace
} // namespace Engine
