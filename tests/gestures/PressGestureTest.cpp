/*
 * Runs PressGesture through scripted presses and checks the state after each frame and whether, or
 * in which frame, the press was recognised. A press begins when a single finger goes down and
 * counts on its lift, provided its duration and movement stay within the limits. When several
 * presses are required, the gesture stays in Recognizing between them, and a long pause starts the
 * sequence over. The input check and the reported position have tests of their own.
 */
#include "gestures/PressGesture.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

// Time passes before a frame's touches are fed, so {{}, 0.25} is a lift a quarter of a second
// after the previous frame.
struct PressCase {
    const char* name;
    std::vector<Frame> frames;
    std::vector<State> states;
    // The frames in which GestureRecognizedEvent fired.
    std::vector<int> recognisedIn;
    // Runs on the fresh gesture before the first frame; null keeps the default limits.
    std::function<void(PressGesture&)> setUp = nullptr;
};

// Used by the sequence cases, where the first lift leaves the gesture in Recognizing. The second
// tap may have another finger id, but it must land near the first: 5 pixels away passes and 15
// fails. A gap of 0.5 seconds continues the sequence, while 1.25 seconds starts a new one, so the
// tap at (700, 400) counts as a first tap and the one at (705, 400) completes it.
void DoubleTap(PressGesture& press) { press.RequiredPressCount = 2; }

