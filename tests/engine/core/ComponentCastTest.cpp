#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// An interface that is not a component, reached from a component that lists it second, so that it sits
// at an offset inside the object.
class IScored {
public:
    virtual ~IScored() = default;
    [[nodiscard]] virtual int Score() const = 0;
};

class Plain final : public Engine::Behaviour {};

class Scored final : public Engine::Behaviour, public IScored {
public:
    [[nodiscard]] int Score() const override { return 7; }
};

class Base : public Engine::Behaviour {};
class Derived final : public Base, public IScored {
public:
    [[nodiscard]] int Score() const override { return 9; }
};

// The casts are answered from a table after their first time; the second round must give what
// dynamic_cast gives.
TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes)
{
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Object");
    Engine::Component* components[] = {&object.GetTransform(), &object.AddComponent<Plain>(),
        &object.AddComponent<Scored>(), &object.AddComponent<Derived>()};
    for (int round = 0; round < 2; ++round) {
        for (Engine::Component* component : components) {
            SCOPED_TRACE(round);
            EXPECT_EQ(Engine::ComponentCast<IScored>(component), dynamic_cast<IScored*>(component));
            EXPECT_EQ(Engine::ComponentCast<Base>(component), dynamic_cast<Base*>(component));
            EXPECT_EQ(Engine::ComponentCast<Engine::Transform>(component), dynamic_cast<Engine::Transform*>(component));
            EXPECT_EQ(Engine::ComponentCast<const Scored>(static_cast<const Engine::Component*>(component)),
                dynamic_cast<const Scored*>(component));
        }
    }
    EXPECT_EQ(Engine::ComponentCast<IScored>(static_cast<Engine::Component*>(nullptr)), nullptr);
}

// Asked for by one test only, so its first cast is there.
class IAskedOnce {
public:
    virtual ~IAskedOnce() = default;
};

TEST(ComponentCast, AKindFirstCastMidRunAsksNothingOfTheHeap)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Object");
    Engine::Component* components[] = {&object.GetTransform(), &object.AddComponent<Plain>(),
        &object.AddComponent<Scored>(), &object.AddComponent<Derived>()};
    for (Engine::Component* component : components) {
        (void)component->TypeSlot();
    }
    const std::uint64_t before = Testing::AllocationCount();
    for (Engine::Component* component : components) {
        EXPECT_EQ(Engine::ComponentCast<IAskedOnce>(component), nullptr);
    }
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
}

// More types than the table has slots for: those beyond it are answered without it, and still right.
template <std::size_t N>
class Numbered final : public Engine::Behaviour, public IScored {
public:
    [[nodiscard]] int Score() const override { return static_cast<int>(N); }
};

template <std::size_t... N>
std::vector<Engine::Component*> AddNumbered(Engine::GameObject& object, std::index_sequence<N...> /*numbers*/)
{
    return {&object.AddComponent<Numbered<N>>()...};
}

TEST(ComponentCast, TypesBeyondTheTableStillCastRight)
{
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Object");
    const std::vector<Engine::Component*> components = AddNumbered(object,
        std::make_index_sequence<Engine::Detail::CastOffsets::Slots + 4>());
    ASSERT_GE(components.back()->TypeSlot(), Engine::Detail::CastOffsets::Slots);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            SCOPED_TRACE(i);
            IScored* scored = Engine::ComponentCast<IScored>(components[i]);
            ASSERT_EQ(scored, dynamic_cast<IScored*>(components[i]));
            EXPECT_EQ(scored->Score(), static_cast<int>(i));
            EXPECT_EQ(Engine::ComponentCast<Base>(components[i]), nullptr);
        }
    }
}

TEST(ComponentCast, ComponentLookUpsFindInterfacesAndBasesInOrder)
{
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Object");
    object.AddComponent<Plain>();
    auto& scored = object.AddComponent<Scored>();
    auto& derived = object.AddComponent<Derived>();

    ASSERT_NE(object.GetComponent<IScored>(), nullptr);
    EXPECT_EQ(object.GetComponent<IScored>()->Score(), 7);
    EXPECT_EQ(object.GetComponent<Base>(), &derived);
    const std::vector<IScored*> all = object.GetComponents<IScored>();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0], static_cast<IScored*>(&scored));
    EXPECT_EQ(all[1]->Score(), 9);
}

} // namespace
