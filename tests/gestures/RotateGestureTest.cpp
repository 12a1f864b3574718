/*
 * Exercises RotateGesture with two scripted fingers and checks its states and events, the signed
 * angles and the centre of the turn. The line between the fingers when they start is the
 * reference, and turning it beyond MinAngleChange makes the gesture recognised. From then on it
 * reports the total angle, the change in the last step, and the point where the last two finger
 * lines cross. Some tests feed touches directly without moving the clock, since their results
 * depend on positions alone.
 */
#include "gestures/RotateGesture.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

// The point turned about the pivot, counter-clockwise for positive degrees (y up).
Engine::Vector2 Turned(const Engine::Vector2& point, const Engine::Vector2& pivot, float degrees)
{
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double dx = point.x - pivot.x;
    const double dy = point.y - pivot.y;
    // Worked in double and rounded to float once per coordinate. For example, (600, 250) turned
    // about (500, 250) by -10 degrees lands near (598.5, 232.6), which is clockwise with y up.
    return {static_cast<float>(pivot.x + dx * std::cos(radians) - dy * std::sin(radians)),
        static_cast<float>(pivot.y + dx * std::sin(radians) + dy * std::cos(radians))};
}

Touches Fingers(const Engine::Vector2& finger0, const Engine::Vector2& finger1)
{
    // The ids stay 0 and 1, so successive frames are seen as the same two fingers moving.
    return {Finger(0, finger0.x, finger0.y), Finger(1, finger1.x, finger1.y)};
}

TEST(RotateGesture, FollowsTwoFingersThroughItsStates)
{
    // A turn of exactly the threshold: the angle between these two finger lines.
    const float threshold = Engine::Vector2::Angle({100, 0}, {100, -10});
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<State> states;
        std::string events;
        std::vector<bool> enabled = {};
    };
    // The threshold is about 5.71 degrees. Finger 1 at (500, 240) turns the line by just that and
    // waits, while (500, 230) makes about 11.3 degrees and is recognised. Unlike a pan, the
    // recognising frame raises the dragging event too. After a completing lift the finger that
    // remains starts nothing. In the last case the check's third answer is no, and the drag goes
    // on regardless.
    const std::vector<Case> cases = {
        {"fingers closer than 10 pixels start nothing; exactly 10 pixels start it",
            {{Fingers({100, 100}, {105, 100})}, {Fingers({100, 100}, {110, 100})}}, {State::Ready, State::Recognizing},
            ""},
        {"exactly the threshold waits; beyond it both events fire in one frame; a lift completes",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {500, 240})}, {Fingers({400, 250}, {500, 230})},
                {Fingers({400, 250}, {500, 200})}, {{Finger(1, 500, 200)}}, {{Finger(1, 500, 200)}}},
            {State::Recognizing, State::Recognizing, State::RecognizedAndRecognizing, State::RecognizedAndRecognizing,
                State::Ready, State::Ready},
            "2R 2D 3D 4C"},
        {"a third finger before recognition fails it until every finger is up",
            {{Fingers({400, 250}, {500, 250})}, {{Finger(0, 400, 250), Finger(1, 500, 250), Finger(2, 700, 100)}},
                {Fingers({400, 250}, {400, 150})}, {{}}},
            {State::Recognizing, State::Failed, State::Failed, State::Ready}, ""},
        {"a third finger after recognition completes it",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {400, 150})},
                {{Finger(0, 400, 250), Finger(1, 400, 150), Finger(2, 700, 100)}}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::Ready}, "1R 1D 2C"},
        {"an input check that says no at the start fails it",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {400, 150})}}, {State::Failed, State::Failed}, "",
            {false, true}},
        {"an input check that says no before recognition fails it",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {400, 150})}}, {State::Recognizing, State::Failed},
            "", {true, false}},
        {"the input check is not asked once the rotation is recognised",
            {{Fingers({400, 250}, {500, 250})}, {Fingers({400, 250}, {400, 150})}, {Fingers({400, 250}, {300, 250})}},
            {State::Recognizing, State::RecognizedAndRecognizing, State::RecognizedAndRecognizing}, "1R 1D 2D",
            {true, true, false}},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        RotateGesture rotate(world.World(), AnswersPerFrame(world, c.enabled));
        // Computed from the vectors of the case that needs equality, because a typed 5.71 would be
        // rounded and could fall on either side.
        rotate.MinAngleChange = threshold;
        EventRecorder<RotateGesture> recorder(world, rotate);
        EXPECT_EQ(world.Run(rotate, c.frames), c.states) << c.name;
        EXPECT_EQ(recorder.Events(), c.events) << c.name;
    }
}

