/*
 * Steps a World by hand and checks what its components, handles and services do, mostly through a
 * journal of strings that recording components append to. A test builds objects, calls Step with a
 * chosen delta and compares the journal or the handles with what it expects; clearing the journal
 * in between narrows the check to what follows. Teardown runs callbacks that still write, so a
 * journal is declared ahead of its world and destroyed after it. Later parts cover services, the
 * order in which a world is taken apart, and which components are called per frame.
 */
#include "Recorder.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using EngineTest::Recorder;
using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Matches the 0.02 s fixed step that the scaled-clock test measures. A larger value would add
// FixedUpdate entries and break the exact lists below.
constexpr float Frame = 0.02F; // one fixed step per frame keeps the journals short

// Matches by substring, so passing "Update" drops FixedUpdate and LateUpdate as well, and would
// also drop a line whose label contains the word.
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
    // Awake and OnEnable run inside AddComponent, before any Step; Start waits for the first
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    world.Step(Frame);
    world.Step(Frame);
    // Start comes once, ahead of the first FixedUpdate, and the second frame repeats the three
    // per-frame callbacks without it.
    EXPECT_THAT(journal,
        ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
            "a.Update", "a.LateUpdate"));

    journal.clear();
    // Destroy only marks the object here, which is why the next Step still produces update lines
    // that have to be filtered out.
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
    // The cases share one world and its leftover time, so their order matters: 0.05 leaves 0.01,
    // adding 0.01 completes a step and leaves nothing, 0.005 is too short, and 0.005 + 0.04 gives
    // two steps with 0.005 left.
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
    // The deltas add up to 0.105 s, while the five fixed steps taken cover 5 x 0.02 = 0.10 s. The
    // tolerance absorbs float rounding in the sums.
    EXPECT_EQ(world.GetTime().FrameCount(), 4);
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 0.105, 1e-6);
    EXPECT_NEAR(world.GetTime().FixedTime(), 0.10, 1e-6);
}

TEST(WorldLifecycle, InactiveObjectsSleepUntilActivated)
{
    Journal journal; // outlives the world, whose teardown still reports
    Engine::World world;
    auto& parent = world.CreateGameObject("P");
    // Must come before the component is added; on an active parent, AddComponent would run Awake
    // straight away.
    parent.SetActive(false);
    auto& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(&journal, "c");
    world.Step(Frame);
    EXPECT_TRUE(journal.empty());
    // ActiveSelf reports the child's own flag, which nobody cleared, while ActiveInHierarchy also
    // takes the parent into account.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Activating the parent runs the delayed Awake and OnEnable within SetActive, without waiting
    // for a Step.
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    // Switching off and on again repeats OnDisable and OnEnable but not Awake. No frame has run in
    // between, so Start is still due and appears once, at the end.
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
    // The component was enabled when added, so Awake and OnEnable have already run. Disabling it
    // before the first Step is what keeps Start back.
    recorder.SetEnabled(false);
    world.Step(Frame);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    journal.clear();
    recorder.SetEnabled(true);
    world.Step(Frame);
    // Start comes in the first frame that finds the behaviour enabled, and Awake is not run a
    // second time.
    EXPECT_THAT(Without(journal, "Update"), ElementsAre("a.OnEnable", "a.Start"));
}

TEST(WorldLifecycle, HandlesReadEmptyOnceTheObjectIsGone)
{
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    auto& child = object.CreateChild("B");
    // Covers the destroyed object, an object below it and a component of that lower object:
    // destroying the top one has to empty all three.
    Engine::Ref<Engine::GameObject> objectRef(object);
    Engine::Ref<Engine::GameObject> childRef(child);
    Engine::Ref<Engine::Transform> transformRef(child.GetTransform());

    // With a delay of 0.5 s the three steps reach 0.2, 0.4 and 0.6 s, so the handles hold after
    // the second step and read empty after the third.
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
    // Get hands back null for a missing object, whereas going through the arrow throws instead of
    // dereferencing null.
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
    // The recorder is already marked but its storage lasts until the end of the frame, so a handle
    // can still be made from it here. After the Step only the handle may be asked.
    Engine::Ref<Recorder> ref(recorder);
    world.Step(Frame);
    EXPECT_FALSE(ref);
    // The one component left is the object's Transform.
    EXPECT_EQ(object.Components().size(), 1U);
}

