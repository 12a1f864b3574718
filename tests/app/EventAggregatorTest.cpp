/*
 * These tests fix the order in which the event aggregator calls handlers, and what happens when
 * handlers change the registrations during a dispatch. Trigger walks the High level and then
 * Normal, newest registration first, and each listener appends its name to a list that the test
 * compares. A listener's action runs inside its call, which is how a test registers, unregisters,
 * disconnects, stops, throws or triggers again in the middle of a walk. An entry unregistered in
 * the level being walked is only marked and leaves when the walk is over, while a level not being
 * walked changes at once.
 */
#include "app/EventAggregator.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace AppTest {

using Corvane::Common::EventAggregator;
using Corvane::Common::EventHandler;
using Corvane::Common::EventType;
using Corvane::Common::HandlerPriority;
using Corvane::Common::IEvent;

struct Ping final : IEvent {
    int Value = 0;
};
struct Pong final : IEvent {};
struct BaseEvent : IEvent {};
struct DerivedEvent final : BaseEvent {};
// An event that cannot be built from its type alone, for the tests that ask the aggregator to make
// an instance.
struct NoDefault final : IEvent {
    explicit NoDefault(int value) : Value(value) {}
    int Value;
};

// A handler with an identity, and something to do when it is called.
class Listener final {
public:
    Listener(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}

    void OnPing(Ping evt)
    {
        _calls.push_back(_name);
        received.push_back(evt.Value);
        // If handlers shared one event, the next listener would record -1 instead of the value
        // sent.
        evt.Value = -1;
        // Runs after the name and value are recorded, so a call whose action throws still shows in
        // the list.
        if (action) {
            action();
        }
    }

    // Each call builds a new handler bound to the same object and method. These compare equal,
    // which is what lets a test unregister with a second Handler() call. The handler refers to
    // this listener by address, so the listener must stay where it is.
    [[nodiscard]] EventHandler<Ping> Handler() { return EventHandler<Ping>::Bind(this, &Listener::OnPing); }

    std::function<void()> action;
    std::vector<int> received;

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

class EventAggregatorTest : public ::testing::Test {
protected:
    // A deque keeps references to its elements valid when more are added at the end. A vector
    // could move the listeners and leave both the returned references and the bound handlers
    // dangling.
    Listener& Make(const std::string& name) { return listeners.emplace_back(name, calls); }

    // Clears the list first, so the result covers one dispatch only. If a handler throws, nothing
    // is returned, and the test has to read the calls member instead.
    std::vector<std::string> Dispatch(int value = 1)
    {
        calls.clear();
        // The empty braces initialise the IEvent base, which comes before Value in aggregate
        // initialisation.
        aggregator.Trigger(Ping{{}, value});
        return calls;
    }

