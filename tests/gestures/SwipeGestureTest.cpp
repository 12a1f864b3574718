/*
 * Feeds scripted touch frames to swipe gestures on a simulated screen and clock, then compares the
 * resulting states, events and read-outs with expected values. The first test is a table covering
 * the thresholds and the ways a swipe fails or ends; each case gets its own world and gesture, so
 * nothing carries over. The other tests cover when the input check is asked, four gestures sharing
 * one finger, the direction vectors, and the scaling of positions. Settings and listeners go in
 * before the first frame, since recognition can come as early as the second.
 */
#include "gestures/SwipeGesture.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;
using Direction = SwipeGesture::Direction;

using SwipeRecorder = EventRecorder<SwipeGesture>;

struct SwipeCase {
    const char* name;
    Direction direction;
    // The optional number in a frame is the seconds that pass before its touches are processed.
    // The time given to the first frame therefore does not count towards the speed, which is
    // measured from touch-down.
    std::vector<Frame> frames;
    // One state per frame, read after that frame was processed, so both lists must have the same
    // length.
    std::vector<State> states;
    // Events as frame index and letter, counted from 0: R for recognised, D for a drag step, C for
    // completed. "1R 2D 3D 4C" is recognition in the second frame, two drags, and completion on
    // the lift. An empty string means that no event came at all, which is also what a failed swipe
    // leaves.
    std::string events;
    std::function<void(SwipeGesture&)> setUp = nullptr;
    bool inputEnabled = true;
};

TEST(SwipeGesture, FollowsOneFingerThroughItsStates)
{
    // The numbers sit right at the limits. Cosine: a movement of (9, 12) has length 15, and 12 /
    // 15 is exactly 0.8. Slow start: 15 pixels in 2 s is 7.5 pixels a second and waits, 25 pixels
    // in 2.125 s is about 11.8 and passes. Screen fractions count 1000 pixels for the longer side:
    // 0.05 is 50 pixels, so 50 waits and 51 passes; 0.1 a second is 100 pixels a second, so 49
    // pixels in 0.5 s (98) waits and 51 (102) passes.
    const std::vector<SwipeCase> cases = {
        {"a tap without movement fails on the lift and is ready again at once", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{}}}, {State::Recognizing, State::Ready}, ""},
        {"exactly the distance threshold is not yet a swipe", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 110, 100)}}, {{Finger(0, 111, 100)}}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R"},
        {"a direction cosine of exactly 0.8 passes", Direction::FromDownToUp,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 109, 112)}}}, {State::Recognizing, State::RecognizedAndRecognizing},
            "1R"},
        {"recognition, drags and the lift come in separate frames", Direction::FromUpToDown,
            {{{Finger(0, 100, 300)}}, {{Finger(0, 100, 280)}}, {{Finger(0, 100, 250)}}, {{Finger(0, 100, 240)}}, {{}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::RecognizedAndRecognizing,
                State::RecognizedAndRecognizing, State::Ready},
            "1R 2D 3D 4C"},
        {"a wrong direction fails past the threshold and stays failed until the finger is up",
            Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 120)}}, {{Finger(0, 140, 120)}}, {{}}},
            {State::Recognizing, State::Failed, State::Failed, State::Ready}, ""},
        {"a slow start waits until the average speed since touch-down is enough", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 115, 100)}, 2.0}, {{Finger(0, 125, 100)}, 0.125}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R"},
        {"a clock that has not moved since touch-down makes the speed infinite", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}, 0.0}, {{Finger(0, 130, 100)}, 0.0}},
            {State::Recognizing, State::RecognizedAndRecognizing}, "1R"},
        {"a second finger before recognition fails the swipe", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 105, 100), Finger(1, 400, 300)}}, {{Finger(0, 150, 100)}}, {{}}},
            {State::Recognizing, State::Failed, State::Failed, State::Ready}, ""},
        {"another finger in place of the tracked one fails the swipe", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(1, 150, 100)}}}, {State::Recognizing, State::Failed}, ""},
        {"a second finger after recognition completes it; the finger left alone starts anew",
            Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 130, 100)}}, {{Finger(0, 140, 100), Finger(1, 500, 300)}},
                {{Finger(1, 500, 300)}}, {{Finger(1, 530, 300)}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::Ready, State::Recognizing,
                State::RecognizedAndRecognizing},
            "1R 2C 4R"},
        {"two fingers at once start nothing", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100), Finger(1, 200, 100)}}, {{Finger(0, 150, 100), Finger(1, 250, 100)}}},
            {State::Ready, State::Ready}, ""},
        {"an input check that says no fails the swipe at touch-down", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 150, 100)}}, {{}}}, {State::Failed, State::Failed, State::Ready}, "",
            nullptr, false},
        {"a distance set as a screen fraction is measured with the longer side", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 150, 100)}}, {{Finger(0, 151, 100)}}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R",
            [](SwipeGesture& swipe) { swipe.SetMinSwipeDistance(0.05F); }},
        {"a speed set in screen fractions per second", Direction::FromLeftToRight,
            {{{Finger(0, 100, 100)}}, {{Finger(0, 149, 100)}, 0.5}, {{Finger(0, 151, 100)}, 0.0}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R",
            [](SwipeGesture& swipe) { swipe.SetMinSwipeSpeed(0.1F); }},
    };
    for (const SwipeCase& c : cases) {
        GestureWorld world;
        const bool enabled = c.inputEnabled;
        SwipeGesture swipe(world.World(), [enabled] { return enabled; });
        swipe.SwipeDirection = c.direction;
        // Most cases leave this empty and run on the default thresholds; calling an empty
        // std::function would throw.
        if (c.setUp) {
            c.setUp(swipe);
        }
        SwipeRecorder recorder(world, swipe);
        EXPECT_EQ(world.Run(swipe, c.frames), c.states) << c.name;
        EXPECT_EQ(recorder.Events(), c.events) << c.name;
    }
}

