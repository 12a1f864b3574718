/*
 * Runs coroutines through a world's frames and checks when an awaited condition lets them go on,
 * what ends them early and what a throw inside one does. A component writes down its progress; the
 * tests start its routines, advance the world with Step and compare. A routine runs at once up to
 * its first await, so the counts include that first run. The last test stands apart and compares
 * the random draws of two worlds with the same seed.
 */
#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class Runner final : public Engine::Behaviour {
public:
    std::vector<std::string> steps;

    Engine::Routine Waits()
    {
        steps.push_back("start@" + std::to_string(GetWorld().GetTime().FrameCount()));
        co_await Engine::NextFrame{};
        steps.push_back("next@" + std::to_string(GetWorld().GetTime().FrameCount()));
        co_await Engine::WaitForSeconds{0.1F};
        steps.push_back("seconds@" + std::to_string(GetWorld().GetTime().FrameCount()));
        // The lambda captures the component, not the value, so setting the flag from outside
        // between two steps is enough to end the wait.
        co_await Engine::WaitUntil{[this] { return flag; }};
        steps.push_back("until@" + std::to_string(GetWorld().GetTime().FrameCount()));
        // The child's first part runs in the frame that reaches this line, and this routine goes
        // on in the same frame in which the child ends.
        co_await Child();
        steps.push_back("after-child");
    }

    Engine::Routine Child()
    {
        steps.push_back("child");
        co_await Engine::NextFrame{};
        steps.push_back("child-done");
    }

    Engine::Routine Forever()
    {
        // Has no end of its own, so it runs until it is stopped. The count is one for the start
        // and one for each frame that resumes it.
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }

    Engine::Routine Fails()
    {
        // Puts the throw into a later frame, so it happens inside Step and not inside the call
        // that starts the routine.
        co_await Engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }

    bool flag = false;
    int ticks = 0;
};

// Something to await that has no tie to the engine beyond IsDone. Copies share one flag, so a test
// can finish the request through its own pointer after handing it over by value.
struct Pollable {
    std::shared_ptr<bool> done;
    [[nodiscard]] bool IsDone() const { return *done; }
};

TEST(Routines, ResumeOnTheirConditions)
{
    Engine::World world;
    auto& runner = world.CreateGameObject("R").AddComponent<Runner>();
    world.Step(0.05F);
    runner.StartCoroutine(runner.Waits());
    EXPECT_THAT(runner.steps, ElementsAre("start@1"));
    world.Step(0.05F); // frame 2: next frame
    world.Step(0.05F); // frame 3
    world.Step(0.05F); // frame 4: 0.1 s after frame 2
    EXPECT_THAT(runner.steps, ElementsAre("start@1", "next@2", "seconds@4"));
    // The flag is still false. If the wait ended in this frame, the child would be finished one
    // step later and the last entry there would be "after-child" instead of "child".
    world.Step(0.05F);
    runner.flag = true;
    world.Step(0.05F);
    EXPECT_EQ(runner.steps.back(), "child");
    world.Step(0.05F);
    EXPECT_THAT(std::vector(runner.steps.end() - 3, runner.steps.end()),
        ElementsAre("child", "child-done", "after-child"));
    EXPECT_EQ(world.RoutineCount(), 0U);
}

TEST(Routines, StopWithTheirComponentOrObject)
{
    Engine::World world;
    auto& object = world.CreateGameObject("R");
    auto& runner = object.AddComponent<Runner>();
    runner.StartCoroutine(runner.Forever());
    world.Step(0.02F);
    world.Step(0.02F);
    EXPECT_EQ(runner.ticks, 3);
    object.SetActive(false);
    world.Step(0.02F);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_EQ(world.RoutineCount(), 0U);

    object.SetActive(true);
    // Ticks once as it starts, from 3 to 4, and is stopped before a frame resumes it. A count of 4
    // also shows that switching the object on again did not revive the first routine.
    const auto handle = runner.StartCoroutine(runner.Forever());
    runner.StopCoroutine(handle);
    world.Step(0.02F);
    EXPECT_EQ(runner.ticks, 4);

    runner.StartCoroutine(runner.Forever());
    world.Destroy(object);
    world.Step(0.02F);
    world.Step(0.02F);
    EXPECT_EQ(world.RoutineCount(), 0U);
}

