/*
 * Follows the player model through starting, changing, saving and starting again, and checks the
 * files, the log and the change events at each stage. Two tables of cases drive the harder paths:
 * main and backup files that cannot be used, and writes that fail part of the way. The tests work
 * on the fixture's model or make a second one over the same data folder, which then reads what the
 * first one saved. Init has to come before most changes, and some tests show what happens without
 * it.
 */
#include "player/PlayerModel.h"

#include "player/PlayerModelFixture.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include "engine/storage/FaultyFileOperations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::Storage::FileExists;
using Engine::Storage::ReadAllText;
using Engine::Storage::WriteTextAtomically;
using testing::HasSubstr;
using testing::MatchesRegex;

using PlayerModelTest = TestSupport::PlayerModelTest;

TEST_F(PlayerModelTest, FirstStartMakesANewPlayerAndWritesNothing)
{
    Engine::LogCapture log;
    _model->Init();
    EXPECT_TRUE(_model->Initialized());
    EXPECT_THAT(_model->PlayerName(), MatchesRegex("Wasabi[0-9]{1,6}"));
    EXPECT_EQ(_model->CurrentLevel(), 0);
    EXPECT_EQ(_model->CurrentHealthPoints(), 3);
    EXPECT_EQ(_changes.count, 1);
    EXPECT_TRUE(log.Contains("Playerdata initialized as new object"));
    EXPECT_TRUE(log.Contains("PlayerData string: {playerName: Wasabi"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U);
    // The new player lives in memory only; Save is what first creates the file.
    EXPECT_FALSE(FileExists(PlayerFile()));
    EXPECT_EQ(_model->GetPlayerId().size(), 36U);
}

TEST_F(PlayerModelTest, StartAfterASaveReadsThePlayerBackWithLevelOneAndNoScore)
{
    _model->Init();
    _model->AddScore(40);
    _model->IncLevel();
    _model->IncLevel();
    _model->AddCoins(25);
    const std::string name = _model->PlayerName();
    // One capture covers both models, so it holds the line of the save and the line of the later
    // start.
    Engine::LogCapture log;
    _model->Save();
    EXPECT_TRUE(log.Contains("Player data saved to " + PlayerFile().string()));

    // The second model reads what the first one saved. Two IncLevel calls had raised the level,
    // yet it comes back as 1 and the score as 0, while the high score of 40 and the 25 coins are
    // kept.
    MakeModel();
    _model->Init();
    EXPECT_TRUE(log.Contains("Playerdata initialized from " + PlayerFile().string()));
    EXPECT_EQ(_model->PlayerName(), name);
    EXPECT_EQ(_model->CurrentLevel(), 1);
    EXPECT_EQ(_model->GetPlayer().CurrentScore(), 0);
    EXPECT_EQ(_model->HighScore(), 40);
    EXPECT_EQ(_model->Coins(), 25);
}

TEST_F(PlayerModelTest, SaveKeepsThePreviousGoodFileAsBackup)
{
    _model->Init();
    _model->Save();
    const std::string first = ReadAllText(PlayerFile());
    // There was no earlier file to keep, so the first save leaves no backup.
    EXPECT_FALSE(FileExists(BackupFile()));
    _model->AddCoins(1);
    _model->Save();
    EXPECT_EQ(ReadAllText(BackupFile()), first);
    EXPECT_NE(ReadAllText(PlayerFile()), first);

    // A damaged file is not taken as the backup (the last good copy stays) and is not overwritten.
    WriteTextAtomically(PlayerFile(), "{\"coins\":");
    // This save meets the damaged file. It moves that file aside, leaves the backup with the
    // content of the first save, and writes the player from memory, who has 1 + 1 = 2 coins by
    // now.
    _model->AddCoins(1);
    _model->Save();
    EXPECT_EQ(ReadAllText(BackupFile()), first);
    EXPECT_EQ(ReadAllText(_data / "player.json.unreadable-1"), "{\"coins\":");
    EXPECT_EQ(
        Game::Model::Player::PlayerData::LoadFromJson(_definitions->Definitions(), ReadAllText(PlayerFile())).Coins(),
        2);
}

struct UnreadableCase {
    const char* name;
    const char* player; // null: no player file
    const char* backup; // null: no backup
    // True when the player must come from the backup; false when a new player is expected together
    // with one error that names both files.
    bool loadsBackup;
};

// Lets GoogleTest print the case's name instead of the bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

// Later tests also use this text as the content of the main file, where it must come through
// unchanged.
constexpr const char* GoodBackup =
    R"({"playerName":"FromBackup","highScore":77,"coins":9,"skins":["nigiri","shrimp"],"selectedSkin":"shrimp"})";

class PlayerModelUnreadable : public PlayerModelTest, public testing::WithParamInterface<UnreadableCase> {};

// A player file that cannot be read is moved aside, never overwritten; the backup takes its place, and
// without a usable backup a new player is made and an error names both files.
TEST_P(PlayerModelUnreadable, MovesTheFileAsideAndFallsBackToTheBackupOrANewPlayer)
{
    const UnreadableCase& c = GetParam();
    if (c.player != nullptr) {
        WriteTextAtomically(PlayerFile(), c.player);
    }
    if (c.backup != nullptr) {
        WriteTextAtomically(BackupFile(), c.backup);
    }
    Engine::LogCapture log;
    _model->Init();

    ASSERT_TRUE(_model->Initialized());
    EXPECT_EQ(_changes.count, 1);
    // No row leaves a file under the main name after Init: it was either moved aside or never
    // there. Loading the backup does not copy it back, so the name stays free until the next save.
    EXPECT_FALSE(FileExists(PlayerFile()));
    if (c.player != nullptr) {
        EXPECT_EQ(ReadAllText(_data / "player.json.unreadable-1"), c.player);
    }
    if (c.loadsBackup) {
        EXPECT_EQ(_model->PlayerName(), "FromBackup");
        EXPECT_EQ(_model->GetPlayer().CurrentSkin().Code(), "shrimp");
        EXPECT_TRUE(log.Contains("Playerdata initialized from " + BackupFile().string()));
        // A backup that was used stays in its place, so it is still there if the game ends before
        // the next save.
        EXPECT_EQ(ReadAllText(BackupFile()), c.backup);
    } else {
        EXPECT_THAT(_model->PlayerName(), MatchesRegex("Wasabi[0-9]{1,6}"));
        EXPECT_TRUE(log.Contains("Playerdata initialized as new object"));
        const auto errors = log.Messages(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_THAT(errors[0], HasSubstr(PlayerFile().string()));
        EXPECT_THAT(errors[0], HasSubstr(BackupFile().string()));
        // A backup that cannot be used is kept in the same way as the main file, under a name of
        // its own.
        if (c.backup != nullptr) {
            EXPECT_EQ(ReadAllText(_data / "player.json.bak.unreadable-1"), c.backup);
        }
    }
    // A player file that had to be moved aside gives one error even if the backup was good. Rows
    // without a player file are left out, as nothing was moved aside there.
    if (c.player != nullptr) {
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1U);
    }

    // The next save writes a fresh file and never touches the copies set aside.
    _model->Save();
    EXPECT_TRUE(FileExists(PlayerFile()));
    if (c.player != nullptr) {
        EXPECT_EQ(ReadAllText(_data / "player.json.unreadable-1"), c.player);
    }
}

// The last argument turns each row's name into the end of its test name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, PlayerModelUnreadable,
    testing::Values(UnreadableCase{"EmptyFileGoodBackup", "", GoodBackup, true},
        UnreadableCase{"TruncatedGoodBackup", R"({"playerName":"Cut","coi)", GoodBackup, true},
        UnreadableCase{"GarbageGoodBackup", "\x01\x02 not json at all", GoodBackup, true},
        UnreadableCase{"WrongTypesGoodBackup", R"({"playerName":"P","coins":"plenty"})", GoodBackup, true},
        UnreadableCase{"NotAnObjectGoodBackup", "[1,2,3]", GoodBackup, true},
        UnreadableCase{"EmptyFileBadBackup", "", R"({"highScore":)", false},
        UnreadableCase{"WrongTypesBadBackup", R"({"skins":"nigiri"})", "", false},
        UnreadableCase{"GarbageNoBackup", "garbage", nullptr, false},
        UnreadableCase{"MissingFileGoodBackup", nullptr, GoodBackup, true},
        UnreadableCase{"MissingFileBadBackup", nullptr, "garbage", false}),
    [](const testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerModelTest, DefinitionsWithoutTheirDefaultSkinLeaveTheModelAndTheFileAlone)
{
    auto tables = TestSupport::SmallTables();
    // The default skin named here makes Init throw. UseTables then builds new definitions and a
    // new model, since those from SetUp were loaded from the old tables.
    tables["game"] = R"([{"hitPoints":3,"defaultSkinCode":"tuna"}])";
    UseTables(tables);
    WriteTextAtomically(PlayerFile(), GoodBackup);
    // The cause lies in the definitions and not in the player file. If Init took it for an
    // unreadable file, a good player would be moved aside, so the checks below want the file
    // untouched and no event sent.
    EXPECT_THROW(_model->Init(), std::invalid_argument);
    EXPECT_FALSE(_model->Initialized());
    EXPECT_EQ(_changes.count, 0);
    EXPECT_EQ(ReadAllText(PlayerFile()), GoodBackup);
    EXPECT_FALSE(FileExists(_data / "player.json.unreadable-1"));
}

TEST_F(PlayerModelTest, InitBeforeTheDefinitionsIsRefusedAndSaveBeforeInitWritesNothing)
{
    // The folder holds no tables. Init of these definitions still returns without throwing, so it
    // is the player model that has to refuse to start.
    TestSupport::TableFolder empty({});
    Engine::ResourceStore store(empty.Root());
    Game::Model::Definitions::DefinitionsModel definitions(_context, store, _service);
    definitions.Init();
    Game::Model::Player::PlayerModel model(_context, definitions, _random);
    EXPECT_THROW(model.Init(), std::logic_error);

    WriteTextAtomically(PlayerFile(), GoodBackup);
    Engine::LogCapture log;
    // Save does not throw here but logs one error. The model holds only a placeholder before Init,
    // and writing that would replace the real player in the file.
    model.Save();
    EXPECT_EQ(ReadAllText(PlayerFile()), GoodBackup);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1U);
}

