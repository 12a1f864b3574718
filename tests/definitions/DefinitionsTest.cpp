/*
 * Checks the built definitions in memory and as text: lookups of skins and stages, the JSON form
 * and the log form. Skin lookup and JSON writing start from the small set that MakeDefinitions
 * returns, while the stage and log cases build their own records to get overlapping ranges, a
 * repeated id or a description. ToJson is held against one literal, and FromJson is then judged by
 * its values and by writing its result again.
 */
#include "definitions/Definitions.h"

#include "definitions/TestDefinitions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Corvane::Definitions;

// Keeps the order of the list, so comparing the result checks the order as well as the members.
std::vector<std::string> CodesOf(const Definitions::SkinList& skins)
{
    std::vector<std::string> codes;
    for (const auto& skin : skins) {
        codes.push_back(skin->Code());
    }
    return codes;
}

std::vector<std::int32_t> IdsOf(const Definitions::StageList& stages)
{
    std::vector<std::int32_t> ids;
    for (const auto& stage : stages) {
        ids.push_back(stage->Id());
    }
    return ids;
}

TEST(Definitions, SkinLookup)
{
    const auto definitions = TestSupport::MakeDefinitions();
    EXPECT_EQ(definitions->GetSkin("sashimi").Conins(), 200);
    EXPECT_TRUE(definitions->IsSkin("shrimp"));
    EXPECT_FALSE(definitions->IsSkin("Shrimp"));
    try {
        (void)definitions->GetSkin("tuna");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "unknown skin with code: tuna");
    }
    // The minimum scores in the small set rise by 10 from 0, and the bound is inclusive: a score
    // of 20 takes in 0, 10 and 20, which gives three skins.
    EXPECT_EQ(CodesOf(definitions->GetSkinsForScore(0)), std::vector<std::string>{"nigiri"});
    EXPECT_EQ(CodesOf(definitions->GetSkinsForScore(20)),
        (std::vector<std::string>{"nigiri", "california", "sashimi"}));
}

TEST(Definitions, StagesForALevelAndById)
{
    const GridObjectFactory factory;
    Definitions::StageList stages;
    // The level ranges are 1 to 3, 3 to 3 and 2 to 999999, and the first and third stage share the
    // id 4.
    stages.push_back(std::make_shared<const Stage>(4, 1, 3, Stage::GridObjectList{}, 0));
    stages.push_back(std::make_shared<const Stage>(5, 3, 3, Stage::GridObjectList{}, 0));
    stages.push_back(std::make_shared<const Stage>(4, 2, 999999, Stage::GridObjectList{factory.Create("F", 0, 1)}, 1));
    const Definitions definitions(Game{}, stages, {});

    EXPECT_TRUE(definitions.GetAvailableStagesForLevel(0).empty());
    EXPECT_EQ(IdsOf(definitions.GetAvailableStagesForLevel(1)), std::vector<std::int32_t>{4});
    // Level 3 is the end of the first range, the only level of the second and inside the third, so
    // both ends belong to a range and the stages come in list order. At level 100000 the id 4 is
    // the third stage's.
    EXPECT_EQ(IdsOf(definitions.GetAvailableStagesForLevel(3)), (std::vector<std::int32_t>{4, 5, 4}));
    EXPECT_EQ(IdsOf(definitions.GetAvailableStagesForLevel(100000)), std::vector<std::int32_t>{4});
    // Of two stages with the same id the first in the list is found.
    EXPECT_EQ(definitions.GetStageById(4), stages[0]);
    EXPECT_EQ(definitions.GetStageById(99), nullptr);
}

// Stages are written with their gridLength but without their objects, and skins as a list, which
// keeps their order.
constexpr const char* ExpectedJson =
    R"({"gameDefinition":{"velocity":1.49,"scorePerColumn":10,"stageClearMultiplicator":1.5,"shieldDuration":5,)"
    R"("hitPoints":3,"defaultSkinCode":"nigiri","videoAdsRevivalCount":2},)"
    R"("stages":[{"id":1,"minLevel":0,"maxLevel":2,"gridLength":4},{"id":2,"minLevel":3,"maxLevel":999999,"gridLength":7}],)"
    R"("skinsForJson":[{"code":"nigiri","description":"","coins":0,"gems":0,"minScore":0},)"
    R"({"code":"california","description":"","coins":100,"gems":0,"minScore":10},)"
    R"({"code":"sashimi","description":"","coins":200,"gems":0,"minScore":20},)"
    R"({"code":"shrimp","description":"","coins":300,"gems":0,"minScore":30},)"
    R"({"code":"uramaki","description":"","coins":400,"gems":0,"minScore":40}]})";

TEST(DefinitionsJson, WritesMembersInOrderCompactWithShortFloats)
{
    const auto definitions = TestSupport::MakeDefinitions();
    EXPECT_EQ(definitions->ToJson(), ExpectedJson);
}