TEST(Routines, AwaitAnythingPollableAndLogFailures)
{
    Engine::World world;
    Engine::LogCapture capture;
    auto& runner = world.CreateGameObject("R").AddComponent<Runner>();
    auto done = std::make_shared<bool>(false);
    bool resumed = false;
    // The captures live in the closure and not in the coroutine's frame, so the closure must
    // outlive the routine. The request is a parameter by value and is kept in the frame.
    auto waitFor = [&](Pollable request) -> Engine::Routine {
        co_await request;
        resumed = true;
    };
    runner.StartCoroutine(waitFor(Pollable{done}));
    // Throws in the first step while the other routine still waits; that one resuming in the
    // second step shows that a failure ends just its own routine.
    runner.StartCoroutine(runner.Fails());
    world.Step(0.02F);
    EXPECT_FALSE(resumed);
    *done = true;
    world.Step(0.02F);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(capture.Contains("routine failed"));
    EXPECT_EQ(world.RoutineCount(), 0U);
}

// Scene loads complete in place, so a routine has to watch the very operation the world completes.
TEST(Routines, AwaitASceneLoadUntilItHasCompleted)
{
    struct Case {
        const char* name;
        const char* scene;
        std::function<Engine::Routine(Engine::World&, const char*, std::vector<std::string>&)> wait;
    };
    const Case cases[] = {
        {"the operation", "Level",
            [](Engine::World& world, const char* scene, std::vector<std::string>& steps) -> Engine::Routine {
                // The named handle stays in the coroutine's frame and keeps the operation alive
                // while the routine waits on a reference to it.
                const auto operation = world.LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
                co_await *operation;
                steps.push_back(world.GetSceneByName(scene) != nullptr ? "loaded" : "missing");
            }},
        {"its shared handle", "Level",
            [](Engine::World& world, const char* scene, std::vector<std::string>& steps) -> Engine::Routine {
                co_await world.LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
                steps.push_back(world.GetSceneByName(scene) != nullptr ? "loaded" : "missing");
            }},
        {"a refused load", "Nowhere",
            [](Engine::World& world, const char* scene, std::vector<std::string>& steps) -> Engine::Routine {
                // Nothing is registered under this name, so there is no operation to wait for; the
                // routine must still run on to its end and not hang.
                co_await world.LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
                steps.push_back(world.GetSceneByName(scene) != nullptr ? "loaded" : "missing");
            }},
    };
    for (const Case& c : cases) {
        Engine::World world;
        Engine::LogCapture capture;
        world.RegisterScene("Level", [](Engine::Scene& scene) { scene.CreateGameObject("Ground"); });
        auto& runner = world.CreateGameObject("R").AddComponent<Runner>();
        std::vector<std::string> steps;
        runner.StartCoroutine(c.wait(world, c.scene, steps));
        world.Step(0.02F); // the load happens at the start of this frame, the routine resumes later in it
        world.Step(0.02F);
        // Made a std::string so that the text is compared and not two pointers.
        EXPECT_THAT(steps, ElementsAre(c.scene == std::string("Level") ? "loaded" : "missing")) << c.name;
        EXPECT_EQ(world.RoutineCount(), 0U) << c.name;
    }
}

TEST(WorldRandom, DrawsRepeatForTheSameSeedAndKeepTheirRanges)
{
    Engine::World first(42);
    Engine::World second(42);
    for (int i = 0; i < 100; ++i) {
        // A draw from one world is paired with the same draw from the other. An extra draw on one
        // side would shift all that follow.
        const int a = first.GetRandom().Range(0, 5);
        EXPECT_EQ(a, second.GetRandom().Range(0, 5));
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 5) << "the maximum is excluded";
        const float f = first.GetRandom().Range(-1.0F, 1.0F);
        EXPECT_EQ(f, second.GetRandom().Range(-1.0F, 1.0F));
        EXPECT_GE(f, -1.0F);
        EXPECT_LE(f, 1.0F);
    }
    // An empty range gives its lower bound, though the maximum is otherwise excluded.
    EXPECT_EQ(first.GetRandom().Range(3, 3), 3);
}

} // namespace