    EventAggregator aggregator;
    std::vector<std::string> calls;
    std::deque<Listener> listeners;
};

using Calls = std::vector<std::string>;

struct Registration {
    std::string name;
    HandlerPriority priority;
    bool once;
};

// The expected calls of two dispatches in a row; the second shows what the once registrations left
// behind.
struct OrderCase {
    const char* name;
    std::vector<Registration> registrations;
    Calls first;
    Calls second;
};

// In the interleaved case A and C are High and B is Normal: the High level gives C, then A, and
// only then does Normal give B, although B was registered before C.
TEST_F(EventAggregatorTest, DispatchOrderFollowsPriorityThenNewestFirst)
{
    constexpr auto High = HandlerPriority::High;
    constexpr auto Normal = HandlerPriority::Normal;
    // In the case with A at Normal and a once A at High, the High entry runs first and its removal
    // takes an equal entry from each level. Normal is not being walked yet, so its A is gone
    // before it is reached: one call in the first dispatch and none in the second.
    const std::vector<OrderCase> cases{
        {"newest first within a level", {{"A", Normal, false}, {"B", Normal, false}, {"C", Normal, false}},
            {"C", "B", "A"}, {"C", "B", "A"}},
        {"a later High before every Normal",
            {{"A", Normal, false}, {"B", Normal, false}, {"C", Normal, false}, {"D", High, false}},
            {"D", "C", "B", "A"}, {"D", "C", "B", "A"}},
        {"levels interleaved at registration", {{"A", High, false}, {"B", Normal, false}, {"C", High, false}},
            {"C", "A", "B"}, {"C", "A", "B"}},
        {"once is called by the first dispatch only", {{"A", Normal, false}, {"B", Normal, true}, {"C", Normal, false}},
            {"C", "B", "A"}, {"C", "A"}},
        {"once at High", {{"A", High, true}, {"B", Normal, false}}, {"A", "B"}, {"B"}},
        {"the same handler twice is called twice", {{"A", Normal, false}, {"A", Normal, false}}, {"A", "A"},
            {"A", "A"}},
        {"a once registration also removes its equal at the other level", {{"A", Normal, false}, {"A", High, true}},
            {"A"}, {}},
        {"both equal once registrations go after one dispatch", {{"A", Normal, true}, {"A", Normal, true}}, {"A", "A"},
            {}},
    };
    for (const OrderCase& testCase : cases) {
        EventAggregator local;
        std::vector<std::string> seen;
        std::deque<Listener> own;
        std::map<std::string, Listener*> byName;
        for (const Registration& registration : testCase.registrations) {
            // Registrations with the same name must share one listener, because the cases about
            // equal handlers need handlers bound to the same object.
            if (byName.count(registration.name) == 0) {
                byName[registration.name] = &own.emplace_back(registration.name, seen);
            }
            local.Register<Ping>(byName[registration.name]->Handler(), registration.priority, registration.once);
        }
        local.Trigger(Ping{});
        EXPECT_EQ(seen, testCase.first) << testCase.name;
        seen.clear();
        local.Trigger(Ping{});
        EXPECT_EQ(seen, testCase.second) << testCase.name;
    }
}

TEST_F(EventAggregatorTest, UnregisteringAnEntryNotYetReachedStillLetsItRunThisTime)
{
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    aggregator.Register<Ping>(a.Handler());
    aggregator.Register<Ping>(b.Handler());
    aggregator.Register<Ping>(c.Handler());
    // C is the newest and runs first, so B is still ahead in the same walk when it is
    // unregistered.
    c.action = [&] { aggregator.Unregister<Ping>(b.Handler()); };

    EXPECT_EQ(Dispatch(), (Calls{"C", "B", "A"}));
    // The marked entry has left by the time Trigger returns, so the count falls from 3 to 2
    // without another dispatch.
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 2);
    EXPECT_EQ(Dispatch(), (Calls{"C", "A"}));
}

// A is the oldest and runs last, so C has already had its call when A unregisters it.
TEST_F(EventAggregatorTest, UnregisteringAnEntryAlreadyCalledTakesEffectNextTime)
{
    Listener& a = Make("A");
    Listener& c = Make("C");
    aggregator.Register<Ping>(a.Handler());
    aggregator.Register<Ping>(c.Handler());
    a.action = [&] { aggregator.Unregister<Ping>(c.Handler()); };

    EXPECT_EQ(Dispatch(), (Calls{"C", "A"}));
    EXPECT_EQ(Dispatch(), (Calls{"A"}));
}

// The High walk is running when the Normal entry is unregistered, so nothing has to be kept for a
// walk in progress and N is not called even by this dispatch.
TEST_F(EventAggregatorTest, UnregisteringInALevelNotBeingWalkedRemovesAtOnce)
{
    Listener& normal = Make("N");
    Listener& high = Make("H");
    aggregator.Register<Ping>(normal.Handler(), HandlerPriority::Normal);
    aggregator.Register<Ping>(high.Handler(), HandlerPriority::High);
    high.action = [&] { aggregator.Unregister<Ping>(normal.Handler()); };

    EXPECT_EQ(Dispatch(), (Calls{"H"}));
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
}