TEST(SwipeGesture, InputCheckIsAskedOnlyWhenASwipeStarts)
{
    GestureWorld world;
    bool enabled = true;
    // Captured by reference, so that the change made between the two runs below reaches the
    // gesture.
    SwipeGesture swipe(world.World(), [&enabled] { return enabled; });
    SwipeRecorder recorder(world, swipe);
    world.Run(swipe, {{{Finger(0, 100, 100)}}});
    enabled = false;
    // The finger is already down from the first run, so a gesture that asked again here would fail
    // instead of being recognised. Frame numbers start again at 0 with each run, hence "0R" for
    // the second touch frame overall.
    EXPECT_EQ(world.Run(swipe, {{{Finger(0, 130, 100)}}, {{Finger(0, 140, 100)}}, {{}}}),
        (std::vector<State>{State::RecognizedAndRecognizing, State::RecognizedAndRecognizing, State::Ready}));
    EXPECT_EQ(recorder.Events(), "0R 1D 2C");
}

// Each direction's instance sees the same finger; at most the one whose cone holds the movement
// recognises it.
TEST(SwipeGesture, RecognisesOnlyItsOwnDirection)
{
    struct Case {
        const char* name;
        Engine::Vector2 movement;
        std::string recognisedBy;
    };
    // The cone is the cosine limit of 0.8 again: (10, -40) has a cosine of about 0.97 with
    // straight down and passes, while (30, 30) has about 0.71 with both right and up and fails for
    // each.
    const std::vector<Case> cases = {
        {"right", {40, 0}, "FromLeftToRight"},
        {"left", {-40, 0}, "FromRightToLeft"},
        {"down the screen (y decreases)", {0, -40}, "FromUpToDown"},
        {"up the screen", {0, 40}, "FromDownToUp"},
        {"mostly down, a little sideways", {10, -40}, "FromUpToDown"},
        {"a diagonal is outside every cone", {30, 30}, ""},
    };
    const std::vector<std::pair<Direction, std::string>> directions = {{Direction::FromLeftToRight, "FromLeftToRight"},
        {Direction::FromRightToLeft, "FromRightToLeft"}, {Direction::FromUpToDown, "FromUpToDown"},
        {Direction::FromDownToUp, "FromDownToUp"}};
    for (const Case& c : cases) {
        GestureWorld world;
        std::string recognisedBy;
        std::vector<std::unique_ptr<SwipeGesture>> swipes;
        for (const auto& [direction, name] : directions) {
            // The gestures live on the heap, so this reference stays good while the vector grows.
            auto& swipe = *swipes.emplace_back(std::make_unique<SwipeGesture>(world.World()));
            swipe.SwipeDirection = direction;
            // The names are appended, not assigned: if two gestures recognised the same movement,
            // the joined string would match no expected value. The init-capture is needed because
            // C++17 lambdas cannot capture a structured binding directly.
            swipe.GestureRecognizedEvent += [&recognisedBy, name = name](SwipeGesture&) { recognisedBy += name; };
        }
        for (const Touches& touches :
            {Touches{Finger(0, 300, 250)}, Touches{Finger(0, 300 + c.movement.x, 250 + c.movement.y)}}) {
            // The clock moves once per touch step, outside the inner loop, so that all four
            // gestures see the same finger at the same time.
            world.Advance(0.125);
            for (auto& swipe : swipes) {
                swipe->ProcessTouches(touches);
            }
        }
        EXPECT_EQ(recognisedBy, c.recognisedBy) << c.name;
    }
}

