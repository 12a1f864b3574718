/*
 * Starts a player model over data folders that each table row has spoiled, then over faults that
 * single tests set up themselves. For a row, the arrange step fills a Folder, the model is made
 * over that Folder's file operations, and Init, the log, the files left behind and one Save are
 * checked in that order. A fault is either real, such as a full mount or a link loop, or raised by
 * FaultyFileOperations at a chosen step. The later tests deal with leftover temporary files, very
 * long names and codes, and save points whose saves the disk refuses.
 */
#include "player/PlayerModel.h"

#include "player/PlayerDataSaveFailed.h"
#include "player/PlayerModelFixture.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include "engine/storage/FaultyFileOperations.h"
#include "engine/storage/ScratchMount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

// What the player model does when the data folder is hostile. Each case puts one fault in place and
// starts the model: a player must be loaded (the backup where the main file cannot be used), what was
// there must be kept, and one log line must say what happened.
namespace {

using Engine::Storage::FileExists;
using Engine::Storage::ReadAllText;
using Engine::Storage::WriteTextAtomically;
using Step = TestSupport::FaultyFileOperations::Step;
using testing::HasSubstr;
using PlayerModelTest = TestSupport::PlayerModelTest;

// The two texts differ in name and coins, so the loaded name alone tells which file the model
// read.
constexpr const char* MainFile = R"({"playerName":"FromMain","coins":5})";
constexpr const char* GoodBackup = R"({"playerName":"FromBackup","coins":9})";

// Carries one case's surroundings from its arrange step to the checks. The path starts as the
// fixture's data folder and changes when Mount is used, so the file paths are worked out on each
// call instead of being stored.
struct Folder {
    std::filesystem::path path;
    TestSupport::FaultyFileOperations operations;
    std::unique_ptr<TestSupport::ScratchMount> mount;

