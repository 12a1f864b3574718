/*
 * Drives a two-finger zoom through scripted touches and checks its states and events, its scale
 * factors and its centre. The first test runs whole frame tables through the world and a recorder,
 * as the events need frame numbers. The later ones call the gesture directly without moving the
 * clock, because finger distance alone decides recognition there. Each of those first gives a
 * start position and then a change above the threshold, since the read-outs are looked at only
 * once the gesture is recognised.
 */
#include "gestures/ZoomGesture.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

Touches Fingers(const Engine::Vector2& finger0, const Engine::Vector2& finger1)
{
    return {Finger(0, finger0.x, finger0.y), Finger(1, finger1.x, finger1.y)};
}

TEST(ZoomGesture, FollowsTwoFingersThroughItsStates)
{
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<State> states;
        std::string events;
        // The input check's answer for each frame, by index. Left empty, the check does not stand
        // in the way. An answer after the first frame shows whether the gesture asks again: {true,
        // false, false} would fail if it did, and {false, true} must not bring a failed gesture
        // back.
        std::vector<bool> enabled = {};
        // Negative means that the gesture keeps its own default, which leaves 0 usable as a real
        // threshold.
        float minDistanceChange = -1.0F;
    };
    // What counts is the change in distance between the fingers since the start, in either
    // direction: 100 to 110 pixels waits, 100 to 111 fires, and a pinch from 100 to 50 fires too.
    // The fraction 0.05 is 50 pixels of the 1000-pixel side, so 150 waits and 151 fires. Unlike a
    // swipe, a zoom reports its first D in the same frame as R.
    const std::vector<Case> cases = {
        {"fingers closer than 10 pixels start nothing; exactly 10 pixels start it",
            {{Fingers({100, 100}, {109, 100})}, {Fingers({100, 100}, {110, 100})}}, {State::Ready, State::Recognizing},
            ""},
        {"a change of exactly 10 pixels waits; more fires both events in one frame; a lift completes",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {510, 250})}, {Fingers({400, 250}, {511, 250})},
                {Fingers({400, 250}, {450, 250})}, {{Finger(0, 400, 250)}}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing, State::RecognizedAndRecognizing,
                State::Ready},
            "2R 2D 3D 4C"},
        {"a pinch counts as much as a spread", {{Fingers({400, 250}, {500, 250})}, {Fingers({420, 250}, {470, 250})}},
            {State::Recognizing, State::RecognizedAndRecognizing}, "1R 1D"},
        {"a third finger before recognition fails it until every finger is up",
            {{Fingers({400, 250}, {500, 250})}, {{Finger(0, 400, 250), Finger(1, 500, 250), Finger(2, 700, 100)}},
                {Fingers({400, 250}, {600, 250})}, {{}}},
            {State::Recognizing, State::Failed, State::Failed, State::Ready}, ""},
        {"a third finger after recognition completes it",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {600, 250})},
                {{Finger(0, 400, 250), Finger(1, 600, 250), Finger(2, 700, 100)}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::Ready}, "1R 1D 2C"},
        {"an input check that says no at the start fails it",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {600, 250})}}, {State::Failed, State::Failed}, "",
            {false, true}},
        {"the input check is asked only at the start",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {505, 250})}, {Fingers({400, 250}, {600, 250})}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R 2D", {true, false, false}},
        {"a change threshold set as a screen fraction",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {550, 250})}, {Fingers({400, 250}, {551, 250})}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing}, "2R 2D", {}, 0.05F},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        ZoomGesture zoom(world.World(), AnswersPerFrame(world, c.enabled));
        if (c.minDistanceChange >= 0.0F) {
            zoom.SetMinDistanceChange(c.minDistanceChange);
        }
        EventRecorder<ZoomGesture> recorder(world, zoom);
        EXPECT_EQ(world.Run(zoom, c.frames), c.states) << c.name;
        EXPECT_EQ(recorder.Events(), c.events) << c.name;
    }
}

