/*
 * Drives the InputGestures component through engine frames: finger and mouse events are injected
 * into the world's input, stepping the world runs the component, and the component hands the
 * current touches to its registered recognisers. The recorders write into one shared log, so it
 * shows the order across recognisers as well as what each was given. The last test uses swipe
 * gestures instead, to cover the path from input to handler.
 */
#include "gestures/InputGestures.h"

#include "gestures/SwipeGesture.h"

#include "GestureWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

// Writes every call it gets into a shared log as "<name>[ids]", and can be told to throw once.
class RecordingGesture final : public AbstractGesture {
public:
    RecordingGesture(const Engine::World& world, std::string name, std::vector<std::string>& log)
        : AbstractGesture(world), _name(std::move(name)), _log(log)
    {
    }

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override
    {
        std::string entry = _name + "[";
        for (const InputGesturesTouch& touch : touches) {
            // The entry ends in '[' only before the first id, so spaces go between ids: 0 and 1
            // give "a[0 1]".
            entry += (entry.back() == '[' ? "" : " ") + std::to_string(touch.Id());
        }
        // Logged before the throw below, so a failing call still shows up in the log.
        _log.push_back(entry + "]");
        if (ThrowOnEmptyList && touches.empty()) {
            // Cleared first, so the same recorder gets through when the empty list is sent again.
            ThrowOnEmptyList = false;
            throw std::runtime_error("handler failed");
        }
        AbstractGesture::ProcessTouches(touches);
    }

    bool ThrowOnEmptyList = false;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

class InputGesturesTest : public testing::Test {
protected:
    // _driver refers to a component living in _world, so _world must stay declared first: members
    // are initialised in declaration order.
    InputGesturesTest() : _driver(_world.World().CreateGameObject("Gestures").AddComponent<InputGestures>()) {}

    std::shared_ptr<RecordingGesture> AddRecorder(const std::string& name)
    {
        auto recorder = std::make_shared<RecordingGesture>(_world.World(), name, _log);
        _driver.AddGesture(recorder);
        // Returned so that a test can still change the recorder after it is registered.
        return recorder;
    }

    // One frame; returns what the recognisers were given in it.
    std::vector<std::string> Step()
    {
        _log.clear();
        // 0.125 is below the 0.25 at which Advance splits its time, so this is exactly one world
        // step.
        _world.Advance(0.125);
        return _log;
    }

    using Calls = std::vector<std::string>;
    GestureWorld _world;
    InputGestures& _driver;
    std::vector<std::string> _log;
};

TEST_F(InputGesturesTest, FeedsTheFingersThatAreDownAndOneEmptyListAfterTheLast)
{
    AddRecorder("a");
    AddRecorder("b");
    Engine::Input& input = _world.Input();
    EXPECT_EQ(Step(), Calls{}) << "no calls before any finger";
    input.InjectFingerDown(70, {100, 100});
    // Platform finger 70 arrives as id 0 and 71 as id 1, and 71 keeps its id after 70 lifts.
    EXPECT_EQ(Step(), (Calls{"a[0]", "b[0]"})) << "registration order";
    input.InjectFingerDown(71, {300, 100});
    EXPECT_EQ(Step(), (Calls{"a[0 1]", "b[0 1]"})) << "platform order";
    input.InjectFingerUp(70, {100, 100});
    EXPECT_EQ(Step(), (Calls{"a[1]", "b[1]"})) << "a finger leaves the list in its lift frame";
    input.InjectFingerCancel(71);
    EXPECT_EQ(Step(), (Calls{"a[]", "b[]"})) << "one call with an empty list after the last finger";
    EXPECT_EQ(Step(), Calls{}) << "then silence";
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(InputGesturesTest, MouseFingerTakesPartOnlyWhileSimulatingTouches)
{
    AddRecorder("a");
    Engine::Input& input = _world.Input();
    input.SetMouseActsAsFinger(true);
    input.InjectMouseButtonDown(Engine::Input::PrimaryButton, {200, 200});
    EXPECT_EQ(Step(), Calls{"a[0]"});
    // The button is still down here, so the finger vanishes because of the switch and not because
    // of a lift.
    _driver.SimulateTouchesInEditor = false;
    EXPECT_EQ(Step(), Calls{"a[]"}) << "the mouse's finger is gone as if lifted";
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(InputGesturesTest, AThrowingRecogniserEndsTheFramesPassAndTheEmptyCallComesAgain)
{
    // Registered before b, so its exception is what keeps b from being called in that frame.
    AddRecorder("a")->ThrowOnEmptyList = true;
    AddRecorder("b");
    Engine::Input& input = _world.Input();
    input.InjectFingerDown(1, {100, 100});
    EXPECT_EQ(Step(), (Calls{"a[0]", "b[0]"}));
    input.InjectFingerUp(1, {100, 100});
    // The exception does not come out of Step; its message is found in the log, so the capture has
    // to exist before the frame that throws.
    Engine::LogCapture capture;
    EXPECT_EQ(Step(), (Calls{"a[]"})) << "b waits for the next frame";
    EXPECT_TRUE(capture.Contains("handler failed"));
    EXPECT_EQ(Step(), (Calls{"a[]", "b[]"})) << "the empty-list pass is repeated";
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(InputGesturesTest, RefusesAMissingGesture) { EXPECT_THROW(_driver.AddGesture(nullptr), std::invalid_argument); }

// The runner's controls: one swipe down and one up, registered with the driver, read where the swipe
// began. Fingers come from the input as the platform reports them.
TEST(InputGesturesSwipes, VerticalSwipesReachTheirHandlersWithTheirStart)
{
    GestureWorld world(720, 1280);
    auto& driver = world.World().CreateGameObject("Gestures").AddComponent<InputGestures>();
    std::vector<std::string> seen;
    for (const auto& [direction, name] : {std::pair{SwipeGesture::Direction::FromUpToDown, "down"},
             std::pair{SwipeGesture::Direction::FromDownToUp, "up"}}) {
        auto swipe = std::make_shared<SwipeGesture>(world.World());
        swipe->SwipeDirection = direction;
        // The longer side is 1280, so the minimum is 0.02 * 1280 = 25.6 pixels.
        swipe->SetMinSwipeDistance(0.02F);
        swipe->GestureRecognizedEvent += [&seen, name = std::string(name)](SwipeGesture& gesture) {
            seen.push_back(fmt::format("{} from ({:.3f}, {:.3f})", name, gesture.DragStartPosition().x,
                gesture.DragStartPosition().y));
        };
        driver.AddGesture(swipe);
    }
    Engine::Input& input = world.Input();
    input.InjectFingerDown(5, {128, 640});
    world.Advance(0.125);
    // y grows upwards, so going from 640 to 600 is 40 pixels down and beyond the minimum. The
    // further move and the lift must not add a second event.
    input.InjectFingerMove(5, {130, 600});
    world.Advance(0.125);
    input.InjectFingerMove(5, {131, 560});
    world.Advance(0.125);
    input.InjectFingerUp(5, {131, 560});
    world.Advance(0.125);
    // The same platform finger comes down again for a new swipe, 64 pixels up this time.
    input.InjectFingerDown(5, {640, 128});
    world.Advance(0.125);
    input.InjectFingerMove(5, {640, 192});
    world.Advance(0.125);
    // Each swipe reaches just the handler of its own direction. The starts are fractions of 1280:
    // 128 gives 0.1 and 640 gives 0.5.
    EXPECT_EQ(seen, (std::vector<std::string>{"down from (0.100, 0.500)", "up from (0.500, 0.100)"}));
}

} // namespace
} // namespace Corvane::InputGestures
