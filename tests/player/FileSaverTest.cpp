/*
 * Tests the storing of definitions and player as JSON files in the savedFiles folder, first
 * through the saver and the repository directly, then through a component stepped in a world. What
 * is saved is loaded again and compared by its JSON text, and the player file is also read raw
 * from disk. A player can only be loaded with definitions at hand, so those come first in each
 * flow.
 */
#include "player/FileSaver.h"
#include "player/FileUtils.h"
#include "player/PlayerDataLoader.h"
#include "player/PlayerDataRepository.h"

#include "definitions/TestDefinitions.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

#include "player/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class SavedFiles : public testing::Test {
protected:
    // Reads the data path when the fixture is built. GoogleTest reports the start of a test before
    // it creates the fixture, so a path set by a listener at that point is already in place.
    TestSupport::DataFolder _data;
};

TEST_F(SavedFiles, PlayerAndDefinitionsGoToTheSavedFilesFolder)
{
    const FileSaver saver;
    EXPECT_EQ(saver.getFolderPath(), _data / "savedFiles");
    EXPECT_FALSE(saver.StoredPlayerDataExists());
    EXPECT_FALSE(saver.StoredDefinitionsExists());

    auto definitions = TestSupport::MakeDefinitions();
    Engine::LogCapture log;
    saver.SaveDefinitions(*definitions);
    EXPECT_TRUE(log.Contains("Definitions saved to: " + (_data / "savedFiles" / "definitions.json").string()));
    // Only the definitions are there: no stored player yet.
    EXPECT_FALSE(saver.StoredPlayerDataExists());
    const auto read = saver.LoadDefinitions();
    EXPECT_EQ(read->ToJson(), definitions->ToJson());

    auto player = Game::Model::Player::PlayerData::CreateNew(definitions, "Saved");
    player.AddCoins(12);
    const Corvane::Repository::PlayerDataRepository repository;
    // The repository is given no folder, yet the saver finds the file afterwards: both must agree
    // on the same place. The file holds exactly the ToJson text, with nothing added.
    repository.Save(player);
    EXPECT_TRUE(saver.StoredPlayerDataExists());
    EXPECT_EQ(repository.Load(definitions).ToJson(), player.ToJson());
    EXPECT_EQ(Engine::Storage::ReadAllText(_data / "savedFiles" / "playerData.json"), player.ToJson());
}

TEST_F(SavedFiles, LoadingWhatWasNeverSavedIsAMissingStoredFile)
{
    const FileSaver saver;
    const auto definitions = TestSupport::MakeDefinitions();
    // Both loads must fail with the same bare message, without a path or the kind of data in it.
    // FAIL() leaves the test at once, so the second load is not tried if the first one returns.
    for (const auto& load : std::vector<std::function<void()>>{[&] { (void)saver.LoadPlayerData(definitions); },
             [&] { (void)saver.LoadDefinitions(); }}) {
        try {
            load();
            FAIL();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "missing stored file");
        }
    }
}

TEST_F(SavedFiles, Sha1OfAFileInLowerCaseHex)
{
    EXPECT_EQ(Utils::FileUtils::GetPersistentPath("x.bin"), _data / "x.bin");
    const auto file = Utils::FileUtils::GetPersistentPath("x.bin");
    // A file that does not exist gives no value instead of an exception, so callers have to check
    // before using the digest.
    EXPECT_FALSE(Utils::FileUtils::SHA1Checksum(file).has_value());
    Engine::Storage::WriteTextAtomically(file, "abc");
    EXPECT_EQ(Utils::FileUtils::SHA1Checksum(file), "a9993e364706816aba3e25717850c26c9cd0d89d");
    Engine::Storage::WriteTextAtomically(file, "");
    EXPECT_EQ(Utils::FileUtils::SHA1Checksum(file), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(SavedFiles, PlayerDataLoaderExercisesThePlayerAgainstStoredDefinitions)
{
    // The loader is handed no definitions, so they have to be on disk before the world takes its
    // first step.
    FileSaver().SaveDefinitions(*TestSupport::MakeDefinitions());
    Engine::World world;
    auto& loader = world.CreateGameObject("Loader").AddComponent<PlayerDataLoader>();
    Engine::LogCapture log;
    world.Step(0.02F);
    world.Step(0.02F);

    EXPECT_TRUE(log.Contains("definitions save:{\"gameDefinition\""));
    const auto messages = log.Messages();
    // Counts by prefix, so the line with the definitions, which starts differently, is not among
    // the three.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                  [](const std::string& line) { return line.starts_with("json: "); }),
        3);
    // The middle state: 5 coins, 6 gems, the two test skins, 5 shields and one magnet left.
    EXPECT_TRUE(log.Contains("\"coins\":5,\"gems\":6,\"skins\":[\"nigiri\",\"coinMagnet\",\"test4\"],"
                             "\"consumables\":[{\"code\":\"S\",\"count\":5},{\"code\":\"CM\",\"count\":1}]"));
    EXPECT_EQ(loader.PlayerData().PlayerName(), "TestPlayer");
    EXPECT_EQ(loader.PlayerData().MaxHitPoints(), 4);
    const auto stored = Engine::Storage::ReadAllText(_data / "savedFiles" / "playerData.json");
    EXPECT_THAT(stored, HasSubstr("\"playerName\":\"TestPlayer\",\"highScore\":1200"));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0U);
}

} // namespace
