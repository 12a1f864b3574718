/*
 * Turns the command line, the environment and a JSON settings file into one checked PortalConfig,
 * or into an exit code when the program should end. Read parses the arguments first, because they
 * may name the settings file, then loads that file and settles each shared value through one
 * lookup that tries the three sources in turn. Values that depend on others come after them: the
 * database path needs the data folder, and the default port needs the certificate settings.
 * Problems in the values are thrown as std::invalid_argument and turned into a message and code 2
 * in one place.
 */
#include "portal/PortalOptions.h"

#include "portal/PostgresStore.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Portal {

namespace {

constexpr const char* Footer = R"(
The token that posts must carry ("Authorization: Bearer <token>") comes from the environment or
the settings file, never from the command line, where other users could read it.

Environment (wins over the settings file):
  ZAREZORA_PORTAL_TOKEN      the token (required)
  ZAREZORA_PORTAL_DATABASE   as --database
  ZAREZORA_PORTAL_DATA_DIR   as --data-dir
  ZAREZORA_PORTAL_CERT_FILE  as --cert
  ZAREZORA_PORTAL_KEY_FILE   as --key

Settings file: a JSON object with any of the keys "token", "database", "dataDir", "certFile" and
"keyFile"; keep it to yourself (chmod 600).

SIGTERM or SIGINT stops the portal after the requests under way are answered.)";

// Ties a key of the settings file to the environment variable that overrides it.
struct SettingsKey {
    const char* FileKey;
    const char* Variable;
};

// The lookup in Read and the check for unknown keys in ReadSettingsFile both use this table, so a
// new setting has to be entered here to be accepted from either source.
constexpr std::array<SettingsKey, 5> Keys = {{{"token", "ZAREZORA_PORTAL_TOKEN"},
    {"database", "ZAREZORA_PORTAL_DATABASE"}, {"dataDir", "ZAREZORA_PORTAL_DATA_DIR"},
    {"certFile", "ZAREZORA_PORTAL_CERT_FILE"}, {"keyFile", "ZAREZORA_PORTAL_KEY_FILE"}}};

// Derives from std::invalid_argument so that the handler at the end of Read catches it; its text
// is shown to the user as it stands.
class BadOption final : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An XDG_CONFIG_HOME that is not absolute is passed over in favour of HOME. With neither, the
// empty path tells ReadSettingsFile that there is no file to read, which is not an error.
std::filesystem::path DefaultSettingsFile(const PortalOptions::Environment& environment)
{
    if (const auto config = environment("XDG_CONFIG_HOME"); config && std::filesystem::path(*config).is_absolute()) {
        return std::filesystem::path(*config) / "zarezora" / "portal.json";
    }
    if (const auto home = environment("HOME")) {
        return std::filesystem::path(*home) / ".config" / "zarezora" / "portal.json";
    }
    return {};
}

