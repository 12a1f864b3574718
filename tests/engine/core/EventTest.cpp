/*
 * Checks how an event keeps, calls and drops its handlers, above all when the list changes while
 * it is being invoked. Handlers append to a list of strings, so each expectation covers both which
 * ones ran and in what order. The later tests cover the connection handle that Connect returns: it
 * ends its subscription when destroyed or reassigned, passes it on when moved, and lets go of it
 * when released.
 */
#include "engine/core/Event.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnA(int value) { calls->push_back(name + ".A" + std::to_string(value)); }
    void OnB(int value) { calls->push_back(name + ".B" + std::to_string(value)); }
};

using IntEvent = Engine::Event<int>;

TEST(Event, RemovesTheLastEqualHandlerAndKeepsOrder)
{
    std::vector<std::string> calls;
    Listener listener{&calls, "l"};
    IntEvent event;
    event += IntEvent::Handler::Bind(&listener, &Listener::OnA);
    event += IntEvent::Handler::Bind(&listener, &Listener::OnB);
    event += IntEvent::Handler::Bind(&listener, &Listener::OnA);

    // The handler is bound afresh and found by equality. From A, B, A the last A goes, leaving A1,
    // B1; dropping the first would have given B1, A1.
    EXPECT_TRUE(event.Remove(IntEvent::Handler::Bind(&listener, &Listener::OnA)));
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"l.A1", "l.B1"}));
    EXPECT_FALSE(event.Remove(IntEvent::Handler([](int) {})));
    EXPECT_EQ(event.Count(), 2U);
}

TEST(Event, AHandlerAddedDuringAnInvocationWaitsForTheNext)
{
    IntEvent event;
    std::vector<std::string> calls;
    IntEvent::Handler late = [&calls](int value) { calls.push_back("late" + std::to_string(value)); };
    // Declared before it is assigned, so that the lambda can capture the variable by reference and
    // hand itself to Remove.
    IntEvent::Handler self;
    self = [&](int value) {
        calls.push_back("self" + std::to_string(value));
        event.Remove(self);
        event.Add(late);
    };
    event.Add(self);
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "late2"}));
}

// The first handler ends the second one, whose listener it could just have destroyed, in each of the
// ways a handler can end; the second must not run any more, not even in the invocation in progress.
TEST(Event, AHandlerEndedDuringAnInvocationIsNotCalledAgain)
{
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so that a case can destroy the event itself from
        // inside its own invocation.
        std::function<void(std::unique_ptr<IntEvent>&, const IntEvent::Handler&, Engine::Connection&)> end;
    };
    const Case cases[] = {
        {"Remove", [](auto& event, const auto& second, auto&) { event->Remove(second); }},
        {"operator-=", [](auto& event, const auto& second, auto&) { *event -= second; }},
        {"Clear", [](auto& event, const auto&, auto&) { event->Clear(); }},
        {"its connection", [](auto&, const auto&, auto& connection) { connection.Disconnect(); }},
        {"its connection's destruction", [](auto&, const auto&, auto& connection) { connection = {}; }},
        {"the event's destruction", [](auto& event, const auto&, auto&) { event.reset(); }},
    };
    for (const Case& c : cases) {
        auto event = std::make_unique<IntEvent>();
        std::vector<std::string> calls;
        Engine::Connection connection;
        const IntEvent::Handler second = [&calls](int value) { calls.push_back("second" + std::to_string(value)); };
        // Added ahead of the second handler, so the ending happens while that one is still waiting
        // for its turn.
        event->Add([&](int value) {
            calls.push_back("first" + std::to_string(value));
            c.end(event, second, connection);
        });
        connection = event->Connect(second);
        event->Add([&calls](int value) { calls.push_back("third" + std::to_string(value)); });

        event->Invoke(1);
        // Clear and the event's destruction take the third handler along, so only "first1" is
        // recorded. The other endings remove just the second, which leaves two handlers and lets
        // "third1" follow.
        const bool cleared = std::string(c.name) == "Clear" || !event;
        EXPECT_EQ(calls,
            cleared ? (std::vector<std::string>{"first1"}) : (std::vector<std::string>{"first1", "third1"}))
            << c.name;
        if (event) {
            EXPECT_FALSE(event->Contains(second)) << c.name;
            EXPECT_EQ(event->Count(), cleared ? 0U : 2U) << c.name;
        }
        // The handle must notice an ending it did not cause, including the loss of the event it
        // pointed to.
        EXPECT_FALSE(connection.Connected()) << c.name;
    }
}

// A component that listens for as long as it lives, as the game's components do.
class FrameCounter final : public Engine::Behaviour {
public:
    explicit FrameCounter(int* frames) : _frames(frames) {}
    // A copy shares the counter pointer but not the subscription, so it counts nothing until its
    // own Awake connects it.
    FrameCounter(const FrameCounter&) = default;
    void Awake() override
    {
        // The lambda holds this, so the subscription must not outlive the component; keeping the
        // connection as a member ties the two together.
        _frameEnded = GetWorld().FrameEnded.Connect([this] { ++*_frames; });
    }

private:
    int* _frames;
    Engine::Connection _frameEnded;
};

TEST(Connection, EndsTheHandlerWithItsComponentAndCopiesStartDisconnected)
{
    Engine::World world;
    int original = 0;
    int copied = 0;
    auto& template_ = world.CreateTemplate("Counter");
    template_.AddComponent<FrameCounter>(&copied);
    auto& object = world.CreateGameObject("Counter");
    object.AddComponent<FrameCounter>(&original);
    world.Instantiate(template_);
    EXPECT_EQ(world.FrameEnded.Count(), 2U) << "the template never woke; its copy subscribed for itself";
    world.Step(0.02F);
    world.DestroyImmediate(object);
    world.Step(0.02F);
    // Both components count the first step. The original is destroyed before the second, so it
    // stays at 1 while the copy reaches 2.
    EXPECT_EQ(original, 1);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(world.FrameEnded.Count(), 1U);
}

TEST(Connection, MovesHandOverAndReassignmentEndsTheOldSubscription)
{
    IntEvent event;
    std::vector<std::string> calls;
    Engine::Connection first = event.Connect([&calls](int) { calls.emplace_back("first"); });
    Engine::Connection moved = std::move(first);
    EXPECT_FALSE(first.Connected()); // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): a moved-from
                                     // handle is empty
    EXPECT_TRUE(moved.Connected());
    // Assigning over a live connection ends the subscription it held, so the next Invoke records
    // "second" alone.
    moved = event.Connect([&calls](int) { calls.emplace_back("second"); });
    event.Invoke(0);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    Engine::Connection released = event.Connect([&calls](int) { calls.emplace_back("released"); });
    // Release empties the handle without ending the subscription, so "released" still runs in the
    // next Invoke, after "second".
    released.Release();
    EXPECT_FALSE(released.Connected());
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second", "released"}));
}

} // namespace