// Throws from each Update. The lookup test also uses it as a component type that none of its
// objects has.
class Thrower final : public Engine::Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST(WorldLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn)
{
    Journal journal;
    Engine::World world;
    Engine::LogCapture capture;
    // Bad is created before Good, so its exception comes earlier in the same frame; two Good
    // updates in two frames show that the rest of the frame was not cut short.
    world.CreateGameObject("Bad").AddComponent<Thrower>();
    world.CreateGameObject("Good").AddComponent<Recorder>(&journal, "good");
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
    const auto exceptions = capture.Messages(Engine::LogType::Exception);
    // One message per frame also shows that a behaviour that threw is called again in the next
    // frame. The ASSERT stops the test before the indexing below if the count is off.
    ASSERT_EQ(exceptions.size(), 2U);
    EXPECT_THAT(exceptions[0], ::testing::HasSubstr("update failed"));
    EXPECT_THAT(exceptions[0], ::testing::HasSubstr("Bad"));
}

TEST(WorldLifecycle, DestroyImmediateIsRefusedDuringCallbacks)
{
    class Destroyer final : public Engine::Behaviour {
    public:
        // Asks for its own object to be destroyed on the spot while that object's Update is still
        // on the stack.
        void Update() override { GetWorld().DestroyImmediate(GetGameObject()); }
    };
    Engine::World world;
    Engine::LogCapture capture;
    auto& object = world.CreateGameObject("A");
    object.AddComponent<Destroyer>();
    Engine::Ref<Engine::GameObject> ref(object);
    world.Step(Frame);
    EXPECT_TRUE(ref);
    // The refusal is an exception thrown into the callback, and it reaches the log like any other
    // failing Update. Using at(0) turns an empty log into a test failure instead of a bad read.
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
    // Added before the leaf's recorder, so the order expected further down cannot come from the
    // order of adding.
    auto& hiddenRecorder = hidden.AddComponent<Recorder>(&journal, "hidden");
    auto& leaf = active.CreateChild("Leaf");
    auto& leafRecorder = leaf.AddComponent<Recorder>(&journal, "leaf");

    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &leafRecorder);
    // Objects that are inactive are left out unless true is passed.
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(), ElementsAre(&leafRecorder));
    // The walk goes down one branch before the next: Root, Active, Leaf, then Hidden. Going level
    // by level would list the hidden recorder first.
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(true), ElementsAre(&leafRecorder, &hiddenRecorder));
    // The inactive object is skipped even though the search starts on it.
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(true), &hiddenRecorder);
    // The upward search begins with the object itself, so the leaf finds its own Transform and not
    // that of its parent.
    EXPECT_EQ(leaf.GetComponentInParent<Engine::Transform>(), &leaf.GetTransform());
    root.AddComponent<Recorder>(&journal, "root");
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRecorder);
    // Active has no recorder of its own, so the search climbs to Root.
    EXPECT_EQ(active.GetComponentInParent<Recorder>()->Label(), "root");
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->Label(), "root");
    // Where GetComponent answers null for an absent type, RequireComponent throws.
    EXPECT_THROW((void)leaf.RequireComponent<Thrower>(), std::logic_error);

    // Visiting in place sees what gathering lists, in the same order.
    for (const bool includeInactive : {false, true}) {
        // Starting from Hidden with inactive objects left out gives an empty list both ways, which
        // covers the case of nothing to visit.
        for (const Engine::GameObject* from : {&root, &hidden}) {
            std::vector<Recorder*> visited;
            from->ForEachComponentInChildren<Recorder>([&visited](Recorder& recorder) { visited.push_back(&recorder); },
                includeInactive);
            EXPECT_EQ(visited, from->GetComponentsInChildren<Recorder>(includeInactive))
                << from->Name() << (includeInactive ? ", inactive included" : "");
        }
    }
}

} // namespace

