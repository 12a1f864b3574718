/*
 * Pins the conversion between the stored records and their JSON text in both directions. One
 * record with unusual values and its expected text serve both the writing table and the reading
 * test, so a changed member name, order or number format shows up in each. Reading is lenient
 * about unknown and missing members but strict about types: a wrong type raises RecordFieldError
 * with the member's path, while a wrong top-level value or too deep a nesting is caught as a plain
 * runtime_error.
 */
#include "player/StoredData.h"

#include <gtest/gtest.h>

#include <functional>

// The exact text of the player file and of the leaderboard body, and what reading the file gives back.
// Players' files written by every earlier version must keep reading, and the portal parses the body.
namespace {

using Corvane::Definitions::RecordFieldError;
using Corvane::Definitions::RecordJson;
using Corvane::Model::LeaderBoardData;
using Corvane::Model::StoredConsumable;
using Corvane::Model::StoredData;

// Every member differs from its initial value and from every other member.
StoredData OddStoredData()
{
    // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus sign is applied.
    return StoredData("Wasabi \"7\" \xE2\x98\x85", -5, 17, 2147483647, -2147483647 - 1, 99, {"nigiri", "", "a\\b"},
        {StoredConsumable("S", 3), StoredConsumable("plus_pp", -1)}, false, true, 12, -0.1F, "a\\b");
}

constexpr const char* OddStoredJson =
    R"({"playerName":"Wasabi \"7\" )"
    "\xE2\x98\x85"
    R"(","highScore":-5,"currentScore":17,"level":2147483647,"coins":-2147483648,"gems":99,)"
    R"("skins":["nigiri","","a\\b"],"consumables":[{"code":"S","count":3},{"code":"plus_pp","count":-1}],)"
    R"("music":false,"sound":true,"videoWatchCount":12,"revenue":-0.1,"selectedSkin":"a\\b"})";

TEST(StoredForms, WrittenText)
{
    struct Case {
        const char* name;
        std::function<std::string()> write;
        const char* expected;
    };
    // Members are written even when they hold their initial value, and a whole float keeps its
    // fraction, as in 0.0.
    const Case cases[] = {
        {"player file", [] { return OddStoredData().ToJson(); }, OddStoredJson},
        {"initial player file", [] { return StoredData().ToJson(); },
            R"({"playerName":"","highScore":0,"currentScore":0,"level":0,"coins":0,"gems":0,"skins":[],)"
            R"("consumables":[],"music":true,"sound":true,"videoWatchCount":0,"revenue":0.0,"selectedSkin":""})"},
        {"consumable", [] { return RecordJson(StoredConsumable("CM", 2)).dump(); }, R"({"code":"CM","count":2})"},
        {"leaderboard body", [] { return LeaderBoardData("Wasabi \"7\"", "dev/1", 2147483647, -1, 1234.5F).ToJson(); },
            R"({"username":"Wasabi \"7\"","device_id":"dev/1","high_score":2147483647,"video_view_count":-1,)"
            R"("revenue":1234.5})"},
        {"initial leaderboard body", [] { return LeaderBoardData().ToJson(); },
            R"({"username":"","device_id":"","high_score":0,"video_view_count":0,"revenue":0.0})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.write(), c.expected) << c.name;
    }
}

TEST(StoredForms, ReadingTheWrittenFileGivesTheSameRecord)
{
    const StoredData read = StoredData::FromJson(OddStoredJson);
    EXPECT_EQ(read.ToJson(), OddStoredJson);
    // The text comparison alone would miss two members swapped both in reading and in writing, so
    // some fields are checked directly.
    ASSERT_EQ(read.consumables.size(), 2U);
    EXPECT_EQ(read.consumables[1].code, "plus_pp");
    EXPECT_EQ(read.consumables[1].count, -1);
    EXPECT_EQ(read.revenue, -0.1F);

    // Unknown members are ignored and missing ones keep the initial values, music and sound on.
    const StoredData sparse = StoredData::FromJson(R"({"coins":5,"later":{"x":[1]},"consumables":[{"code":"S"}]})");
    // Writing the record again drops "later", and the leniency reaches into list entries:
    // {"code":"S"} reads with a count of 0.
    EXPECT_EQ(sparse.ToJson(),
        R"({"playerName":"","highScore":0,"currentScore":0,"level":0,"coins":5,"gems":0,"skins":[],)"
        R"("consumables":[{"code":"S","count":0}],"music":true,"sound":true,"videoWatchCount":0,"revenue":0.0,)"
        R"("selectedSkin":""})");
}

TEST(StoredForms, MembersOfTheWrongTypeAreNamed)
{
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // A bad member inside a consumable is named by a dotted path without its index, as in
    // "consumables.count". An entry that is no object at all is reported under the list's own
    // name.
    const Case cases[] = {
        {R"({"playerName":1})", "playerName", R"(member "playerName": expected a string, found number 1)"},
        {R"({"music":"yes"})", "music", R"(member "music": expected true or false, found string "yes")"},
        {R"({"skins":["a",2]})", "skins", R"(member "skins": expected an array of strings, found number 2 at index 1)"},
        {R"({"revenue":"1"})", "revenue", R"(member "revenue": expected a number, found string "1")"},
        {R"({"consumables":{}})", "consumables", R"(member "consumables": expected an array, found object)"},
        {R"({"consumables":[{"code":"S","count":"2"}]})", "consumables.count",
            R"(member "consumables.count": expected a 32-bit integer, found string "2")"},
        {R"({"consumables":[3]})", "consumables",
            R"(member "consumables": a consumable must be a JSON object, found number)"},
    };
    for (const Case& c : cases) {
        try {
            (void)StoredData::FromJson(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const RecordFieldError& error) {
            EXPECT_EQ(error.Field, c.field) << c.json;
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
    // There is no member to name when the top level is wrong.
    try {
        (void)StoredData::FromJson("[]");
        ADD_FAILURE() << "no error for an array";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the player file must be a JSON object, found array");
    }
}

TEST(StoredForms, OutsideTextThatWouldCrashOrLoseTheSaveIsHandled)
{
    // The tester's player file: parsing it is fine, but anything that walks it recursively overflows.
    const std::string deep = "{\"playerName\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        (void)StoredData::FromJson(deep);
        ADD_FAILURE() << "the deep file was read";
    } catch (const std::runtime_error& error) {
        // The prefix {"playerName": takes bytes 0 to 13 and its object is level 1. The 64th
        // bracket would open level 65, and it stands at byte 13 + 64 = 77, counted from zero.
        EXPECT_STREQ(error.what(), "the JSON nests arrays and objects deeper than 64 levels (at byte 77)");
    }
    // A name that is no UTF-8 is written with U+FFFD instead of failing the save.
    StoredData data;
    // E9 starts a multi-byte sequence in UTF-8, and nothing follows it here.
    data.playerName = "Jos\xE9";
    // The 22 bytes are 15 up to the opening quote of the name, 3 for "Jos", 3 for U+FFFD and the
    // closing quote.
    EXPECT_EQ(data.ToJson().substr(0, 22), "{\"playerName\":\"Jos\xEF\xBF\xBD\"");
}

} // namespace