// High starts with A, and Normal with A, B, A from oldest to newest. The first Unregister takes
// the High A and the oldest Normal A, leaving B, A.
TEST_F(EventAggregatorTest, OneUnregisterRemovesTheOldestEqualRegistrationAtEachLevel)
{
    Listener& a = Make("A");
    Listener& b = Make("B");
    aggregator.Register<Ping>(a.Handler(), HandlerPriority::High);
    aggregator.Register<Ping>(a.Handler(), HandlerPriority::Normal);
    aggregator.Register<Ping>(b.Handler(), HandlerPriority::Normal);
    aggregator.Register<Ping>(a.Handler(), HandlerPriority::Normal);
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 4);

    aggregator.Unregister<Ping>(a.Handler());
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 2);
    // This order tells which Normal entry went: had the newest A been removed, the calls would be
    // B, A.
    EXPECT_EQ(Dispatch(), (Calls{"A", "B"}));

    aggregator.Unregister<Ping>(a.Handler());
    // The call before this one took the last A. This one, and the one for a type with no
    // registrations, find nothing and change nothing.
    aggregator.Unregister<Ping>(a.Handler());
    aggregator.Unregister<Pong>(EventHandler<Pong>([](Pong) {}));
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
    EXPECT_EQ(Dispatch(), (Calls{"B"}));
}

// The second Unregister has to pass over the entry that the first one marked. If it matched that
// entry again, one A would survive and the count would be 2 rather than 1.
TEST_F(EventAggregatorTest, UnregisteringTwiceDuringAWalkRemovesTwoEqualRegistrations)
{
    Listener& a = Make("A");
    Listener& x = Make("X");
    aggregator.Register<Ping>(a.Handler());
    aggregator.Register<Ping>(a.Handler());
    aggregator.Register<Ping>(x.Handler());
    x.action = [&] {
        aggregator.Unregister<Ping>(a.Handler());
        aggregator.Unregister<Ping>(a.Handler());
    };

    EXPECT_EQ(Dispatch(), (Calls{"X", "A", "A"}));
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
    EXPECT_EQ(Dispatch(), (Calls{"X"}));
}

TEST_F(EventAggregatorTest, ARegistrationDuringTheWalkOfItsGroupWaitsForTheNextDispatch)
{
    Listener& a = Make("A");
    Listener& late = Make("D");
    aggregator.Register<Ping>(a.Handler());
    bool done = false;
    a.action = [&] {
        // exchange returns the old value, so only the first call registers. Without this the
        // second dispatch would add another 64 entries.
        if (std::exchange(done, true)) {
            return;
        }
        // Enough to move a vector's storage under the running entry.
        for (int i = 0; i < 64; ++i) {
            aggregator.Register<Ping>(late.Handler());
        }
    };

    EXPECT_EQ(Dispatch(), (Calls{"A"}));
    // The 64 registrations made by the first dispatch, plus A.
    EXPECT_EQ(Dispatch().size(), 65U);
}

// The Normal walk starts after the High one has finished, so it already sees an entry that a High
// handler added.
TEST_F(EventAggregatorTest, ARegistrationIntoNormalDuringTheHighWalkIsCalledInTheSameDispatch)
{
    Listener& high = Make("H");
    Listener& late = Make("D");
    aggregator.Register<Ping>(high.Handler(), HandlerPriority::High);
    bool done = false;
    high.action = [&] {
        if (std::exchange(done, true)) {
            return;
        }
        aggregator.Register<Ping>(late.Handler(), HandlerPriority::Normal);
    };

    EXPECT_EQ(Dispatch(), (Calls{"H", "D"}));
}

