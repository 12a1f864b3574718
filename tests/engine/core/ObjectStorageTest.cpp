#include "engine/core/ObjectStorage.h"

#include "support/AllocationCount.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A component with a handle into its own template, as lane items have (their generator, their picture).
class Spinner final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Target;
    float Speed = 0.0F;
};

TEST(ObjectStorage, KeepsBlocksBySizeForTheNextOfTheirSize)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "under a sanitizer the storage keeps nothing";
    }
    namespace Storage = Engine::ObjectStorage;
    void* first = Storage::Allocate(100);
    const std::size_t held = Storage::HeldBytes();
    Storage::Release(first, 100);
    EXPECT_EQ(Storage::HeldBytes(), held + 112) << "kept whole, as its size class";
    EXPECT_EQ(Storage::Allocate(105), first) << "any size of the class fits";
    EXPECT_EQ(Storage::HeldBytes(), held);
    void* other = Storage::Allocate(90);
    EXPECT_NE(other, first) << "a smaller class has blocks of its own";
    Storage::Release(other, 90);
    Storage::Release(first, 105);

    void* large = Storage::Allocate(Storage::LargestPooled + 1);
    const std::size_t beforeLarge = Storage::HeldBytes();
    Storage::Release(large, Storage::LargestPooled + 1);
    EXPECT_EQ(Storage::HeldBytes(), beforeLarge) << "large blocks go back to the heap";
}

TEST(ObjectStorage, AHandleToADestroyedObjectStaysEmptyWhenItsMemoryIsTakenAgain)
{
    Engine::World world;
    auto& gone = world.CreateGameObject("a name too long for the string itself");
    auto& goneSpinner = gone.AddComponent<Spinner>();
    const Engine::Ref<Engine::GameObject> toGone(gone);
    const Engine::Ref<Spinner> toGoneSpinner(goneSpinner);
    const void* goneAddress = &gone;
    world.DestroyImmediate(gone);

    auto& next = world.CreateGameObject("another name too long for the string");
    auto& nextSpinner = next.AddComponent<Spinner>();
    if (Testing::AllocationsCounted()) {
        EXPECT_EQ(static_cast<const void*>(&next), goneAddress) << "the storage hands the same block out again";
    }
    EXPECT_EQ(toGone.Get(), nullptr);
    EXPECT_EQ(toGoneSpinner.Get(), nullptr);
    EXPECT_EQ(next.Name(), "another name too long for the string");
    EXPECT_EQ(Engine::Ref<Spinner>(nextSpinner).Get(), &nextSpinner);
}

TEST(ObjectStorage, CopiesOfATemplateTakeWhatDestroyedCopiesLeft)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    Engine::World world;
    auto& lane = world.CreateGameObject("Lane");
    // Names longer than a string holds in itself, a child, and a handle into the copy to remap.
    auto& templ = world.CreateTemplate("FloatingObstacle");
    auto& picture = templ.CreateChild("Picture of the obstacle");
    auto& spinner = templ.AddComponent<Spinner>();
    spinner.Target = picture.GetTransform();
    spinner.Speed = 3.0F;

    std::uint64_t allocations = 0;
    std::vector<Engine::GameObject*> copies;
    copies.reserve(8);
    for (int round = 0; round < 10; ++round) {
        const std::uint64_t before = Testing::AllocationCount();
        copies.clear();
        for (int i = 0; i < 8; ++i) {
            copies.push_back(&world.Instantiate(templ, &lane.GetTransform()));
        }
        for (Engine::GameObject* copy : copies) {
            ASSERT_EQ(copy->Name(), "FloatingObstacle(Clone)");
            ASSERT_EQ(copy->Child(0).Name(), "Picture of the obstacle");
            const auto* copied = copy->GetComponent<Spinner>();
            ASSERT_NE(copied, nullptr);
            ASSERT_EQ(copied->Target.Get(), &copy->Child(0).GetTransform()) << "the handle points into the copy";
            ASSERT_EQ(copied->Speed, 3.0F);
        }
        for (Engine::GameObject* copy : copies) {
            world.Destroy(*copy);
        }
        world.Step(0.02F);
        ASSERT_EQ(lane.ChildCount(), 0U);
        // The first rounds find the storage empty and the world's own lists still growing (the list of
        // components keeps the places of destroyed ones until enough are free to close them up).
        if (round >= 4) {
            allocations += Testing::AllocationCount() - before;
        }
    }
    EXPECT_EQ(allocations, 0U);
}

} // namespace