TEST(SwipeGesture, DirectionValuesStandForUnitMovements)
{
    EXPECT_EQ(SwipeGesture::DirectionVector(Direction::FromLeftToRight), Engine::Vector2(1, 0));
    EXPECT_EQ(SwipeGesture::DirectionVector(Direction::FromRightToLeft), Engine::Vector2(-1, 0));
    EXPECT_EQ(SwipeGesture::DirectionVector(Direction::FromUpToDown), Engine::Vector2(0, -1));
    EXPECT_EQ(SwipeGesture::DirectionVector(Direction::FromDownToUp), Engine::Vector2(0, 1));
    // A value outside the enumeration falls back to left-to-right.
    EXPECT_EQ(SwipeGesture::DirectionVector(static_cast<Direction>(7)), Engine::Vector2(1, 0));
}

TEST(SwipeGesture, ReadOutsAreScreenFractionsOfTheLongerSide)
{
    struct Case {
        const char* name;
        int width;
        int height;
        Engine::Vector2 begin;
        Engine::Vector2 end;
        Engine::Vector2 start;
        Engine::Vector2 delta;
    };
    // Both axes are divided by the same longer side, which keeps the proportions of a movement. In
    // landscape (1000, 500) becomes (1, 0.5), and 100 pixels down become -0.1; on the 800-pixel
    // square, 80 pixels give the same -0.1.
    const std::vector<Case> cases = {
        {"landscape: x up to 1, y up to height / width", 1000, 500, {1000, 500}, {1000, 400}, {1.0F, 0.5F},
            {0.0F, -0.1F}},
        {"portrait: x up to width / height", 500, 1000, {500, 1000}, {500, 900}, {0.5F, 1.0F}, {0.0F, -0.1F}},
        {"square", 800, 800, {400, 200}, {400, 120}, {0.5F, 0.25F}, {0.0F, -0.1F}},
    };
    for (const Case& c : cases) {
        GestureWorld world(c.width, c.height);
        SwipeGesture swipe(world.World());
        swipe.SwipeDirection = Direction::FromUpToDown;
        SwipeRecorder recorder(world, swipe);
        // Finger id 3 shows that the tracked finger need not be number 0. With a single move, the
        // delta from touch-down and the delta from the previous frame are the same, so this test
        // does not tell them apart.
        world.Run(swipe, {{{Finger(3, c.begin.x, c.begin.y)}}, {{Finger(3, c.end.x, c.end.y)}}});
        EXPECT_EQ(recorder.Events(), "1R") << c.name;
        EXPECT_EQ(swipe.DragStartPosition(), c.start) << c.name;
        EXPECT_EQ(swipe.DragCurrentPosition(), c.start + c.delta) << c.name;
        EXPECT_EQ(swipe.DragDelta(), c.delta) << c.name;
    }
}

} // namespace
} // namespace Corvane::InputGestures
