#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing {

// A world with a 1280 x 720 screen and input, stepped as the game steps it. Input and screen come before
// the world: its components read them while it tears down.
class ServiceWorld {
public:
    static constexpr float FrameTime = 1.0F / 60.0F;

    ServiceWorld()
    {
        input.SetScreenSize(1280, 720);
        input.SetWindowSize(1280, 720);
        input.Attach(world);
        world.SetService(&screen);
    }

    void Frame() { world.Step(FrameTime); }
    // Steps until the engine's clock has moved on by at least this long.
    void RunFor(float seconds)
    {
        const double until = world.GetTime().UnscaledTime() + static_cast<double>(seconds);
        while (world.GetTime().UnscaledTime() < until - 1e-6) {
            Frame();
        }
    }

    // A mouse click in the middle of an element, pressed in one frame and released in the next.
    void Click(const RectTransform& element)
    {
        Canvas::ForceUpdateCanvases(world);
        const auto corners = element.GetWorldCorners();
        const Vector2 middle{(corners[0].x + corners[2].x) / 2.0F, (corners[0].y + corners[2].y) / 2.0F};
        input.InjectMouseMove(middle);
        input.InjectMouseButtonDown(0, middle);
        Frame();
        input.InjectMouseButtonUp(0, middle);
        Frame();
    }

    void PressKey(KeyCode key)
    {
        input.InjectKeyDown(key);
        Frame();
        input.InjectKeyUp(key);
        Frame();
    }

    // What the handlers wrote down, in order.
    std::vector<std::string> events;
    Input input;
    Screen screen{1280, 720};
    World world;
};

} // namespace Engine::Testing
