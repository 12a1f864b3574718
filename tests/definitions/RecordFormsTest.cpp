/*
 * Holds the written forms of game, skin, stage, stage row and whole definitions against literal
 * texts, then reads the JSON of the single records back. Builder functions supply records with
 * awkward values, and Json turns them into compact text. The first test fixes what is written, the
 * second feeds such text to the readers and writes the result once more, and the last two give the
 * readers wrong members or a wrong top-level type and compare the error messages.
 */
#include "definitions/Definitions.h"
#include "definitions/Game.h"
#include "definitions/GridObjectFactory.h"
#include "definitions/Skin.h"
#include "definitions/Stage.h"
#include "definitions/StageRow.h"

#include <gtest/gtest.h>

#include <functional>

// The exact text every definitions record is written as, and what reading that text gives back. The
// file "definitions.json", the table rows and the log lines are read by people and tools outside the
// game, so a change to any of these strings is a change of format.
namespace {

using namespace Corvane::Definitions;

// Every member differs from its initial value and from every other member, so a reader that mixes two
// members up, or skips one, writes a different text.
Game OddGame()
{
    Game game;
    game.velocity = 0.1F;
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit a 32-bit
    // int and its negation would have a wider type.
    game.scorePerColumn = -2147483647 - 1;
    game.stageClearMultiplicator = 1e20F;
    game.shieldDuration = 2147483647;
    game.hitPoints = -1;
    // Takes in what JSON must escape (quote, backslash, newline, tab, control byte 1) beside what
    // is written as it stands (a two-byte UTF-8 letter and the slash). The space after \x01 ends
    // the hex escape.
    game.defaultSkinCode = "a \"quoted\" \\ code\n\t\x01 \xC3\xBC/";
    game.videoAdsRevivalCount = 7;
    return game;
}

Skin OddSkin()
{
    Skin skin;
    skin.code = "uramaki";
    skin.description = "Rolled \"inside out\"";
    skin.coins = 400;
    skin.gems = -3;
    skin.minScore = 40;
    return skin;
}

// The finish line stands in column 9, the same as the length passed last. Both objects show up in
// the log text but not in the JSON.
Stage OddStage()
{
    const GridObjectFactory factory;
    return Stage(12, -1, 999999, {factory.Create("C1", 4, 0), factory.Create("F", 0, 9)}, 9);
}

// columnCount is left at its initial value, and a join without a value is expected to be written
// as null, not left out.
StageRow OddStageRow(std::optional<std::string> join)
{
    StageRow row;
    row.id = 3;
    row.minLevel = 1;
    row.maxLevel = 2;
    row.columnJoin = std::move(join);
    return row;
}

// Accepts any record that RecordJson can be built from; dump() without arguments gives the form
// without line breaks or padding.
std::string Json(const auto& record) { return RecordJson(record).dump(); }

TEST(RecordForms, WrittenText)
{
    struct Case {
        const char* name;
        std::function<std::string()> write;
        const char* expected;
    };
    const auto definitions = [] {
        Definitions::SkinMap skins;
        // uramaki goes in before nigiri, against the alphabet, so the expected texts show that the
        // map keeps the order of insertion.
        skins.emplace("uramaki", std::make_shared<const Skin>(OddSkin()));
        Skin plain;
        plain.code = "nigiri";
        skins.emplace("nigiri", std::make_shared<const Skin>(plain));
        return Definitions(OddGame(), {std::make_shared<const Stage>(OddStage())}, skins);
    }();
    // JSON writes a whole float with a fraction (0.0) while the log text drops it (0), and the log
    // text leaves quotes and control bytes unescaped. The UTF-8 letter stands in an ordinary
    // literal between raw ones, since a raw literal does not read \xC3 as a byte.
    const Case cases[] = {
        {"game json", [] { return Json(OddGame()); },
            R"({"velocity":0.1,"scorePerColumn":-2147483648,"stageClearMultiplicator":1e+20,)"
            R"("shieldDuration":2147483647,"hitPoints":-1,"defaultSkinCode":"a \"quoted\" \\ code\n\t\u0001 )"
            "\xC3\xBC"
            R"(/","videoAdsRevivalCount":7})"},
        {"game text", [] { return OddGame().ToString(); },
            "{velocity: 0.1, scorePerColumn: -2147483648, stageClearMultiplicator: 1e+20, shieldDuration: 2147483647, "
            "hitPoints: -1, defaultSkinCode: a \"quoted\" \\ code\n\t\x01 \xC3\xBC/, videoAdsRevivalCount: 7}"},
        {"initial game json", [] { return Json(Game{}); },
            R"({"velocity":0.0,"scorePerColumn":0,"stageClearMultiplicator":0.0,"shieldDuration":0,"hitPoints":0,)"
            R"("defaultSkinCode":"","videoAdsRevivalCount":0})"},
        {"initial game text", [] { return Game{}.ToString(); },
            "{velocity: 0, scorePerColumn: 0, stageClearMultiplicator: 0, shieldDuration: 0, hitPoints: 0, "
            "defaultSkinCode: , videoAdsRevivalCount: 0}"},
        {"skin json", [] { return Json(OddSkin()); },
            R"({"code":"uramaki","description":"Rolled \"inside out\"","coins":400,"gems":-3,"minScore":40})"},
        {"skin text", [] { return OddSkin().ToString(); },
            "{code: uramaki, description: Rolled \"inside out\", coins: 400, gems: -3, minScore: 40}"},
        {"stage json", [] { return Json(OddStage()); }, R"({"id":12,"minLevel":-1,"maxLevel":999999,"gridLength":9})"},
        {"stage text", [] { return OddStage().ToString(); },
            "{id: 12, minLevel: -1, maxLevel: 999999, gridLength: 9, gridObjects: [{GridObject type: C1, row: 4, "
            "column: 0}, {GridObject type: F, row: 0, column: 9}]}"},
        {"stage row json", [] { return Json(OddStageRow("C;;F")); },
            R"({"id":3,"minLevel":1,"maxLevel":2,"columnJoin":"C;;F"})"},
        {"stage row json without join", [] { return Json(OddStageRow(std::nullopt)); },
            R"({"id":3,"minLevel":1,"maxLevel":2,"columnJoin":null})"},
        {"definitions json", [&] { return definitions.ToJson(); },
            R"({"gameDefinition":{"velocity":0.1,"scorePerColumn":-2147483648,"stageClearMultiplicator":1e+20,)"
            R"("shieldDuration":2147483647,"hitPoints":-1,"defaultSkinCode":"a \"quoted\" \\ code\n\t\u0001 )"
            "\xC3\xBC"
            R"(/","videoAdsRevivalCount":7},"stages":[{"id":12,"minLevel":-1,"maxLevel":999999,"gridLength":9}],)"
            R"("skinsForJson":[{"code":"uramaki","description":"Rolled \"inside out\"","coins":400,"gems":-3,)"
            R"("minScore":40},{"code":"nigiri","description":"","coins":0,"gems":0,"minScore":0}]})"},
        {"definitions text", [&] { return definitions.ToString(); },
            "{game: {velocity: 0.1, scorePerColumn: -2147483648, stageClearMultiplicator: 1e+20, shieldDuration: "
            "2147483647, hitPoints: -1, defaultSkinCode: a \"quoted\" \\ code\n\t\x01 \xC3\xBC/, videoAdsRevivalCount: "
            "7}, stages: [{id: 12, minLevel: -1, maxLevel: 999999, gridLength: 9, gridObjects: [{GridObject type: C1, "
            "row: 4, column: 0}, {GridObject type: F, row: 0, column: 9}]}]}, skins: [{code: uramaki, description: "
            "Rolled \"inside out\", coins: 400, gems: -3, minScore: 40}, {code: nigiri, description: , coins: 0, gems: "
            "0, minScore: 0}]}"},
        {"empty definitions", [] { return Definitions(Game{}, {}, {}).ToString(); },
            "{game: {velocity: 0, scorePerColumn: 0, stageClearMultiplicator: 0, shieldDuration: 0, hitPoints: 0, "
            "defaultSkinCode: , videoAdsRevivalCount: 0}, stages: []}, skins: []}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.write(), c.expected) << c.name;
    }
}

