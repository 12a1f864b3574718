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
