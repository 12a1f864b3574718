/*
 * Tests how DefinitionsFactory gathers the stage, game and skin tables and turns them into
 * definitions. CallDrive reads the tables found in the packaged folder and asks the spreadsheet
 * service for the rest; answers come back through the service's Responses event, and OnComplete is
 * raised once the last table is in. Until then GetDefinitions throws. The tests drive this with a
 * temporary set of tables and a fake service that answers on demand, and also cover broken tables,
 * stage parsing and the lifetime of stage objects.
 */
#include "definitions/DefinitionsFactory.h"

#include "definitions/FakeSpreadsheetService.h"
#include "definitions/TableFiles.h"

#include "engine/core/Debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Corvane::Definitions::DefinitionsFactory;
using testing::ElementsAre;
using testing::HasSubstr;
using TestSupport::FakeSpreadsheetService;
using TestSupport::SmallTables;
using TestSupport::TableFolder;

// A table left out here is missing from the packaged folder, so the factory has to ask the service
// for it.
std::map<std::string, std::string> Without(std::initializer_list<std::string> names)
{
    auto tables = SmallTables();
    for (const auto& name : names) {
        tables.erase(name);
    }
    return tables;
}

// The handler is bound to this object's address, so it must stay in place for as long as the
// factory may raise OnComplete. A completion that reports failure fails the test by itself.
struct Completions {
    int count = 0;
    void Count(bool success)
    {
        EXPECT_TRUE(success);
        ++count;
    }
};

class FactoryTest : public testing::Test {
protected:
    // Nothing is loaded yet when this returns: the handler is added first and the test calls
    // CallDrive itself, because with all tables packaged the completion is raised inside that call
    // and a later handler would miss it.
    void Make(const std::map<std::string, std::string>& packaged)
    {
        _folder = std::make_unique<TableFolder>(packaged);
        _store = std::make_unique<Engine::ResourceStore>(_folder->Root());
        _factory = std::make_unique<DefinitionsFactory>(*_store, _service);
        _factory->OnComplete.Add(Engine::Event<bool>::Handler::Bind(&_completions, &Completions::Count));
    }

    // The order of these members matters. They are destroyed from last to first, so the factory
    // goes before the service it listens to and the store it reads from.
    std::unique_ptr<TableFolder> _folder;
    std::unique_ptr<Engine::ResourceStore> _store;
    FakeSpreadsheetService _service;
    std::unique_ptr<DefinitionsFactory> _factory;
    Completions _completions;
};

TEST_F(FactoryTest, AllPackagedTablesCompleteInsideCallDriveWithoutAskingTheService)
{
    Make(SmallTables());
    // Capturing starts just before CallDrive, because the list of messages below has to match
    // exactly.
    Engine::LogCapture log;
    _factory->CallDrive();
    EXPECT_EQ(_completions.count, 1);
    EXPECT_TRUE(_factory->IsDone());
    EXPECT_TRUE(_service.Requested.empty());
    // With no table to wait for, no handler may be left on the service.
    EXPECT_EQ(_service.Responses.Count(), 0U);
    EXPECT_THAT(log.Messages(),
        ElementsAre("Reading game from file", "Reading stage from file", "Reading skin from file"));

    const auto definitions = _factory->GetDefinitions();
    EXPECT_EQ(definitions->GameDefinition().HitPoints(), 3);
    EXPECT_EQ(definitions->GameDefinition().Velocity(), 8.5F);
    ASSERT_EQ(definitions->Stages().size(), 2U);
    const auto& first = *definitions->Stages()[0];
    EXPECT_EQ(first.GridLength(), 4);
    EXPECT_EQ(first.MaxLevel(), 2);
    EXPECT_EQ(first.GridObjects().size(), 7U);
    EXPECT_EQ(first.GetObjectForColumn(4).size(), 3U);
    EXPECT_EQ(first.GetObjectForColumn(1)[1]->SpawnRow(), 3);
    EXPECT_EQ(definitions->Stages()[1]->GridLength(), 6);
    EXPECT_EQ(definitions->GetSkin("shrimp").Conins(), 900);
}