// Three connected handlers, newest first C, B, A; C ends B in each way a listener can go. Unlike
// Unregister, an ended connection is not called by the dispatch in progress.
TEST_F(EventAggregatorTest, AConnectionEndedDuringADispatchIsNotCalledByIt)
{
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so that a case can end the connection through the
        // object, by destroying the object, or by assigning over it.
        std::function<void(std::unique_ptr<Engine::Connection>&)> end;
    };
    const std::vector<Case> cases{
        {"Disconnect", [](auto& connection) { connection->Disconnect(); }},
        {"destroying the connection with its owner", [](auto& connection) { connection.reset(); }},
        {"assigning another connection over it", [](auto& connection) { *connection = Engine::Connection(); }},
    };
    for (const Case& testCase : cases) {
        EventAggregator local;
        std::vector<std::string> seen;
        Listener a("A", seen);
        Listener b("B", seen);
        Listener c("C", seen);
        // The connections are kept in variables because destroying one ends its registration.
        const Engine::Connection first = local.Connect<Ping>(a.Handler());
        auto second = std::make_unique<Engine::Connection>(local.Connect<Ping>(b.Handler()));
        const Engine::Connection third = local.Connect<Ping>(c.Handler());
        c.action = [&] { testCase.end(second); };
        local.Trigger(Ping{});
        EXPECT_EQ(seen, (Calls{"C", "A"})) << testCase.name;
        EXPECT_EQ(local.GetNumberOfHandlers(), 2) << testCase.name;
        // Without the hook the second dispatch shows only what the first one left behind.
        c.action = nullptr;
        seen.clear();
        local.Trigger(Ping{});
        EXPECT_EQ(seen, (Calls{"C", "A"})) << testCase.name;
        EXPECT_TRUE(first.Connected() && third.Connected()) << testCase.name;
    }
}

TEST_F(EventAggregatorTest, AConnectionCountsAndMixesWithRegisterAndUnregister)
{
    Listener& a = Make("A");
    Listener& b = Make("B");
    // Connect takes the same priority and once arguments as Register, and its entries are included
    // in the same count.
    Engine::Connection once = aggregator.Connect<Ping>(a.Handler(), HandlerPriority::High, true);
    Engine::Connection normal = aggregator.Connect<Ping>(b.Handler());
    aggregator.Register<Ping>(b.Handler());
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 3);

    // A is High and goes first; the two B calls are the connected registration and the plain one.
    // A's entry then leaves, taking the count from 3 to 2.
    EXPECT_EQ(Dispatch(), (Calls{"A", "B", "B"}));
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 2);
    EXPECT_FALSE(once.Connected()) << "a once-registration is gone after its call";

    // Unregister takes the oldest equal registration, the connected one; its connection then ends
    // nothing more.
    aggregator.Unregister<Ping>(b.Handler());
    EXPECT_FALSE(normal.Connected());
    // The remaining registration has an equal handler, yet it must stay: a connection ends its own
    // registration, not whichever one matches the handler.
    normal.Disconnect();
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
    EXPECT_EQ(Dispatch(), (Calls{"B"}));
}

// Unregister alone would only mark A and let this walk still call it. The Disconnect that follows
// also stops that call, and the entry must not be subtracted a second time: the count goes from 2
// to 1, not to 0.
TEST_F(EventAggregatorTest, AConnectionMarkedByUnregisterDuringAWalkIsCountedOnce)
{
    Listener& a = Make("A");
    Listener& x = Make("X");
    Engine::Connection connection = aggregator.Connect<Ping>(a.Handler());
    aggregator.Register<Ping>(x.Handler());
    x.action = [&] {
        aggregator.Unregister<Ping>(a.Handler());
        connection.Disconnect();
    };
    EXPECT_EQ(Dispatch(), (Calls{"X"})) << "the connection ended it before the walk reached it";
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
    x.action = nullptr;
    EXPECT_EQ(Dispatch(), (Calls{"X"}));
}

