// The definitions over the real spreadsheet client, against a stand-in service on 127.0.0.1.
#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsModel.h"

#include "definitions/TableFiles.h"

#include "app/ModuleContext.h"
#include "engine/core/Debug.h"
#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"
#include "engine/services/SpreadsheetClient.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace {

using namespace std::chrono_literals;
using Game::Model::Definitions::DefinitionsLoadedEvent;
using Game::Model::Definitions::DefinitionsModel;

// A concrete context whose lifecycle methods are empty: these tests take only its event aggregator
// and drive the model's Init themselves.
class TestContext final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override {}
};

// Counts the loaded events that reach it. Handlers are bound to its address, so it must stay in
// place while events can still be raised.
struct Counter {
    int count = 0;
    void OnLoaded(DefinitionsLoadedEvent /*evt*/) { ++count; }
};

class SpreadsheetPath : public testing::Test {
protected:
    // The handler outlives this call, so it captures delays and kind by value. A table absent from
    // delays is answered at once, and a name that SmallTables lacks gets a 404 without a body.
    void Serve(const std::map<std::string, std::chrono::milliseconds>& delays, const std::string& kind = "table")
    {
        _server.Http().Get("/sheet", [delays, kind](const httplib::Request& request, httplib::Response& response) {
            const std::string table = request.get_param_value("table");
            const auto& tables = TestSupport::SmallTables();
            const auto found = tables.find(table);
            if (found == tables.end()) {
                response.status = 404;
                return;
            }
            if (const auto delay = delays.find(table); delay != delays.end()) {
                std::this_thread::sleep_for(delay->second);
            }
            // The stored rows are text. Parsing them first embeds them as a JSON array; passed as
            // they are, they would arrive as one quoted string.
            response.set_content(nlohmann::json{{"kind", kind}, {"message", "fetched " + table}, {"table", table},
                                     {"rows", nlohmann::json::parse(found->second)}}
                                     .dump(),
                "application/json");
        });
    }

    // The order matters: the model is built on the client, and the handler is registered before
    // Init so that no event raised by loading can be missed.
    void Start(const std::string& url)
    {
        _client = std::make_unique<Engine::SpreadsheetClient>(_web, url);
        _model = std::make_unique<DefinitionsModel>(_context, _store, *_client);
        _context.GetEventAggregator().Register<DefinitionsLoadedEvent>(
            Corvane::Common::EventHandler<DefinitionsLoadedEvent>::Bind(&_counter, &Counter::OnLoaded));
        _model->Init();
    }

    void TearDown() override
    {
        // The model goes before the client it was built on. Resetting an empty pointer does
        // nothing, so a test may already have released both.
        _model.reset();
        _client.reset();
    }

    // The empty map gives a Resources folder without table files, so rows that do load cannot have
    // come from it.
    TestSupport::TableFolder _folder{{}};
    Engine::ResourceStore _store{_folder.Root()};
    Engine::Testing::LocalServer _server;
    // Declared ahead of _web, which is built on it, so that it is destroyed after it.
    Engine::MainThreadQueue _queue;
    Engine::WebClient _web{_queue};
    TestContext _context;
    Counter _counter;
    std::unique_ptr<Engine::SpreadsheetClient> _client;
    std::unique_ptr<DefinitionsModel> _model;
};

TEST_F(SpreadsheetPath, ThreeAnswersInAnyOrderCompleteOnce)
{
    // Each round holds a different table back longest. In the first, skin is answered at once,
    // game after 60 ms and stage after 120 ms; the other rounds end with skin and with game.
    for (const auto& delays :
        std::vector<std::map<std::string, std::chrono::milliseconds>>{{{"stage", 120ms}, {"game", 60ms}},
            {{"skin", 120ms}, {"stage", 60ms}}, {{"game", 120ms}, {"skin", 60ms}}}) {
        // Context, counter and server are new in each round, so an event of one round cannot be
        // counted in the next. The queue, web client and store are shared.
        TestContext context;
        Counter counter;
        Engine::Testing::LocalServer server;
        server.Http().Get("/sheet", [delays](const httplib::Request& request, httplib::Response& response) {
            const std::string table = request.get_param_value("table");
            if (const auto delay = delays.find(table); delay != delays.end()) {
                std::this_thread::sleep_for(delay->second);
            }
            response.set_content(nlohmann::json{{"kind", "table"}, {"message", "fetched " + table}, {"table", table},
                                     {"rows", nlohmann::json::parse(TestSupport::SmallTables().at(table))}}
                                     .dump(),
                "application/json");
        });
        Engine::SpreadsheetClient client(_web, server.Url("/sheet"));
        DefinitionsModel model(context, _store, client);
        context.GetEventAggregator().Register<DefinitionsLoadedEvent>(
            Corvane::Common::EventHandler<DefinitionsLoadedEvent>::Bind(&counter, &Counter::OnLoaded));
        model.Init();
        ASSERT_TRUE(Engine::Testing::PumpUntil(_queue, [&] { return model.Initialized(); }));
        // Initialized turning true ends the wait above at once, so the extra pumping gives a
        // second event time to show before the count is checked.
        Engine::Testing::PumpFor(_queue, 200ms);
        EXPECT_EQ(counter.count, 1);
        EXPECT_EQ(model.Definitions()->Stages().size(), 2U);
        EXPECT_EQ(model.Definitions()->GameDefinition().DefaultSkinCode(), "nigiri");
    }
}

TEST_F(SpreadsheetPath, AnswersOfAnotherKindNeverComplete)
{
    // Only the kind differs from a good answer: the rows are valid and undelayed, so the model
    // staying uninitialized is down to the kind.
    Serve({}, "cell");
    Engine::LogCapture log;
    Start(_server.Url("/sheet"));
    Engine::Testing::PumpFor(_queue, 400ms);
    EXPECT_EQ(_counter.count, 0);
    EXPECT_FALSE(_model->Initialized());
}

TEST_F(SpreadsheetPath, AServiceThatNeverAnswersLeavesTheFramesRunning)
{
    Engine::Testing::SilentServer silent;
    Start(silent.Url("/sheet"));
    // A frame that waited for the answer would hang here; CTest's time-out catches that, so the loop
    // counts frames, not time, and a slow machine cannot fail it.
    for (int frame = 0; frame < 100; ++frame) {
        _queue.Drain();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(_counter.count, 0);
    EXPECT_FALSE(_model->Initialized());
    // Tearing down with requests still open must be quick and must not call into the gone model.
    const auto teardown = std::chrono::steady_clock::now();
    // Released here rather than in TearDown so that the time is measured. The 30 s limit is wide
    // enough for a slow machine, yet still fails on a wait without end.
    _model.reset();
    _client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - teardown, 30s) << "closing open requests must not wait for them";
}

} // namespace
