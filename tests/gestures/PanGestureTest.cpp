/*
 * Feeds PanGesture scripted frames and compares the state after each frame, the events raised, and
 * the positions the handlers saw. One finger goes down, must travel beyond a minimum distance to
 * be recognised, and then drags. A lift, a second finger or a refusing input check fails the pan
 * before recognition but completes it afterwards.
 */
#include "gestures/PanGesture.h"

#include "GestureWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

// Puts start, previous and current position into one string, so a single look per event records
// all three as the handler saw them.
std::string Positions(const PanGesture& pan)
{
    return fmt::format("{:g} {:g} {:g}", pan.DragStartPositionPixels(), pan.DragPreviousPositionPixels(),
        pan.DragCurrentPositionPixels());
}

TEST(PanGesture, FollowsOneFingerThroughItsStates)
{
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<State> states;
        std::string events;
        // A list that is not empty needs an answer for every frame in which the check is asked,
        // because at() throws past its end.
        std::vector<bool> enabled = {};
    };
    // The default threshold comes out as 10 pixels here: y = 110 still waits and y = 111 is
    // recognised. Completing leads to Ready within the same frame, even with a finger still down.
    // That is why the last case can begin a new pan in frame 3, where the check refuses it and the
    // state becomes Failed.
    const std::vector<Case> cases = {
        {"exactly the threshold waits; beyond it only the recognised event fires; drags follow",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 110)}}, {{Finger(0, 100, 111)}}, {{Finger(0, 90, 130)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing, State::RecognizedAndRecognizing,
                State::Ready},
            "2R 3D 4C"},
        {"a lift before the threshold fails and is ready again at once", {{{Finger(0, 100, 100)}}, {{}}},
            {State::Recognizing, State::Ready}, ""},
        {"a second finger before recognition fails it until every finger is up",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 100), Finger(1, 300, 300)}}, {{Finger(0, 150, 100)}}, {{}}},
            {State::Recognizing, State::Failed, State::Failed, State::Ready}, ""},
        {"a second finger after recognition completes it",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 150, 100)}}, {{Finger(0, 160, 100), Finger(1, 300, 300)}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::Ready}, "1R 2C"},
        {"an input check that says no at touch-down fails it", {{{Finger(0, 100, 100)}}, {{Finger(0, 150, 100)}}},
            {State::Failed, State::Failed}, "", {false, true}},
        {"an input check that says no before recognition fails it",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 101, 100)}}, {{Finger(0, 150, 100)}}},
            {State::Recognizing, State::Failed, State::Failed}, "", {true, false, true}},
        {"an input check that says no after recognition completes it; a new pan then fails",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 150, 100)}}, {{Finger(0, 160, 100)}}, {{Finger(0, 170, 100)}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::Ready, State::Failed}, "1R 2C",
            {true, true, false, false}},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        PanGesture pan(world.World(), AnswersPerFrame(world, c.enabled));
        // Attached before Run, since events raised earlier would not be noted.
        EventRecorder<PanGesture> recorder(world, pan);
        EXPECT_EQ(world.Run(pan, c.frames), c.states) << c.name;
        EXPECT_EQ(recorder.Events(), c.events) << c.name;
    }
}

TEST(PanGesture, PreviousPositionLagsOneStepAndStartsAtTheBegin)
{
    GestureWorld world(500, 1000);
    PanGesture pan(world.World());
    pan.SetMinPanDistance(0.02F);
    EventRecorder<PanGesture> recorder(world, pan, Positions);
    world.Run(pan,
        {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 120)}}, {{Finger(0, 100, 121)}}, {{Finger(0, 100, 150)}},
            {{Finger(0, 200, 150)}}, {{}}});
    EXPECT_EQ(recorder.Events(), "2R 3D 4D 5C") << "a 20-pixel threshold on a 1000-pixel side";
    // At recognition the previous position is still the start and not the (100, 120) passed on the
    // way, so the first step covers the whole move so far. The lift brings no new position, so the
    // complete event repeats those of the last drag.
    EXPECT_EQ(recorder.Looks(),
        (std::vector<std::string>{"(100, 100) (100, 100) (100, 121)", "(100, 100) (100, 121) (100, 150)",
            "(100, 100) (100, 150) (200, 150)", "(100, 100) (100, 150) (200, 150)"}));
    // Read after the lift: the positions remain available once the pan has ended.
    EXPECT_EQ(pan.DragStartPosition(), Engine::Vector2(0.1F, 0.1F));
    EXPECT_EQ(pan.DragPreviousPosition(), Engine::Vector2(0.1F, 0.15F));
    EXPECT_EQ(pan.DragCurrentPosition(), Engine::Vector2(0.2F, 0.15F));
}

} // namespace
} // namespace Corvane::InputGestures
