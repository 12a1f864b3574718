/*
 * Checks in which frame and order a world loads, replaces and unloads scenes. The fixture
 * registers three small scenes whose recorders write to the same journal as its SceneLoaded
 * handler, so events of objects and of scenes can be compared as one sequence. Requests take
 * effect in a later Step, so the tests step the world before they look for the result.
 */
#include "Recorder.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using EngineTest::Recorder;
using ::testing::ElementsAre;

class SceneFlow : public ::testing::Test {
protected:
    SceneFlow()
    {
        for (const char* name : {"A", "B", "C"}) {
            // The captured name points to a string literal, so it is still valid when the builder
            // runs, long after the constructor's loop has ended.
            world.RegisterScene(name, [this, name](Engine::Scene& scene) {
                scene.CreateGameObject(std::string(name) + "-root").AddComponent<Recorder>(&journal, name);
            });
        }
        world.SceneLoaded += [this](Engine::Scene& scene, Engine::LoadSceneMode) {
            journal.push_back("loaded " + scene.Name());
        };
    }
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    Engine::World world;
};

TEST_F(SceneFlow, LoadsCompleteInALaterFrameAfterTheirObjectsWake)
{
    auto operation = world.LoadSceneAsync("A", Engine::LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(world.GetSceneByName("A"), nullptr);
    world.Step(0.02F);
    EXPECT_TRUE(operation->IsDone());
    // These entries and the Start after them come from one Step: the scene is announced between
    // its objects being enabled and started.
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 3), ElementsAre("A.Awake", "A.OnEnable", "loaded A"));
    EXPECT_EQ(journal.at(3), "A.Start");
    EXPECT_EQ(world.GetActiveScene().Name(), "Untitled") << "additive loads leave the active scene";
}

TEST_F(SceneFlow, SingleLoadReplacesEverythingButPersistentObjects)
{
    world.LoadSceneAsync("A", Engine::LoadSceneMode::Single);
    world.Step(0.02F);
    auto& keeper = world.CreateGameObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    Engine::Ref<Engine::GameObject> kept(keeper);
    world.LoadSceneAsync("B", Engine::LoadSceneMode::Additive);
    world.Step(0.02F);
    // Drops the entries of the loads so far, so that the journal begins with the teardown caused
    // by the next one.
    journal.clear();

    world.LoadSceneAsync("C", Engine::LoadSceneMode::Single);
    world.Step(0.02F);
    EXPECT_EQ(world.GetSceneByName("A"), nullptr);
    EXPECT_EQ(world.GetSceneByName("B"), nullptr);
    EXPECT_EQ(world.GetActiveScene().Name(), "C");
    EXPECT_TRUE(kept);
    // Compares just the first four entries, as those of C's own load come after them.
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 4),
        ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"));
}

TEST_F(SceneFlow, UnloadCompletesWithItsCallbackAndSetActiveSceneSwitches)
{
    world.LoadSceneAsync("A", Engine::LoadSceneMode::Additive);
    world.LoadSceneAsync("B", Engine::LoadSceneMode::Additive);
    world.Step(0.02F);
    ASSERT_NE(world.GetSceneByName("B"), nullptr);
    EXPECT_TRUE(world.SetActiveScene(*world.GetSceneByName("B")));
    EXPECT_EQ(world.GetActiveScene().Name(), "B");

    bool completed = false;
    auto operation = world.UnloadSceneAsync("A");
    // The callback can be attached after the request because the unload is carried out in the next
    // Step, not in the call.
    operation->OnCompleted([&completed](Engine::AsyncOperation&) { completed = true; });
    EXPECT_FALSE(completed);
    world.Step(0.02F);
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.GetSceneByName("A"), nullptr);
}

TEST_F(SceneFlow, RequestsMadeWhileLoadingWaitForTheNextFrame)
{
    // Runs inside the step that loads A. If its request were served in that same step, B would
    // already be there at the first check.
    world.SceneLoaded += [this](Engine::Scene& scene, Engine::LoadSceneMode) {
        if (scene.Name() == "A") {
            world.LoadSceneAsync("B", Engine::LoadSceneMode::Additive);
        }
    };
    world.LoadSceneAsync("A", Engine::LoadSceneMode::Additive);
    world.Step(0.02F);
    EXPECT_EQ(world.GetSceneByName("B"), nullptr);
    world.Step(0.02F);
    EXPECT_NE(world.GetSceneByName("B"), nullptr);
}

TEST_F(SceneFlow, UnknownSceneIsReportedAndGivesNoOperation)
{
    Engine::LogCapture capture;
    EXPECT_EQ(world.LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("RegisterScene"));
}

} // namespace