namespace {

TEST(WorldServices, AreFoundByTypeAndReportedWhenMissing)
{
    // A plain struct without a base class will do as a service, since the slot is chosen by type.
    struct Clock {
        int now = 5;
    };
    Engine::World world;
    EXPECT_EQ(world.FindService<Clock>(), nullptr);
    EXPECT_THROW((void)world.GetService<Clock>(), std::logic_error);
    Clock borrowed;
    // The world merely points at a borrowed service. By the time this local goes out of scope,
    // ahead of the world, the owned clock has taken over the slot.
    world.SetService(&borrowed);
    EXPECT_EQ(&world.GetService<Clock>(), &borrowed);
    // Fills the same slot as the borrowed clock, and the returned reference is to the very object
    // that later lookups give.
    auto& owned = world.OwnService(std::make_unique<Clock>(Clock{9}));
    EXPECT_EQ(world.GetService<Clock>().now, 9);
    EXPECT_EQ(&world.GetService<Clock>(), &owned);
}

} // namespace

namespace {

// Records, as it is destroyed, which of its handles still read as alive.
class TeardownProbe final : public Engine::Behaviour {
public:
    explicit TeardownProbe(std::vector<std::string>* seen) : _seen(seen) {}
    // Members are still intact while a destructor body runs, so the handles can be asked here. The
    // names are pushed in a fixed order, which the expected lists follow.
    ~TeardownProbe() override
    {
        for (const auto& [name, alive] : {std::pair{"self", Self.Alive()}, std::pair{"object", Object.Alive()},
                 std::pair{"sibling", Sibling.Alive()}, std::pair{"parent", Parent.Alive()}}) {
            if (alive) {
                _seen->push_back(name);
            }
        }
    }
    Engine::Ref<Engine::Component> Self;
    Engine::Ref<Engine::GameObject> Object;
    Engine::Ref<Engine::Component> Sibling;
    Engine::Ref<Engine::GameObject> Parent;

private:
    // Written to from the destructor, so the vector has to outlive the world that holds the probe.
    std::vector<std::string>* _seen;
};

TEST(WorldLifecycle, HandlesReadEmptyFromTheMomentTheirObjectStartsToGo)
{
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that the teardown case can reset it and leave
        // it null for the caller.
        std::function<void(std::unique_ptr<Engine::World>&, Engine::GameObject& parent, TeardownProbe& probe)> destroy;
        Journal alive;
    };
    // Four ways take the whole tree and expect no handle to read as alive. Destroying the probe
    // alone empties just its own handle, because its object, sibling and parent stay.
    const Case cases[] = {
        {"Destroy", [](auto& world, auto& parent, auto&) { world->Destroy(parent); }, {}},
        {"DestroyImmediate", [](auto& world, auto& parent, auto&) { world->DestroyImmediate(parent); }, {}},
        {"the world's teardown", [](auto& world, auto&, auto&) { world.reset(); }, {}},
        {"unloading the scene",
            [](auto& world, auto& parent, auto&) { (void)world->UnloadSceneAsync(*parent.GetScene()); }, {}},
        {"destroying the component alone", [](auto& world, auto&, auto& probe) { world->Destroy(probe); },
            {"object", "sibling", "parent"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        Journal alive;
        auto world = std::make_unique<Engine::World>();
        // Runs when the scene is loaded, not when it is registered, so the locals it captures by
        // reference must still exist at the Step below.
        world->RegisterScene("Level", [&journal, &alive](Engine::Scene& scene) {
            auto& parent = scene.CreateGameObject("Parent");
            auto& child = parent.CreateChild("Child");
            auto& sibling = child.AddComponent<Recorder>(&journal, "sibling");
            auto& probe = child.AddComponent<TeardownProbe>(&alive);
            probe.Self = probe;
            probe.Object = child;
            probe.Sibling = sibling;
            probe.Parent = parent;
        });
        (void)world->LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
        world->Step(Frame);
        // The earlier Step has completed the load, so the scene can be found by name. After the
        // destroy call this reference may dangle, hence the result is read from the vector alone.
        auto& parent = *world->GetSceneByName("Level")->GetRootGameObjects().at(0);
        c.destroy(world, parent, *parent.Child(0).GetComponent<TeardownProbe>());
        // The teardown case has left no world to step. For the others, two frames let deferred
        // destruction and the asynchronous unload finish.
        if (world) {
            world->Step(Frame);
            world->Step(Frame);
        }
        EXPECT_EQ(alive, c.alive) << c.name;
    }
}

// Nothing may leave the world's destructor; what fails in it is logged and the rest still goes.
TEST(WorldLifecycle, TeardownSurvivesFailingHandlers)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* logged;
    };
    // A standard exception is logged with its own text; a thrown int has none, so a fixed message
    // that names the handler is expected.
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("unload failed"); }, "unload failed"},
        {"anything else", [] { throw 42; }, "Unknown exception in scene-unloaded handler"},
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine::LogCapture capture;
        auto world = std::make_unique<Engine::World>();
        for (const char* name : {"A", "B"}) {
            // The name is captured by value because the loop variable is gone by the time the
            // builder runs.
            world->RegisterScene(name, [&journal, name](Engine::Scene& scene) {
                scene.CreateGameObject(name).AddComponent<Recorder>(&journal, name);
            });
            (void)world->LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
        }
        world->Step(Frame);
        // Throws for each scene that is unloaded, so the second scene has to go after a handler
        // has already failed.
        world->SceneUnloaded += [&c](Engine::Scene&) { c.fail(); };
        EXPECT_NO_THROW(world.reset()) << c.name;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.OnDestroy"), 1) << c.name;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.OnDestroy"), 1) << c.name;
        EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
    }
}

