/*
 * Checks how transforms combine their placement with that of their parents, convert between world
 * and local values, and drop values kept between calls once something above them changes. Each
 * test gets a new world with two separate roots, and hangs one under the other where it needs a
 * chain. Expected positions are worked out by hand; the tests of kept values take the expected
 * direction from rotations multiplied afresh, so a stale value is not compared with itself.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Compares with a tolerance because turns by 90 degrees leave small remainders in floats, which an
// exact comparison would reject.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

// The world rotation worked out afresh from the local rotations up the parents.
Quaternion FreshRotation(const Engine::Transform& transform)
{
    Quaternion rotation = transform.LocalRotation();
    for (const Engine::Transform* parent = transform.Parent(); parent != nullptr; parent = parent->Parent()) {
        // The parent's rotation goes on the left, as it turns what those below have already
        // turned; quaternion products depend on their order.
        rotation = parent->LocalRotation() * rotation;
    }
    return rotation;
}

class TransformTest : public ::testing::Test {
protected:
    // Declared before the two references, which are initialised from it in order of declaration.
    // Despite its name, the child starts as a root.
    Engine::World world;
    Engine::GameObject& parent = world.CreateGameObject("Parent");
    Engine::GameObject& child = world.CreateGameObject("Child");
};

TEST_F(TransformTest, WorldPlacementComposesThroughParents)
{
    parent.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0F, 90.0F, 0.0F));
    parent.GetTransform().SetLocalScale({2.0F, 2.0F, 2.0F});
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // The parent doubles this to (0, 0, 2), turns it to (2, 0, 0) and adds its own x of 10, which
    // gives (12, 0, 0).
    child.GetTransform().SetLocalPosition({0.0F, 0.0F, 1.0F});

    // Forward of a parent turned 90 degrees about y points along +x.
    ExpectNear(child.GetTransform().Position(), {12.0F, 0.0F, 0.0F});
    ExpectNear(child.GetTransform().Forward(), {1.0F, 0.0F, 0.0F});
    ExpectNear(child.GetTransform().LossyScale(), {2.0F, 2.0F, 2.0F});

    // Lies 4 above the parent. The turn about y leaves that direction alone and the scale of 2
    // halves it, so the local position is (0, 2, 0).
    child.GetTransform().SetPosition({10.0F, 4.0F, 0.0F});
    ExpectNear(child.GetTransform().LocalPosition(), {0.0F, 2.0F, 0.0F});
    ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({1.0F, 2.0F, 3.0F})),
        {1.0F, 2.0F, 3.0F});
}

// World matrices and rotations are kept between calls; every way of moving a transform must reach those
// kept below it.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryMoveAbove)
{
    Engine::GameObject& grandchild = child.CreateChild("Grandchild");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
    grandchild.GetTransform().SetLocalPosition({0.0F, 0.0F, 1.0F});
    Engine::GameObject& other = world.CreateGameObject("Other");
    other.GetTransform().SetPosition({0.0F, 0.0F, 100.0F});

    struct Move {
        const char* what = nullptr;
        void (*apply)(Engine::GameObject& parent, Engine::GameObject& child, Engine::GameObject& other) = nullptr;
        Vector3 grandchildAt;
    };
    // The moves build on one another with no reset between them, so a row's expected position
    // holds only in this order.
    const Move moves[] = {
        {"parent moved",
            [](auto& p, auto&, auto&) {
                p.GetTransform().SetLocalPosition({5.0F, 0.0F, 0.0F});
            },
            {5.0F, 1.0F, 1.0F}},
        {"parent turned",
            [](auto& p, auto&, auto&) {
                // From the parent, the grandchild lies at (0, 1, 1). The turn takes that to (1, 1,
                // 0), and the parent's x of 5 makes it (6, 1, 0).
                p.GetTransform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
            },
            {6.0F, 1.0F, 0.0F}},
        {"parent scaled",
            [](auto& p, auto&, auto&) {
                // Doubles the offset (1, 1, 0) to (2, 2, 0), again added to x = 5.
                p.GetTransform().SetLocalScale({2.0F, 2.0F, 2.0F});
            },
            {7.0F, 2.0F, 0.0F}},
        {"child moved in world space",
            [](auto&, auto& c, auto&) {
                // Under a parent at x = 5, turned and scaled by 2, this is the local position (0,
                // 0, -2.5). Hung under the other object at z = 100 in the next row, the child is
                // at 97.5 and the grandchild 1 further, at 98.5; the last row's turn swings that 1
                // onto x.
                c.GetTransform().SetPosition({0.0F, 0.0F, 0.0F});
            },
            {2.0F, 0.0F, 0.0F}},
        {"child put under another, keeping its local placement",
            [](auto&, auto& c, auto& o) { c.GetTransform().SetParent(&o.GetTransform(), false); }, {0.0F, 0.0F, 98.5F}},
        {"child rotated about its own axis",
            [](auto&, auto& c, auto&) { c.GetTransform().Rotate(Vector3(0.0F, 90.0F, 0.0F)); }, {1.0F, 0.0F, 97.5F}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // Reading first keeps the matrices the move must then make stale.
        (void)grandchild.GetTransform().LocalToWorldMatrix();
        (void)grandchild.GetTransform().WorldToLocalMatrix();
        (void)grandchild.GetTransform().Rotation();
        move.apply(parent, child, other);
        // Checks the direction before the matrices are asked for again, so that working those out
        // cannot hide a stale rotation.
        ExpectNear(grandchild.GetTransform().Forward(), FreshRotation(grandchild.GetTransform()) * Vector3::forward);
        ExpectNear(grandchild.GetTransform().Position(), move.grandchildAt);
        ExpectNear(grandchild.GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero), move.grandchildAt);
        ExpectNear(grandchild.GetTransform().InverseTransformPoint(move.grandchildAt), Vector3::zero);
    }
}

// A rotation may be kept where no matrix is (directions are asked for more often than points).
TEST_F(TransformTest, AKeptRotationAloneFollowsATurnAbove)
{
    Engine::GameObject& grandchild = child.CreateChild("Grandchild");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // A turn about z leaves forward at +z, so the parent's turn below is what brings it to +x; a
    // stale rotation would still give +z.
    grandchild.GetTransform().SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    (void)grandchild.GetTransform().Rotation();
    parent.GetTransform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
    ExpectNear(grandchild.GetTransform().Forward(), FreshRotation(grandchild.GetTransform()) * Vector3::forward);
}

TEST_F(TransformTest, CopiesWorkTheirPlacementOutUnderTheirOwnParent)
{
    parent.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    (void)child.GetTransform().LocalToWorldMatrix();
    Engine::GameObject& elsewhere = world.CreateGameObject("Elsewhere");
    elsewhere.GetTransform().SetPosition({0.0F, 0.0F, -3.0F});

    // The original's local position is zero, but its kept matrix says x = 10. A copy still using
    // that matrix would stand there and not at its new parent's z of -3.
    Engine::GameObject& copy = world.Instantiate(child, &elsewhere.GetTransform());
    ExpectNear(copy.GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero), {0.0F, 0.0F, -3.0F});
    // With no parent given, the copy is a root, so its zero local position puts it at the origin.
    Engine::GameObject& root = world.Instantiate(child);
    ExpectNear(root.GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(Vector3::zero), {0.0F, 0.0F, 0.0F});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement)
{
    parent.GetTransform().SetPosition({5.0F, 0.0F, 0.0F});
    child.GetTransform().SetPosition({1.0F, 1.0F, 1.0F});
    struct Case {
        bool worldPositionStays = false;
        Vector3 expectedWorld;
    };
    for (const Case& c : {Case{true, {1.0F, 1.0F, 1.0F}}, Case{false, {6.0F, 1.0F, 1.0F}}}) {
        // Takes the child out first, so both cases start from the same root placement. Keeping the
        // world position leaves (1, 1, 1); keeping the local one adds the parent's x of 5 and
        // gives (6, 1, 1).
        child.GetTransform().SetParent(nullptr);
        child.GetTransform().SetPosition({1.0F, 1.0F, 1.0F});
        child.GetTransform().SetParent(&parent.GetTransform(), c.worldPositionStays);
        ExpectNear(child.GetTransform().Position(), c.expectedWorld);
        EXPECT_EQ(child.Parent(), &parent);
    }
    // The last case left the child under the parent, so this would close a loop, which is refused
    // with an exception.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), std::logic_error);
}

TEST_F(TransformTest, MovesAlongItsOwnAxes)
{
    child.GetTransform().SetRotation(Quaternion::Euler(0.0F, 90.0F, 0.0F));
    // Moves along its own forward, which the turn has pointed at +x; the same vector in world
    // space below adds to z instead.
    child.GetTransform().Translate({0.0F, 0.0F, 2.0F});
    ExpectNear(child.GetTransform().Position(), {2.0F, 0.0F, 0.0F});
    child.GetTransform().Translate({0.0F, 0.0F, 2.0F}, Engine::Space::World);
    ExpectNear(child.GetTransform().Position(), {2.0F, 0.0F, 2.0F});
    // Adds to the turn already there: twice 90 degrees makes 180, so forward is -z.
    child.GetTransform().Rotate({0.0F, 90.0F, 0.0F});
    ExpectNear(child.GetTransform().Forward(), {0.0F, 0.0F, -1.0F});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged)
{
    auto& a = parent.CreateChild("a");
    auto& b = parent.CreateChild("b");
    auto& c = parent.CreateChild("c");
    // From a, b, c the order becomes c, a, b, and the next call makes it c, b, a.
    c.GetTransform().SetAsFirstSibling();
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&parent.Child(0), &c);
    EXPECT_EQ(&parent.Child(1), &b);
    EXPECT_EQ(&parent.Child(2), &a);
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 2U);
    // Moves b from the middle to the front, which leaves b, c, a.
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&parent.Child(0), &b);
    EXPECT_EQ(parent.GetTransform().Find("c"), &c.GetTransform());
    EXPECT_EQ(parent.GetTransform().Find("missing"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree)
{
    parent.SetActive(false);
    // The child's own switch is not touched in this test; its answer changes only with where it
    // hangs.
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

} // namespace
