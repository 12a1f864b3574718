/*
 * Takes the model through three ways of loading: packaged tables built during Init, tables
 * answered later by the service, and tables that fail to arrive or to build. The files put into
 * the TableFolder decide which way a test goes, because the service is asked when they are absent.
 * Listeners are registered on the context's event aggregator before Init, since Init can already
 * publish. The tests then compare what the listeners saw, what was logged and what the readers
 * return.
 */
#include "definitions/DefinitionsModel.h"
#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsProblemEvent.h"

#include "definitions/FakeSpreadsheetService.h"
#include "definitions/TableFiles.h"

#include "app/ModuleContext.h"
#include "engine/core/Debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Game::Model::Definitions::DefinitionsLoadedEvent;
using Game::Model::Definitions::DefinitionsModel;
using TestSupport::SmallTables;

class TestContext final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override {}
};

// Counts the events and checks what a handler sees of the model.
struct LoadedListener {
    explicit LoadedListener(DefinitionsModel& model_) : model(model_) {}
    void OnLoaded(DefinitionsLoadedEvent /*evt*/)
    {
        ++count;
        // Read while the event is being delivered, so the test can tell that the model was already
        // complete then.
        initializedInHandler = model.Initialized();
        Engine::Debug::Log("handler ran");
    }
    DefinitionsModel& model;
    int count = 0;
    bool initializedInHandler = false;
};

TEST(DefinitionsModel, PackagedTablesPublishOnceDuringInitAndLogAfterTheHandlers)
{
    TestSupport::TableFolder folder(SmallTables());
    Engine::ResourceStore store(folder.Root());
    TestSupport::FakeSpreadsheetService service;
    TestContext context;
    DefinitionsModel model(context, store, service);
    LoadedListener listener(model);
    context.GetEventAggregator().RegisterOnce<DefinitionsLoadedEvent>(
        Corvane::Common::EventHandler<DefinitionsLoadedEvent>::Bind(&listener, &LoadedListener::OnLoaded));

    EXPECT_FALSE(model.Initialized());
    EXPECT_EQ(model.Definitions(), nullptr);
    Engine::LogCapture log;
    // With the packaged tables in place this call finishes the load and runs the handler before it
    // returns; the second call must not read the files again.
    model.Init();
    model.Init();
    EXPECT_EQ(listener.count, 1);
    EXPECT_TRUE(listener.initializedInHandler);
    EXPECT_TRUE(model.Initialized());
    const auto messages = log.Messages();
    const auto handler = std::find(messages.begin(), messages.end(), "handler ran");
    const auto complete = std::find(messages.begin(), messages.end(), "Defs complete.");
    ASSERT_NE(complete, messages.end());
    // Without a "handler ran" entry the first iterator would be end(), which lies after the entry
    // found for completion, so a missing handler fails here as well as a late one.
    EXPECT_LT(handler, complete);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Reading game from file"), 1);

    EXPECT_EQ(model.Stages().size(), 2U);
    EXPECT_EQ(model.GetStageById(2)->MinLevel(), 3);
    EXPECT_EQ(model.GetStageById(3), nullptr);
    // Level 1 lies below stage 2's minimum of 3, so only one of the two stages is left; a level of
    // -1 gives an empty list, not a missing one.
    EXPECT_EQ(model.GetAvailableStagesForLevel(1)->size(), 1U);
    EXPECT_TRUE(model.GetAvailableStagesForLevel(-1)->empty());
}

TEST(DefinitionsModel, BeforeCompletionTheReadersGiveNothing)
{
    TestSupport::TableFolder folder({});
    Engine::ResourceStore store(folder.Root());
    TestSupport::FakeSpreadsheetService service;
    TestContext context;
    DefinitionsModel model(context, store, service);
    model.Init();
    model.Init();
    // Three requests after two calls of Init: the second call asks for nothing again.
    EXPECT_EQ(service.Requested.size(), 3U);
    EXPECT_FALSE(model.Initialized());
    EXPECT_EQ(model.GetStageById(1), nullptr);
    // Before completion the optional has no value, which a caller can tell from the empty list
    // that a loaded model gives for a level without stages.
    EXPECT_FALSE(model.GetAvailableStagesForLevel(1).has_value());
    EXPECT_TRUE(model.Stages().empty());

    for (const char* table : {"skin", "stage", "game"}) {
        service.Answer(table, SmallTables().at(table));
    }
    EXPECT_TRUE(model.Initialized());
    EXPECT_EQ(model.Definitions()->Skins().size(), 3U);
}

struct ProblemListener {
    void OnProblem(Game::Model::Definitions::DefinitionsProblemEvent /*evt*/) { ++count; }
    int count = 0;
};

TEST(DefinitionsModel, FailuresAreLoggedWithTheTableAndTheReasonAndShownToThePlayer)
{
    TestSupport::TableFolder folder({});
    Engine::ResourceStore store(folder.Root());
    TestSupport::FakeSpreadsheetService service;
    TestContext context;
    DefinitionsModel model(context, store, service);
    ProblemListener problems;
    context.GetEventAggregator().Register<Game::Model::Definitions::DefinitionsProblemEvent>(
        Corvane::Common::EventHandler<Game::Model::Definitions::DefinitionsProblemEvent>::Bind(&problems,
            &ProblemListener::OnProblem));
    model.Init();
    EXPECT_EQ(model.Problem(), "");

    Engine::LogCapture log;
    service.Fail("Table \"stage\": Connection timed out after 15000 milliseconds");
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
        std::vector<std::string>{
            "The definitions cannot be loaded yet: Table \"stage\": Connection timed out after 15000 milliseconds"});
    EXPECT_EQ(model.Problem(), DefinitionsModel::ProblemText);
    EXPECT_EQ(problems.count, 1);

    // An answer that cannot be built is the service's error too; the table still does not count.
    EXPECT_THROW(service.Answer("stage", R"([{"id":1,"columnJoin":"F"}])"), std::out_of_range);
    // The exception passes through Answer to the caller, yet the failure has been logged and
    // published by then, so the count rises to 2.
    EXPECT_THAT(log.Messages(Engine::LogType::Error).back(),
        testing::StartsWith("The definitions cannot be loaded yet: Table \"stage\": the stage table has 1 rows"));
    EXPECT_EQ(problems.count, 2);

    // The stage table is sent again with the others, since its refused answer was not kept;
    // completing the set clears the problem text.
    for (const auto& [name, rows] : SmallTables()) {
        service.Answer(name, rows);
    }
    EXPECT_TRUE(model.Initialized());
    EXPECT_EQ(model.Problem(), "");
    log.Clear();
    service.Fail("Table \"skin\": late");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U) << "a loaded model no longer listens";
}

TEST(DefinitionsModel, APackagedTableThatCannotBeBuiltIsShownAsWell)
{
    auto tables = SmallTables();
    // Two rows with the same code cannot be built into the skin table. The exception leaves Init,
    // but the problem text and the log entry are there afterwards all the same.
    tables["skin"] = R"([{"code":"nigiri"},{"code":"nigiri"}])";
    TestSupport::TableFolder folder(tables);
    Engine::ResourceStore store(folder.Root());
    TestSupport::FakeSpreadsheetService service;
    TestContext context;
    DefinitionsModel model(context, store, service);
    Engine::LogCapture log;
    EXPECT_THROW(model.Init(), std::invalid_argument);
    EXPECT_EQ(model.Problem(), DefinitionsModel::ProblemText);
    EXPECT_TRUE(
        log.Contains("The definitions cannot be loaded yet: a packaged table: the skin table has a second row"));
}

} // namespace