    [[nodiscard]] std::filesystem::path Main() const { return path / "player.json"; }
    [[nodiscard]] std::filesystem::path Backup() const { return path / "player.json.bak"; }
    // The first file set aside gets the ending -1. Cases that expect nothing to be set aside look
    // for this same name.
    [[nodiscard]] std::filesystem::path Aside() const { return path / "player.json.unreadable-1"; }
};

struct Fault {
    const char* name;
    // Puts the fault in place; returns why the case cannot run here, or nothing.
    std::function<std::optional<std::string>(Folder&)> arrange;
    // Who is loaded: "FromMain", "FromBackup", or nullptr for a new player.
    const char* loaded;
    // What the error or warning line says.
    std::vector<std::string> said;
    // What was there and must still be.
    std::function<void(const Folder&)> kept;
    // Whether a save succeeds afterwards (a full or read-only disk refuses it, and says so).
    bool saves;
};

// GoogleTest finds this function through the namespace of Fault, so it has to stay beside the
// type. Failure messages then show the case's name instead of the bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Swaps the folder for a small file system of its own, which a case can fill or make read-only
// without touching the rest of the disk. It has to run before the case writes its files and before
// the model is made, because it changes both folder.path and the persistent data path. A returned
// text becomes the skip message.
std::optional<std::string> Mount(Folder& folder, std::size_t bytes)
{
    folder.mount = TestSupport::ScratchMount::TryMount(bytes);
    if (!folder.mount) {
        return std::string("this process may not mount a file system of its own");
    }
    folder.path = folder.mount->Path();
    Engine::Storage::SetPersistentDataPath(folder.path);
    // The device id is made when the first player is; it must not be what the full disk refuses.
    (void)Game::Model::Player::PlatformDeviceIdentifier();
    return std::nullopt;
}

// Permission bits do not hold root back, so the two kinds of user need different means. An
// ordinary user's folder loses its write bit: its files can still be read, but none can be
// created, renamed or removed. Root needs folder.mount, which the caller must have set up before.
// The case's files have to be written before this call.
std::optional<std::string> ReadOnly(Folder& folder)
{
    if (::geteuid() != 0) {
        std::filesystem::permissions(folder.path,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        return std::nullopt;
    }
    return folder.mount->MakeReadOnly() ? std::nullopt
                                        : std::optional<std::string>("the file system cannot be made read-only");
}

// Writes blocks of 4096 bytes until one no longer fits. The flush makes the refusal show in the
// same round instead of leaving the block in the stream's buffer. Since only an error ends the
// loop, this is for a ScratchMount: 64 * 1024 bytes hold at most 16 such blocks.
void Fill(const Folder& folder)
{
    std::FILE* filler = std::fopen((folder.path / "filler").c_str(), "wb");
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
    std::fclose(filler);
}

// A good main file the game may not read (EACCES), a good backup, and perhaps a second fault.
std::optional<std::string> Unreadable(Folder& folder, Step alsoFailing)
{
    WriteTextAtomically(folder.Main(), MainFile);
    WriteTextAtomically(folder.Backup(), GoodBackup);
    // The refusal comes from the file operations and not from permission bits, so the case works
    // for root too. The checks read the file without these operations and can still compare its
    // content.
    folder.operations.FailAt = Step::OpenForReading;
    folder.operations.AlsoFailAt = alsoFailing;
    folder.operations.Errno = EACCES;
    folder.operations.FaultPath = folder.Main();
    return std::nullopt;
}

void Unchanged(const std::filesystem::path& file, const char* content) { EXPECT_EQ(ReadAllText(file), content); }

// The names end up in the test names, so they must be unique and free of spaces and punctuation.
// The texts in a row's said list are all looked for in one and the same log line.
const Fault Faults[] = {
    {"MainFileNestedTooDeep",
        [](Folder& f) {
            // 14 bytes before the brackets, 200000 brackets and the closing brace make the 200015
            // bytes expected later. That is below the limit of 1048576 bytes, so the depth is what
            // gets the file refused.
            WriteTextAtomically(f.Main(),
                "{\"playerName\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
            WriteTextAtomically(f.Backup(), GoodBackup);
            return std::optional<std::string>();
        },
        "FromBackup", {"deeper than 64 levels", "was moved to"},
        [](const Folder& f) { EXPECT_EQ(ReadAllText(f.Aside()).size(), 200015U); }, true},
    {"MainFileTooLarge",
        [](Folder& f) {
            // 15 bytes, 2000000 letters and 2 closing bytes make 2000017. The text is valid JSON,
            // so only its size counts against it.
            WriteTextAtomically(f.Main(), R"({"playerName":")" + std::string(2'000'000, 'n') + R"("})");
            WriteTextAtomically(f.Backup(), GoodBackup);
            return std::optional<std::string>();
        },
        "FromBackup", {"more than the 1048576 such a file may have"},
        [](const Folder& f) { EXPECT_EQ(std::filesystem::file_size(f.Aside()), 2'000'017U); }, true},
    {"MainFileUnreadable", [](Folder& f) { return Unreadable(f, Step::None); }, "FromBackup",
        {"Permission denied", "was moved to"}, [](const Folder& f) { Unchanged(f.Aside(), MainFile); }, true},
    {"MainFileUnreadableAndStuck", [](Folder& f) { return Unreadable(f, Step::MoveAside); }, "FromBackup",
        {"Permission denied", "could not be moved aside"}, [](const Folder& f) { EXPECT_TRUE(FileExists(f.Main())); },
        false},
    {"MainFileIsAFolder",
        [](Folder& f) {
            // Moving the folder aside takes its content along, so the notes must turn up under the
            // new name.
            Engine::Storage::CreateFolder(f.Main());
            WriteTextAtomically(f.Main() / "notes.txt", "mine");
            WriteTextAtomically(f.Backup(), GoodBackup);
            return std::optional<std::string>();
        },
        "FromBackup", {"it is a folder, not a file", "was moved to"},
        [](const Folder& f) { Unchanged(f.Aside() / "notes.txt", "mine"); }, true},
    {"MainFileIsAFolderWithoutBackup",
        [](Folder& f) {
            Engine::Storage::CreateFolder(f.Main());
            WriteTextAtomically(f.Main() / "notes.txt", "mine");
            return std::optional<std::string>();
        },
        nullptr, {"it is a folder, not a file", "there is no backup", "a new player is created"},
        [](const Folder& f) { Unchanged(f.Aside() / "notes.txt", "mine"); }, true},
    {"MainFileIsALinkLoop",
        [](Folder& f) {
            // The link's target is its own name, so following it never reaches a file. The check
            // uses is_symlink because that looks at the link itself and does not follow it.
            std::filesystem::create_symlink("player.json", f.Main());
            WriteTextAtomically(f.Backup(), GoodBackup);
            return std::optional<std::string>();
        },
        "FromBackup", {"Too many levels of symbolic links"},
        [](const Folder& f) { EXPECT_TRUE(std::filesystem::is_symlink(f.Aside())); }, true},
    {"NameThatIsNoUtf8",
        [](Folder& f) {
            // In UTF-8 the byte E9 opens a three-byte character, but a quotation mark follows, so
            // this one byte is replaced. The rest of the file is usable, and a mended file is not
            // set aside.
            WriteTextAtomically(f.Main(), "{\"playerName\":\"Jos\xE9\",\"coins\":5}");
            return std::optional<std::string>();
        },
        "Jos\xEF\xBF\xBD", {"held text that is no UTF-8; 1 byte was replaced with U+FFFD and the player is kept"},
        [](const Folder& f) { EXPECT_FALSE(Engine::Storage::AnythingAt(f.Aside())); }, true},
    // A name of a megabyte fits the file, but its labels would hold the interface for minutes.
    {"NameTooLongToShow",
        [](Folder& f) {
            // The name has 4 + 1000000 bytes, yet the whole file stays below 1048576. It is
            // therefore read and its name cut, where a larger file would be refused as a whole.
            WriteTextAtomically(f.Main(), R"({"playerName":"Long)" + std::string(1'000'000, 'n') + R"(","coins":5})");
            return std::optional<std::string>();
        },
        "Longnnn", {"held a name of 1000004 bytes, cut to its first 1024 and the player is kept"},
        [](const Folder& f) { EXPECT_FALSE(Engine::Storage::AnythingAt(f.Aside())); }, true},
    {"NameTooLongAndNoUtf8",
        [](Folder& f) {
            // The length is taken after the replacement, which turns E9 into three bytes: 3 + 3 +
            // 1017 + 2 + 5000 = 6025. The character C3 A9 takes up bytes 1024 and 1025, so the
            // limit falls in its middle.
            WriteTextAtomically(f.Main(),
                "{\"playerName\":\"Jos\xE9" + std::string(1017, 'n') + "\xC3\xA9" + std::string(5000, 'n') + "\"}");
            return std::optional<std::string>();
        },
        "Jos\xEF\xBF\xBDnnn",
        {"held text that is no UTF-8; 1 byte was replaced with U+FFFD; held a name of 6025 bytes, cut to its first "
         "1024 and the player is kept"},
        [](const Folder& f) { EXPECT_FALSE(Engine::Storage::AnythingAt(f.Aside())); }, true},
    {"DiskFull",
        [](Folder& f) -> std::optional<std::string> {
            if (auto skip = Mount(f, 64 * 1024)) {
                return skip;
            }
            WriteTextAtomically(f.Main(), MainFile);
            WriteTextAtomically(f.Backup(), GoodBackup);
            // Filling comes last, or the two files would find no room. Reading needs no free
            // space, so the start logs no error or warning and only the later save fails.
            Fill(f);
            return std::nullopt;
        },
        "FromMain", {},
        [](const Folder& f) {
            Unchanged(f.Main(), MainFile);
            Unchanged(f.Backup(), GoodBackup);
        },
        false},
    {"DiskFullAndMainFileDamaged",
        [](Folder& f) -> std::optional<std::string> {
            if (auto skip = Mount(f, 64 * 1024)) {
                return skip;
            }
            // Moving this cut-off file aside is a rename, which needs no room for a second copy of
            // the content. It is expected to work on the full disk, while the save after it is
            // refused.
            WriteTextAtomically(f.Main(), R"({"playerName":)");
            WriteTextAtomically(f.Backup(), GoodBackup);
            Fill(f);
            return std::nullopt;
        },
        "FromBackup", {"was moved to"}, [](const Folder& f) { Unchanged(f.Aside(), R"({"playerName":)"); }, false},
    {"ReadOnlyFolder",
        [](Folder& f) -> std::optional<std::string> {
            // An ordinary user can stay in the fixture's folder, so the case is skipped only when
            // root cannot mount.
            if (::geteuid() == 0) {
                if (auto skip = Mount(f, 1024 * 1024)) {
                    return skip;
                }
            }
            WriteTextAtomically(f.Main(), MainFile);
            WriteTextAtomically(f.Backup(), GoodBackup);
            return ReadOnly(f);
        },
        "FromMain", {}, [](const Folder& f) { Unchanged(f.Main(), MainFile); }, false},
    {"ReadOnlyFolderAndMainFileDamaged",
        [](Folder& f) -> std::optional<std::string> {
            if (::geteuid() == 0) {
                if (auto skip = Mount(f, 1024 * 1024)) {
                    return skip;
                }
            }
            // A read-only folder refuses renames as well, unlike a full one. The damaged file
            // therefore stays under its own name while the backup is loaded.
            WriteTextAtomically(f.Main(), "garbage");
            WriteTextAtomically(f.Backup(), GoodBackup);
            return ReadOnly(f);
        },
        "FromBackup", {"could not be moved aside", "its backup"},
        [](const Folder& f) { Unchanged(f.Main(), "garbage"); }, false},
};

class PlayerModelFault : public TestSupport::PlayerModelTest, public testing::WithParamInterface<Fault> {};

TEST_P(PlayerModelFault, StartsWithAPlayerKeepsWhatWasThereAndSaysWhatHappened)
{
    const Fault& fault = GetParam();
    Folder folder;
    folder.path = _data.Path();
    if (const auto skip = fault.arrange(folder)) {
        GTEST_SKIP() << *skip;
    }
    // This replaces the model from SetUp, which would not see the injected faults. It comes after
    // arrange, which may have changed the data path and the operations.
    MakeModel(folder.operations);

    Engine::LogCapture log;
    _model->Init();
    ASSERT_TRUE(_model->Initialized());
    EXPECT_EQ(_changes.count, 1);
    // A new player's name is not fixed, so the log line is what shows that one was made.
    if (fault.loaded != nullptr) {
        EXPECT_THAT(_model->PlayerName(), testing::StartsWith(fault.loaded));
    } else {
        EXPECT_TRUE(log.Contains("Playerdata initialized as new object"));
    }
    // A case may report as an error or as a warning, so both are joined before they are counted.
    std::vector<std::string> said = log.Messages(Engine::LogType::Error);
    const auto warnings = log.Messages(Engine::LogType::Warning);
    said.insert(said.end(), warnings.begin(), warnings.end());
    if (fault.said.empty()) {
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(said.empty()) << said.front();
    } else {
        ASSERT_EQ(said.size(), 1U) << "one line says what happened";
        for (const std::string& part : fault.said) {
            EXPECT_THAT(said[0], HasSubstr(part));
        }
        EXPECT_LT(said[0].size(), 1000U) << "no value from the file is logged whole";
    }
    fault.kept(folder);

    // One more coin makes the player differ from the loaded file, so a Save that wrote nothing
    // would be noticed below.
    _model->AddCoins(1);
    if (fault.saves) {
        _model->Save();
        EXPECT_EQ(Game::Model::Player::PlayerData::LoadFromJson(_definitions->Definitions(), ReadAllText(folder.Main()))
                      .Coins(),
            _model->Coins());
        fault.kept(folder);
    } else {
        // A file that could not be moved aside makes Save throw too, although the disk has room:
        // writing would replace content that was never read. The kept check runs again to show
        // that the refused save changed nothing.
        EXPECT_THROW(_model->Save(), Engine::Storage::StorageError);
        fault.kept(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PlayerModelFault, testing::ValuesIn(Faults),
    [](const testing::TestParamInfo<Fault>& param) { return std::string(param.param.name); });

TEST_F(PlayerModelTest, OpeningTheFolderRemovesWhatKilledSavesLeftBehind)
{
    // The child ends at once and waitpid collects it, so its id belongs to a finished process.
    // Without the wait it would remain as a zombie, which still counts as an existing process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string dead = std::to_string(child);
    WriteTextAtomically(_data / ("player.json.tmp-" + dead + "-0-0"), "{\"coi");
    WriteTextAtomically(_data / ("player.json.bak.tmp-" + dead + "-4-1"), "");

    Engine::LogCapture log;
    _model->Init();
    EXPECT_FALSE(FileExists(_data / ("player.json.tmp-" + dead + "-0-0")));
    EXPECT_FALSE(FileExists(_data / ("player.json.bak.tmp-" + dead + "-4-1")));
    // The count is for one target file. Two leftovers were placed, but the other belongs to the
    // backup.
    EXPECT_TRUE(log.Contains("Removed 1 temporary file that an interrupted write of " + PlayerFile().string()));
}

TEST_F(PlayerModelTest, ALongNameIsCutInTheLogButKeptWhole)
{
    _model->Init();
    Engine::LogCapture log;
    // Setting a name does not shorten it as reading one from a file does. Only the log line is
    // cut, and it gives the full length instead.
    _model->SetPlayerName(std::string(100000, 'n'));
    EXPECT_EQ(_model->PlayerName().size(), 100000U);
    for (const std::string& line : log.Messages()) {
        EXPECT_LT(line.size(), 5000U);
    }
    EXPECT_TRUE(log.Contains("(100000 bytes)"));
}

// The worn skin's code is logged at every level's start; the file may give it any length.
TEST_F(PlayerModelTest, LongCodesFromTheFileAreCutInTheLog)
{
    // Two codes of 500000 bytes and 57 bytes around them make 1000057, which is below the file
    // limit, so the player is read and not set aside.
    WriteTextAtomically(PlayerFile(),
        R"({"selectedSkin":")" + std::string(500000, 's') + R"(","consumables":[{"code":")" + std::string(500000, 'c')
            + R"(","count":1}]})");
    Engine::LogCapture log;
    _model->Init();
    // No known skin has this code, so the index falls back to 0. The call belongs before the loop,
    // because it logs the code as well.
    EXPECT_EQ(_model->GetCurrentSkinIndex(), 0);
    EXPECT_EQ(_model->GetPlayer().CurrentSkin().Code().size(), 500000U) << "kept whole";
    for (const std::string& line : log.Messages()) {
        EXPECT_LT(line.size(), 5000U);
    }
}

TEST_F(PlayerModelTest, ReadingMendsTheNameAndKeepsTheRestOfThePlayer)
{
    using Game::Model::Player::PlayerModel;
    const std::string longest(PlayerModel::MaxNameBytes, 'n');
    struct Case {
        const char* name;
        std::string playerName;
        std::string readName;
        std::size_t repairs;
    };
    // The limit applies after bad bytes are replaced. In the last row E9 grows to three bytes, the
    // name is MaxNameBytes + 3 long, and three letters are cut, which makes two repairs. In the
    // row before it, the two-byte character would begin on the last allowed byte, so it is dropped
    // whole and MaxNameBytes - 1 bytes remain.
    const Case cases[] = {
        {"as it is", "Jos\xC3\xA9", "Jos\xC3\xA9", 0},
        {"no UTF-8", "Jos\xE9", "Jos\xEF\xBF\xBD", 1},
        {"longest kept", longest, longest, 0},
        {"one byte more", longest + "n", longest, 1},
        {"cut before a character that would be split", std::string(PlayerModel::MaxNameBytes - 1, 'n') + "\xC3\xA9",
            std::string(PlayerModel::MaxNameBytes - 1, 'n'), 1},
        {"both", "\xE9" + longest, "\xEF\xBF\xBD" + longest.substr(3), 2},
    };
    for (const Case& c : cases) {
        const auto read = PlayerModel::ReadPlayerText(_definitions->Definitions(),
            R"({"playerName":")" + c.playerName + R"(","coins":7})");
        EXPECT_EQ(read.player.PlayerName(), c.readName) << c.name;
        EXPECT_EQ(read.player.Coins(), 7) << c.name;
        EXPECT_EQ(read.repairs.size(), c.repairs) << c.name;
    }
}

// The game's save points go on when the disk refuses a save: each failure is one error line with the save
// point and the reason, the player stays in memory for the next save, and the player is told once for a
// run of failures, again only after a save has succeeded in between.
TEST_F(PlayerModelTest, SavingAtASavePointGoesOnWhenTheDiskRefusesAndTellsOncePerRunOfFailures)
{
    struct FailureCounter {
        int count = 0;
        void OnFailed(Game::Model::Player::PlayerDataSaveFailed /*evt*/) { ++count; }
    } told;
    _context.GetEventAggregator().Register<Game::Model::Player::PlayerDataSaveFailed>(
        Corvane::Common::EventHandler<Game::Model::Player::PlayerDataSaveFailed>::Bind(&told,
            &FailureCounter::OnFailed));
    TestSupport::FaultyFileOperations operations;
    MakeModel(operations);
    EXPECT_FALSE(_model->SaveAt("a save point before the player")) << "nothing to save yet";
    EXPECT_EQ(told.count, 0);
    _model->Init();
    _model->AddCoins(5);
    ASSERT_TRUE(_model->SaveAt("the first save"));
    const std::string saved = ReadAllText(PlayerFile());

    // The file holds 5 coins at this point. The 7 added next exist only in memory, so the player
    // has 12 while the file must stay as it was.
    operations.FailAt = Step::Write;
    operations.Errno = ENOSPC;
    _model->AddCoins(7);
    Engine::LogCapture log;
    EXPECT_FALSE(_model->SaveAt("the reward of a cleared level"));
    EXPECT_FALSE(_model->SaveAt("the end of a failed level"));
    const auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2U) << "one line a failure";
    EXPECT_THAT(errors[0], HasSubstr("The player could not be saved at the reward of a cleared level"));
    EXPECT_THAT(errors[1], HasSubstr("at the end of a failed level"));
    for (const std::string& line : errors) {
        EXPECT_THAT(line, HasSubstr(PlayerFile().string()));
        EXPECT_THAT(line, HasSubstr("No space left on device"));
        EXPECT_THAT(line, HasSubstr("the progress stays in memory and the next save tries again"));
    }
    EXPECT_EQ(told.count, 1) << "told once while the disk stays full";
    EXPECT_EQ(_model->Coins(), 12);
    EXPECT_EQ(ReadAllText(PlayerFile()), saved) << "the last good file is kept";

    operations.FailAt = Step::None;
    EXPECT_TRUE(_model->SaveAt("the closing of the settings"));
    EXPECT_THAT(ReadAllText(PlayerFile()), HasSubstr(R"("coins":12,)")) << "what stayed in memory is saved";
    // The good save ended the run of failures, so this one is told again. It fails at another step
    // than before, on a save that has just been shown to work.
    operations.FailAt = Step::Rename;
    EXPECT_FALSE(_model->SaveAt("the closing of the settings"));
    EXPECT_EQ(told.count, 2) << "a new failure after a good save is told again";
}

} // namespace
