#include "definitions/DefinitionsModel.h"
#include "definitions/DefinitionsLoadedEvent.h"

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
    model.Init();
    model.Init();
    EXPECT_EQ(listener.count, 1);
    EXPECT_TRUE(listener.initializedInHandler);
    EXPECT_TRUE(model.Initialized());
    const auto messages = log.Messages();
    const auto handler = std::find(messages.begin(), messages.end(), "handler ran");
    const auto complete = std::find(messages.begin(), messages.end(), "Defs complete.");
    ASSERT_NE(complete, messages.end());
    EXPECT_LT(handler, complete);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Reading game from file"), 1);

    EXPECT_EQ(model.Stages().size(), 2U);
    EXPECT_EQ(model.GetStageById(2)->MinLevel(), 3);
    EXPECT_EQ(model.GetStageById(3), nullptr);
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
    EXPECT_EQ(service.Requested.size(), 3U);
    EXPECT_FALSE(model.Initialized());
    EXPECT_EQ(model.GetStageById(1), nullptr);
    EXPECT_FALSE(model.GetAvailableStagesForLevel(1).has_value());
    EXPECT_TRUE(model.Stages().empty());

    for (const char* table : {"skin", "stage", "game"}) {
        service.Answer(table, SmallTables().at(table));
    }
    EXPECT_TRUE(model.Initialized());
    EXPECT_EQ(model.Definitions()->Skins().size(), 3U);
}

} // namespace