TEST(EventAggregatorConnection, OutlivesItsAggregatorHarmlessly)
{
    std::vector<std::string> seen;
    Listener listener("L", seen);
    // Declared outside the block, so that the aggregator is destroyed first.
    Engine::Connection connection;
    {
        EventAggregator local;
        connection = local.Connect<Ping>(listener.Handler());
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    // There is no result to compare; the call only has to return without reaching the destroyed
    // aggregator.
    connection.Disconnect();
}

// H2 is the newest High entry and makes the stop. A plain stop lets the rest of its level finish,
// so H1 still runs and N does not; an immediate stop ends the walk after H2 itself.
TEST_F(EventAggregatorTest, StopsAfterTheLevelOrRightAfterTheHandler)
{
    struct Case {
        const char* name;
        std::function<void(EventAggregator&)> stop;
        Calls expected;
    };
    const std::vector<Case> cases{
        {"StopPropagation", [](EventAggregator& target) { target.StopPropagation(Ping{}); }, {"H2", "H1"}},
        {"StopPropagationImmediately", [](EventAggregator& target) { target.StopPropagationImmediately(Ping{}); },
            {"H2"}},
    };
    for (const Case& testCase : cases) {
        EventAggregator local;
        std::vector<std::string> seen;
        Listener normal("N", seen);
        Listener high1("H1", seen);
        Listener high2("H2", seen);
        local.Register<Ping>(normal.Handler(), HandlerPriority::Normal);
        local.Register<Ping>(high1.Handler(), HandlerPriority::High);
        local.Register<Ping>(high2.Handler(), HandlerPriority::High);
        high2.action = [&] { testCase.stop(local); };

        local.Trigger(Ping{});
        EXPECT_EQ(seen, testCase.expected) << testCase.name;
        // The flag does not outlast the dispatch, so it reads false here even after an immediate
        // stop.
        EXPECT_EQ(local.IsStoppedImmediatly(Ping{}), false) << testCase.name;

        // A stop belongs to its dispatch; the next one runs in full.
        high2.action = nullptr;
        seen.clear();
        local.Trigger(Ping{});
        EXPECT_EQ(seen, (Calls{"H2", "H1", "N"})) << testCase.name;
    }
}

// Stopping needs a propagation entry for the event type and throws when there is none, while
// asking whether a type is stopped just answers false.
TEST_F(EventAggregatorTest, StoppingATypeNeverDispatchedIsAnError)
{
    EXPECT_THROW(aggregator.StopPropagation(Ping{}), std::out_of_range);
    EXPECT_FALSE(aggregator.IsStoppedImmediatly(Ping{}));

    // A type without registrations creates no propagation entry when triggered.
    aggregator.Trigger(Ping{});
    EXPECT_THROW(aggregator.StopPropagationImmediately(Ping{}), std::out_of_range);

    aggregator.Register<Ping>(Make("A").Handler());
    aggregator.Trigger(Ping{});
    // The entry stays after the dispatch has ended, so a stop made outside any dispatch is
    // accepted.
    EXPECT_NO_THROW(aggregator.StopPropagation(Ping{}));
    // Entries are kept per type, so dispatching Ping creates none for Pong.
    EXPECT_THROW(aggregator.StopPropagation(Pong{}), std::out_of_range);
}

TEST_F(EventAggregatorTest, HandlersReceiveTheirOwnCopyOfTheEvent)
{
    Listener& first = Make("A");
    Listener& second = Make("B");
    aggregator.Register<Ping>(first.Handler());
    aggregator.Register<Ping>(second.Handler());
    Dispatch(7);
    // Each handler sets its copy to -1 after reading it.
    EXPECT_EQ(second.received, std::vector<int>{7});
    // The first listener is the older one and runs second, so its value is the one that would show
    // a shared event.
    EXPECT_EQ(first.received, std::vector<int>{7});
}

TEST_F(EventAggregatorTest, HandlersOnlyReceiveTheirExactType)
{
    int base = 0;
    int derived = 0;
    aggregator.Register<BaseEvent>([&](BaseEvent) { ++base; });
    aggregator.Register<DerivedEvent>([&](DerivedEvent) { ++derived; });
    aggregator.Trigger(DerivedEvent{});
    // Registrations are matched by exact type, so deriving from BaseEvent brings no call to the
    // base handler.
    EXPECT_EQ(base, 0);
    EXPECT_EQ(derived, 1);
    aggregator.Trigger(BaseEvent{});
    EXPECT_EQ(base, 1);
}

// H, C and B run and B throws, so A is never reached. By then H has unregistered itself and C has
// unregistered A, each during the walk of its own level, so both removals are still only marks
// when the error leaves the dispatch.
TEST_F(EventAggregatorTest, AHandlerErrorEndsTheDispatchAndTheGroupRecovers)
{
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Listener& high = Make("H");
    aggregator.Register<Ping>(a.Handler());
    aggregator.Register<Ping>(b.Handler());
    aggregator.Register<Ping>(c.Handler());
    aggregator.Register<Ping>(high.Handler(), HandlerPriority::High);
    high.action = [&] { aggregator.Unregister<Ping>(high.Handler()); };
    c.action = [&] { aggregator.Unregister<Ping>(a.Handler()); };
    b.action = [&] { throw std::runtime_error("handler failed"); };

    EXPECT_THROW(Dispatch(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"H", "C", "B"}));

    // The marked entries were dropped although the walk ended early, and removals apply at once again.
    b.action = nullptr;
    // C's action is still set and unregisters A again, which finds nothing.
    EXPECT_EQ(Dispatch(), (Calls{"C", "B"}));
    // Made outside a walk, so it must remove the entry directly. If the failed dispatch had left
    // its level flagged as being walked, the entry would only be marked.
    aggregator.Unregister<Ping>(c.Handler());
    EXPECT_EQ(Dispatch(), (Calls{"B"}));
    EXPECT_EQ(aggregator.GetNumberOfHandlers(), 1);
}