struct WriteFault {
    const char* name;
    TestSupport::FaultyFileOperations::Step step;
    int error;
    // Passed on to BytesBeforeFault. The ShortWrite row sets 20, so a file that was begun and not
    // finished has to be cleared away too; the other rows set 0.
    std::size_t bytesBeforeFault;
};

void PrintTo(const WriteFault& fault, std::ostream* out) { *out << fault.name; }

class PlayerModelWriteFault : public PlayerModelTest, public testing::WithParamInterface<WriteFault> {};

TEST_P(PlayerModelWriteFault, SaveRaisesAndTheOldFileAndBackupStayIntact)
{
    // Two saves are needed so that both files exist: the backup then holds the player without
    // coins, and the main file the one with 3.
    _model->Init();
    _model->Save();
    _model->AddCoins(3);
    _model->Save();
    const std::string file = ReadAllText(PlayerFile());
    const std::string backup = ReadAllText(BackupFile());

    TestSupport::FaultyFileOperations operations;
    operations.FailAt = GetParam().step;
    operations.Errno = GetParam().error;
    operations.BytesBeforeFault = GetParam().bytesBeforeFault;
    // A second model takes the faulty operations. The faults sit at steps of writing a file, so
    // Init can still read the player that the fixture's model saved.
    Game::Model::Player::PlayerModel model(_context, *_definitions, _random, operations);
    model.Init();
    // The player now has 3 + 1000 coins, so a new text that reached either file would show in the
    // comparisons.
    model.AddCoins(1000);
    EXPECT_THROW(model.Save(), Engine::Storage::StorageError);
    EXPECT_EQ(ReadAllText(PlayerFile()), file);
    EXPECT_EQ(ReadAllText(BackupFile()), backup);
    // Counting the entries catches leftovers of whatever name, which a look for one known file
    // name could miss.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_data.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 3U) << "player.json, player.json.bak and device-id, no temporary files";
}