TEST(RecordForms, ReadingTheWrittenTextGivesTheSameRecord)
{
    Game game;
    // Reads into a record still at its initial values, so a member the reader skips stays at 0 or
    // empty and the texts differ.
    from_json(ParseRecordJson(Json(OddGame())), game);
    EXPECT_EQ(Json(game), Json(OddGame()));
    EXPECT_EQ(game.ToString(), OddGame().ToString());

    Skin skin;
    from_json(ParseRecordJson(Json(OddSkin())), skin);
    EXPECT_EQ(skin.ToString(), OddSkin().ToString());

    // A stage comes from a function that returns it, unlike the two records above, which are
    // filled in place.
    const Stage stage = StageFromJson(ParseRecordJson(Json(OddStage())));
    EXPECT_EQ(Json(stage), Json(OddStage()));
    // The objects are not in the JSON, so they are gone after reading while the length of 9
    // remains.
    EXPECT_TRUE(stage.GridObjects().empty());

    for (const auto& join : {std::optional<std::string>("C;;F"), std::optional<std::string>()}) {
        StageRow row;
        // The old text has to vanish in both rounds: replaced by C;;F in the first and cleared by
        // the null in the second, or else the row would be written with "stale".
        row.columnJoin = "stale";
        from_json(ParseRecordJson(Json(OddStageRow(join))), row);
        EXPECT_EQ(Json(row), Json(OddStageRow(join)));
        // Not part of the JSON, so reading leaves it at its initial -1.
        EXPECT_EQ(row.columnCount, -1);
    }
}