TEST_F(EventAggregatorTest, ANestedDispatchOfTheSameTypeKeepsTheOuterWalkAndItsFlags)
{
    Listener& old = Make("old");
    Listener& nested = Make("new");
    aggregator.Register<Ping>(old.Handler());
    aggregator.Register<Ping>(nested.Handler());
    int depth = 0;
    nested.action = [&] {
        // The depth tells the outer call from the inner one, since the same listener runs in both.
        // Without it the handler would trigger itself without end.
        if (depth == 0) {
            ++depth;
            // Only a mark, because the outer walk is running. It has to survive the end of the
            // inner dispatch, which must not clear entries the outer walk has yet to reach.
            aggregator.Unregister<Ping>(old.Handler());
            aggregator.Trigger(Ping{});
            --depth;
        } else {
            aggregator.StopPropagationImmediately(Ping{});
        }
    };

    // The inner dispatch stops itself after "new"; the outer one goes on to "old", which is still there
    // because the outer walk has not reached it.
    EXPECT_EQ(Dispatch(), (Calls{"new", "new", "old"}));
    nested.action = nullptr;
    // The mark took effect once the outer walk was over.
    EXPECT_EQ(Dispatch(), (Calls{"new"}));
}

TEST_F(EventAggregatorTest, TriggersAndPoolsTheDefaultInstanceOfAType)
{
    Listener& a = Make("A");
    aggregator.Register<Ping>(a.Handler());

    // Only the type is given, so the aggregator supplies the event itself: a default Ping, whose
    // Value is 0.
    aggregator.Trigger(EventType::Of<Ping>());
    EXPECT_EQ(a.received, std::vector<int>{0});

    // The aggregator keeps this instance and hands out the same one on the next request, so the
    // caller must not delete it.
    const IEvent* pooled = aggregator.GetEventInstance(EventType::Of<Ping>());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(aggregator.GetEventInstance(EventType::Of<Ping>()), pooled);
    EXPECT_NE(aggregator.GetEventInstance(EventType::Of<Pong>()), pooled);
}

// int and std::string are not events, and NoDefault is one that cannot be default-constructed.
// Both kinds give null when an instance is asked for and an exception when triggered by type.
TEST_F(EventAggregatorTest, ATypeThatCannotBeAnEventGivesNoInstanceAndCannotBeTriggered)
{
    EXPECT_EQ(aggregator.GetEventInstance(EventType::Of<int>()), nullptr);
    EXPECT_EQ(aggregator.GetEventInstance(EventType::Of<NoDefault>()), nullptr);
    EXPECT_THROW(aggregator.Trigger(EventType::Of<std::string>()), std::invalid_argument);
    EXPECT_THROW(aggregator.Trigger(EventType::Of<NoDefault>()), std::invalid_argument);
    EXPECT_EQ(EventType::Of<NoDefault>().Name(), "AppTest::NoDefault");
}

} // namespace AppTest
