/*
 * These tests build templates, copy them with Instantiate and compare the copy with its source.
 * Handles are the main concern: one that points into the template must point to the matching
 * object in the copy, while one that points elsewhere must keep its target. Templates hold
 * components without waking them, so the wake counters and journal lines come from the copies. The
 * remaining tests cover placement under a parent, inactive templates and a component type that
 * cannot be copied.
 */
#include "Recorder.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using EngineTest::Recorder;

// A component with handles both into its own template and outside it.
class Linker final : public Engine::Behaviour {
public:
    // Object, transform and component handles are separate cases, because remapping must find the
    // counterpart of each kind.
    Engine::Ref<Engine::GameObject> Inside;
    Engine::Ref<Engine::Transform> InsideTransform;
    Engine::Ref<Recorder> InsideRecorder;
    Engine::Ref<Engine::GameObject> Outside;
    // Handles inside a container have to be remapped as well, element by element.
    std::vector<Engine::Ref<Engine::GameObject>> Many;
    int Tuning = 0;
    int AwakeCount = 0;
    void Awake() override { ++AwakeCount; }
};

class Uncopyable final : public Engine::Behaviour {
public:
    // Declaring the deleted copy constructor suppresses the implicit default one, which
    // AddComponent needs here.
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
};

TEST(Instantiate, CopiesTheTreeAndRemapsHandlesIntoTheCopy)
{
    std::vector<std::string> journal;
    Engine::World world;
    auto& outside = world.CreateGameObject("Outside");
    auto& templ = world.CreateTemplate("Coin");
    auto& body = templ.CreateChild("Body");
    body.GetTransform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    auto& recorder = body.AddComponent<Recorder>(&journal, "body");
    auto& linker = templ.AddComponent<Linker>();
    linker.Inside = body;
    linker.InsideTransform = body.GetTransform();
    linker.InsideRecorder = recorder;
    linker.Outside = outside;
    // Mixes a child, an outside object and the template root, so a single list covers both
    // remapped and kept handles.
    linker.Many = {body, outside, templ};
    linker.Tuning = 7;
    EXPECT_TRUE(journal.empty()) << "templates never wake";
    EXPECT_EQ(linker.AwakeCount, 0);

    auto& copy = world.Instantiate(templ);
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.Name(), "Coin(Clone)");
    EXPECT_EQ(copied->AwakeCount, 1) << "the copy wakes inside Instantiate";
    EXPECT_EQ(copied->Tuning, 7);
    ASSERT_EQ(copy.ChildCount(), 1U);
    Engine::GameObject& copiedBody = copy.Child(0);
    EXPECT_EQ(copied->Inside.Get(), &copiedBody);
    EXPECT_EQ(copied->InsideTransform.Get(), &copiedBody.GetTransform());
    EXPECT_EQ(copied->InsideRecorder.Get(), copiedBody.GetComponent<Recorder>());
    EXPECT_EQ(copied->Outside.Get(), &outside);
    std::vector<Engine::GameObject*> many;
    for (const auto& ref : copied->Many) {
        many.push_back(ref.Get());
    }
    // Order is preserved: body becomes the copied body, outside stays, and the template root
    // becomes the copy itself.
    EXPECT_THAT(many, ::testing::ElementsAre(&copiedBody, &outside, &copy));
    EXPECT_EQ(copiedBody.GetTransform().LocalPosition().y, 2.0F);
    // The copied recorder shares the journal pointer and label of its source, so these two lines
    // come from the copy's waking.
    EXPECT_THAT(journal, ::testing::ElementsAre("body.Awake", "body.OnEnable"));
    // The template is untouched.
    EXPECT_EQ(linker.Inside.Get(), &body);
    EXPECT_EQ(&world.GetActiveScene(), copy.GetScene());
}

TEST(Instantiate, UnderAParentKeepsLocalPlacement)
{
    Engine::World world;
    auto& parent = world.CreateGameObject("Parent");
    parent.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
    auto& templ = world.CreateTemplate("Item");
    templ.GetTransform().SetLocalPosition({1.0F, 0.0F, 0.0F});
    auto& copy = world.Instantiate(templ, &parent.GetTransform());
    EXPECT_EQ(copy.Parent(), &parent);
    // The template's local x of 1 is kept under a parent at 10, which gives 11 in world space.
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().x, 11.0F);
}

TEST(Instantiate, InactiveTemplateGivesInactiveCopy)
{
    Engine::World world;
    auto& templ = world.CreateTemplate("Popup");
    templ.SetActive(false);
    auto& linker = templ.AddComponent<Linker>();
    (void)linker;
    auto& copy = world.Instantiate(templ);
    EXPECT_FALSE(copy.ActiveSelf());
    // Waking is put off while the copy is inactive and happens inside SetActive(true), with no
    // frame step between.
    EXPECT_EQ(copy.GetComponent<Linker>()->AwakeCount, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Linker>()->AwakeCount, 1);
}

TEST(Instantiate, ComponentWithoutCopyIsReportedWithItsType)
{
    Engine::World world;
    auto& templ = world.CreateTemplate("T");
    templ.AddComponent<Uncopyable>();
    // The type still compiles as a component; the lack of a copy constructor shows up when
    // Instantiate runs.
    EXPECT_THROW((void)world.Instantiate(templ), std::logic_error);
}

} // namespace