TEST(DefinitionsJson, RoundTripKeepsSettingsStagesWithoutObjectsAndSkinOrder)
{
    const auto written = TestSupport::MakeDefinitions();
    const auto read = Definitions::FromJson(written->ToJson());
    EXPECT_EQ(read->GameDefinition().ToString(), written->GameDefinition().ToString());
    EXPECT_EQ(read->GameDefinition().Velocity(), 1.49F);
    ASSERT_EQ(read->Stages().size(), 2U);
    EXPECT_EQ(read->Stages()[1]->MaxLevel(), 999999);
    // The length is read from the text and not worked out from objects, which the text does not
    // carry.
    EXPECT_EQ(read->Stages()[1]->GridLength(), 7);
    EXPECT_TRUE(read->Stages()[0]->GridObjects().empty());
    EXPECT_EQ(CodesOf(read->GetSkinsForScore(1000)), CodesOf(written->GetSkinsForScore(1000)));
    EXPECT_EQ(read->SkinsForJson().size(), 5U);
    EXPECT_EQ(read->ToJson(), ExpectedJson);
}

TEST(DefinitionsJson, UnknownMembersAreIgnoredAndMissingOnesKeepInitialValues)
{
    const auto read = Definitions::FromJson(
        R"({"extra":[1,2],"gameDefinition":{"hitPoints":4,"unknown":"x"},"skinsForJson":[{"code":"a","more":{}}]})");
    EXPECT_EQ(read->GameDefinition().HitPoints(), 4);
    EXPECT_EQ(read->GameDefinition().Velocity(), 0.0F);
    EXPECT_EQ(read->GameDefinition().DefaultSkinCode(), "");
    EXPECT_TRUE(read->Stages().empty());
    EXPECT_EQ(read->GetSkin("a").Conins(), 0);
    EXPECT_TRUE(Definitions::FromJson("{}")->Skins().empty());
}

TEST(DefinitionsJson, BadTextIsRefused)
{
    // The refusals have different origins: a repeated code cannot be built, an array is not the
    // expected top-level form, bad syntax stops the parser, and a member of the wrong type raises
    // the field error.
    EXPECT_THROW((void)Definitions::FromJson(R"({"skinsForJson":[{"code":"a"},{"code":"a"}]})"), std::invalid_argument);
    EXPECT_THROW((void)Definitions::FromJson("[]"), std::runtime_error);
    EXPECT_THROW((void)Definitions::FromJson("not json"), nlohmann::json::parse_error);
    EXPECT_THROW((void)Definitions::FromJson(R"({"gameDefinition":{"hitPoints":"3"}})"), RecordFieldError);
    EXPECT_THROW((void)Definitions::FromJson(R"({"stages":{}})"), RecordFieldError);
}

TEST(Definitions, LogText)
{
    Game game;
    game.velocity = 1.49F;
    game.scorePerColumn = 10;
    game.stageClearMultiplicator = 2.0F;
    game.shieldDuration = 5;
    game.hitPoints = 3;
    game.defaultSkinCode = "nigiri";
    game.videoAdsRevivalCount = 1;
    Definitions::SkinMap skins;
    skins.emplace("nigiri", TestSupport::MakeSkin("nigiri", 0, 0, "Rice"));
    // The arguments are code, coins, minimum score and description; gems stay 0, as the expected
    // text shows.
    skins.emplace("shrimp", TestSupport::MakeSkin("shrimp", 300, 5, "Pink"));
    const Definitions definitions(game, {std::make_shared<const Stage>(1, 0, 2, Stage::GridObjectList{}, 0)}, skins);
    EXPECT_EQ(definitions.ToString(),
        "{game: {velocity: 1.49, scorePerColumn: 10, stageClearMultiplicator: 2, shieldDuration: 5, hitPoints: 3, "
        "defaultSkinCode: nigiri, videoAdsRevivalCount: 1}, stages: [{id: 1, minLevel: 0, maxLevel: 2, gridLength: 0, "
        "gridObjects: []}]}, skins: [{code: nigiri, description: Rice, coins: 0, gems: 0, minScore: 0}, "
        "{code: shrimp, description: Pink, coins: 300, gems: 0, minScore: 5}]}");
}

TEST(RecordJson, FloatsTakeTheirShortestRoundTripForm)
{
    for (const float value : {1.49F, 0.1F, 3.0F, 0.0F, 1e20F, 123456.789F, -2.5F}) {
        const std::string text = FormatFloat(value);
        // Reading the text back must give the identical float, so the short form may not drop a
        // digit that matters.
        EXPECT_EQ(std::stof(text), value) << text;
    }
    EXPECT_EQ(FormatFloat(1.49F), "1.49");
    EXPECT_EQ(FormatFloat(3.0F), "3");
    // Widened to double first, 1.49F would print as 1.49000000953 and further digits; the JSON
    // value has to keep the float's own short form.
    EXPECT_EQ(RecordJson(1.49F).dump(), "1.49");
    EXPECT_EQ(RecordJson(0.1F).dump(), "0.1");
}

} // namespace