// Follows the same order as DefaultSettingsFile but throws when no folder is found, since the
// portal cannot run without a place for its data.
std::filesystem::path DefaultDataFolder(const PortalOptions::Environment& environment)
{
    if (const auto data = environment("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute()) {
        return std::filesystem::path(*data) / "zarezora-portal";
    }
    if (const auto home = environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "zarezora-portal";
    }
    throw BadOption("there is no home folder to keep the portal's data in; give --data-dir");
}

// The file's values by key. A file that was asked for by name must exist; the default one may not.
std::map<std::string, std::string> ReadSettingsFile(const std::filesystem::path& file, bool required, std::ostream& err)
{
    std::map<std::string, std::string> values;
    std::error_code error;
    // A default file that does not exist gives no values. A named one goes on to the open below,
    // which reports it when it cannot be read.
    if (file.empty() || (!required && !std::filesystem::exists(file, error))) {
        return values;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw BadOption("the settings file " + file.string() + " cannot be read");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The reader's own messages quote the text around a fault, and the text holds the token.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    // With exceptions off, a syntax error gives a discarded value, which is not an object either,
    // so broken JSON and a valid array such as [1] end in the same message.
    if (!json.is_object()) {
        throw BadOption("the settings file " + file.string() + " is not a JSON object");
    }
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const bool known = std::any_of(Keys.begin(), Keys.end(),
            [&key](const SettingsKey& k) { return key == k.FileKey; });
        if (!known) {
            err << "zarezora-portal: the settings file " << file.string() << " has the unknown key \"" << key
                << "\"; it is left out\n";
            continue;
        }
        // Only text is taken: {"token": 123} is an error here and is not converted to "123".
        if (!value.is_string()) {
            throw BadOption("the settings file " + file.string() + " must give \"" + key + "\" as text");
        }
        values[key] = value.get<std::string>();
    }
    struct stat status {};
    // Any read bit for group or others brings the warning, so mode 0640 does and 0600 does not. It
    // is only a warning; the values are still used.
    if (values.contains("token") && ::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        err << "zarezora-portal: the settings file " << file.string()
            << " holds the token and can be read by other users; chmod 600 keeps it to you\n";
    }
    return values;
}

// The token travels in an HTTP header, which carries visible ASCII only.
bool IsSendableToken(const std::string& token)
{
    // Accepts 0x21 to 0x7E. Bytes of 0x80 and above fail whether char is signed or not: as
    // negative numbers they are below the space, as positive ones above 0x7E.
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

} // namespace

std::optional<std::string> PortalOptions::ProcessEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing counts as not set, so the lookup goes on to the settings file.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

OptionsResult PortalOptions::Read(const std::vector<std::string>& arguments, const Environment& environment,
    std::ostream& out, std::ostream& err)
{
    CLI::App cli{"The leaderboard portal of Zarezora: takes the records the game posts and shows the board as web "
                 "pages.",
        "zarezora-portal"};
    std::string host = "127.0.0.1";
    // -1 means that no port was given. 0 cannot serve for that, because it asks for a free port.
    int port = -1;
    std::string dataDir;
    std::string database;
    std::string certificate;
    std::string key;
    std::string settingsFile;
    bool localTls = false;
    std::size_t threads = 16;
    cli.add_option("--listen", host, "Address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)");
    cli.add_option("--port", port, "Port to listen on (default 8443 with HTTPS, 8080 without; 0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--data-dir", dataDir, "Folder for the portal's files (default ~/.local/share/zarezora-portal)");
    cli.add_option("--database", database,
        "A postgresql:// address, or an SQLite file (default leaderboard.sqlite3 in the data folder)");
    cli.add_option("--cert", certificate, "PEM certificate for HTTPS, followed by its chain");
    cli.add_option("--key", key, "PEM private key of the certificate");
    cli.add_flag("--local-tls", localTls,
        "HTTPS for localhost, with a private authority made in the data folder on first run (ca.pem is the file "
        "the game trusts)");
    cli.add_option("--threads", threads, "Worker threads, and at most as many database connections (default 16)")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--settings", settingsFile, "Settings file (default ~/.config/zarezora/portal.json)");
    cli.footer(Footer);

    // CLI11 expects the program's name first, as in main. The other pointers refer to the strings
    // in arguments, which stay in place during the parse.
    std::vector<const char*> argv{"zarezora-portal"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as a ParseError. exit prints it to out and returns 0; any
        // other code becomes 2.
        const int code = cli.exit(error, out, err);
        return {std::nullopt, code == 0 ? 0 : 2};
    }

    try {
        const bool settingsNamed = !settingsFile.empty();
        const auto file = ReadSettingsFile(
            settingsNamed ? std::filesystem::path(settingsFile) : DefaultSettingsFile(environment), settingsNamed, err);
        // Returns the first value that is not empty from the command line, the environment and the
        // file, or an empty string when there is none. With --data-dir /a and
        // ZAREZORA_PORTAL_DATA_DIR=/b the result is /a.
        const auto setting = [&](std::string given, const char* fileKey) -> std::string {
            if (!given.empty()) {
                return given;
            }
            // The result is used without a test for the end, so fileKey must be one of the entries
            // in Keys.
            const auto& entry = *std::find_if(Keys.begin(), Keys.end(),
                [fileKey](const SettingsKey& k) { return std::string_view(k.FileKey) == fileKey; });
            if (const auto value = environment(entry.Variable)) {
                return *value;
            }
            const auto found = file.find(fileKey);
            return found != file.end() ? found->second : std::string();
        };

        PortalConfig config;
        config.Host = host;
        config.Threads = threads;
        config.LocalTls = localTls;
        config.FontFolder = ZAREZORA_PORTAL_FONT_DIR;
        const std::string folder = setting(dataDir, "dataDir");
        // The default folder is worked out only when none was given, so a missing HOME does no
        // harm when the folder is named.
        config.DataFolder = folder.empty() ? DefaultDataFolder(environment) : std::filesystem::path(folder);
        const std::string store = setting(database, "database");
        config.Database = ReadStoreAddress(
            store.empty() ? (config.DataFolder / "leaderboard.sqlite3").string() : store);
        // The parsed address is dropped here. The call stands inside the try block, so a
        // std::invalid_argument from it ends the start with a message and code 2.
        if (config.Database.Kind == StoreKind::Postgres) {
            (void)PostgresStore::ReadAddress(config.Database.Location);
        }
        config.CertificateFile = setting(certificate, "certFile");
        config.KeyFile = setting(key, "keyFile");
        // The values may also come from the environment or the file, so a "certFile" left in the
        // settings conflicts with --local-tls just as --cert does.
        if (config.LocalTls && (!config.CertificateFile.empty() || !config.KeyFile.empty())) {
            throw BadOption("--local-tls makes its own certificate; leave out --cert and --key");
        }
        if (config.CertificateFile.empty() != config.KeyFile.empty()) {
            throw BadOption("HTTPS needs both --cert and --key");
        }
        // Secure() reads LocalTls and CertificateFile, so both must be set by now. Without --port,
        // --local-tls gives 8443 and plain HTTP 8080; --port 0 is kept as 0.
        config.Port = port >= 0 ? port : (config.Secure() ? DefaultHttpsPort : DefaultHttpPort);

        // The empty first argument leaves the command line out of the lookup, as there is no
        // option for the token.
        const std::string token = setting({}, "token");
        if (token.empty()) {
            throw BadOption("no token: set ZAREZORA_PORTAL_TOKEN, or \"token\" in the settings file");
        }
        // The message states the rule without quoting the value, which keeps the token out of err.
        if (!IsSendableToken(token)) {
            throw BadOption("the token must be visible ASCII characters, without spaces");
        }
        config.Token = Engine::Secret(token);
        return {std::move(config), 0};
    } catch (const std::invalid_argument& error) {
        err << "zarezora-portal: " << error.what() << "\nRun with --help for more information.\n";
        return {std::nullopt, 2};
    }
}

} // namespace Portal
