/*
 * Checks that a capture on Input hides keys, text, buttons, axes, mouse and touches from ordinary
 * readers while the real state is still tracked underneath. The fixture queues one event of many
 * kinds and advances a frame; Reading then turns what is visible into a single line, so an empty
 * string means nothing came through. Captures belong to owners told apart by address, and a scoped
 * reader can look past them.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Queued events become readable in BeginFrame, and EndFrame has to come first so that one-frame
// states of the last frame are cleared.
void Frame(Input& input)
{
    input.EndFrame();
    input.BeginFrame();
}

// Every reading a component makes, as one line, so a capture that lets anything through shows.
std::string Reading(const Input& input)
{
    std::string line;
    line += input.GetKey(KeyCode::Space) ? "key " : "";
    line += input.GetKeyDown(KeyCode::Space) ? "keydown " : "";
    line += input.GetKeyUp(KeyCode::Space) ? "keyup " : "";
    line += input.AnyKeyDown() ? "any " : "";
    line += !input.KeyPresses().empty() ? "presses " : "";
    line += !input.InputString().empty() ? "text " : "";
    line += input.GetButton("Jump") ? "jump " : "";
    line += input.GetButtonDown("Jump") ? "jumpdown " : "";
    line += input.GetAxis("Horizontal") != 0.0F ? "axis " : "";
    line += input.GetMouseButton(0) ? "mouse " : "";
    line += input.GetMouseButtonDown(0) ? "mousedown " : "";
    line += input.MouseScrollDelta() != Vector2::zero ? "scroll " : "";
    line += input.TouchCount() > 0 ? "touch " : "";
    return line;
}

class InputCaptureTest : public ::testing::Test {
protected:
    InputCaptureTest()
    {
        input.SetButtonBinding({"Jump", {KeyCode::Space}, {}, 0});
        // Makes the mouse press also count as a touch, so one press fills both kinds of reading.
        input.SetMouseActsAsFinger(true);
    }

    void PressEverything()
    {
        input.InjectKeyDown(KeyCode::Space);
        // Drives the Horizontal axis, which Space does not touch.
        input.InjectKeyDown(KeyCode::RightArrow);
        input.InjectText("a");
        input.InjectMouseButtonDown(0, {10.0F, 10.0F});
        input.InjectMouseWheel({0.0F, 1.0F});
        Frame(input);
    }

    Input input;
    // Its address is what identifies the owner; the value plays no part.
    const int owner = 0;
};

TEST_F(InputCaptureTest, ACaptureHidesEverythingButTheReadersThatReadThroughIt)
{
    input.Capture(&owner);
    PressEverything();
    EXPECT_TRUE(input.Captured());
    EXPECT_EQ(Reading(input), "");
    EXPECT_THROW((void)input.GetTouch(0), std::out_of_range) << "no touch to read";
    EXPECT_THROW((void)input.GetAxis("Sideways"), std::invalid_argument) << "set-up faults still show";
    {
        const Input::ReadThroughCapture readThrough(input);
        EXPECT_EQ(Reading(input), "key keydown any presses text jump jumpdown axis mouse mousedown scroll touch ");
    }
    EXPECT_EQ(Reading(input), "") << "the scope ends with its block";
}

TEST_F(InputCaptureTest, WhatIsStillHeldWhenTheCaptureEndsReadsAsHeldWithoutAFreshPress)
{
    input.Capture(&owner);
    PressEverything();
    // Moves past the frame of the press, so its one-frame states have ended before the capture is
    // lifted.
    Frame(input);
    input.ReleaseCapture(&owner);
    EXPECT_FALSE(input.Captured());
    // Held states remain, while fresh presses, text and scrolling are gone, so a key pressed
    // during the capture cannot trigger anything after it.
    EXPECT_EQ(Reading(input), "key jump axis mouse touch ");
}

TEST_F(InputCaptureTest, EachOwnerHoldsItsOwnCapture)
{
    // Equal in value to the fixture's owner but at another address, and therefore a different
    // owner.
    const int other = 0;
    input.Capture(&owner);
    input.Capture(&owner);
    input.Capture(&other);
    input.ReleaseCapture(&owner);
    EXPECT_TRUE(input.Captured()) << "the other owner still holds one";
    input.ReleaseCapture(&other);
    EXPECT_FALSE(input.Captured()) << "a second capture by the same owner is the same capture";
    // Releasing a capture that is no longer held changes nothing.
    input.ReleaseCapture(&other);
    EXPECT_FALSE(input.Captured());
}

} // namespace
} // namespace Engine
