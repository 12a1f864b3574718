/*
 * Tests how commands are found by input type, run, and passed on to a network processor, and how a
 * confirm handler is attached for the length of one call. The test context joins an aggregator and
 * a command processor with a running total. The small commands below change that total, publish
 * events, return nothing or throw. The tests then read the total, the captured log, the recorded
 * network calls or the listener's list. A fresh context is built for each test or table row, so no
 * registration carries over.
 */
#include "app/CommandProcessor.h"
#include "app/IGameModelContext.h"
#include "app/ModelContextUtils.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace CommandTest {

using Corvane::Common::CommandProcessor;
using Corvane::Common::EventAggregator;
using Corvane::Common::EventHandler;
using Corvane::Common::ICommand;
using Corvane::Common::ICommandInputData;
using Corvane::Common::ICommandOutputData;
using Corvane::Common::IEvent;
using Corvane::Common::IEventLog;
using Corvane::Common::INetworkCommandProcessor;
using Engine::LogType;

// An aggregate with a base class: in Confirmed{{}, 4} the empty braces fill the base and 4 goes to
// Total.
struct Confirmed final : IEvent {
    int Total = 0;
};
// Published by AddCommand next to Confirmed, to show that a handler for one event type does not
// hear another.
struct Unrelated final : IEvent {};

class Context;

struct AddInput : ICommandInputData {
    explicit AddInput(int amount) : Amount(amount) {}
    [[nodiscard]] std::string GetCommandName() const override { return "Add"; }
    int Amount;
};
// Has the same command name as its base but a type of its own, so a lookup by name would find a
// command where a lookup by type does not.
struct LargeAddInput final : AddInput {
    using AddInput::AddInput;
};
struct FailInput final : ICommandInputData {
    [[nodiscard]] std::string GetCommandName() const override { return "Fail"; }
};
struct ThrowInput final : ICommandInputData {
    [[nodiscard]] std::string GetCommandName() const override { return "Throw"; }
};
// No test registers a command for this input.
struct UnknownInput final : ICommandInputData {
    [[nodiscard]] std::string GetCommandName() const override { return "Unknown"; }
};

// Carries no events. What matters to these tests is that an output exists, as opposed to the null
// of FailCommand.
class Output final : public ICommandOutputData {
public:
    [[nodiscard]] const std::vector<std::shared_ptr<const IEventLog>>& Events() const override { return _events; }

private:
    std::vector<std::shared_ptr<const IEventLog>> _events;
};

// A model context as the game model context is: it owns its aggregator and its processor.
class Context final : public Game::Model::IGameModelContext {
public:
    [[nodiscard]] EventAggregator& GetEventAggregator() override { return aggregator; }
    [[nodiscard]] CommandProcessor<>& GetCommandProcessor() override { return processor; }

    EventAggregator aggregator;
    // Initialised after the aggregator and before total, so the context it receives is still being
    // built at that moment.
    CommandProcessor<Context> processor{*this};
    int total = 0;
};

// Adds the amount and confirms the new total on the context's aggregator.
class AddCommand final : public ICommand<Context> {
public:
    std::unique_ptr<ICommandOutputData> Execute(Context& context, const ICommandInputData& inputData) override
    {
        // The unchecked cast relies on this command being registered for AddInput alone and on the
        // processor matching the exact type.
        context.total += static_cast<const AddInput&>(inputData).Amount;
        context.aggregator.Trigger(Unrelated{});
        // Published after the total has changed, so the event carries the new value.
        context.aggregator.Trigger(Confirmed{{}, context.total});
        return std::make_unique<Output>();
    }
};

// Adds twice the amount, so the total tells which of the two commands ran. It publishes nothing.
class DoubleAddCommand final : public ICommand<Context> {
public:
    std::unique_ptr<ICommandOutputData> Execute(Context& context, const ICommandInputData& inputData) override
    {
        context.total += 2 * static_cast<const AddInput&>(inputData).Amount;
        return std::make_unique<Output>();
    }
};

class FailCommand final : public ICommand<Context> {
public:
    // A null output is how a command reports failure without throwing.
    std::unique_ptr<ICommandOutputData> Execute(Context&, const ICommandInputData&) override { return nullptr; }
};

class ThrowCommand final : public ICommand<Context> {
public:
    std::unique_ptr<ICommandOutputData> Execute(Context& context, const ICommandInputData&) override
    {
        // Published before the throw, so a test can tell that the handler was attached while the
        // command ran. No total in these tests becomes -1.
        context.aggregator.Trigger(Confirmed{{}, -1});
        throw std::runtime_error("command failed");
    }
};

