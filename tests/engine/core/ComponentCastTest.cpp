#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <typeinfo>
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

// Types beyond the table's slots: numbers are handed out to these first, so that the components below
// come after them. Cheap to make, unlike that many component types.
template <std::size_t N>
struct SlotTaker {
};

template <std::size_t... N>
void TakeSlots(std::index_sequence<N...> /*numbers*/)
{
    (static_cast<void>(Engine::Detail::ComponentTypeSlot(typeid(SlotTaker<N>))), ...);
}

class LateScored final : public Engine::Behaviour, public IScored {
public:
    [[nodiscard]] int Score() const override { return 3; }
};
class LateDerived final : public Base, public IScored {
public:
    [[nodiscard]] int Score() const override { return 4; }
};

// Those whose slot lies beyond the table are answered without it, and still right.
TEST(ComponentCast, TypesBeyondTheTableStillCastRight)
{
    TakeSlots(std::make_index_sequence<Engine::Detail::CastOffsets::Slots>());
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Object");
    Engine::Component* components[] = {&object.AddComponent<LateScored>(), &object.AddComponent<LateDerived>()};
    for (Engine::Component* component : components) {
        ASSERT_GE(component->TypeSlot(), Engine::Detail::CastOffsets::Slots);
    }
    for (int round = 0; round < 2; ++round) {
        for (Engine::Component* component : components) {
            SCOPED_TRACE(round);
            IScored* scored = Engine::ComponentCast<IScored>(component);
            ASSERT_EQ(scored, dynamic_cast<IScored*>(component));
            EXPECT_EQ(Engine::ComponentCast<Base>(component), dynamic_cast<Base*>(component));
        }
    }
    EXPECT_EQ(Engine::ComponentCast<IScored>(components[0])->Score(), 3);
    EXPECT_EQ(Engine::ComponentCast<IScored>(components[1])->Score(), 4);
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