INSTANTIATE_TEST_SUITE_P(Faults, PlayerModelWriteFault,
    testing::Values(WriteFault{"ShortWrite", TestSupport::FaultyFileOperations::Step::Write, ENOSPC, 20},
        WriteFault{"NoSpace", TestSupport::FaultyFileOperations::Step::Write, ENOSPC, 0},
        WriteFault{"NoPermission", TestSupport::FaultyFileOperations::Step::CreateExclusive, EACCES, 0},
        WriteFault{"RenameRefused", TestSupport::FaultyFileOperations::Step::Rename, EACCES, 0}),
    [](const testing::TestParamInfo<WriteFault>& param) { return std::string(param.param.name); });

TEST_F(PlayerModelTest, ChangesAreAnnouncedAndLogged)
{
    _model->Init();
    struct Case {
        const char* what;
        std::function<void(Game::Model::Player::PlayerModel&)> change;
        int events;
        const char* logLine;
    };
    // The rows run in this order on one player, and some depend on earlier ones. SpendCoins needs
    // the 50 coins added before it, and 40 remain at the end. ResetHealthPoints comes before
    // IncreaseMaxHealthPoints, so it logs the maximum of 3. The two spaces in its line are part of
    // the logged text.
    const Case cases[] = {
        {"AddCoins", [](auto& m) { m.AddCoins(50); }, 1, "dispatching change "},
        {"SpendCoins", [](auto& m) { m.SpendCoins(10); }, 1, nullptr},
        {"AddGems", [](auto& m) { m.AddGems(2); }, 1, nullptr},
        {"SetPlayerName", [](auto& m) { m.SetPlayerName("Neo"); }, 1, "set Player Name Neo"},
        {"AddScore", [](auto& m) { m.AddScore(5); }, 1, nullptr},
        {"SetHighScore", [](auto& m) { m.SetHighScore(); }, 0, nullptr},
        {"ResetScore", [](auto& m) { m.ResetScore(); }, 0, nullptr},
        {"ResetVideo", [](auto& m) { m.ResetVideo(); }, 0, nullptr},
        {"ResetVideoAdsRevivals", [](auto& m) { m.ResetVideoAdsRevivals(); }, 0, nullptr},
        {"UseVideoAdsRevivals", [](auto& m) { m.UseVideoAdsRevivals(); }, 1, nullptr},
        {"AddHealthPoints", [](auto& m) { m.AddHealthPoints(2); }, 1, "Add health points=2"},
        {"RemoveHealthPoints", [](auto& m) { m.RemoveHealthPoints(1); }, 1, "Remove health points=1"},
        {"ResetHealthPoints", [](auto& m) { m.ResetHealthPoints(); }, 1, "Reset  health points=3"},
        {"IncreaseMaxHealthPoints", [](auto& m) { m.IncreaseMaxHealthPoints(1); }, 1, nullptr},
        {"AddConsumable", [](auto& m) { m.AddConsumable("S"); }, 1, nullptr},
        {"IncLevel", [](auto& m) { m.IncLevel(); }, 1, nullptr},
        {"SetCurrentStageCoins", [](auto& m) { m.SetCurrentStageCoins(7); }, 1, nullptr},
        {"Save", [](auto& m) { m.Save(); }, 0, "Player data saved to "},
    };
    for (const Case& c : cases) {
        // The counter runs on through the whole test, so each row compares with the value just
        // before its change. The capture is new for each row, so a line logged by an earlier row
        // cannot satisfy a later one.
        const int before = _changes.count;
        Engine::LogCapture log;
        c.change(*_model);
        EXPECT_EQ(_changes.count - before, c.events) << c.what;
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.what;
        }
    }
    EXPECT_EQ(_model->PlayerName(), "Neo");
    EXPECT_EQ(_model->Coins(), 40);
    EXPECT_EQ(_model->CurrentStageCoins(), 7);
    EXPECT_EQ(_model->GetPlayer().Consumables().at("S").Count(), 1);
}