// Replaces itself while it runs, and goes on using its own state afterwards.
class SelfReplacingCommand final : public ICommand<Context> {
public:
    std::unique_ptr<ICommandOutputData> Execute(Context& context, const ICommandInputData&) override
    {
        // Replaces the registration of the very object whose method is running. The read of _step
        // on the next line then needs that object to be still alive, which the processor has to
        // ensure until the run ends.
        context.processor.AddCommand<AddInput, DoubleAddCommand>();
        context.total += _step;
        return std::make_unique<Output>();
    }

private:
    // A member and not a local constant, so that using it really reads the command object.
    int _step = 5;
};

// The pointers serve for comparing addresses and testing for null. Nothing here keeps the objects
// alive, so they are not to be followed after the call.
struct NetworkCall {
    const ICommandInputData* input;
    const ICommandOutputData* output;
    bool sendAsap;
};

class RecordingNetworkProcessor final : public INetworkCommandProcessor {
public:
    // Ownership of the recorder passes to the command processor, so it writes to a list that the
    // test owns and can read afterwards.
    explicit RecordingNetworkProcessor(std::vector<NetworkCall>& calls) : _calls(calls) {}
    void Process(const ICommandInputData& inputData, const ICommandOutputData& outputData, bool sendAsap) override
    {
        _calls.push_back(NetworkCall{&inputData, &outputData, sendAsap});
    }

private:
    std::vector<NetworkCall>& _calls;
};

TEST(CommandProcessor, AnInputWithoutCommandIsLoggedAsAWarningAndChangesNothing)
{
    struct Case {
        std::unique_ptr<ICommandInputData> input;
        std::string warning;
    };
    // Filled by push_back because an initialiser list would have to copy the cases, and a
    // unique_ptr cannot be copied.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<UnknownInput>(), "Unknown command: CommandTest::UnknownInput"});
    // Commands are found by the exact type: a subclass of a known input is unknown.
    cases.push_back({std::make_unique<LargeAddInput>(3), "Unknown command: CommandTest::LargeAddInput"});

    for (const Case& testCase : cases) {
        Context context;
        context.processor.AddCommand<AddInput, AddCommand>();
        Engine::LogCapture capture;
        context.processor.Process(*testCase.input, true);
        EXPECT_EQ(capture.Messages(LogType::Warning), std::vector<std::string>{testCase.warning});
        // Counts entries of every level, so an extra error or plain message next to the warning
        // would fail here.
        EXPECT_EQ(capture.Entries().size(), 1U);
        EXPECT_EQ(context.total, 0);
    }
}

TEST(CommandProcessor, ASecondCommandForAnInputTypeReplacesTheFirst)
{
    Context context;
    context.processor.AddCommand<AddInput, AddCommand>();
    context.processor.Process(AddInput(5), false);
    context.processor.AddCommand<AddInput, DoubleAddCommand>();
    context.processor.Process(AddInput(5), false);
    // 5 from the first command and 2 * 5 from its replacement. Had the first one stayed, the total
    // would be 10; had both run the second time, 20.
    EXPECT_EQ(context.total, 15);
}

TEST(CommandProcessor, ACommandThatReplacesItselfFinishesItsRun)
{
    Context context;
    context.processor.AddCommand<AddInput, SelfReplacingCommand>();
    context.processor.Process(AddInput(1), false);
    context.processor.Process(AddInput(1), false);
    // The first run adds _step, 5, and ignores the amount. The second run meets the replacement
    // and adds 2 * 1.
    EXPECT_EQ(context.total, 7);
}