// A service that notes when it goes, and then posts to the queue as a web client does on shutdown.
template <int N>
class NotingService final {
public:
    // The number makes each instantiation a separate type with a slot of its own. The shared token
    // lets a test see when the last holder, posted work included, has been released.
    NotingService(Engine::World& world, Journal& journal, std::shared_ptr<int> token)
        : _world(world), _journal(journal), _token(std::move(token))
    {
    }
    // A copy would note its end and post to the queue a second time.
    NotingService(const NotingService&) = delete;
    NotingService& operator=(const NotingService&) = delete;
    ~NotingService()
    {
        _journal.push_back("service " + std::to_string(N) + " goes");
        // The world's queue must still exist while its owned services are destroyed. The posted
        // work does nothing but keep a copy of the token.
        _world.GetMainThreadQueue().Post([token = _token] { (void)token; });
    }

private:
    Engine::World& _world;
    Journal& _journal;
    std::shared_ptr<int> _token;
};

class ServiceUser final : public Engine::Behaviour {
public:
    explicit ServiceUser(Journal* journal) : _journal(journal) {}
    void OnDestroy() override
    {
        // Both services must still be found during OnDestroy, which shows that objects are taken
        // down before the services they use.
        const bool found = GetWorld().FindService<NotingService<1>>() != nullptr
            && GetWorld().FindService<NotingService<2>>() != nullptr;
        _journal->push_back(found ? "user finds the services" : "user misses a service");
    }

private:
    Journal* _journal;
};

TEST(WorldServices, OwnedOnesGoAfterTheScenesNewestFirstBeforeTheQueue)
{
    Journal journal;
    auto token = std::make_shared<int>(0);
    // Watches the token without keeping it alive.
    const std::weak_ptr<int> posted = token;
    {
        Engine::World world;
        world.CreateGameObject("User").AddComponent<ServiceUser>(&journal);
        world.OwnService(std::make_unique<NotingService<1>>(world, journal, token));
        world.OwnService(std::make_unique<NotingService<2>>(world, journal, token));
        // From here the token is held by the two services alone, and later by the work they post,
        // so its expiry depends on the world releasing everything.
        token.reset();
        world.Step(Frame);
    }
    // Service 2 was handed over last and goes first, after the object has had its OnDestroy.
    EXPECT_THAT(journal, ElementsAre("user finds the services", "service 2 goes", "service 1 goes"));
    EXPECT_TRUE(posted.expired()) << "work posted by a going service is released with the world's queue";
}

TEST(WorldServices, ReplacingOrEmptyingASlotReleasesWhatItOwned)
{
    Journal journal;
    Engine::World world;
    world.OwnService(std::make_unique<NotingService<1>>(world, journal, nullptr));
    // Same type, same slot: handing over the second service destroys the first at once, not at the
    // end of the world.
    world.OwnService(std::make_unique<NotingService<1>>(world, journal, nullptr));
    EXPECT_THAT(journal, ElementsAre("service 1 goes"));
    // The type has to be spelled out because nullptr gives nothing to deduce it from.
    world.SetService<NotingService<1>>(nullptr);
    EXPECT_THAT(journal, ElementsAre("service 1 goes", "service 1 goes"));
    EXPECT_EQ(world.FindService<NotingService<1>>(), nullptr);
}

} // namespace

