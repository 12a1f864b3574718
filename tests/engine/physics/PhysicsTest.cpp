/*
 * Drives the trigger contacts of the physics through a small world: a runner with a box and a coin
 * with a sphere, both writing what they are told into one shared list of lines. The tests place
 * the objects, call Step, then read the list, because contacts are compared with those of the step
 * before. One new contact gives two lines, one from each side, so a count of 2 means a single
 * pair.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class ContactJournal final : public Engine::Behaviour {
public:
    explicit ContactJournal(std::vector<std::string>* lines) : _lines(lines) {}
    void OnTriggerEnter(Engine::Collider& other) override
    {
        _lines->push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name());
    }
    void OnTriggerExit(Engine::Collider& other) override
    {
        _lines->push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name());
    }

private:
    std::vector<std::string>* _lines;
};

// The lines are declared before the world, so they outlive the journals in it that write through a
// raw pointer.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.SetService(&physics); }
    // The world's teardown disables the colliders; they must not reach the physics after it is gone.
    ~PhysicsTest() override { world.SetService<Engine::Physics>(nullptr); }

    // The box is a trigger and the coin's sphere is solid, which is enough for a contact as long
    // as one of the two has a body.
    Engine::GameObject& Runner(bool withBody = true)
    {
        auto& runner = world.CreateGameObject("runner");
        auto& box = runner.AddComponent<Engine::BoxCollider>();
        box.IsTrigger = true;
        if (withBody) {
            runner.AddComponent<Engine::Rigidbody>();
        }
        runner.AddComponent<ContactJournal>(&lines);
        return runner;
    }
    Engine::GameObject& Coin(float x)
    {
        auto& coin = world.CreateGameObject("coin");
        coin.GetTransform().SetPosition({x, 0.0F, 0.0F});
        coin.AddComponent<Engine::SphereCollider>().Radius = 0.25F;
        coin.AddComponent<ContactJournal>(&lines);
        return coin;
    }

    std::vector<std::string> lines;
    Engine::World world;
    Engine::Physics physics{world};
};

TEST_F(PhysicsTest, EnterOnceWhileOverlappingAndExitWhenApart)
{
    auto& runner = Runner();
    Coin(3.0F);
    // The box reaches 0.5 and the sphere starts at 2.75, so x = 1.0 ends at 1.5 and is apart,
    // while 2.5 ends at 3.0 and overlaps. 2.8 and 3.0 keep the overlap and must add no lines; at
    // 5.0 the box starts at 4.5, past the sphere's end at 3.25.
    for (float x : {0.0F, 1.0F, 2.5F, 2.8F, 3.0F, 5.0F}) {
        runner.GetTransform().SetPosition({x, 0.0F, 0.0F});
        world.Step(0.02F);
    }
    EXPECT_THAT(lines, ElementsAre("runner enter coin", "coin enter runner", "runner exit coin", "coin exit runner"));
}

TEST_F(PhysicsTest, PairsWithoutABodyOrTriggerNeverTouch)
{
    auto& runner = Runner(false);
    Coin(0.0F);
    world.Step(0.02F);
    EXPECT_TRUE(lines.empty());
    // The body and the trigger flag change on live objects that don't move, so the physics has to
    // take up such changes at the next step.
    runner.AddComponent<Engine::Rigidbody>();
    runner.GetComponent<Engine::BoxCollider>()->IsTrigger = false;
    world.Step(0.02F);
    EXPECT_TRUE(lines.empty()) << "two solid colliders give no trigger contact";
    runner.GetComponent<Engine::BoxCollider>()->IsTrigger = true;
    world.Step(0.02F);
    EXPECT_EQ(lines.size(), 2U);
}

TEST_F(PhysicsTest, DisabledOrDestroyedCollidersDropOut)
{
    Runner();
    auto& coin = Coin(0.0F);
    coin.GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    world.Step(0.02F);
    EXPECT_TRUE(lines.empty());
    coin.GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    world.Step(0.02F);
    EXPECT_EQ(lines.size(), 2U);
    // The coin is destroyed while it touches the runner, so its collider and the open contact both
    // have to go. The runner's collider is the one left.
    world.Destroy(coin);
    world.Step(0.02F);
    world.Step(0.02F);
    EXPECT_EQ(physics.ColliderCount(), 1U);
    EXPECT_EQ(physics.ContactCount(), 0U);
}

TEST_F(PhysicsTest, SphereAgainstBoxUsesTheClosestPoint)
{
    auto& runner = Runner();
    auto& coin = Coin(0.0F);
    // The box reaches 0.5 along each axis; a sphere of 0.25 at the corner diagonal (0.7, 0.7) misses it
    // although the two boxes overlap.
    coin.GetTransform().SetPosition({0.7F, 0.7F, 0.0F});
    world.Step(0.02F);
    EXPECT_TRUE(lines.empty());
    // The box now reaches 0.8 on both axes and holds the sphere's centre. Before, its closest
    // point was (0.5, 0.5), about 0.28 from the centre and so beyond the radius of 0.25.
    runner.GetTransform().SetPosition({0.3F, 0.3F, 0.0F});
    world.Step(0.02F);
    EXPECT_EQ(lines.size(), 2U);
}

} // namespace