TEST(CommandProcessor, TheNetworkProcessorGetsEachInputWithItsOutput)
{
    struct Case {
        const char* name;
        bool inject;
        bool fails;
        bool sendAsap;
        std::size_t networkCalls;
        std::vector<std::string> debugLines;
    };
    // The failure line is expected only together with a network processor: the last row runs the
    // same failing command without one and expects an empty log.
    const std::vector<Case> cases{
        {"output, network", true, false, true, 1, {}},
        {"output, network, not at once", true, false, false, 1, {}},
        {"no output, network", true, true, true, 0, {"Execute command failed : CommandTest::FailInput"}},
        {"output, no network", false, false, true, 0, {}},
        {"no output, no network", false, true, true, 0, {}},
    };
    for (const Case& testCase : cases) {
        Context context;
        context.processor.AddCommand<AddInput, AddCommand>();
        context.processor.AddCommand<FailInput, FailCommand>();
        std::vector<NetworkCall> calls;
        if (testCase.inject) {
            context.processor.InjectNetworkProcessor(std::make_unique<RecordingNetworkProcessor>(calls));
        }
        Engine::LogCapture capture;
        const AddInput add(2);
        const FailInput fail;
        // The cast gives both branches the common base type, so the reference binds to the
        // original object and its address can be compared below.
        const ICommandInputData& input = testCase.fails ? static_cast<const ICommandInputData&>(fail) : add;

        context.processor.Process(input, testCase.sendAsap);

        // Stops the test on a wrong count, before the first entry is looked at. Rows that expect
        // no call skip the block that follows.
        ASSERT_EQ(calls.size(), testCase.networkCalls) << testCase.name;
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].input, &input) << testCase.name;
            EXPECT_NE(calls[0].output, nullptr) << testCase.name;
            EXPECT_EQ(calls[0].sendAsap, testCase.sendAsap) << testCase.name;
        }
        EXPECT_EQ(capture.Messages(LogType::Log), testCase.debugLines) << testCase.name;
        // The line above sees plain messages alone; this one also rules out warnings and errors.
        EXPECT_EQ(capture.Entries().size(), testCase.debugLines.size()) << testCase.name;
    }
}

TEST(CommandProcessor, AnErrorOfTheCommandReachesTheCaller)
{
    Context context;
    context.processor.AddCommand<ThrowInput, ThrowCommand>();
    EXPECT_THROW(context.processor.Process(ThrowInput(), false), std::runtime_error);
}

class ConfirmListener final {
public:
    void OnConfirmed(Confirmed evt) { totals.push_back(evt.Total); }
    [[nodiscard]] EventHandler<Confirmed> Handler()
    {
        // Tied to this listener, which therefore has to outlive any use of the handler.
        return EventHandler<Confirmed>::Bind(this, &ConfirmListener::OnConfirmed);
    }
    std::vector<int> totals;
};

TEST(ModelContextUtils, TheConfirmHandlerHearsOnlyWhatTheCommandPublishesDuringTheCall)
{
    Context context;
    context.processor.AddCommand<AddInput, AddCommand>();
    ConfirmListener listener;

    Utils::ModelContextUtils::ProcessCommand<Confirmed>(context, AddInput(4), listener.Handler());
    EXPECT_EQ(listener.totals, std::vector<int>{4});
    // The handler is gone as soon as the call returns, without the caller removing it.
    EXPECT_EQ(context.aggregator.GetNumberOfHandlers(), 0);

    // Both events come too late. A handler still attached would have added 100 and then 5, the
    // total after 4 + 1.
    context.aggregator.Trigger(Confirmed{{}, 100});
    context.processor.Process(AddInput(1), false);
    EXPECT_EQ(listener.totals, std::vector<int>{4});
}

TEST(ModelContextUtils, TheConfirmHandlerIsRemovedWhenTheCommandThrows)
{
    Context context;
    context.processor.AddCommand<ThrowInput, ThrowCommand>();
    ConfirmListener listener;

    EXPECT_THROW(Utils::ModelContextUtils::ProcessCommand<Confirmed>(context, ThrowInput(), listener.Handler()),
        std::runtime_error);
    // The -1 proves that the handler was attached when the command threw, so the zero count below
    // means it was removed and not that it was missing from the start.
    EXPECT_EQ(listener.totals, std::vector<int>{-1});
    EXPECT_EQ(context.aggregator.GetNumberOfHandlers(), 0);
    context.aggregator.Trigger(Confirmed{{}, 9});
    EXPECT_EQ(listener.totals, std::vector<int>{-1});
}

TEST(ModelContextUtils, AnUnknownCommandIsLoggedAndTheHandlerHearsNothing)
{
    Context context;
    ConfirmListener listener;
    Engine::LogCapture capture;
    // Nothing is registered in this context, so no command runs, yet the handler has to be removed
    // on this path too.
    Utils::ModelContextUtils::ProcessCommand<Confirmed>(context, UnknownInput(), listener.Handler());
    EXPECT_TRUE(listener.totals.empty());
    EXPECT_TRUE(capture.Contains("Unknown command: CommandTest::UnknownInput"));
    EXPECT_EQ(context.aggregator.GetNumberOfHandlers(), 0);
}

} // namespace CommandTest
