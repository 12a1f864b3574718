/*
 * Checks the scene helpers against a real world: cloning a template under a parent, clearing
 * children, copying a placement and swapping a button's click action. Parents are moved, turned or
 * scaled on purpose, so that mixing up local and world space gives a wrong result. Destroyed
 * children only disappear once the world has been stepped.
 */
#include "utils/SceneObjectUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Utils {
namespace {

// A component of a template, with a handle into the template's own subtree.
class Row final : public Engine::Behaviour {
public:
    Row() = default;
    Row(const Row&) = default;
    // Refers to a child of the template. In a clone it has to lead to the clone's own child, not
    // back into the template.
    Engine::Ref<Engine::GameObject> Label;
};

TEST(SceneObjectUtils, InstantiateTemplateKeepsTheWorldPlacementAtUnitScale)
{
    Engine::World world;
    Engine::GameObject& list = world.CreateGameObject("List");
    // With this parent, keeping the template's numbers as local ones would put the copy at 100 + 2
    // * 10 = 120 and 50 + 2 * 20 = 90 instead of at (10, 20, 0).
    list.GetTransform().SetPosition({100, 50, 0});
    list.GetTransform().SetLocalScale({2, 2, 2});
    Engine::GameObject& templ = world.CreateTemplate("Row");
    templ.GetTransform().SetPosition({10, 20, 0});
    templ.GetTransform().SetLocalScale({0.5F, 0.5F, 0.5F});
    auto& row = templ.AddComponent<Row>();
    row.Label = templ.CreateChild("Label");

    Row& copy = SceneObjectUtils::InstantiateTemplate(list.GetTransform(), row);
    EXPECT_NE(&copy, &row);
    EXPECT_EQ(copy.GetTransform().Parent(), &list.GetTransform());
    EXPECT_THAT(copy.GetTransform().Position(), MathTest::IsNear(Engine::Vector3(10, 20, 0), 1e-4F));
    // The local scale is reset to one, so neither the template's 0.5 nor a correction for the
    // parent's 2 survives.
    EXPECT_EQ(copy.GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
    // Stops the test here if the handle is empty, since the next line goes through it.
    ASSERT_TRUE(copy.Label);
    EXPECT_EQ(copy.Label->GetTransform().Parent(), &copy.GetTransform()) << "the copy's own label";
}

TEST(SceneObjectUtils, DestroyChildrenRemovesThemAtTheEndOfTheFrame)
{
    Engine::World world;
    Engine::GameObject& parent = world.CreateGameObject("Parent");
    for (const char* name : {"a", "b", "c"}) {
        parent.CreateChild(name);
    }
    SceneObjectUtils::DestroyChildren(parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3U) << "destruction waits for the frame's end";
    // Any step will do, as its end is what carries out the pending destruction.
    world.Step(0.02F);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0U);
}

TEST(SceneObjectUtils, CopyPositionAndRotationIsInWorldSpace)
{
    Engine::World world;
    Engine::GameObject& moved = world.CreateGameObject("Parent");
    // The target's parent is both moved and turned, so writing the source's values as local ones
    // would miss its position and its rotation.
    moved.GetTransform().SetPosition({5, 0, 0});
    moved.GetTransform().SetEulerAngles({0, 90, 0});
    Engine::GameObject& target = moved.CreateChild("Target");
    Engine::GameObject& source = world.CreateGameObject("Source");
    source.GetTransform().SetPosition({1, 2, 3});
    source.GetTransform().SetEulerAngles({0, 0, 30});
    SceneObjectUtils::CopyPositionAndRotation(target.GetTransform(), source.GetTransform());
    EXPECT_THAT(target.GetTransform().Position(), MathTest::IsNear(Engine::Vector3(1, 2, 3), 1e-4F));
    EXPECT_THAT(target.GetTransform().Rotation(), MathTest::IsSameRotation(source.GetTransform().Rotation()));
}

TEST(SceneObjectUtils, SetOnClickListenerLeavesOnlyTheNewActionBesidesTheSetUps)
{
    // Counts the calls that arrive through the persistent listener, which the helpers must leave
    // alone.
    struct Target final : Engine::Behaviour {
        Target() = default;
        Target(const Target&) = default;
        void OnBuilt() { ++built; }
        int built = 0;
    };
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    auto& target = object.AddComponent<Target>();
    button.OnClick().AddPersistentListener(target, &Target::OnBuilt);
    std::vector<std::string> clicks;
    // A listener added at run time, without the helper, is also expected to go when the helper
    // sets its action.
    button.OnClick().AddListener([&clicks] { clicks.emplace_back("earlier"); });

    SceneObjectUtils::SetOnClickListener(button, [&clicks] { clicks.emplace_back("first"); });
    SceneObjectUtils::SetOnClickListener(button, [&clicks] { clicks.emplace_back("second"); });
    button.Press();
    // One press leaves a single entry, so "earlier" and "first" were both removed and not merely
    // run before "second".
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
    EXPECT_EQ(target.built, 1) << "the set-up's listener stays";

    SceneObjectUtils::RemoveOnClickListener(button);
    // The second press adds no click but raises the count from 1 to 2: only the persistent
    // listener is left.
    button.Press();
    EXPECT_EQ(clicks.size(), 1U);
    EXPECT_EQ(target.built, 2);
}

} // namespace
} // namespace Utils
