#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}

} // namespace Engine

namespace Engine::Testing {

// Records text input switching instead of asking SDL.
class FakeTextInput final : public TextInputHost {
public:
    void Start() override { _active = true; }
    void Stop() override { _active = false; }
    [[nodiscard]] bool IsActive() const override { return _active; }

private:
    bool _active = false;
};

// A world with an 800 × 600 screen, input, one canvas covering the screen at scale 1 and an event
// system. Input and screen are declared before the world: the world's components use them while it
// tears down.
class UiFixture : public ::testing::Test {
public:
    UiFixture()
    {
        input.SetScreenSize(800, 600);
        input.SetWindowSize(800, 600);
        input.SetTextInputHost(std::make_unique<FakeTextInput>());
        input.Attach(world);
        world.SetService(&screen);
        GameObject& canvasObject = world.CreateGameObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvas = &canvasObject.AddComponent<Canvas>();
        world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases(world);
    }

    // A child rectangle anchored at its parent's lower-left corner, so positions read as pixels.
    RectTransform& Box(Transform& parent, const std::string& name, float x, float y, float width, float height)
    {
        GameObject& object = parent.GetGameObject().CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(Vector2::zero, Vector2::zero);
        rect.SetPivot(Vector2::zero);
        rect.SetSizeDelta({width, height});
        rect.SetAnchoredPosition({x, y});
        return rect;
    }
    RectTransform& Box(const std::string& name, float x, float y, float width, float height)
    {
        return Box(canvas->GetTransform(), name, x, y, width, height);
    }

    void Frame() { world.Step(0.02F); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A mouse click at a point, pressed in one frame and released in the next.
    void Click(const Vector2& point)
    {
        input.InjectMouseMove(point);
        input.InjectMouseButtonDown(0, point);
        Frame();
        input.InjectMouseButtonUp(0, point);
        Frame();
    }

    // A finger drag from one point to another in `steps` frames, then lifted.
    void FingerDrag(const Vector2& from, const Vector2& to, int steps, bool lift = true)
    {
        input.InjectFingerDown(1, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.InjectFingerMove(1, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        if (lift) {
            input.InjectFingerUp(1, to);
            Frame();
        }
    }

    // What the tests' handlers write down; before the world, since handlers run while it tears down.
    std::vector<std::string> log;
    Input input;
    Screen screen{800, 600};
    World world;
    Canvas* canvas = nullptr;
};

} // namespace Engine::Testing
