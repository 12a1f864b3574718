/*
 * Tests three services that deal with the machine: an id kept in a file, the opening of web
 * addresses, and keeping the screen awake. The id tests use real temporary folders and check both
 * the returned id and what is left on disk. The browser tests swap in an opener that records
 * addresses, so nothing is launched. The screen test needs SDL's video subsystem running around
 * it.
 */
#include "engine/services/Browser.h"
#include "engine/services/DeviceId.h"
#include "engine/services/ScreenSleep.h"

#include "engine/core/Debug.h"
#include "engine/net/NetTestSupport.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::TempFolder;

// Read as binary, so the text comes back byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator has no fixed order, so the names are sorted to make comparisons by
    // position possible.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DeviceIdTest, TheIdIsMadeOnceAndKept)
{
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";

    const std::string first = DeviceId::LoadOrCreate(data); // the folder is made on the way
    EXPECT_TRUE(DeviceId::IsValid(first)) << first;
    EXPECT_EQ(ReadFile(data / DeviceId::FileName), first + "\n");
    EXPECT_EQ(DeviceId::LoadOrCreate(data), first);
    EXPECT_EQ(DeviceId::LoadOrCreate(data), first);
    // The id's file is alone in the folder: no temporary file from writing it is left over.
    EXPECT_THAT(Entries(data), ElementsAre("device-id"));

    // Another data folder is another device.
    EXPECT_NE(DeviceId::LoadOrCreate(folder.Path() / "other"), first);
}

TEST(DeviceIdTest, NewIdsAreRandomVersionFourUuids)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = DeviceId::NewUuid();
        // An ASSERT, because the indexing below needs an id of full length.
        ASSERT_TRUE(DeviceId::IsValid(id)) << id;
        // In the 8-4-4-4-12 layout the third group starts at 8 + 1 + 4 + 1 = 14, where the version
        // digit stands, and the fourth at 19. That one carries the variant, whose top bits 10
        // allow only 8, 9, a and b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_THAT(std::string("89ab"), HasSubstr(std::string(1, id[19]))) << id;
        // Lowering the id must change nothing, so new ids have no upper-case digits.
        EXPECT_EQ(id, [&] {
            std::string lower = id;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            return lower;
        }());
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200U);
}

TEST(DeviceIdTest, ValidityIsTheUuidShape)
{
    EXPECT_TRUE(DeviceId::IsValid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // In order: empty, one digit short, without dashes, a letter that is not hexadecimal, a wrong
    // separator, and one digit too many.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb469fa16570867728950e",
             "0f8fad5b-d9cb-469f-a165-70867728950g", "0f8fad5b_d9cb-469f-a165-70867728950e",
             "0f8fad5b-d9cb-469f-a165-70867728950e0"}) {
        EXPECT_FALSE(DeviceId::IsValid(bad)) << bad;
    }
}

// An empty file, plain garbage and an id cut short are treated alike: the old file is renamed
// within the folder and a new id takes its place.
TEST(DeviceIdTest, AFileWithoutAValidIdIsMovedAsideAndReplaced)
{
    for (const char* content : {"", "garbage", "0f8fad5b-d9cb-469f-a165"}) {
        TempFolder folder;
        LogCapture log;
        Testing::WriteTextFile(folder.Path() / DeviceId::FileName, content);

        const std::string id = DeviceId::LoadOrCreate(folder.Path());

        EXPECT_TRUE(DeviceId::IsValid(id)) << content;
        // The second call finds the new id valid, so it moves nothing aside and the folder stays
        // at two files.
        EXPECT_EQ(DeviceId::LoadOrCreate(folder.Path()), id) << content;
        const std::vector<std::string> names = Entries(folder.Path());
        // An ASSERT, since names[1] is read below. The file moved aside sorts after "device-id".
        ASSERT_EQ(names.size(), 2U) << content;
        EXPECT_EQ(names[0], "device-id");
        EXPECT_EQ(ReadFile(folder.Path() / names[1]), content); // the old text is still there to look at
        EXPECT_TRUE(log.Contains("no valid id")) << content;
    }
}

// A plain file stands where the data folder should be, so the id cannot be saved. The caller still
// gets a valid one, with a single warning, and the file in the way keeps its content.
TEST(DeviceIdTest, AnIdThatCannotBeKeptStillServesThisRun)
{
    TempFolder folder;
    LogCapture log;
    const std::filesystem::path notAFolder = folder.Path() / "file";
    Testing::WriteTextFile(notAFolder, "in the way");

    const std::string id = DeviceId::LoadOrCreate(notAFolder);

    EXPECT_TRUE(DeviceId::IsValid(id));
    const auto warnings = log.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_THAT(warnings[0], ::testing::StartsWith("Cannot keep the device id, this run uses a new one: "));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U) << "the run goes on whole: no error";
    EXPECT_EQ(ReadFile(notAFolder), "in the way");
}

// Keeps the system browser out of the tests and restores the opener afterwards.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener captures the fixture, so it must be replaced before the fixture is destroyed,
        // which TearDown does.
        _previous = Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return answer;
        });
    }
    void TearDown() override { Browser::SetOpener(_previous); }

    std::vector<std::string> opened;
    // Read at each call, so a test can change the opener's result after SetUp.
    bool answer = true;

private:
    Browser::Opener _previous;
};

// OpenURL returns what the opener answered. The scheme is matched in either case, and the address
// is passed on exactly as given.
TEST_F(BrowserTest, AddressesGoToTheReplacedOpener)
{
    EXPECT_TRUE(Browser::OpenURL("https://portal.example/ternvale/user/0f8fad5b"));
    answer = false;
    EXPECT_FALSE(Browser::OpenURL("HTTP://portal.example/en/eula"));
    EXPECT_THAT(opened, ElementsAre("https://portal.example/ternvale/user/0f8fad5b", "HTTP://portal.example/en/eula"));
}

// Each of the six is refused before it reaches the opener, with one warning apiece. "httpx" shows
// that beginning with http is not enough.
TEST_F(BrowserTest, OnlyWebAddressesAreOpened)
{
    LogCapture log;
    for (const char* address :
        {"file:///etc/passwd", "javascript:alert(1)", "/ternvale/top", "", "ssh://host", "httpx://portal.example"}) {
        EXPECT_FALSE(Browser::OpenURL(address)) << address;
    }
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(log.Count(LogType::Warning), 6U);
}

TEST_F(BrowserTest, SettingAnOpenerHandsBackTheOneBefore)
{
    std::vector<std::string> second;
    Browser::Opener before = Browser::SetOpener([&](const std::string& url) {
        second.push_back(url);
        return true;
    });
    Browser::OpenURL("https://a.example");
    // Puts the fixture's opener back before the test ends, as the other one writes to a local list
    // by reference. The next address then lands in the fixture's list.
    Browser::SetOpener(before);
    Browser::OpenURL("https://b.example");
    EXPECT_THAT(second, ElementsAre("https://a.example"));
    EXPECT_THAT(opened, ElementsAre("https://b.example"));
}

TEST(ScreenSleepTest, TheScreenStaysAwakeUntilHandedBack)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); // the dummy driver in tests
    // Starts from a known state, whatever the setting was before this test.
    ScreenSleep::SystemSetting();
    EXPECT_FALSE(ScreenSleep::IsNeverSleep());
    ScreenSleep::NeverSleep();
    EXPECT_TRUE(ScreenSleep::IsNeverSleep());
    ScreenSleep::SystemSetting();
    EXPECT_FALSE(ScreenSleep::IsNeverSleep());
    // Pairs with the initialisation above, since SDL counts the users of a subsystem. The setting
    // has been handed back by then.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace Engine