namespace FrameCallers {

// Writes "<label>.<callback>" for the per-frame callbacks it has, each kind of class its own way.
class Noting : public Engine::Behaviour {
public:
    Noting(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    // Carries over the journal pointer and the label, so a cloned component writes the same lines
    // as its original.
    Noting(const Noting&) = default;

protected:
    void Note(const char* callback) { _journal->push_back(_label + "." + callback); }

private:
    Journal* _journal;
    std::string _label;
};

class WithUpdate : public Noting {
public:
    using Noting::Noting;
    void Update() override { Note("Update"); }
};

// Calls through the base class ignore the access of the override, so a private callback has to be
// found like a public one.
class WithPrivateLateUpdate : public Noting {
public:
    using Noting::Noting;

private:
    void LateUpdate() override { Note("LateUpdate"); }
};

// Has its FixedUpdate from the class it derives from.
class WithInheritedFixedUpdate : public WithUpdate {
public:
    using WithUpdate::WithUpdate;
    void FixedUpdate() override { Note("FixedUpdate"); }
};
// Declares no callback itself: FixedUpdate comes from one level up and Update from two.
class FromABase final : public WithInheritedFixedUpdate {
public:
    using WithInheritedFixedUpdate::WithInheritedFixedUpdate;
};

// Has no per-frame callback, so any line labelled with its name in the journal would be an error.
class Quiet final : public Noting {
public:
    using Noting::Noting;
};

// The set of callbacks is a bit mask worked out at compile time: none gives 0, and a class with
// two has both bits joined. The private LateUpdate is covered by the run below.
static_assert(Engine::FrameCallbacksOf<Quiet>() == 0);
static_assert(Engine::FrameCallbacksOf<WithUpdate>() == Engine::Detail::UpdateCallback);
static_assert(
    Engine::FrameCallbacksOf<FromABase>() == (Engine::Detail::FixedUpdateCallback | Engine::Detail::UpdateCallback));

} // namespace FrameCallers

// The world calls each component's own per-frame callbacks and skips the rest; however a class came by
// its callback, and however the component came into the world, it must still be called, in the order the
// components came.
TEST(WorldLifecycle, FrameCallbacksReachEveryComponentThatHasThem)
{
    using namespace FrameCallers;
    Journal journal;
    Engine::World world;
    auto& object = world.CreateGameObject("A");
    object.AddComponent<WithUpdate>(&journal, "update");
    object.AddComponent<Quiet>(&journal, "quiet");
    object.AddComponent<WithPrivateLateUpdate>(&journal, "late");
    object.AddComponent<FromABase>(&journal, "inherited");
    // The clone gets its own copies of the four components with unchanged labels, so each expected
    // line appears twice; the new object name does not show in the journal.
    world.Instantiate(object).SetName("Copy");
    world.Step(Frame);
    // A phase runs through all components before the next phase starts. Within Update the
    // original's two callers come first, then the clone's two.
    EXPECT_THAT(journal,
        ElementsAre("inherited.FixedUpdate", "inherited.FixedUpdate", "update.Update", "inherited.Update",
            "update.Update", "inherited.Update", "late.LateUpdate", "late.LateUpdate"));
}

// Components that go leave holes in the lists of callers, which close once enough have gathered; those
// that stay are still called once each, in their order.
TEST(WorldLifecycle, ComponentsThatStayAreCalledInOrderAfterManyWent)
{
    using namespace FrameCallers;
    Journal journal;
    Engine::World world;
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        auto& object = world.CreateGameObject("Object");
        object.AddComponent<WithUpdate>(&journal, std::to_string(i));
        objects.push_back(&object);
    }
    Journal expected;
    for (int i = 0; i < 300; ++i) {
        // Keeps 0, 10, 20 and so on: 30 of the 300 stay and 270 leave holes.
        if (i % 10 == 0) {
            expected.push_back(std::to_string(i) + ".Update");
        } else {
            world.Destroy(*objects[static_cast<std::size_t>(i)]);
        }
    }
    // Those marked for destruction are still updated in this frame and go at its end, so its lines
    // are thrown away and the next frame is the one compared.
    world.Step(Frame);
    journal.clear();
    world.Step(Frame);
    EXPECT_EQ(journal, expected);
}