TEST(ZoomGesture, FactorsCompareTheFingerDistanceWithTheStartAndThePreviousStep)
{
    GestureWorld world;
    ZoomGesture zoom(world.World());
    zoom.ProcessTouches(Fingers({400, 250}, {500, 250}));
    zoom.ProcessTouches(Fingers({400, 250}, {550, 250}));
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 1.5F);
    EXPECT_FLOAT_EQ(zoom.ZoomDeltaFactor(), 1.5F) << "at recognition the previous step is the start";
    // The distances so far are 100, 150 and 300 pixels: 300 / 100 against the start, 300 / 150
    // against the previous step.
    zoom.ProcessTouches(Fingers({400, 250}, {700, 250}));
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 3.0F);
    EXPECT_FLOAT_EQ(zoom.ZoomDeltaFactor(), 2.0F);

    // Fingers on one spot have distance 0. The gesture goes on although they are now closer than
    // the 10 pixels a start needs.
    zoom.ProcessTouches(Fingers({450, 250}, {450, 250}));
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 0.0F);
    zoom.ProcessTouches(Fingers({400, 250}, {500, 250}));
    EXPECT_FLOAT_EQ(zoom.ZoomFactor(), 1.0F);
    // 100 / 0 gives infinity, so users of this factor must expect it. EXPECT_EQ is used because
    // EXPECT_FLOAT_EQ would also accept the largest finite float.
    EXPECT_EQ(zoom.ZoomDeltaFactor(), std::numeric_limits<float>::infinity()) << "from fingers that met";
}

TEST(ZoomGesture, CentreIsTheFixedPointOfTheScaling)
{
    // The centre c is the point the step leaves in place: current0 = c + s * (previous0 - c), with
    // s the ratio of the distances, so c = (current0 - s * previous0) / (1 - s). For the fixed
    // point on the right, s is 100 / 50 = 2 and c.x = (700 - 1800) / -1 = 1100, which is held to
    // the last pixel column, 999. Below the screen, c.y comes out as -100 and is held to 0.
    struct Case {
        const char* name;
        Engine::Vector2 previous0;
        Engine::Vector2 previous1;
        Engine::Vector2 current0;
        Engine::Vector2 current1;
        Engine::Vector2 centre;
    };
    // Each case starts at the previous positions and recognises at once with the current ones.
    const std::vector<Case> cases = {
        {"finger 0 stays put", {400, 250}, {500, 250}, {400, 250}, {600, 250}, {400, 250}},
        {"finger 1 stays put", {400, 250}, {500, 250}, {300, 250}, {500, 250}, {500, 250}},
        {"a symmetric pinch yields the midpoint", {300, 100}, {500, 300}, {350, 150}, {450, 250}, {400, 200}},
        {"fingers that meet yield finger 0", {400, 250}, {500, 250}, {450, 260}, {450, 260}, {450, 260}},
        {"a fixed point right of the screen", {900, 250}, {950, 250}, {700, 250}, {800, 250}, {999, 250}},
        {"a fixed point below the screen", {500, 100}, {500, 150}, {500, 300}, {500, 400}, {500, 0}},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        ZoomGesture zoom(world.World());
        zoom.ProcessTouches(Fingers(c.previous0, c.previous1));
        zoom.ProcessTouches(Fingers(c.current0, c.current1));
        ASSERT_TRUE(zoom.IsRecognizedAndRecognizing()) << c.name;
        EXPECT_THAT(zoom.ZoomCenterPositionPixels(), MathTest::IsNear(c.centre, 0.01F)) << c.name;
        EXPECT_THAT(zoom.ZoomCenterPosition(), MathTest::IsNear(c.centre / 1000.0F, 1e-5F)) << c.name;
    }
}

TEST(ZoomGesture, ASlideWithoutScalingKeepsTheCentre)
{
    GestureWorld world;
    ZoomGesture zoom(world.World());
    zoom.ProcessTouches(Fingers({400, 250}, {500, 250}));
    zoom.ProcessTouches(Fingers({400, 250}, {600, 250}));
    ASSERT_THAT(zoom.ZoomCenterPositionPixels(), MathTest::IsNear(Engine::Vector2(400, 250), 0.01F));
    // Both distances are 200 pixels, so the ratio is 1 and the fixed point would need a division
    // by 1 - 1 = 0. The centre of the step before is kept instead.
    zoom.ProcessTouches(Fingers({420, 250}, {620, 250}));
    EXPECT_THAT(zoom.ZoomCenterPositionPixels(), MathTest::IsNear(Engine::Vector2(400, 250), 0.01F));
    EXPECT_FLOAT_EQ(zoom.ZoomDeltaFactor(), 1.0F);
}

} // namespace
} // namespace Corvane::InputGestures
