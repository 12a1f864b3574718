/*
 * Exercises PortalOptions::Read without the real environment or console. The fixture's own Read
 * passes a lookup into the Environment map and two string streams, so a test first fills
 * Environment or writes a settings file, then calls Read and examines the result, Out and Err. The
 * home and configuration folders lie in a temporary folder, where WriteSettings puts a file that
 * is found without any option. When no Config comes back, ExitCode tells a refusal from a request
 * for help.
 */
#include "portal/PortalOptions.h"

#include "portal/PostgresCluster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using Portal::OptionsResult;
using Portal::PortalOptions;
using Portal::StoreKind;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* Token = "SettingsFileToken0123456789";

// GoogleTest builds a new fixture for each test, so variables and files do not leak between tests,
// but they do persist between the Read calls of one test.
class PortalOptionsTest : public ::testing::Test {
protected:
    OptionsResult Read(const std::vector<std::string>& arguments)
    {
        // Clearing both streams leaves only the messages of the latest call, so a check cannot
        // match text from an earlier one.
        Out.str({});
        Err.str({});
        return PortalOptions::Read(
            arguments,
            [this](const std::string& name) -> std::optional<std::string> {
                const auto found = Environment.find(name);
                // A name missing from the map reads as unset, which is different from a variable
                // set to an empty string.
                return found != Environment.end() ? std::optional(found->second) : std::nullopt;
            },
            Out, Err);
    }