TEST(PressGesture, RecognisesPressesWithinTheirLimits)
{
    // Hold times add up over frames: 0.25 + 0.25 = 0.5 is still accepted, while 0.5 + 0.25 + 0.125
    // = 0.875 is too long, which shows at the lift. Movement is the straight distance, so (6, 8)
    // is exactly 10 pixels and passes, and 11 fails. A recognised press reads Ready after its
    // frame if no finger is left, and Recognized while another one is still down.
    const std::vector<PressCase> cases = {
        {"a quick tap is recognised on the lift and is ready again at once", {{{Finger(0, 100, 100)}}, {{}, 0.25}},
            {State::Recognizing, State::Ready}, {1}},
        {"a press of exactly MaxPressTime counts", {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 100)}, 0.25}, {{}, 0.25}},
            {State::Recognizing, State::Recognizing, State::Ready}, {2}},
        {"a press held too long does not fail while held, only on the lift",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 100)}, 0.5}, {{Finger(0, 100, 100)}, 0.25}, {{}}},
            {State::Recognizing, State::Recognizing, State::Recognizing, State::Ready}, {}},
        {"a press shorter than MinPressTime fails", {{{Finger(0, 100, 100)}}, {{}, 0.125}},
            {State::Recognizing, State::Ready}, {}, [](PressGesture& press) { press.MinPressTime = 0.25F; }},
        {"moving within the tolerance is still a press", {{{Finger(0, 100, 100)}}, {{Finger(0, 106, 108)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::Ready}, {2}},
        {"moving beyond the tolerance fails at once", {{{Finger(0, 100, 100)}}, {{Finger(0, 111, 100)}}, {{}}},
            {State::Recognizing, State::Failed, State::Ready}, {}},
        {"a tolerance set as a screen fraction", {{{Finger(0, 100, 100)}}, {{Finger(0, 120, 100)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::Ready}, {2},
            [](PressGesture& press) { press.SetMaxPressDistance(0.02F); }},
        {"other fingers are ignored; the press stays recognised until every finger is up",
            {{{Finger(0, 100, 100)}}, {{Finger(0, 100, 100), Finger(1, 600, 300)}}, {{Finger(1, 600, 300)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::Recognized, State::Ready}, {2}},
        {"two fingers at once start nothing", {{{Finger(0, 100, 100), Finger(1, 300, 100)}}, {{}}},
            {State::Ready, State::Ready}, {}},
        {"a double tap completes on the second lift",
            {{{Finger(0, 100, 100)}}, {{}}, {{Finger(4, 105, 100)}, 0.5}, {{}}},
            {State::Recognizing, State::Recognizing, State::Recognizing, State::Ready}, {3}, DoubleTap},
        {"a second tap too far from the first fails the sequence",
            {{{Finger(0, 100, 100)}}, {{}}, {{Finger(0, 115, 100)}}, {{Finger(0, 115, 100)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::Failed, State::Failed, State::Ready}, {}, DoubleTap},
        {"a touch after a long pause starts a new sequence, wherever it lands",
            {{{Finger(0, 100, 100)}}, {{}}, {{Finger(0, 700, 400)}, 1.25}, {{}}, {{Finger(0, 705, 400)}}, {{}}},
            {State::Recognizing, State::Recognizing, State::Recognizing, State::Recognizing, State::Recognizing,
                State::Ready},
            {5}, DoubleTap},
        {"two fingers after a long pause fail the sequence",
            {{{Finger(0, 100, 100)}}, {{}}, {{Finger(0, 100, 100), Finger(1, 400, 100)}, 1.25}, {{}}},
            {State::Recognizing, State::Recognizing, State::Failed, State::Ready}, {}, DoubleTap},
        {"two fingers within the pause are waited out",
            {{{Finger(0, 100, 100)}}, {{}}, {{Finger(0, 100, 100), Finger(1, 400, 100)}}, {{Finger(2, 102, 100)}},
                {{}}},
            {State::Recognizing, State::Recognizing, State::Recognizing, State::Recognizing, State::Ready}, {4},
            DoubleTap},
    };
    for (const PressCase& c : cases) {
        GestureWorld world;
        PressGesture press(world.World());
        if (c.setUp) {
            c.setUp(press);
        }
        std::vector<int> recognisedIn;
        // Run sets the frame index before it feeds the touches, so a handler called from
        // ProcessTouches notes the frame it belongs to.
        press.GestureRecognizedEvent += [&](PressGesture&) { recognisedIn.push_back(world.CurrentFrame()); };
        EXPECT_EQ(world.Run(press, c.frames), c.states) << c.name;
        EXPECT_EQ(recognisedIn, c.recognisedIn) << c.name;
    }
}

TEST(PressGesture, InputCheckFailsThePressAtAnyTime)
{
    struct Case {
        const char* name;
        // The check's answer for each of the three frames: down, held, lifted.
        std::vector<bool> enabled;
        std::vector<State> states;
        // Needed beside the states: the first and the last case go through the same three states
        // and differ only in whether the event fired.
        bool recognised;
    };
    // One refusal settles the whole press. In the second case the check says yes again from the
    // second frame on, yet the state stays Failed until the lift.
    const std::vector<Case> cases = {
        {"enabled throughout", {true, true, true}, {State::Recognizing, State::Recognizing, State::Ready}, true},
        {"disabled at touch-down", {false, true, true}, {State::Failed, State::Failed, State::Ready}, false},
        {"disabled while held", {true, false, true}, {State::Recognizing, State::Failed, State::Ready}, false},
        {"disabled at the lift", {true, true, false}, {State::Recognizing, State::Recognizing, State::Ready}, false},
    };
    for (const Case& c : cases) {
        GestureWorld world;
        // The index the check reads. It moves on only after ProcessTouches returns, so asking more
        // than once within a frame gives the same answer.
        std::size_t frame = 0;
        PressGesture press(world.World(), [&] { return c.enabled.at(frame); });
        bool recognised = false;
        press.GestureRecognizedEvent += [&](PressGesture&) { recognised = true; };
        std::vector<State> states;
        // The world is not stepped here, so the press lasts 0 seconds, which the default limits
        // accept.
        for (const Touches& touches : {Touches{Finger(0, 100, 100)}, Touches{Finger(0, 100, 100)}, Touches{}}) {
            press.ProcessTouches(touches);
            states.push_back(press.CurrentState());
            ++frame;
        }
        EXPECT_EQ(states, c.states) << c.name;
        EXPECT_EQ(recognised, c.recognised) << c.name;
    }
}

TEST(PressGesture, PositionIsTheFirstPressAsAScreenFraction)
{
    GestureWorld world(500, 1000);
    PressGesture press(world.World());
    // With two presses the first and last positions differ, so the test can tell which one is
    // reported.
    press.RequiredPressCount = 2;
    Engine::Vector2 position;
    press.GestureRecognizedEvent += [&](PressGesture& gesture) { position = gesture.Position(); };
    // The second tap is off by (8, 6), exactly 10 pixels, and still belongs to the sequence.
    world.Run(press, {{{Finger(0, 250, 100)}}, {{}}, {{Finger(0, 258, 106)}}, {{}}});
    // Both axes are divided by the height of 1000: 250 gives 0.25 and 100 gives 0.1.
    EXPECT_EQ(position, Engine::Vector2(0.25F, 0.1F));
}

} // namespace
} // namespace Corvane::InputGestures