TEST_F(PlayerModelTest, ScoreRaisesTheHighScoreAtOnceAndResetKeepsIt)
{
    _model->Init();
    // The high score starts at 10. A score of 8 leaves it alone, and the next 8 make 16, which
    // raises it without a call of SetHighScore.
    _model->GetPlayer().HighScore(10);
    _model->AddScore(8);
    EXPECT_EQ(_model->HighScore(), 10);
    _model->AddScore(8);
    EXPECT_EQ(_model->HighScore(), 16);
    _model->ResetScore();
    EXPECT_EQ(_model->HighScore(), 16);
    EXPECT_EQ(_model->GetPlayer().CurrentScore(), 0);
}

TEST_F(PlayerModelTest, FailedSpendingAnnouncesNothing)
{
    _model->Init();
    const int before = _changes.count;
    // A new player has no coins, so spending a single one is refused.
    EXPECT_THROW(_model->SpendCoins(1), std::logic_error);
    // The first use succeeds and is the one event expected at the end. The second use throws, and
    // neither refusal may send an event.
    _model->UseVideoAdsRevivals();
    EXPECT_THROW(_model->UseVideoAdsRevivals(), std::logic_error);
    EXPECT_EQ(_changes.count - before, 1);
}

TEST_F(PlayerModelTest, ResetHealthWithAMaximumOfFour)
{
    auto tables = TestSupport::SmallTables();
    tables["game"] = R"([{"hitPoints":4,"defaultSkinCode":"nigiri"}])";
    UseTables(tables);
    _model->Init();
    // Three of the four points go, which leaves one. The reset must then return to the 4 from the
    // table and not to the 3 of the usual tables.
    _model->RemoveHealthPoints(3);
    Engine::LogCapture log;
    _model->ResetHealthPoints();
    EXPECT_TRUE(log.Contains("Reset  health points=4"));
    EXPECT_EQ(_model->CurrentHealthPoints(), 4);
}