    // The default mode is 0600, which avoids the warning about a token file that others can read.
    void WriteSettings(const std::string& json,
        std::filesystem::perms perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
    {
        const auto file = Folder.Path() / "config" / "zarezora" / "portal.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << json;
        // This replaces the whole mode, so the outcome does not depend on the umask of whoever
        // runs the tests.
        std::filesystem::permissions(file, perms);
    }

    // Must stay above Environment, whose initialiser uses its path; members are initialised in the
    // order they are declared.
    PortalTest::TemporaryFolder Folder{"options"};
    std::map<std::string, std::string> Environment{{"HOME", (Folder.Path() / "home").string()},
        {"XDG_CONFIG_HOME", (Folder.Path() / "config").string()}};
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(PortalOptionsTest, DefaultsToSqliteInTheUsersDataFolderOnPlainHttp)
{
    Environment["ZAREZORA_PORTAL_TOKEN"] = Token;
    const OptionsResult result = Read({});
    ASSERT_TRUE(result.Config) << Err.str();
    // Environment has no XDG_DATA_HOME, so the data folder is worked out from HOME.
    const auto folder = Folder.Path() / "home" / ".local" / "share" / "zarezora-portal";
    EXPECT_EQ(result.Config->DataFolder, folder);
    EXPECT_EQ(result.Config->Database.Kind, StoreKind::Sqlite);
    EXPECT_EQ(result.Config->Database.Location, (folder / "leaderboard.sqlite3").string());
    EXPECT_EQ(result.Config->Host, "127.0.0.1");
    EXPECT_EQ(result.Config->Port, PortalOptions::DefaultHttpPort);
    EXPECT_FALSE(result.Config->Secure());
    EXPECT_EQ(result.Config->Token.Reveal(), Token);

    // The token is still in Environment. With --local-tls the default port changes to the HTTPS
    // one, and the database follows --data-dir.
    const OptionsResult local = Read({"--local-tls", "--data-dir", "/srv/portal"});
    ASSERT_TRUE(local.Config) << Err.str();
    EXPECT_EQ(local.Config->Port, PortalOptions::DefaultHttpsPort);
    EXPECT_EQ(local.Config->Database.Location, "/srv/portal/leaderboard.sqlite3");
}

TEST_F(PortalOptionsTest, CommandLineWinsOverTheEnvironmentWhichWinsOverTheSettingsFile)
{
    // The sources are added from weakest to strongest and the weaker ones stay in place, so each
    // later result shows one overriding another.
    WriteSettings(R"({"token": "FromTheFile", "database": "/file/board.db", "dataDir": "/file/data"})");
    OptionsResult fromFile = Read({});
    ASSERT_TRUE(fromFile.Config) << Err.str();
    EXPECT_EQ(fromFile.Config->Token.Reveal(), "FromTheFile");
    EXPECT_EQ(fromFile.Config->Database.Location, "/file/board.db");
    EXPECT_EQ(fromFile.Config->DataFolder, "/file/data");

    Environment["ZAREZORA_PORTAL_TOKEN"] = "FromTheEnvironment";
    Environment["ZAREZORA_PORTAL_DATABASE"] = "postgresql://portal@db.example.org/board";
    OptionsResult fromEnvironment = Read({});
    ASSERT_TRUE(fromEnvironment.Config) << Err.str();
    EXPECT_EQ(fromEnvironment.Config->Token.Reveal(), "FromTheEnvironment");
    EXPECT_EQ(fromEnvironment.Config->Database.Kind, StoreKind::Postgres);

    // The "sqlite:" prefix selects the kind and is cut off, leaving "/options/board.db" as the
    // location.
    OptionsResult fromOptions = Read({"--database", "sqlite:/options/board.db", "--data-dir", "/options"});
    ASSERT_TRUE(fromOptions.Config) << Err.str();
    EXPECT_EQ(fromOptions.Config->Database.Kind, StoreKind::Sqlite);
    EXPECT_EQ(fromOptions.Config->Database.Location, "/options/board.db");
    EXPECT_EQ(fromOptions.Config->DataFolder, "/options");
}

TEST_F(PortalOptionsTest, WarnsOfUnknownKeysAndOfATokenFileOthersCanRead)
{
    // "prot" is a misspelt key, and the added read right makes the mode 0604. Both only cause
    // warnings, so a Config must still come back.
    WriteSettings(R"({"token": "FromTheFile", "prot": 8080})",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::others_read);
    const OptionsResult result = Read({});
    ASSERT_TRUE(result.Config);
    EXPECT_THAT(Err.str(), HasSubstr("unknown key \"prot\""));
    EXPECT_THAT(Err.str(), HasSubstr("chmod 600"));
    EXPECT_THAT(Err.str(), Not(HasSubstr("FromTheFile")));
}

TEST_F(PortalOptionsTest, RefusesBadOptionsWithExitCode2AndNeverShowsTheToken)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // An empty value here means that the variable is removed, not that it is set to an empty
        // string.
        std::map<std::string, std::string> environment;
        const char* says;
    };
    const std::string missing = (Folder.Path() / "missing.json").string();
    const std::string broken = (Folder.Path() / "broken.json").string();
    // The object breaks off after a token, so an error message that quoted the text around the
    // fault would give the token away.
    std::ofstream(broken) << R"({"token": "SecretInABrokenFile",)";
    // Apart from the cases about the token or the broken file, a good token is present, so the
    // refusal comes from the option itself. Port 70000, for example, is above the highest possible
    // port, 65535.
    const Case cases[] = {
        {"an unknown option", {"--bogus"}, {}, "--bogus"},
        {"a port out of range", {"--port", "70000"}, {}, "--port"},
        {"a port that is not a number", {"--port", "http"}, {}, "--port"},
        {"no threads", {"--threads", "0"}, {}, "--threads"},
        {"no token", {}, {{"ZAREZORA_PORTAL_TOKEN", ""}}, "no token"},
        {"a token with a space", {}, {{"ZAREZORA_PORTAL_TOKEN", "two words"}}, "visible ASCII"},
        {"a certificate without a key", {"--cert", "server.pem"}, {}, "both --cert and --key"},
        {"local TLS and a certificate", {"--local-tls", "--cert", "a.pem", "--key", "b.pem"}, {},
            "--local-tls makes its own certificate"},
        {"another kind of database", {"--database", "mysql://db/board"}, {}, "another kind of address"},
        {"a PostgreSQL address libpq cannot read", {"--database", "postgresql://[::1/board"}, {},
            "the PostgreSQL address cannot be read"},
        {"a settings file that is not there", {"--settings", missing}, {}, "cannot be read"},
        {"a settings file that is not JSON", {"--settings", broken}, {{"ZAREZORA_PORTAL_TOKEN", ""}},
            "is not a JSON object"},
    };
    for (const Case& c : cases) {
        // The cases alter no other variable, so restoring this one undoes whatever the case before
        // it did.
        Environment["ZAREZORA_PORTAL_TOKEN"] = Token;
        for (const auto& [name, value] : c.environment) {
            if (value.empty()) {
                Environment.erase(name);
            } else {
                Environment[name] = value;
            }
        }
        const OptionsResult result = Read(c.arguments);
        EXPECT_FALSE(result.Config) << c.name;
        EXPECT_EQ(result.ExitCode, 2) << c.name;
        EXPECT_THAT(Err.str(), HasSubstr(c.says)) << c.name;
        // Both streams are searched, since a secret would be just as exposed in ordinary output as
        // in an error.
        for (const char* secret : {Token, "SecretInABrokenFile"}) {
            EXPECT_THAT(Out.str() + Err.str(), Not(HasSubstr(secret))) << c.name;
        }
    }
}

TEST_F(PortalOptionsTest, HelpNamesTheOptionsAndWhereTheTokenComesFrom)
{
    // No token is set here, so help must work before anything is configured; its text goes to Out
    // and the code is 0.
    const OptionsResult result = Read({"--help"});
    EXPECT_FALSE(result.Config);
    EXPECT_EQ(result.ExitCode, 0);
    for (const char* said :
        {"--database", "--data-dir", "--local-tls", "--cert", "--key", "--port", "ZAREZORA_PORTAL_TOKEN", "SIGTERM"}) {
        EXPECT_THAT(Out.str(), HasSubstr(said));
    }
}

} // namespace
