#include "Recorder.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using EngineTest::Recorder;
using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

constexpr float Frame = 0.02F; // one fixed step per frame keeps the journals short

Journal Without(const Journal& journal, const std::string& callback)
{
    Journal kept;
    for (const auto& line : journal) {
        if (line.find(callback) == std::string::npos) {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST(WorldLifecycle, CallbacksFollowTheEngineOrder)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    object.AddComponent<Recorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    world.Step(Frame);
    world.Step(Frame);
    EXPECT_THAT(journal,
        ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
            "a.Update", "a.LateUpdate"));

    journal.clear();
    world.Destroy(object);
    world.Step(Frame);
    // The frame still runs for it up to the destruction point at its end.
    EXPECT_THAT(Without(journal, "Update"), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST(WorldLifecycle, FixedStepsFollowTheScaledClock)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    world.CreateGameObject("A").AddComponent<Recorder>(&journal, "a");
    struct Case {
        float delta;
        int fixedSteps;
    };
    // 0.05 s gives two steps and leaves 0.01 s, which completes a third step with the next 0.01 s.
    for (const Case& c : {Case{0.05F, 2}, Case{0.01F, 1}, Case{0.005F, 0}, Case{0.04F, 2}}) {
        journal.clear();
        world.Step(c.delta);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), c.fixedSteps) << "delta " << c.delta;
    }
    EXPECT_EQ(world.GetTime().FrameCount(), 4);
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 0.105, 1e-6);
    EXPECT_NEAR(world.GetTime().FixedTime(), 0.10, 1e-6);
}

TEST(WorldLifecycle, InactiveObjectsSleepUntilActivated)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& parent = world.CreateGameObject("P");
    parent.SetActive(false);
    auto& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(&journal, "c");
    world.Step(Frame);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step(Frame);
    EXPECT_THAT(Without(journal, "Update"),
        ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start"));
}

TEST(WorldLifecycle, DisabledBehaviourWakesButDoesNotStart)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    recorder.SetEnabled(false);
    world.Step(Frame);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    journal.clear();
    recorder.SetEnabled(true);
    world.Step(Frame);
    EXPECT_THAT(Without(journal, "Update"), ElementsAre("a.OnEnable", "a.Start"));
}

TEST(WorldLifecycle, HandlesReadEmptyOnceTheObjectIsGone)
{
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    auto& child = object.CreateChild("B");
    Engine::Ref<Engine::GameObject> objectRef(object);
    Engine::Ref<Engine::GameObject> childRef(child);
    Engine::Ref<Engine::Transform> transformRef(child.GetTransform());

    world.Destroy(object, 0.5F);
    world.Step(0.2F);
    EXPECT_TRUE(objectRef);
    world.Step(0.2F);
    EXPECT_TRUE(childRef);
    world.Step(0.2F);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_THROW((void)objectRef->Name(), Engine::MissingReferenceException);
}

TEST(WorldLifecycle, DestroyedComponentCountsAsAbsentAtOnce)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    world.Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    Engine::Ref<Recorder> ref(recorder);
    world.Step(Frame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.Components().size(), 1U);
}

class Thrower final : public Engine::Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST(WorldLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn)
{
    Journal journal;
    Engine::World world;
    Engine::LogCapture capture;
    world.CreateGameObject("Bad").AddComponent<Thrower>();
    world.CreateGameObject("Good").AddComponent<Recorder>(&journal, "good");
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
    const auto exceptions = capture.Messages(Engine::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 2U);
    EXPECT_THAT(exceptions[0], ::testing::HasSubstr("update failed"));
    EXPECT_THAT(exceptions[0], ::testing::HasSubstr("Bad"));
}

TEST(WorldLifecycle, DestroyImmediateIsRefusedDuringCallbacks)
{
    class Destroyer final : public Engine::Behaviour {
    public:
        void Update() override { GetWorld().DestroyImmediate(GetGameObject()); }
    };
    Engine::World world;
    Engine::LogCapture capture;
    auto& object = world.CreateGameObject("A");
    object.AddComponent<Destroyer>();
    Engine::Ref<Engine::GameObject> ref(object);
    world.Step(Frame);
    EXPECT_TRUE(ref);
    EXPECT_THAT(capture.Messages(Engine::LogType::Exception).at(0), ::testing::HasSubstr("use Destroy"));
}

TEST(WorldLifecycle, ComponentLookupCoversChildrenAndParents)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& root = world.CreateGameObject("Root");
    auto& active = root.CreateChild("Active");
    auto& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    auto& hiddenRecorder = hidden.AddComponent<Recorder>(&journal, "hidden");
    auto& leaf = active.CreateChild("Leaf");
    auto& leafRecorder = leaf.AddComponent<Recorder>(&journal, "leaf");

    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &leafRecorder);
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(), ElementsAre(&leafRecorder));
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(true), ElementsAre(&leafRecorder, &hiddenRecorder));
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(true), &hiddenRecorder);
    EXPECT_EQ(leaf.GetComponentInParent<Engine::Transform>(), &leaf.GetTransform());
    root.AddComponent<Recorder>(&journal, "root");
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRecorder);
    EXPECT_EQ(active.GetComponentInParent<Recorder>()->Label(), "root");
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->Label(), "root");
    EXPECT_THROW((void)leaf.RequireComponent<Thrower>(), std::logic_error);
}

} // namespace

namespace {

TEST(WorldServices, AreFoundByTypeAndReportedWhenMissing)
{
    struct Clock {
        int now = 5;
    };
    Engine::World world;
    EXPECT_EQ(world.FindService<Clock>(), nullptr);
    EXPECT_THROW((void)world.GetService<Clock>(), std::logic_error);
    Clock borrowed;
    world.SetService(&borrowed);
    EXPECT_EQ(&world.GetService<Clock>(), &borrowed);
    auto& owned = world.OwnService(std::make_unique<Clock>(Clock{9}));
    EXPECT_EQ(world.GetService<Clock>().now, 9);
    EXPECT_EQ(&world.GetService<Clock>(), &owned);
}

} // namespace