TEST(RotateGesture, AnglesArePositiveClockwise)
{
    struct Case {
        const char* name;
        std::vector<Engine::Vector2> finger1;
        float angle;
        float delta;
    };
    // Finger 0 stays at (400, 250) while finger 1 moves around it. The angle is the total since
    // the start and the delta covers the last step alone, so going a quarter turn out and back
    // leaves 0 with a delta of -90. A half turn could be read as 180 or -180, and the positive
    // value is required. The offset of 1e-3 is worth about 0.0006 degrees, well within the
    // tolerance of 0.01.
    const std::vector<Case> cases = {
        {"a quarter turn clockwise", {{500, 250}, {400, 150}}, 90.0F, 90.0F},
        {"a quarter turn counter-clockwise", {{500, 250}, {400, 350}}, -90.0F, -90.0F},
        {"two quarter turns clockwise: a half turn counts as positive", {{500, 250}, {400, 150}, {300, 250}}, 180.0F,
            90.0F},
        {"back and forth", {{500, 250}, {400, 150}, {500, 250 + 1e-3F}}, 0.0F, -90.0F},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        RotateGesture rotate(world.World());
        for (const Engine::Vector2& finger1 : c.finger1) {
            rotate.ProcessTouches(Fingers({400, 250}, finger1));
        }
        EXPECT_NEAR(rotate.RotateAngleDegrees(), c.angle, 0.01F) << c.name;
        EXPECT_NEAR(rotate.RotateDeltaAngleDegrees(), c.delta, 0.01F) << c.name;
    }
}

TEST(RotateGesture, CentreIsWhereTheLastTwoFingerLinesCrossKeptOnTheScreen)
{
    struct Case {
        const char* name;
        Engine::Vector2 begin0;
        Engine::Vector2 begin1;
        Engine::Vector2 pivot;
        Engine::Vector2 centre;
    };
    // Each pivot lies on the line through the two starting fingers. Turning both fingers about it
    // keeps it on the new line as well, so the two lines cross exactly there. Crossings outside
    // the 1000 x 500 screen are moved to the nearest pixel, which is at most 999 across and 499
    // up: (1100, 250) becomes (999, 250).
    const std::vector<Case> cases = {
        {"a turn about finger 0", {500, 250}, {600, 250}, {500, 250}, {500, 250}},
        {"a turn about finger 1", {500, 250}, {600, 250}, {600, 250}, {600, 250}},
        {"a turn about a point between them", {300, 100}, {500, 300}, {350, 150}, {350, 150}},
        {"a pivot left of the screen", {10, 250}, {110, 250}, {-100, 250}, {0, 250}},
        {"a pivot right of the screen", {890, 250}, {990, 250}, {1100, 250}, {999, 250}},
        {"a pivot below the screen", {500, 10}, {500, 110}, {500, -50}, {500, 0}},
        {"a pivot above the screen", {500, 390}, {500, 490}, {500, 600}, {500, 499}},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        RotateGesture rotate(world.World());
        rotate.ProcessTouches(Fingers(c.begin0, c.begin1));
        // Turned counts counter-clockwise as positive, so -10 is a clockwise turn, and a large
        // enough one to be recognised in a single step.
        rotate.ProcessTouches(Fingers(Turned(c.begin0, c.pivot, -10.0F), Turned(c.begin1, c.pivot, -10.0F)));
        // Checked first because the centre below is expected of a recognised rotation, so a
        // failure here points to the real cause.
        ASSERT_TRUE(rotate.IsRecognizedAndRecognizing()) << c.name;
        EXPECT_THAT(rotate.RotateCenterPositionPixels(), MathTest::IsNear(c.centre, 0.05F)) << c.name;
    }
}

TEST(RotateGesture, FingersMovingInParallelKeepTheCentre)
{
    GestureWorld world;
    RotateGesture rotate(world.World());
    rotate.ProcessTouches(Fingers({500, 250}, {600, 250}));
    // Finger 0 holds still, so the first centre is its position, (500, 250).
    rotate.ProcessTouches(Fingers({500, 250}, Turned({600, 250}, {500, 250}, 20.0F)));
    const Engine::Vector2 centre = rotate.RotateCenterPositionPixels();
    EXPECT_THAT(centre, MathTest::IsNear(Engine::Vector2(500, 250), 0.05F));
    // Both fingers shift by (30, -50), which makes the new line parallel to the last one. Parallel
    // lines have no crossing, so the earlier centre has to stay, and it is compared exactly.
    rotate.ProcessTouches(Fingers({530, 200}, Turned({600, 250}, {500, 250}, 20.0F) + Engine::Vector2(30, -50)));
    EXPECT_EQ(rotate.RotateCenterPositionPixels(), centre);
    EXPECT_EQ(rotate.RotateCenterPosition(), centre / 1000.0F);
}

} // namespace
} // namespace Corvane::InputGestures