namespace {

// A lane item as the game has them: a name too long for the string itself, components with lists of
// their own, and a child.
Engine::GameObject& LaneItemTemplate(Engine::World& world)
{
    auto& templ = world.CreateTemplate("FloatingObstacle");
    auto& picture = templ.CreateChild("Picture of the obstacle");
    templ.AddComponent<Spinner>().Target = picture.GetTransform();
    picture.AddComponent<Spinner>();
    return templ;
}

} // namespace

TEST(ObjectStorage, ADemandAddsUpAndTakesTheLargerOfEitherCountForEachSize)
{
    namespace Storage = Engine::ObjectStorage;
    Storage::Demand small;
    small.AddBlock(20);
    small.AddBlock(30);
    small.AddName(40);
    Storage::Demand large;
    large.AddBlock(100);
    large.AddName(20);
    large.AddName(24);

    Storage::Demand sum = small;
    sum += large;
    EXPECT_EQ(sum.Blocks(32), 2U) << "20 and 30 bytes share a size class";
    EXPECT_EQ(sum.Blocks(112), 1U);
    EXPECT_EQ(sum.Names(), 3U);
    EXPECT_EQ(sum.LongestName(), 40U);

    const Storage::Demand either = Storage::Demand::Either(small, large);
    EXPECT_EQ(either.Blocks(32), 2U);
    EXPECT_EQ(either.Blocks(112), 1U);
    EXPECT_EQ(either.Names(), 2U);
    EXPECT_EQ(either.LongestName(), 40U);
    EXPECT_EQ(either.Blocks(Storage::LargestPooled + 1), 0U) << "large blocks are not the storage's";
}

TEST(ObjectStorage, ACopyMakesItsListOfComponentsOnceAtItsSize)
{
    // A list that grew as the transform went in and again for the rest would leave a block of each
    // size it passed through behind, and take one more than a copy needs.
    Engine::World world;
    auto& templ = world.CreateTemplate("Plain");
    templ.AddComponent<Spinner>();
    // Two more, so that the templates' own list has room for the copy made among them.
    (void)world.CreateTemplate("Other");
    (void)world.CreateTemplate("Another");
    const Engine::ObjectStorage::Demand one = world.CopyDemand(templ);
    EXPECT_EQ(one.Blocks(2 * sizeof(void*)), 1U) << "the list of the transform and the spinner";
    EXPECT_EQ(one.Components(), 2U);
}

TEST(ObjectStorage, CopiesOfATemplateUpToWhatWasReservedTakeNothingFromTheHeap)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "under a sanitizer the storage keeps nothing";
    }
    namespace Storage = Engine::ObjectStorage;
    Engine::World world;
    auto& lane = world.CreateGameObject("Lane");
    const auto& templ = LaneItemTemplate(world);
    const Storage::Demand one = world.CopyDemand(templ);
    EXPECT_GT(one.Blocks(sizeof(Engine::GameObject)), 0U);
    EXPECT_EQ(one.Names(), 2U) << "the copy's name and its child's are too long for the string itself";

    // Copies all alive at once, more than any before: without the reservation many ask the heap.
    constexpr std::size_t Copies = 40;
    Storage::Demand all;
    for (std::size_t i = 0; i < Copies; ++i) {
        all += one;
    }
    Storage::Reserve(all);
    // The list the copies hang in is the storage's too, and the one who knows how many come sizes it.
    lane.ReserveChildren(Copies + 1);
    const std::size_t before = Storage::HeapRequests();
    for (std::size_t i = 0; i < Copies; ++i) {
        const auto& copy = world.Instantiate(templ, &lane.GetTransform());
        ASSERT_EQ(copy.Name(), "FloatingObstacle(Clone)");
        ASSERT_EQ(copy.Child(0).Name(), "Picture of the obstacle");
    }
    EXPECT_EQ(Storage::HeapRequests(), before);

    const std::size_t beyond = Storage::HeapRequests();
    (void)world.Instantiate(templ, &lane.GetTransform());
    EXPECT_GT(Storage::HeapRequests(), beyond) << "one copy more than reserved finds the storage empty";
}
