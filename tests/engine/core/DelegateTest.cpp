#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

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

    const D lambda = [](int) {};
    const D copy = lambda;
    const D other = [](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, other);
    EXPECT_EQ(D{}, D{});
    EXPECT_NE(D{}, lambda);
}

} // namespace