TEST(RecordForms, MembersOfTheWrongTypeAreNamed)
{
    struct Case {
        const char* name;
        std::function<void(const RecordJson&)> read;
        std::string json;
        const char* field;
        std::string message;
    };
    const auto readGame = [](const RecordJson& json) { (void)json.get<Game>(); };
    const auto readSkin = [](const RecordJson& json) { (void)json.get<Skin>(); };
    const auto readStage = [](const RecordJson& json) { (void)StageFromJson(json); };
    const auto readRow = [](const RecordJson& json) { (void)json.get<StageRow>(); };
    // Each text has one bad member. Two integers lie just past the 32-bit range, one at each end
    // (2147483648 and -2147483649), and 1.5 is refused instead of being cut to 1. The long string
    // is quoted up to 40 characters, followed by a three-byte ellipsis and the full size, here
    // 100000 bytes.
    const Case cases[] = {
        {"game integer as text", readGame, R"({"hitPoints":"3"})", "hitPoints",
            R"(member "hitPoints": expected a 32-bit integer, found string "3")"},
        {"game float as bool", readGame, R"({"velocity":true})", "velocity",
            R"(member "velocity": expected a number, found boolean true)"},
        {"game text as number", readGame, R"({"defaultSkinCode":5})", "defaultSkinCode",
            R"(member "defaultSkinCode": expected a string, found number 5)"},
        {"skin integer too large", readSkin, R"({"coins":2147483648})", "coins",
            R"(member "coins": expected a 32-bit integer, found number 2147483648)"},
        {"skin integer with fraction", readSkin, R"({"minScore":1.5})", "minScore",
            R"(member "minScore": expected a 32-bit integer, found number 1.5)"},
        {"stage integer too small", readStage, R"({"gridLength":-2147483649})", "gridLength",
            R"(member "gridLength": expected a 32-bit integer, found number -2147483649)"},
        {"stage row join as array", readRow, R"({"columnJoin":["C"]})", "columnJoin",
            R"(member "columnJoin": expected a string, found array of 1 element)"},
        // A wrong value is described, never written out whole: it can be of any size and depth.
        {"game text as object", readGame, R"({"defaultSkinCode":{"a":[1],"b":2}})", "defaultSkinCode",
            R"(member "defaultSkinCode": expected a string, found object of 2 members)"},
        {"skin coins as a long text", readSkin, "{\"coins\":\"" + std::string(100000, 'x') + "\"}", "coins",
            "member \"coins\": expected a 32-bit integer, found string \"" + std::string(40, 'x')
                + "\xE2\x80\xA6 (100000 bytes)\""},
    };
    for (const Case& c : cases) {
        try {
            c.read(ParseRecordJson(c.json));
            // Records the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const RecordFieldError& error) {
            // The error holds the member name apart from the message, so a caller need not cut it
            // out of the text.
            EXPECT_EQ(error.Field, c.field) << c.name;
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

TEST(RecordForms, ARecordThatIsNoObjectIsNamed)
{
    struct Case {
        std::function<void(const RecordJson&)> read;
        const char* message;
    };
    // The wording tells the readers apart: game, skin and stage row speak of a row, StageFromJson
    // of a stage.
    const Case cases[] = {
        {[](const RecordJson& json) { (void)json.get<Game>(); }, "a game row must be a JSON object, found array"},
        {[](const RecordJson& json) { (void)json.get<Skin>(); }, "a skin row must be a JSON object, found array"},
        {[](const RecordJson& json) { (void)StageFromJson(json); }, "a stage must be a JSON object, found array"},
        {[](const RecordJson& json) { (void)json.get<StageRow>(); }, "a stage row must be a JSON object, found array"},
    };
    for (const Case& c : cases) {
        try {
            // Valid JSON, so parsing passes and the error comes from the record reader.
            c.read(ParseRecordJson("[1]"));
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& error) {
            // Both sides are C strings here; EXPECT_EQ would compare their addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
