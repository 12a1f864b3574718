/*
 * These tests check that the logger collects the entries sent to it as events and stops once it is
 * disposed or destroyed. An entry goes in by triggering a save request on the aggregator and comes
 * out through ClearAndReturnLog, which returns the entries in the order they were saved and leaves
 * the logger empty. The aggregator's handler count shows whether the logger is still listening.
 */
#include "app/EventsLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AppTest {

using Corvane::Common::EventAggregator;
using Corvane::Common::EventsLogger;
using Corvane::Common::IEventLog;

class NamedLog final : public IEventLog {
public:
    explicit NamedLog(std::string name) : _name(std::move(name)) {}
    [[nodiscard]] std::string EventName() const override { return _name; }

private:
    std::string _name;
};

std::vector<std::string> Names(const std::vector<std::shared_ptr<const IEventLog>>& logs)
{
    std::vector<std::string> names;
    for (const auto& log : logs) {
        names.push_back(log->EventName());
    }
    return names;
}

void Save(EventAggregator& aggregator, const std::string& name)
{
    aggregator.Trigger(EventsLogger::SaveLogRequestedEvent{{}, std::make_shared<NamedLog>(name)});
}

TEST(EventsLogger, CollectsRequestedEntriesUntilTheyAreTaken)
{
    EventAggregator aggregator;
    EventsLogger logger(aggregator);
    // Construction alone registers the handler; there is no separate start call.
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);

    Save(aggregator, "SkinBought");
    Save(aggregator, "CoinsSpent");
    EXPECT_EQ(Names(logger.ClearAndReturnLog()), (std::vector<std::string>{"SkinBought", "CoinsSpent"}));
    EXPECT_TRUE(logger.ClearAndReturnLog().empty());

    Save(aggregator, "LevelCleared");
    EXPECT_EQ(Names(logger.ClearAndReturnLog()), std::vector<std::string>{"LevelCleared"});
}

TEST(EventsLogger, StopsListeningWhenDisposedOrDestroyed)
{
    EventAggregator aggregator;
    {
        EventsLogger logger(aggregator);
        logger.Dispose();
        EXPECT_EQ(aggregator.GetNumberOfHandlers(), 0);
        Save(aggregator, "ignored");
        EXPECT_TRUE(logger.ClearAndReturnLog().empty());
        // Disposing again, and then the destructor, must cope with a registration that is already
        // gone.
        logger.Dispose();
    }
    {
        EventsLogger logger(aggregator);
    }
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 0);
    // No registration is left that could reach a logger that is gone.
    Save(aggregator, "after");
}

} // namespace AppTest