TEST_F(FactoryTest, WithoutPackagedTablesItAsksForAllThreeAndCompletesAfterTheLastAnswerInAnyOrder)
{
    // The names must start in sorted order, because next_permutation stops after the last
    // ordering; from here it goes through all six.
    std::vector<std::string> order{"game", "skin", "stage"};
    do {
        FakeSpreadsheetService service;
        TableFolder folder({});
        Engine::ResourceStore store(folder.Root());
        DefinitionsFactory factory(store, service);
        Completions completions;
        factory.OnComplete.Add(Engine::Event<bool>::Handler::Bind(&completions, &Completions::Count));

        factory.CallDrive();
        // Requests go out as stage, game, skin, which differs from the game, stage, skin order in
        // which packaged tables are read.
        EXPECT_THAT(service.Requested, ElementsAre("stage", "game", "skin"));
        service.Answer(order[0], SmallTables().at(order[0]));
        service.Answer(order[1], SmallTables().at(order[1]));
        EXPECT_EQ(completions.count, 0);
        // Two tables out of three are not enough: partial definitions are never handed out.
        EXPECT_THROW((void)factory.GetDefinitions(), std::logic_error);
        service.Answer(order[2], SmallTables().at(order[2]));
        EXPECT_EQ(completions.count, 1) << order[0] << order[1] << order[2];
        EXPECT_EQ(factory.GetDefinitions()->Stages().size(), 2U);
        // Once complete it stops listening: later answers change nothing.
        EXPECT_EQ(service.Responses.Count(), 0U);
        service.Answer("skin", SmallTables().at("skin"));
        EXPECT_EQ(completions.count, 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(FactoryTest, MixedCaseTakesThePackagedTablesAndAsksOnlyForTheMissingOnes)
{
    Make(Without({"stage"}));
    _factory->CallDrive();
    EXPECT_THAT(_service.Requested, ElementsAre("stage"));
    EXPECT_EQ(_completions.count, 0);

    // Answers for tables already in, or for tables nobody asked for, count for nothing.
    _service.Answer("game", SmallTables().at("game"));
    _service.Answer("skin", SmallTables().at("skin"));
    _service.Answer("prices", "[]");
    EXPECT_EQ(_completions.count, 0);
    EXPECT_FALSE(_factory->IsDone());

    _service.Answer("stage", SmallTables().at("stage"));
    EXPECT_EQ(_completions.count, 1);
    EXPECT_EQ(_factory->GetDefinitions()->GetSkin("california").Conins(), 500);
}

TEST_F(FactoryTest, MixedCaseWithOnlyTheLastTablePackaged)
{
    // Skin is found in the folder while the other two tables are still outstanding, so finding it
    // must not complete the load.
    Make(Without({"game", "stage"}));
    _factory->CallDrive();
    EXPECT_THAT(_service.Requested, ElementsAre("stage", "game"));
    _service.Answer("game", SmallTables().at("game"));
    _service.Answer("stage", SmallTables().at("stage"));
    EXPECT_EQ(_completions.count, 1);
}

TEST_F(FactoryTest, AnAnswerOfAnotherKindIsAWrongCallAndDoesNotCount)
{
    Make(Without({"skin"}));
    _factory->CallDrive();
    // The factory's error passes through Answer to the caller. FAIL returns from the test, so the
    // lines after the catch run only when the error was thrown.
    try {
        _service.Answer("skin", SmallTables().at("skin"), Engine::SpreadsheetQueryKind::Other);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("wrong call "));
        EXPECT_THAT(error.what(), HasSubstr(std::string(Engine::ToString(Engine::SpreadsheetQueryKind::Other))));
    }
    // The rejected answer leaves the factory listening, so a proper answer for the same table
    // still completes it.
    EXPECT_FALSE(_factory->IsDone());
    _service.Answer("skin", SmallTables().at("skin"));
    EXPECT_EQ(_completions.count, 1);
}

TEST_F(FactoryTest, TheAnswersMessageIsLogged)
{
    Make(Without({"skin"}));
    _factory->CallDrive();
    // Capturing begins after CallDrive, so the message can only come from the answer.
    Engine::LogCapture log;
    _service.Answer("skin", SmallTables().at("skin"));
    EXPECT_TRUE(log.Contains("fetched skin"));
}

// The name becomes the test's name, so it must be unique and made of letters and digits. The table
// is left out of the folder and answered with the broken rows; the message need only be part of
// the error's text.
struct BrokenTable {
    const char* name;
    const char* table;
    const char* rows;
    const char* message;
};

// FactoryTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FactoryBrokenTable : public FactoryTest, public testing::WithParamInterface<BrokenTable> {};

// A table that cannot be built raises its error, does not count and leaves no partial records behind;
// a good answer afterwards still completes the definitions.
TEST_P(FactoryBrokenTable, RaisesDoesNotCountAndAGoodAnswerStillCompletes)
{
    const BrokenTable& broken = GetParam();
    Make(Without({broken.table}));
    _factory->CallDrive();
    try {
        _service.Answer(broken.table, broken.rows);
        FAIL() << "accepted";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr(broken.message));
    }
    EXPECT_FALSE(_factory->IsDone());
    _service.Answer(broken.table, SmallTables().at(broken.table));
    EXPECT_EQ(_completions.count, 1);
    const auto definitions = _factory->GetDefinitions();
    // Exact counts reveal records kept from the broken rows, such as the first two skins of
    // DuplicateSkin, which are valid until the third repeats a code.
    EXPECT_EQ(definitions->Stages().size(), 2U);
    EXPECT_EQ(definitions->Skins().size(), 3U);
}

// Stage rows come in groups of five, and the first row names the stage: in StageWithoutColumnJoin
// the error says stage 7 although the faulty row itself has id 0. Rows are counted from 0. Codes
// are case-sensitive, so C is accepted and c is not.
INSTANTIATE_TEST_SUITE_P(Tables, FactoryBrokenTable,
    testing::Values(BrokenTable{"GameWithoutRows", "game", "[]", "the game table has no rows"},
        BrokenTable{"GameNotAnArray", "game", R"({"hitPoints":3})", "must be a JSON array"},
        BrokenTable{"GameWrongType", "game", R"([{"hitPoints":"3"}])", "game row 0.hitPoints"},
        BrokenTable{"StageRowsNotMultipleOfFive", "stage",
            R"([{"id":7,"columnJoin":"C"},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""},{"id":8,"columnJoin":"F"}])",
            "6 rows, not a multiple of five"},
        BrokenTable{"StageUnknownCode", "stage",
            R"([{"id":7,"columnJoin":"C"},{"columnJoin":"c"},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""}])",
            "unknown grid object type: c"},
        BrokenTable{"StageWithoutColumnJoin", "stage",
            R"([{"id":7,"columnJoin":"F"},{"columnJoin":""},{"id":0},{"columnJoin":""},{"columnJoin":""}])",
            "row 2 (stage 7, grid row 2) has no columnJoin"},
        BrokenTable{"NotJson", "stage", "[{", "parse error"},
        BrokenTable{"DuplicateSkin", "skin", R"([{"code":"nigiri"},{"code":"a"},{"code":"nigiri"}])",
            "second row with the code nigiri"}),
    [](const testing::TestParamInfo<BrokenTable>& param) { return std::string(param.param.name); });

TEST(StageTable, GroupsWithoutFinishLineHaveLengthZeroAndBlankGroupsYieldNoStage)
{
    const auto stages = DefinitionsFactory::ReadStageTable(
        R"([{"id":0,"minLevel":1,"maxLevel":2,"columnJoin":"C;H;F"},{"columnJoin":"W"},{"columnJoin":""},{"columnJoin":""},{"columnJoin":""},)"
        R"({"id":5,"minLevel":1,"maxLevel":2,"columnJoin":"C;;C"},{"columnJoin":""},{"columnJoin":"W"},{"columnJoin":""},{"columnJoin":";;;S"},)"
        R"({"id":6,"minLevel":3,"maxLevel":3,"columnJoin":";;F;;"},{"id":99,"minLevel":50,"columnJoin":""},{"columnJoin":""},{"columnJoin":"F"},{"columnJoin":""}])");
    // Fifteen rows make three groups, but the first has id 0 and is dropped although its cells are
    // filled.
    ASSERT_EQ(stages.size(), 2U);
    EXPECT_EQ(stages[0]->Id(), 5);
    EXPECT_EQ(stages[0]->GridLength(), 0);
    // The four objects are two C, one W and one S; empty cells make none. The length is 0 because
    // no cell holds F.
    EXPECT_EQ(stages[0]->GridObjects().size(), 4U);
    // With several finish cells the last one scanned (row by row) wins; other rows' values are not read.
    EXPECT_EQ(stages[1]->GridLength(), 0);
    EXPECT_EQ(stages[1]->MinLevel(), 3);
    // The F in column 2 remains an object even though the later F in column 0 sets the length.
    EXPECT_EQ(stages[1]->GetObjectForColumn(2).size(), 1U);
}

// A stage's objects share one block; whoever holds one of them holds the block. Run under the
// sanitizer build, a block freed with its stage shows here as a read after free.
TEST_F(FactoryTest, ObjectsHeldOutliveTheirStagesTheLoaderAndAReload)
{
    Make(SmallTables());
    _factory->CallDrive();
    std::vector<std::shared_ptr<const Corvane::Definitions::IGridObject>> held;
    std::vector<std::string> before;
    {
        // The scope ends before the reload because this pointer would otherwise keep the old
        // stages alive and the test would prove nothing.
        const auto definitions = _factory->GetDefinitions();
        const auto& stage = *definitions->Stages()[0];
        held = stage.GetObjectForColumn(4);
        held.push_back(stage.GridObjects().front());
        held.push_back(stage.ObjectsInColumn(1)[1]);
        for (const auto& object : held) {
            // The text is taken while the stage is alive, so the later comparison does not depend
            // on the objects being checked.
            before.push_back(Corvane::Definitions::ToString(*object));
        }
    }
    // The reload replaces the factory's stages, so nothing but `held` keeps the old ones' objects.
    _factory->CallDrive();
    _factory.reset();
    (void)DefinitionsFactory::ReadStageTable(SmallTables().at("stage"));

    // Three objects come from column 4, then the first object of the stage and the second of
    // column 1, which is why index 4 is expected in row 3.
    ASSERT_EQ(held.size(), 5U);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(Corvane::Definitions::ToString(*held[i]), before[i]) << i;
    }
    EXPECT_EQ(held[0]->SpawnColumn(), 4);
    EXPECT_EQ(held[4]->SpawnRow(), 3);
}

TEST_F(FactoryTest, GetDefinitionsBeforeCompletionIsAnError)
{
    // CallDrive is not called at all, so the error also covers a load that was never started.
    Make({});
    try {
        (void)_factory->GetDefinitions();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "definitions is not yet fetched");
    }
}

TEST_F(FactoryTest, AFactoryDestroyedWhileWaitingStopsListening)
{
    Make({});
    _factory->CallDrive();
    // One handler serves all three outstanding tables.
    EXPECT_EQ(_service.Responses.Count(), 1U);
    _factory.reset();
    EXPECT_EQ(_service.Responses.Count(), 0U);
    // If the destructor had left its handler behind, this answer would call into a destroyed
    // factory.
    _service.Answer("game", SmallTables().at("game"));
}

} // namespace
