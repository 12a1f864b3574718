/*
 * Checks when two delegates count as the same handler and where a bound call lands. Equality is
 * tested across method, object, lambda and empty delegates, and across the two ways of binding,
 * with the method as an argument or as a template parameter. Calls are observed through a shared
 * list of strings or a running total.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnA(int value) { calls->push_back(name + ".A" + std::to_string(value)); }
    void OnB(int value) { calls->push_back(name + ".B" + std::to_string(value)); }
};

TEST(Delegate, EqualWhenSameMethodOnSameObject)
{
    std::vector<std::string> calls;
    Listener first{&calls, "first"};
    Listener second{&calls, "second"};
    using D = Engine::Delegate<void(int)>;

    EXPECT_EQ(D::Bind(&first, &Listener::OnA), D::Bind(&first, &Listener::OnA));
    EXPECT_NE(D::Bind(&first, &Listener::OnA), D::Bind(&first, &Listener::OnB));
    EXPECT_NE(D::Bind(&first, &Listener::OnA), D::Bind(&second, &Listener::OnA));

    // Two lambdas with identical text are still different handlers; only a copy equals its source.
    const D lambda = [](int) {};
    const D copy = lambda; // NOLINT(performance-unnecessary-copy-initialization): the copy is what is compared
    const D other = [](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, other);
    EXPECT_EQ(D{}, D{});
    EXPECT_NE(D{}, lambda);
}

TEST(Delegate, MethodNamedAtCompileTimeIsTheSameHandler)
{
    std::vector<std::string> calls;
    Listener first{&calls, "first"};
    Listener second{&calls, "second"};
    using D = Engine::Delegate<void(int)>;

    EXPECT_EQ(D::Bind<&Listener::OnA>(&first), D::Bind(&first, &Listener::OnA));
    EXPECT_NE(D::Bind<&Listener::OnA>(&first), D::Bind(&first, &Listener::OnB));
    EXPECT_NE(D::Bind<&Listener::OnA>(&first), D::Bind<&Listener::OnA>(&second));
    // A null object is refused at binding, before there is a delegate to call.
    EXPECT_THROW((void)D::Bind<&Listener::OnA>(static_cast<Listener*>(nullptr)), std::invalid_argument);

    D::Bind<&Listener::OnA> (&first)(1);
    D::Bind(&second, &Listener::OnB)(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.A1", "second.B2"}));
}

// A method of a second base sits at an offset within the object; the call must land on that base.
struct Named {
    virtual ~Named() = default;
    std::string label = "unnamed";
};
struct Counter {
    virtual ~Counter() = default;
    int total = 0;
    void Add(int value) { total += value; }
};
struct Both final : Named, Counter {};

TEST(Delegate, BoundMethodOfASecondBaseReachesThatBase)
{
    Both both;
    using D = Engine::Delegate<void(int)>;
    D::Bind<&Counter::Add>(static_cast<Counter*>(&both))(3);
    D::Bind(static_cast<Counter*>(&both), &Counter::Add)(4);
    // 3 through the template form plus 4 through the argument form makes 7 only if both calls
    // reach the same Counter; the untouched label shows that neither wrote into Named instead.
    EXPECT_EQ(both.total, 7);
    EXPECT_EQ(both.label, "unnamed");
}

} // namespace
