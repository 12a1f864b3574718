/*
 * These tests pin down when two handlers count as equal and how an event uses that equality.
 * Removal finds its target by comparing handlers, so a freshly bound delegate can remove one that
 * was added earlier. The invoke tests then change the event from inside its own handlers and check
 * that a running call keeps the list it started with. Handlers write to a vector, which makes the
 * order of calls visible.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two methods with the same signature and a name per object let a test vary the method and the
// object separately. The calls vector is borrowed and must outlive the listener.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnA(int value) { calls->push_back(name + ".A" + std::to_string(value)); }
    void OnB(int value) { calls->push_back(name + ".B" + std::to_string(value)); }
};

using IntEvent = Engine::Event<int>;

TEST(Delegate, EqualWhenSameMethodOnSameObject)
{
    std::vector<std::string> calls;
    Listener first{&calls, "first"};
    Listener second{&calls, "second"};
    using D = IntEvent::Handler;

    EXPECT_EQ(D::Bind(&first, &Listener::OnA), D::Bind(&first, &Listener::OnA));
    EXPECT_NE(D::Bind(&first, &Listener::OnA), D::Bind(&first, &Listener::OnB));
    EXPECT_NE(D::Bind(&first, &Listener::OnA), D::Bind(&second, &Listener::OnA));

    const D lambda = [](int) {};
    const D copy = lambda;
    // The text matches the first lambda, but it is a separate closure, so it must compare unequal
    // while a copy stays equal.
    const D other = [](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, other);
    EXPECT_EQ(D{}, D{});
    EXPECT_NE(D{}, lambda);
}

TEST(Event, RemovesTheLastEqualHandlerAndKeepsOrder)
{
    std::vector<std::string> calls;
    Listener listener{&calls, "l"};
    IntEvent event;
    event += IntEvent::Handler::Bind(&listener, &Listener::OnA);
    event += IntEvent::Handler::Bind(&listener, &Listener::OnB);
    event += IntEvent::Handler::Bind(&listener, &Listener::OnA);

    EXPECT_TRUE(event.Remove(IntEvent::Handler::Bind(&listener, &Listener::OnA)));
    event.Invoke(1);
    // From A, B, A the last A goes, leaving A1, B1. Removing the first match would have left B1,
    // A1.
    EXPECT_EQ(calls, (std::vector<std::string>{"l.A1", "l.B1"}));
    EXPECT_FALSE(event.Remove(IntEvent::Handler([](int) {})));
}

TEST(Event, ChangesDuringInvokeApplyToTheNextInvoke)
{
    IntEvent event;
    std::vector<std::string> calls;
    IntEvent::Handler late = [&calls](int value) { calls.push_back("late" + std::to_string(value)); };
    // Declared before it is assigned because the lambda captures it by reference and passes it to
    // Remove.
    IntEvent::Handler self;
    self = [&](int value) {
        calls.push_back("self" + std::to_string(value));
        event.Remove(self);
        event.Add(late);
    };
    event.Add(self);
    event.Invoke(1);
    event.Invoke(2);
    // Invoke(1) runs self, which swaps itself for late. The added handler does not join that call,
    // so "late1" is absent and Invoke(2) gives "late2".
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "late2"}));
}

} // namespace

namespace {

TEST(Event, ARemovalDuringInvokeLeavesTheRunningSnapshotWhole)
{
    Engine::Event<> event;
    std::vector<int> calls;
    Engine::Event<>::Handler second = [&calls] { calls.push_back(2); };
    Engine::Event<>::Handler first = [&] {
        calls.push_back(1);
        event.Remove(second);
        event.Clear();
    };
    event += first;
    event += second;
    event.Invoke();
    // The first handler removes the second and clears the event, yet 2 is still recorded because
    // this call began with both.
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the handlers of this invocation all run";
    event.Invoke();
    EXPECT_EQ(calls.size(), 2U);
    EXPECT_TRUE(event.Empty());
}

} // namespace