TEST_F(PlayerModelTest, SkinIndexOfTheWornSkin)
{
    _model->Init();
    // This is a reference to the player inside the model, so the assignments further down replace
    // the model's own player.
    auto& player = _model->GetPlayer();
    for (const auto& [code, index] :
        std::vector<std::pair<std::string, int>>{{"california", 1}, {"shrimp", 3}, {"nigiri", 0}}) {
        player.AddSkin(code);
        player.SelectSkin(code);
        Engine::LogCapture log;
        EXPECT_EQ(_model->GetCurrentSkinIndex(), index) << code;
        EXPECT_TRUE(log.Contains("_playerData.CurrentSkin.Code " + code));
    }
    // These players are read from text and need not have been given the skin through AddSkin
    // before it is worn.
    const auto read = Game::Model::Player::PlayerData::LoadFromJson(_definitions->Definitions(),
        R"({"selectedSkin":"sashimi"})");
    player = read;
    EXPECT_EQ(_model->GetCurrentSkinIndex(), 2);
    player = Game::Model::Player::PlayerData::LoadFromJson(_definitions->Definitions(),
        R"({"selectedSkin":"uramaki"})");
    EXPECT_EQ(_model->GetCurrentSkinIndex(), 4);
    // The code matches no known skin, so the index falls back to 0, the same as for nigiri.
    player = Game::Model::Player::PlayerData::LoadFromJson(_definitions->Definitions(),
        R"({"selectedSkin":"retired"})");
    EXPECT_EQ(_model->GetCurrentSkinIndex(), 0);
}

TEST_F(PlayerModelTest, BeforeInitTheReadersSeeThePlaceholder)
{
    EXPECT_FALSE(_model->Initialized());
    EXPECT_EQ(_model->PlayerName(), "");
    EXPECT_EQ(_model->Coins(), 0);
    EXPECT_EQ(_model->GetPlayer().DeviceId(), "");
    // The placeholder has no device id of its own, yet GetPlayerId already answers with the
    // platform's identifier.
    EXPECT_EQ(_model->GetPlayerId(), Game::Model::Player::PlatformDeviceIdentifier());
}

} // namespace
